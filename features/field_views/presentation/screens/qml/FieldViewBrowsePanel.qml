import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit

// Where the coach finds a view: the count, the search field, favourites, sort, layout, chips, the
// cards and "Load more". On an upright phone a filter bar whose sheet holds favourites, chip and
// sort; on a phone held sideways one scrolling page with the header row, the chips and every card.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Rectangle {
    id: panel
    property var screen
    property bool phone: false
    readonly property bool landscape: phone && screen.landscapeChrome
    readonly property var model: screen.model
    readonly property var browse: screen.browse
    readonly property bool listLayout: browse.layout === "list" && !landscape
    readonly property bool hasActiveChips: browse.favoritesOnly || browse.chip !== "all"
    readonly property real gridColumns: phone ? (landscape ? 3 : 2) : Math.max(1, Math.ceil((cards.width + 12) / (260 + 12)))

    radius: phone ? 0 : 12
    color: phone ? "transparent" : Theme.surface
    border.width: phone ? 0 : 1
    border.color: Theme.outlineVariant

    Component {
        id: searchField
        TextField {
            id: searchBox
            // Built by a Loader or a view: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property FieldViewBrowsePanel host: panel // qmllint disable unqualified
            objectName: "field-views-search"
            placeholderText: Catalog.strings.fieldViewsSearchHint
            leftPadding: 40
            inputMethodHints: Qt.ImhNoPredictiveText
            EnterKey.type: Qt.EnterKeySearch
            text: searchBox.host.browse.searchText
            onTextEdited: searchBox.host.model.searchChanged(text)
            KitIcon {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                size: 20
                name: "search"
                color: Theme.mutedText
            }
        }
    }

    // The phone forms' removable chips of the active favourites and coverage filters.
    Component {
        id: activeChips
        Flow {
            id: activeChipRow
            // Built by a Loader or a view: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property FieldViewBrowsePanel host: panel // qmllint disable unqualified
            objectName: "field-views-active-chips"
            width: activeChipRow.host.width
            spacing: 8
            AppFilterChip {
                visible: activeChipRow.host.browse.favoritesOnly
                key: "field-views-active-favorites"
                label: Catalog.strings.fieldViewsFavorites + "  \u00d7"
                selected: true
                onToggled: activeChipRow.host.model.setFavoritesOnly(false)
            }
            AppFilterChip {
                visible: activeChipRow.host.browse.chip !== "all"
                key: "field-views-active-chip"
                label: activeChipRow.host.model.chipLabel(activeChipRow.host.browse.chip) + "  \u00d7"
                selected: true
                onToggled: activeChipRow.host.model.chooseChip("all")
            }
        }
    }

    Component {
        id: emptyStateView
        AppEmptyState {
            id: emptyState
            // Built by a Loader or a view: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property FieldViewBrowsePanel host: panel // qmllint disable unqualified
            readonly property string kind: emptyState.host.browse.emptyState
            objectName: "field-views-empty-" + kind
            title: kind === "mine" ? Catalog.strings.fieldViewsEmptyMineTitle : Catalog.strings.fieldViewsEmptySearchTitle
            message: kind === "mine" ? Catalog.strings.fieldViewsEmptyMineMessage : Catalog.strings.fieldViewsEmptySearchMessage
            icon: kind === "mine" ? "sports-soccer" : "search-off"
            hasAction: kind === "search" || emptyState.host.screen.header.canWrite
            actionLabel: kind === "mine" ? Catalog.strings.fieldViewsNewCustom : Catalog.strings.commonClearFilters
            actionIcon: kind === "mine" ? "add" : "filter-off"
            onActionTriggered: kind === "mine" ? emptyState.host.model.create() : emptyState.host.model.clearFilters()
        }
    }

    Component {
        id: cardDelegate
        FieldViewCard {
            id: cardEntry
            // Built by a Loader or a view: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property FieldViewBrowsePanel host: panel // qmllint disable unqualified
            // The cell sizes are the views' own, reachable only by their ids.
            width: (panel.landscape ? landscapeCards.cellWidth : cards.cellWidth) - (panel.listLayout ? 0 : 12) // qmllint disable unqualified
            height: (panel.landscape ? landscapeCards.cellHeight : cards.cellHeight) - 12 // qmllint disable unqualified
            listLayout: cardEntry.host.listLayout
            phone: cardEntry.host.phone
            model: cardEntry.host.model
        }
    }

    Column {
        id: top
        visible: !panel.landscape
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.leftMargin: panel.phone ? 0 : 18
        anchors.rightMargin: panel.phone ? 0 : 18
        anchors.topMargin: panel.phone ? 0 : 22
        spacing: panel.phone ? 16 : 14

        Column {
            width: parent.width
            spacing: 2
            // The phone's title and count share a line; the full form puts the count under the title.
            Flow {
                width: parent.width
                spacing: panel.phone ? 12 : 2
                Label {
                    width: panel.phone ? parent.width - countLabel.width - 12 : parent.width
                    text: Catalog.strings.fieldViewsBrowse
                    font: panel.phone ? Theme.titleSmall.font : Theme.titleLarge.font
                    color: Theme.onSurface
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                Label {
                    id: countLabel
                    objectName: "field-views-result-count"
                    text: panel.browse.resultLabel
                    font: Theme.bodySmall.font
                    color: Theme.mutedText
                    textFormat: Text.PlainText
                }
            }
            Label {
                objectName: "field-views-browse-subtitle"
                visible: panel.phone
                width: parent.width
                text: Catalog.strings.fieldViewsBrowseSubtitle
                font: Theme.bodySmall.font
                color: Theme.mutedText
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
        }

        Loader {
            active: !panel.phone
            visible: active
            width: parent.width
            sourceComponent: searchField
        }

        // Upright the filter bar's button is an icon and the active chips follow 12 px below.
        LibraryFilterBar {
            objectName: "field-views-filter-bar"
            visible: panel.phone && !panel.landscape
            width: parent.width
            collapsed: true
            opensSheet: false
            leading: visible ? searchField : null
            chips: visible && panel.hasActiveChips ? [activeChips] : []
            onFiltersRequested: filterSheet.open()
        }

        // Favourites, the sort field taking the free width and the layout toggle; in a narrow panel
        // the sort field takes a line of its own below the two buttons rather than collapsing.
        Item {
            id: sortRow
            objectName: "field-views-sort-row"
            visible: !panel.phone
            width: parent.width
            readonly property bool wraps: width - favoritesButton.width - layoutToggle.width - 24 < 160
            readonly property real lineHeight: Math.max(favoritesButton.height, layoutToggle.height)
            height: wraps ? lineHeight + 12 + sortField.height : Math.max(lineHeight, sortField.height)
            AppOutlinedButton {
                id: favoritesButton
                key: "field-views-favorites"
                y: (sortRow.lineHeight - height) / 2
                horizontalPadding: 12
                color: panel.browse.favoritesOnly ? Theme.primary : Theme.mutedText
                tintBorder: panel.browse.favoritesOnly
                label: (panel.browse.favoritesOnly ? "\u2665 " : "\u2661 ") + Catalog.strings.fieldViewsFavorites
                tooltip: Catalog.strings.fieldViewsFavorites
                onActivated: panel.model.setFavoritesOnly(!panel.browse.favoritesOnly)
            }
            AppDropdown {
                id: sortField
                key: "field-views-sort"
                x: sortRow.wraps ? 0 : favoritesButton.width + 12
                y: sortRow.wraps ? sortRow.lineHeight + 12 : (sortRow.height - height) / 2
                width: sortRow.wraps ? sortRow.width : sortRow.width - favoritesButton.width - layoutToggle.width - 24
                value: panel.browse.sort
                items: [
                    { value: "mostUsed", text: Catalog.strings.fieldViewsSortMostUsed },
                    { value: "name", text: Catalog.strings.fieldViewsSortName },
                    { value: "recent", text: Catalog.strings.fieldViewsSortRecent }
                ]
                onPicked: value => panel.model.chooseSort(value)
            }
            LibraryLayoutToggle {
                id: layoutToggle
                x: sortRow.width - width
                y: (sortRow.lineHeight - height) / 2
                grid: !panel.listLayout
                onLayoutPicked: grid => panel.model.chooseLayout(grid ? "grid" : "list")
            }
        }

        Flickable {
            visible: !panel.phone
            width: parent.width
            height: chipRow.implicitHeight
            contentWidth: chipRow.implicitWidth
            clip: true
            Row {
                id: chipRow
                spacing: 8
                Repeater {
                    model: panel.screen.chips
                    delegate: AppFilterChip {
                        id: coverageChip
                        // A delegate: the panel comes only through this.
                        readonly property FieldViewBrowsePanel host: panel // qmllint disable unqualified
                        required property string modelData
                        key: "field-views-chip-" + modelData
                        label: coverageChip.host.model.chipLabel(modelData)
                        selected: coverageChip.host.browse.chip === modelData
                        onToggled: coverageChip.host.model.chooseChip(modelData)
                    }
                }
            }
        }

    }

    Loader {
        active: !panel.landscape && panel.browse.emptyState !== ""
        visible: active
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: parent.bottom; margins: 16 }
        sourceComponent: emptyStateView
    }

    GridView {
        id: cards
        objectName: "field-views-cards"
        visible: !panel.landscape && panel.browse.emptyState === ""
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: loadMore.top }
        anchors.leftMargin: panel.phone ? 0 : 18
        anchors.rightMargin: panel.phone ? 0 : 18
        anchors.topMargin: 16
        clip: true
        model: panel.landscape ? null : panel.model.cards
        cellWidth: panel.listLayout ? width : Math.floor(width / panel.gridColumns)
        cellHeight: panel.listLayout ? (panel.phone ? 92 : 100) : (panel.phone ? 200 : 184)
        delegate: cardDelegate
    }

    Button {
        id: loadMore
        objectName: "field-views-load-more"
        visible: !panel.phone && panel.browse.hasMore
        height: visible ? implicitHeight : 0
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: visible ? 12 : 0 }
        variant: "text"
        icon.name: "expand-more"
        text: Catalog.strings.commonLoadMore
        onClicked: panel.model.loadMore()
    }

    // Sideways on a phone: one page that always scrolls, its header row above every card.
    Flickable {
        id: landscapeScroll
        objectName: "field-views-landscape-scroll"
        visible: panel.landscape
        anchors.fill: parent
        contentWidth: width
        contentHeight: landscapeColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}
        Column {
            id: landscapeColumn
            width: landscapeScroll.width
            Row {
                id: landscapeHeader
                width: parent.width
                spacing: 12
                // One share of the free width for the titles, two for the filter bar.
                readonly property real share: Math.max(0, width - 24 - landscapeCount.width) / 3
                Column {
                    width: landscapeHeader.share
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Label {
                        width: parent.width
                        text: Catalog.strings.fieldViewsBrowse
                        font: Theme.titleSmall.font
                        color: Theme.onSurface
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                    Label {
                        objectName: "field-views-browse-subtitle"
                        width: parent.width
                        text: Catalog.strings.fieldViewsBrowseSubtitle
                        font: Theme.bodySmall.font
                        color: Theme.mutedText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textFormat: Text.PlainText
                    }
                }
                Label {
                    id: landscapeCount
                    objectName: "field-views-result-count"
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.browse.resultLabel
                    font: Theme.bodySmall.font
                    color: Theme.mutedText
                    textFormat: Text.PlainText
                }
                LibraryFilterBar {
                    objectName: "field-views-filter-bar"
                    width: landscapeHeader.share * 2
                    anchors.verticalCenter: parent.verticalCenter
                    collapsed: true
                    opensSheet: false
                    activeFiltersLabel: Catalog.strings.commonFilters
                    leading: panel.landscape ? searchField : null
                    onFiltersRequested: filterSheet.open()
                }
            }
            Item { visible: panel.hasActiveChips; width: 1; height: 12 }
            Loader {
                active: panel.landscape && panel.hasActiveChips
                visible: active
                width: parent.width
                sourceComponent: activeChips
            }
            Item { width: 1; height: 16 }
            Loader {
                id: landscapeEmpty
                active: panel.landscape && panel.browse.emptyState !== ""
                visible: active
                width: parent.width
                height: Math.max(260, landscapeScroll.height - y)
                sourceComponent: emptyStateView
            }
            GridView {
                id: landscapeCards
                objectName: "field-views-landscape-cards"
                visible: panel.landscape && panel.browse.emptyState === ""
                width: parent.width
                height: Math.ceil(count / 3) * cellHeight
                interactive: false
                model: panel.landscape ? panel.model.cards : null
                cellWidth: Math.floor(width / 3)
                cellHeight: 176
                delegate: cardDelegate
            }
        }
    }

    FieldViewFilterSheet {
        id: filterSheet
        model: panel.model
        browse: panel.browse
        chips: panel.screen.chips
    }
}
