import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit

// Where the coach finds a view: the count, the search field, favourites, sort, layout, chips, the
// cards and "Load more"; on phones a filter bar whose sheet holds favourites, chip and sort.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Rectangle {
    id: panel
    property var screen
    property bool phone: false
    readonly property var model: screen.model
    readonly property var browse: screen.browse
    readonly property bool listLayout: browse.layout === "list"
    readonly property real gridColumns: phone ? (screen.landscapeChrome ? 3 : 2) : Math.max(1, Math.ceil((cards.width + 12) / (260 + 12)))

    radius: phone ? 0 : 12
    color: phone ? "transparent" : Theme.surface
    border.width: phone ? 0 : 1
    border.color: Theme.outlineVariant

    Column {
        id: top
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.leftMargin: panel.phone ? 0 : 18
        anchors.rightMargin: panel.phone ? 0 : 18
        anchors.topMargin: panel.phone ? 0 : 22
        spacing: 14

        Column {
            width: parent.width
            spacing: 2
            Row {
                width: parent.width
                spacing: 12
                Label {
                    width: parent.width - countLabel.width - 12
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

        TextField {
            id: search
            objectName: "field-views-search"
            width: parent.width - (panel.phone ? filtersButton.width + 12 : 0)
            placeholderText: Catalog.strings.fieldViewsSearchHint
            text: panel.browse.searchText
            onTextEdited: panel.model.searchChanged(text)
            // Upright the filters button is an icon; sideways it carries its label.
            Item {
                id: filtersButton
                visible: panel.phone
                anchors { left: parent.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                width: panel.screen.landscapeChrome ? labelledFilters.width : iconFilters.width
                height: panel.screen.landscapeChrome ? labelledFilters.height : iconFilters.height
                ToolIconButton {
                    id: iconFilters
                    key: "field-views-filters"
                    visible: !panel.screen.landscapeChrome
                    icon: "tune"
                    label: Catalog.strings.commonFilters
                    onActivated: filterSheet.open()
                }
                AppOutlinedButton {
                    id: labelledFilters
                    key: "field-views-filters-labelled"
                    visible: panel.screen.landscapeChrome
                    icon: "tune"
                    label: Catalog.strings.commonFilters
                    minimumHeight: 44
                    onActivated: filterSheet.open()
                }
            }
        }

        Row {
            visible: !panel.phone
            width: parent.width
            spacing: 12
            AppOutlinedButton {
                id: favoritesButton
                key: "field-views-favorites"
                horizontalPadding: 12
                color: panel.browse.favoritesOnly ? Theme.primary : Theme.mutedText
                tintBorder: panel.browse.favoritesOnly
                label: (panel.browse.favoritesOnly ? "\u2665 " : "\u2661 ") + Catalog.strings.fieldViewsFavorites
                tooltip: Catalog.strings.fieldViewsFavorites
                onActivated: panel.model.setFavoritesOnly(!panel.browse.favoritesOnly)
            }
            AppDropdown {
                key: "field-views-sort"
                width: parent.width - favoritesButton.width - layoutToggle.width - 24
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
                        required property string modelData
                        key: "field-views-chip-" + modelData
                        label: panel.model.chipLabel(modelData) // qmllint disable unqualified
                        selected: panel.browse.chip === modelData // qmllint disable unqualified
                        onToggled: panel.model.chooseChip(modelData) // qmllint disable unqualified
                    }
                }
            }
        }

        Flow {
            visible: panel.phone && (panel.browse.favoritesOnly || panel.browse.chip !== "all")
            width: parent.width
            spacing: 8
            AppFilterChip {
                visible: panel.browse.favoritesOnly
                key: "field-views-active-favorites"
                label: Catalog.strings.fieldViewsFavorites
                selected: true
                onToggled: panel.model.setFavoritesOnly(false)
            }
            AppFilterChip {
                visible: panel.browse.chip !== "all"
                key: "field-views-active-chip"
                label: panel.model.chipLabel(panel.browse.chip)
                selected: true
                onToggled: panel.model.chooseChip("all")
            }
        }
    }

    AppEmptyState {
        objectName: "field-views-empty-" + panel.browse.emptyState
        visible: panel.browse.emptyState !== ""
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: parent.bottom; margins: 16 }
        title: panel.browse.emptyState === "mine" ? Catalog.strings.fieldViewsEmptyMineTitle : Catalog.strings.fieldViewsEmptySearchTitle
        message: panel.browse.emptyState === "mine" ? Catalog.strings.fieldViewsEmptyMineMessage : Catalog.strings.fieldViewsEmptySearchMessage
        icon: panel.browse.emptyState === "mine" ? "sports" : "search"
        hasAction: panel.browse.emptyState === "search" || panel.screen.header.canWrite
        actionLabel: panel.browse.emptyState === "mine" ? Catalog.strings.fieldViewsNewCustom : Catalog.strings.commonClearFilters
        actionIcon: panel.browse.emptyState === "mine" ? "add" : "close"
        onActionTriggered: panel.browse.emptyState === "mine" ? panel.model.create() : panel.model.clearFilters()
    }

    GridView {
        id: cards
        objectName: "field-views-cards"
        visible: panel.browse.emptyState === ""
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: loadMore.top }
        anchors.leftMargin: panel.phone ? 0 : 18
        anchors.rightMargin: panel.phone ? 0 : 18
        anchors.topMargin: 16
        clip: true
        model: panel.model.cards
        cellWidth: panel.listLayout ? width : Math.floor(width / panel.gridColumns)
        cellHeight: panel.listLayout ? (panel.phone ? 92 : 100) : (panel.phone ? (panel.screen.landscapeChrome ? 176 : 200) : 184)
        delegate: FieldViewCard {
            width: cards.cellWidth - (panel.listLayout ? 0 : 12) // qmllint disable unqualified
            height: cards.cellHeight - 12 // qmllint disable unqualified
            listLayout: panel.listLayout // qmllint disable unqualified
            phone: panel.phone // qmllint disable unqualified
            model: panel.model // qmllint disable unqualified
        }
    }

    Button {
        id: loadMore
        objectName: "field-views-load-more"
        visible: panel.browse.hasMore
        height: visible ? implicitHeight : 0
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: visible ? 12 : 0 }
        flat: true
        text: Catalog.strings.commonLoadMore
        onClicked: panel.model.loadMore()
    }

    FieldViewFilterSheet {
        id: filterSheet
        model: panel.model
        browse: panel.browse
        chips: panel.screen.chips
    }
}
