// Delegates reach the page's ids; the linter is told instead of qualifying every access.
import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.UiKit.Overlays
import Corvane.L10n
import Corvane.Tactics.Library
import Corvane.Workspaces

// The tactics library: header or selection header, filter bar, play-type tabs and chips above the
// rails of cards; the selection bar at the bottom in selection mode. All rules live in the model.
Item {
    id: screen
    objectName: "tactics-library-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location
    /// How far the system's bottom inset reaches into the page (the selection bar stands above it).
    readonly property real safeBottom: SafeArea.bottom

    // A model per language: its chips, rails and card texts come from the catalog it was made with,
    // so a language switch makes a new one at once.
    readonly property var model: { Catalog.localeName; return TacticLibraryScreens.library(screen) }
    readonly property var header: model.header
    readonly property var content: model.content
    readonly property var counts: model.counts
    readonly property var filters: model.filters
    readonly property bool phonePortrait: AppUi.useBottomNavigation
    readonly property bool phoneLandscape: AppUi.usePhoneLandscapeChrome
    readonly property bool phone: phonePortrait || phoneLandscape
    readonly property bool narrow: AppUi.widthClass !== "expanded"
    readonly property real buttonSize: phone || narrow ? 44 : 52
    /// The notifications bell of the header, given by the app (sharing is another module).
    property Component bell: null
    /// Sharing's parts, given by the app as well: the header's workspace / shared-with-me toggle
    /// (bound to `model.header.sharedScope`), the shared cards' preview tag and their sharer line.
    property Component scopeToggle: null
    property Component sharedTag: null
    property Component sharedByLine: null

    Component.onCompleted: prepareModel()
    onModelChanged: prepareModel()
    function prepareModel() {
        model.setApplyView(query && query.applyView ? query.applyView : "")
        model.setLayoutClass(phonePortrait, phoneLandscape, narrow)
    }
    // The pending field view lives in the location: it ends when the location drops it.
    onQueryChanged: model.setApplyView(query && query.applyView ? query.applyView : "")
    onPhonePortraitChanged: model.setLayoutClass(phonePortrait, phoneLandscape, narrow)
    onPhoneLandscapeChanged: model.setLayoutClass(phonePortrait, phoneLandscape, narrow)
    onNarrowChanged: model.setLayoutClass(phonePortrait, phoneLandscape, narrow)
    Keys.onBackPressed: event => { event.accepted = model.handleBack() }

    Connections {
        target: screen.model
        function onToastRequested(text, error) { AppToast.show(screen, text, error ? "error" : "check-circle") }
        function onConfirmRequested(title, message, confirmLabel) {
            confirmDialog.title = title
            confirmDialog.message = message
            confirmDialog.confirmLabel = confirmLabel
            confirmDialog.open()
        }
        function onCreateRequested() { createDialog.start() }
        function onTagRequested(labels, keys, values) { tagDialog.start(labels, keys, values) }
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    // Without an active workspace the page is the placeholder alone.
    Loader {
        anchors.fill: parent
        active: !screen.content.hasWorkspace
        visible: active
        sourceComponent: Component { WorkspaceUnavailable {} }
    }

    Column {
        id: top
        visible: screen.content.hasWorkspace
        width: parent.width
        spacing: 8

        ViewOnlyBanner { visible: screen.header.viewOnly; width: parent.width }

        // The selection header in place of the page header.
        Item {
            visible: screen.header.selectionMode
            width: parent.width
            height: screen.phone ? 56 : 72
            ToolIconButton {
                id: cancelSelection
                key: "tactics-select-cancel"
                label: Catalog.strings.commonCancel
                icon: "close"
                width: screen.buttonSize; height: width
                x: 16; anchors.verticalCenter: parent.verticalCenter
                onActivated: screen.model.exitSelection()
            }
            Text {
                objectName: "tactics-selected-count"
                anchors.left: cancelSelection.right; anchors.leftMargin: 12
                anchors.right: selectAll.left; anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: screen.header.selectedText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: screen.narrow ? Theme.titleMedium.font : Theme.titleLarge.font
                color: Theme.onSurface
            }
            ToolIconButton {
                id: selectAll
                key: "tactics-select-all"
                label: screen.header.allSelected ? Catalog.strings.tacticsClearPlayerSelection
                                                 : Catalog.strings.commonSelectAll
                icon: screen.header.allSelected ? "deselect" : "select-all"
                width: screen.buttonSize; height: width
                anchors.right: parent.right; anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                onActivated: screen.model.toggleSelectAll()
            }
        }

        AppPageHeader {
            objectName: "tactics-header"
            // On phones the header is part of the library column: none while the tactics first
            // load or after they failed.
            visible: !screen.header.selectionMode
                     && !(screen.phone && (screen.content.loading || screen.content.errorText !== ""))
            width: parent.width
            title: Catalog.strings.navTactics
            subtitle: Catalog.strings.tacticsSubtitle
            compact: screen.phone
            medium: screen.narrow
            showSettings: screen.phone
            actions: [
                Component { Loader { sourceComponent: screen.bell } }, // qmllint disable unqualified
                Component {
                    Loader {
                        active: screen.header.showsScopeToggle && screen.scopeToggle !== null // qmllint disable unqualified
                        visible: active
                        sourceComponent: screen.scopeToggle // qmllint disable unqualified
                    }
                },
                Component {
                    ToolIconButton {
                        visible: screen.header.canWrite && screen.header.canSelect // qmllint disable unqualified
                        key: "tactics-select"
                        label: Catalog.strings.commonSelect
                        icon: "checklist"
                        width: screen.buttonSize; height: width // qmllint disable unqualified
                        onActivated: screen.model.startSelection() // qmllint disable unqualified
                    }
                },
                Component {
                    AppGradientButton {
                        visible: screen.header.canWrite // qmllint disable unqualified
                        key: "tactics-new"
                        icon: "add"
                        label: screen.phone ? Catalog.strings.tacticsNewPhone : Catalog.strings.tacticsNew // qmllint disable unqualified
                        minimumHeight: screen.buttonSize // qmllint disable unqualified
                        onActivated: screen.model.create() // qmllint disable unqualified
                    }
                }
            ]
        }

        Rectangle {
            objectName: "tactics-apply-view-banner"
            visible: screen.header.applyViewBanner !== ""
            width: parent.width - 32; x: 16
            height: 48; radius: 12
            color: Theme.withOpacity(Theme.primary, 0.12)
            Text {
                x: 16; anchors.verticalCenter: parent.verticalCenter
                width: parent.width - cancelView.width - 40
                text: screen.header.applyViewBanner
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodyMedium.font
                color: Theme.onSurface
            }
            Button {
                id: cancelView
                objectName: "tactics-apply-view-cancel"
                anchors.right: parent.right; anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                variant: "text"
                text: Catalog.strings.commonCancel
                onClicked: screen.model.cancelApplyView()
            }
        }

        // The filter bar, tabs and chips belong to the library column, shown once the tactics are in.
        Loader {
            width: parent.width
            active: !screen.phoneLandscape && !screen.content.inboxPane && !screen.content.loading
                    && screen.content.errorText === ""
            visible: active
            sourceComponent: chromeComponent
        }
    }

    // The search field's hint at the field's font, and the width that shows it whole: the field pads
    // both ends as it pads its start, by its icon's room.
    TextMetrics {
        id: searchHint
        font: Theme.bodyMedium.font
        text: screen.phone ? Catalog.strings.tacticsSearchHint : Catalog.strings.matchesSearchTactics
    }
    readonly property real searchNeed: Math.ceil(searchHint.advanceWidth) + 2 * ((Theme.phone ? 12 : 14) + 20 + 8) + 2

    // The filter bar, the tabs and the chips: above the results, or scrolling with them in phone
    // landscape.
    Component {
        id: chromeComponent
        Column {
            width: railsView.width // qmllint disable unqualified
            spacing: 8
            LibraryFilterBar {
                objectName: "tactics-filter-bar"
                visible: screen.content.hasWorkspace // qmllint disable unqualified
                width: parent.width - 32; x: 16
                collapsed: screen.phone // qmllint disable unqualified
                opensSheet: false
                // Held sideways the button is the outlined "Filters" text button; upright the tune icon.
                activeFiltersLabel: screen.phoneLandscape ? Catalog.strings.commonFilters : "" // qmllint disable unqualified
                // The search takes what its hint needs in this language and leaves the filters the
                // rest: a fixed room for the longest language's hint made the row scroll in others.
                // On phones a search that needs more than the buttons leave stands above them.
                leadingNeed: screen.searchNeed // qmllint disable unqualified
                onFiltersRequested: filterSheet.start() // qmllint disable unqualified
                stacked: screen.narrow && !screen.phone // qmllint disable unqualified
                scrolling: !screen.narrow && !screen.phone // qmllint disable unqualified
                leading: Component {
                    SearchField {
                        objectName: "tactics-search"
                        placeholderText: screen.phone ? Catalog.strings.tacticsSearchHint // qmllint disable unqualified
                                                      : Catalog.strings.matchesSearchTactics
                        text: screen.model.search // qmllint disable unqualified
                        onTextEdited: screen.model.setSearch(text) // qmllint disable unqualified
                    }
                }
                filters: screen.phone ? [] : [sideMenu, styleMenu, tagMenu, usedMenu, updatedMenu, sortMenu] // qmllint disable unqualified
                trailing: [Component {
                    LibraryLayoutToggle {
                        grid: !screen.content.listLayout // qmllint disable unqualified
                        onLayoutPicked: grid => screen.model.setListLayout(!grid)
                    }
                }]
            }

            PlayTypeTabs {
                visible: screen.content.hasWorkspace // qmllint disable unqualified
                width: parent.width - 32; x: 16
                compact: screen.phonePortrait // qmllint disable unqualified
                selected: screen.content.currentType // qmllint disable unqualified
                counts: ({ attack: screen.counts.attackCount, defense: screen.counts.defenseCount }) // qmllint disable unqualified
                attackKey: "tactic-library-attack"
                defenseKey: "tactic-library-defense"
                onTypeSelected: type => screen.model.setPlayType(type)
            }

            Flow {
                objectName: "tactics-chips"
                visible: screen.filters.chipLabels.length > 0 || screen.filters.scopeChip !== "" // qmllint disable unqualified
                width: parent.width - 32; x: 16
                spacing: 8
                // On phones the scope the filter sheet chose, cleared back to all.
                AppFilterChip {
                    visible: screen.filters.scopeChip !== "" // qmllint disable unqualified
                    key: "tactics-chip-scope"
                    label: screen.filters.scopeChip // qmllint disable unqualified
                    selected: true
                    onToggled: screen.model.clearScope() // qmllint disable unqualified
                }
                // By count: the chips stay while the filters change (every keystroke does), and
                // only a chip that comes or goes is made or dropped.
                Repeater {
                    model: screen.filters.chipLabels.length // qmllint disable unqualified
                    AppFilterChip {
                        required property int index
                        readonly property string modelData: screen.filters.chipLabels[index] ?? "" // qmllint disable unqualified
                        key: "tactics-chip-" + index
                        label: modelData
                        selected: true
                        onToggled: screen.model.clearChip(screen.filters.chipKinds[index]) // qmllint disable unqualified
                    }
                }
                Button {
                    objectName: "tactics-chips-clear"
                    visible: screen.filters.chipLabels.length > 0 // qmllint disable unqualified
                    variant: "text"
                    text: Catalog.strings.commonClearAll
                    onClicked: screen.model.clearChips() // qmllint disable unqualified
                }
            }
        }
    }

    Component { id: sideMenu; AppFilterMenu { objectName: "tactics-filter-side"; label: screen.filters.sideLabel // qmllint disable unqualified
            options: screen.filters.sideLabels.map((l, i) => ({ value: i, label: l })); onSelected: v => screen.model.chooseSide(v) } } // qmllint disable unqualified
    Component { id: styleMenu; AppFilterMenu { objectName: "tactics-filter-style"; label: screen.filters.styleLabel // qmllint disable unqualified
            options: screen.filters.styleLabels.map((l, i) => ({ value: i, label: l })); onSelected: v => screen.model.chooseStyle(v) } } // qmllint disable unqualified
    Component { id: tagMenu; AppFilterMenu { objectName: "tactics-filter-tags"; label: screen.filters.tagLabel // qmllint disable unqualified
            options: screen.filters.tagLabels.map((l, i) => ({ value: i, label: l })); onSelected: v => screen.model.chooseTag(v) } } // qmllint disable unqualified
    Component { id: usedMenu; AppFilterMenu { objectName: "tactics-filter-used"; label: screen.filters.usedLabel // qmllint disable unqualified
            options: screen.filters.usedLabels.map((l, i) => ({ value: i, label: l })); onSelected: v => screen.model.chooseUsedIn(v) } } // qmllint disable unqualified
    Component { id: updatedMenu; AppFilterMenu { objectName: "tactics-filter-updated"; label: screen.filters.updatedLabel // qmllint disable unqualified
            options: screen.filters.updatedLabels.map((l, i) => ({ value: i, label: l })); onSelected: v => screen.model.chooseUpdated(v) } } // qmllint disable unqualified
    Component { id: sortMenu; AppFilterMenu { objectName: "tactics-filter-sort"; label: screen.filters.sortLabel // qmllint disable unqualified
            options: screen.filters.sortLabels.map((l, i) => ({ value: i, label: l })); onSelected: v => screen.model.chooseSort(v) } } // qmllint disable unqualified

    Item {
        id: body
        visible: screen.content.hasWorkspace
        anchors.top: top.bottom; anchors.topMargin: 8
        anchors.left: parent.left; anchors.right: parent.right
        anchors.bottom: selectionBar.visible ? selectionBar.top : parent.bottom

        BusyIndicator {
            anchors.centerIn: parent
            visible: screen.content.inboxPane ? screen.content.inboxLoading
                                              : screen.content.loading && screen.content.hasWorkspace
            running: visible
        }
        Text {
            objectName: "tactics-error"
            anchors.centerIn: parent
            visible: screen.content.errorText !== "" && !screen.content.inboxPane
            text: screen.content.errorText
            textFormat: Text.PlainText
            color: Theme.error
        }
        AppEmptyState {
            objectName: "tactics-empty"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            unbounded: true
            visible: !screen.content.inboxPane && !screen.content.loading && screen.content.emptyState !== 0
            title: screen.content.emptyTitle
            message: screen.content.emptyMessage
            icon: screen.content.emptyState <= 2 ? "sports" : "search-off"
            hasAction: screen.content.emptyState <= 2 ? screen.content.offersCreate : true
            actionLabel: screen.content.emptyState <= 2 ? Catalog.strings.tacticsNew : Catalog.strings.commonClearFilters
            actionIcon: screen.content.emptyState <= 2 ? "add" : "filter-off"
            onActionTriggered: screen.content.emptyState <= 2 ? screen.model.create() : screen.model.clearFilters()
        }

        ListView {
            id: railsView
            objectName: screen.phoneLandscape ? "tactics-landscape-scroll" : "tactics-browse"
            anchors.fill: parent
            visible: !screen.content.inboxPane && !screen.content.loading && screen.content.emptyState === 0
            clip: true
            spacing: 12
            model: screen.model.rails
            // A header that changes height while the list stands at its start (a chip shown or
            // cleared in phone landscape) keeps the list at its start.
            readonly property real headerHeight: headerItem ? headerItem.height : 0
            property real lastHeaderHeight: 0
            onHeaderHeightChanged: {
                if (contentY <= -lastHeaderHeight + 1) positionViewAtBeginning()
                lastHeaderHeight = headerHeight
            }
            header: Column {
                width: railsView.width // qmllint disable unqualified
                spacing: 8
                Loader {
                    width: parent.width
                    active: screen.phoneLandscape // qmllint disable unqualified
                    sourceComponent: chromeComponent // qmllint disable unqualified
                }
                // The results row; the landscape arrangement puts the count on each rail instead.
                Row {
                    visible: !screen.phoneLandscape // qmllint disable unqualified
                    x: 16
                    width: railsView.width - 32 // qmllint disable unqualified
                    height: Math.max(40, sortButton.visible ? sortButton.height : 0)
                    Text {
                        objectName: "tactics-result-count"
                        width: parent.width - (sortButton.visible ? sortButton.width : 0)
                        anchors.verticalCenter: parent.verticalCenter
                        text: screen.counts.countText // qmllint disable unqualified
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium.font
                        color: Theme.onSurfaceVariant
                    }
                    AppFilterMenu {
                        id: sortButton
                        objectName: "tactics-results-sort"
                        visible: screen.phonePortrait // qmllint disable unqualified
                        anchors.verticalCenter: parent.verticalCenter
                        label: Catalog.strings.commonSort
                        valueLabel: screen.content.sortLabel // qmllint disable unqualified
                        options: screen.content.sortOptions.map((l, i) => ({ value: i, label: l })) // qmllint disable unqualified
                        onSelected: v => screen.model.chooseSort(v)
                    }
                }
            }
            delegate: Column {
                id: rail
                required property string railId
                required property string header
                required property string label
                required property int itemCount
                required property var cards

                readonly property bool gridLayout: !screen.content.listLayout // qmllint disable unqualified
                readonly property int columns: screen.phoneLandscape ? 4 // qmllint disable unqualified
                    : screen.phone ? 2 : Math.max(1, Math.ceil((railsView.width - 32) / 420))
                readonly property real cellWidth: (railsView.width - 32 - (columns - 1) * 12) / columns // qmllint disable unqualified
                // A phone card has room for a second line of badges (see the card).
                readonly property real cellHeight: screen.phone ? 210 : 312 // qmllint disable unqualified

                width: railsView.width // qmllint disable unqualified
                spacing: 8

                // The rail's title: on phones the dense row of the label, its count in a pill and (held
                // sideways) the result text; elsewhere one line with the count in words.
                Row {
                    objectName: "tactic-library-rail-" + rail.railId
                    x: 16
                    width: railsView.width - 32 // qmllint disable unqualified
                    height: Math.max(railLabel.implicitHeight, railCount.height)
                    spacing: 8
                    readonly property bool dense: screen.phone // qmllint disable unqualified
                    Text {
                        id: railLabel
                        objectName: "tactic-library-rail-label"
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.dense ? rail.label : rail.header
                        textFormat: Text.PlainText
                        font: Theme.labelLarge.font
                        color: Theme.onSurfaceVariant
                    }
                    Rectangle {
                        id: railCount
                        objectName: "tactic-library-rail-count"
                        visible: parent.dense
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(height, railCountText.implicitWidth + 16)
                        height: railCountText.implicitHeight + 4
                        radius: height / 2
                        color: Theme.withOpacity(Theme.primary, 0.14)
                        Text {
                            id: railCountText
                            anchors.centerIn: parent
                            text: rail.itemCount
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.labelSmall.size
                            font.weight: 700
                            color: Theme.primary
                        }
                    }
                    Text {
                        objectName: "tactic-library-rail-trailing"
                        visible: screen.phoneLandscape // qmllint disable unqualified
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, parent.width - railLabel.width - railCount.width - 16)
                        text: screen.counts.countText // qmllint disable unqualified
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodySmall.font
                        color: Theme.onSurfaceVariant
                    }
                }
                // The rail keeps the height of all its rows, and a grid over only the part of it
                // near what the list shows makes the cards of that part: a rail of a thousand
                // tactics builds a screenful, and its model's rows come and go as rows of the grid.
                Item {
                    id: railCards
                    x: 16
                    width: railsView.width - 32 // qmllint disable unqualified
                    readonly property int perRow: rail.gridLayout ? rail.columns : 1
                    readonly property real cellWidth: rail.gridLayout ? rail.cellWidth : width
                    readonly property real cellHeight: rail.gridLayout ? rail.cellHeight : (screen.phone ? 88 : 148) // qmllint disable unqualified
                    readonly property int rows: Math.ceil(rail.itemCount / perRow)
                    height: rows > 0 ? rows * (cellHeight + 12) - 12 : 0
                    // The shown part of the list in this item's coordinates.
                    readonly property real viewTop: railsView.contentY - rail.y - y // qmllint disable unqualified
                    // The grid covers the shown part, within the rail, and makes the row beyond
                    // either end ahead, over the frames before it shows: every change fills each
                    // card it has, so it has few beyond those shown, and a rail coming into view
                    // makes the cards of its rows as they come, not a screenful at once.
                    readonly property real ahead: cellHeight + 12
                    readonly property real gridTop: Math.max(0, Math.min(viewTop, height + 12))
                    readonly property real gridHeight: Math.max(0, Math.min(viewTop + railsView.height, height + 12) - gridTop) // qmllint disable unqualified
                    readonly property bool near: viewTop + railsView.height + ahead > 0 && viewTop - ahead < height + 12 // qmllint disable unqualified
                    onGridTopChanged: cells.follow()
                    GridView {
                        id: cells
                        objectName: "tactic-library-cells-" + rail.railId
                        y: railCards.gridTop
                        // A column is the card and the gap after it; the half pixel keeps the last
                        // column from rounding away.
                        width: railCards.width + 12.5
                        height: railCards.gridHeight
                        cellWidth: railCards.cellWidth + 12
                        cellHeight: railCards.cellHeight + 12
                        interactive: false
                        keyNavigationEnabled: false
                        cacheBuffer: railCards.ahead
                        // A search that drops or brings back many cards fills the cards it has
                        // with the new rows rather than making new ones.
                        reuseItems: true
                        currentIndex: -1
                        // None while the rail is further from view than a row: the rail itself is
                        // work enough for the frame that makes it.
                        model: railCards.near ? rail.cards : null
                        // The grid scrolls with the list: its top row is the one at its place. It
                        // follows only once it has filled its first rows at its top and the list has
                        // placed the rail: a grid that first fills deep in its rail makes every card
                        // before that point on its way there.
                        property bool following: false
                        function follow() {
                            if (following && contentY !== railCards.gridTop) contentY = railCards.gridTop
                        }
                        onContentYChanged: follow()
                        // Until then it shows nothing rather than the wrong rows.
                        visible: following || railCards.gridTop === 0
                        Timer {
                            interval: 0
                            running: true
                            onTriggered: {
                                cells.following = true
                                cells.follow()
                            }
                        }
                        // No current card: one would be made wherever it is.
                        onCurrentIndexChanged: if (currentIndex !== -1) currentIndex = -1
                        delegate: TacticLibraryCard {
                            id: cell
                            required property var model
                            width: railCards.cellWidth // qmllint disable unqualified
                            height: railCards.cellHeight // qmllint disable unqualified
                            page: screen.model // qmllint disable unqualified
                            cards: rail.cards // qmllint disable unqualified
                            tacticId: cell.model.tacticId
                            title: cell.model.title
                            editAge: cell.model.editAge
                            usage: cell.model.usage
                            used: cell.model.used
                            facets: cell.model.facets
                            typeBadge: cell.model.typeBadge
                            categoryBadge: cell.model.categoryBadge
                            favorite: cell.model.favorite
                            favoriteTooltip: cell.model.favoriteTooltip
                            highlighted: cell.model.highlighted
                            selected: cell.model.selected
                            showsSelectionBox: cell.model.showsSelectionBox
                            showsOverflow: cell.model.showsOverflow
                            showsFavorite: cell.model.showsFavorite
                            showsChevron: cell.model.showsChevron
                            longPressSelects: cell.model.longPressSelects
                            swipes: cell.model.swipes
                            menuIds: cell.model.menuIds
                            menuLabels: cell.model.menuLabels
                            form: cell.model.form
                            shared: cell.model.shared
                            sharedByName: cell.model.sharedByName
                            sharedByNickname: cell.model.sharedByNickname
                            sharedTag: screen.sharedTag // qmllint disable unqualified
                            sharedByLine: screen.sharedByLine // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }

    // The tactics shared with the user, as list cards, in place of the library (desktop and tablet).
    Item {
        objectName: "tactics-inbox-pane"
        visible: screen.content.inboxPane
        anchors.fill: body
        AppEmptyState {
            objectName: "tactics-inbox-empty"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            unbounded: true
            visible: screen.content.inboxEmpty
            title: screen.content.inboxEmptyTitle
            message: screen.content.inboxEmptyMessage
            icon: "sports"
            hasAction: false
        }
        ListView {
            id: inboxView
            objectName: "tactics-inbox-list"
            anchors.fill: parent
            anchors.leftMargin: 16; anchors.rightMargin: 16; anchors.topMargin: 8
            visible: !screen.content.inboxLoading && !screen.content.inboxEmpty
            clip: true
            spacing: 12
            model: screen.model.inboxCards
            delegate: TacticLibraryCard {
                id: inboxCard
                required property var model
                width: inboxView.width // qmllint disable unqualified
                height: 148
                page: screen.model // qmllint disable unqualified
                cards: screen.model.inboxCards // qmllint disable unqualified
                tacticId: inboxCard.model.tacticId
                title: inboxCard.model.title
                editAge: inboxCard.model.editAge
                usage: inboxCard.model.usage
                used: inboxCard.model.used
                facets: inboxCard.model.facets
                typeBadge: inboxCard.model.typeBadge
                categoryBadge: inboxCard.model.categoryBadge
                favorite: inboxCard.model.favorite
                favoriteTooltip: inboxCard.model.favoriteTooltip
                highlighted: inboxCard.model.highlighted
                selected: inboxCard.model.selected
                showsSelectionBox: inboxCard.model.showsSelectionBox
                showsOverflow: inboxCard.model.showsOverflow
                showsFavorite: inboxCard.model.showsFavorite
                showsChevron: inboxCard.model.showsChevron
                longPressSelects: inboxCard.model.longPressSelects
                swipes: inboxCard.model.swipes
                menuIds: inboxCard.model.menuIds
                menuLabels: inboxCard.model.menuLabels
                form: inboxCard.model.form
                shared: inboxCard.model.shared
                sharedByName: inboxCard.model.sharedByName
                sharedByNickname: inboxCard.model.sharedByNickname
                sharedTag: screen.sharedTag // qmllint disable unqualified
                sharedByLine: screen.sharedByLine // qmllint disable unqualified
            }
        }
    }

    // Raised over the list and standing above the system's bottom inset where the page reaches it
    // (beside a rail; a phone's bottom bar keeps it itself).
    Rectangle {
        id: selectionBar
        objectName: "tactics-selection-bar"
        visible: screen.header.selectionMode && screen.content.hasWorkspace
        anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
        readonly property real barHeight: 72
        // The page's own reach: the bar's would move with the height it gives.
        height: barHeight + screen.safeBottom
        color: Theme.surfaceContainerHighest
        // The picture needs a body to blur: a square of the corner radius (its corners lie beyond the
        // screen's sides).
        readonly property kitShadow shadow: UiKit.shadow(Theme.elevationRaised.blur, 12,
                                                         Theme.withOpacity(Theme.shadow, Theme.elevationRaised.opacity))
        BorderImage {
            objectName: "tactics-selection-bar-shadow"
            z: -1
            x: -selectionBar.shadow.extent
            y: -Theme.elevationRaised.offsetY - selectionBar.shadow.extent
            width: selectionBar.width + 2 * selectionBar.shadow.extent
            height: selectionBar.height + 2 * selectionBar.shadow.extent
            source: selectionBar.shadow.source
            border.left: selectionBar.shadow.border
            border.right: selectionBar.shadow.border
            border.top: selectionBar.shadow.border
            border.bottom: selectionBar.shadow.border
        }
        Row {
            objectName: "tactics-selection-actions"
            width: parent.width
            height: selectionBar.barHeight
            Repeater {
                model: [
                    { key: "tactics-selection-share", icon: "share", label: Catalog.strings.commonShare },
                    { key: "tactics-selection-tag", icon: "label-outline", label: Catalog.strings.tacticsAssignTag },
                    { key: "tactics-selection-archive", icon: "archive-outline", label: Catalog.strings.rosterArchive },
                    { key: "tactics-selection-delete", icon: "delete-outline", label: Catalog.strings.commonDelete }
                ]
                Item {
                    id: action
                    required property var modelData
                    required property int index
                    objectName: modelData.key
                    width: selectionBar.width / 4 // qmllint disable unqualified
                    height: selectionBar.barHeight // qmllint disable unqualified
                    enabled: screen.header.selectedCount > 0 // qmllint disable unqualified
                    // Sharing needs the cloud: it takes no tap while it waits, and says why on hover.
                    readonly property bool waitsForCloud: action.index === 0 && !TacticLibraryScreens.cloudAvailable
                    opacity: enabled && !waitsForCloud ? 1 : 0.4
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    HoverHandler { id: actionHover }
                    ToolTip.visible: action.waitsForCloud && actionHover.hovered
                    ToolTip.text: TacticLibraryScreens.cloudReason
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 8
                        spacing: 4
                        KitIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 24; height: 24
                            name: action.modelData.icon
                            color: Theme.onSurface
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: action.modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.labelMedium.font
                            color: Theme.onSurface
                        }
                    }
                    TapHandler {
                        enabled: !action.waitsForCloud
                        onTapped: {
                            if (action.index === 0) screen.model.shareSelected() // qmllint disable unqualified
                            else if (action.index === 1) screen.model.assignTagSelected()
                            else if (action.index === 2) screen.model.archiveSelected()
                            else screen.model.deleteSelected()
                        }
                    }
                }
            }
        }
    }

    TacticLibraryFilterSheet {
        id: filterSheet
        page: screen.model
        filters: screen.filters
        landscape: screen.phoneLandscape
    }

    Dialog {
        id: confirmDialog
        objectName: "tactics-confirm-dialog"
        property string message
        property string confirmLabel
        anchors.centerIn: parent
        modal: true
        width: Math.min(screen.width - 32, 420)
        Label { width: parent.width; text: confirmDialog.message; wrapMode: Text.Wrap; textFormat: Text.PlainText }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            spacing: 8
            padding: 12
            Button { objectName: "tactics-confirm-ok"; text: confirmDialog.confirmLabel; highlighted: true
                onClicked: confirmDialog.accept() }
            Button { objectName: "tactics-confirm-cancel"; text: Catalog.strings.commonCancel; variant: "text"
                onClicked: confirmDialog.reject() }
        }
        onAccepted: screen.model.answerConfirm(true)
        onRejected: screen.model.answerConfirm(false)
    }

    Dialog {
        id: createDialog
        objectName: "tactic-create-dialog"
        property string playType: "attack"
        readonly property bool named: nameField.text.trim() !== ""
        function start() {
            nameField.text = Catalog.strings.tacticsNew
            playType = "attack"
            open()
            nameField.forceActiveFocus()
        }
        // A blank name answers nothing, so neither button creates a tactic.
        function answer(ai) {
            if (named) screen.model.answerCreate(nameField.text, playType, ai)
            else screen.model.cancelCreate()
            answered = true
            close()
        }
        property bool answered: false
        onAboutToShow: answered = false
        onClosed: if (!answered) screen.model.cancelCreate()
        anchors.centerIn: parent
        modal: true
        width: Math.min(screen.width - 32, 440)
        title: Catalog.strings.tacticsNew
        Column {
            width: parent.width
            spacing: 12
            Column {
                width: parent.width
                spacing: 4
                TextField {
                    id: nameField
                    objectName: "tactic-create-name"
                    width: parent.width
                    label: Catalog.strings.commonName
                    EnterKey.type: Qt.EnterKeyDone
                    onAccepted: createDialog.answer(false)
                }
            }
            Label { text: Catalog.strings.tacticsType; color: Theme.onSurfaceVariant }
            AppSegmentedControl {
                width: parent.width
                key: "tactic-create-type"
                segments: [{ value: "attack", label: Catalog.strings.tacticTypeAttack },
                           { value: "defense", label: Catalog.strings.tacticTypeDefense }]
                selected: createDialog.playType
                onPicked: value => createDialog.playType = value
            }
        }
        footer: Flow {
            objectName: "tactic-create-actions"
            layoutDirection: Qt.RightToLeft
            spacing: 8
            padding: 12
            // Read from the right: Create, Cancel, then the photo import at the far left.
            Button { objectName: "tactic-create-confirm"; text: Catalog.strings.commonCreate; highlighted: true
                onClicked: createDialog.answer(false) }
            Button { objectName: "tactic-create-cancel"; text: Catalog.strings.commonCancel; variant: "text"
                onClicked: createDialog.close() }
            AppOutlinedButton {
                key: "tactic-create-ai"
                icon: "sparkles"
                label: Catalog.strings.aiPhotoTitle
                onActivated: createDialog.answer(true)
            }
        }
    }

    Dialog {
        id: tagDialog
        objectName: "tactics-assign-tag-dialog"
        property var suggestionKeys: []
        property var suggestionValues: []
        property var suggestionLabels: []
        function start(labels, keys, values) {
            suggestionLabels = labels
            suggestionKeys = keys
            suggestionValues = values
            keyField.text = ""
            valueField.text = ""
            open()
            keyField.forceActiveFocus()
        }
        function submit() { if (keyField.text.trim() !== "") accept() }
        anchors.centerIn: parent
        modal: true
        width: Math.min(screen.width - 32, 460)
        title: Catalog.strings.tacticsAssignTagTitle
        Column {
            width: parent.width
            spacing: 12
            Row {
                width: parent.width
                spacing: 8
                TextField { id: keyField; objectName: "tactics-assign-tag-key"; width: (parent.width - 8) / 2
                    maximumLength: 24; placeholderText: Catalog.strings.tacticsTagKey; onAccepted: tagDialog.submit() }
                TextField { id: valueField; objectName: "tactics-assign-tag-value"; width: (parent.width - 8) / 2
                    maximumLength: 48; placeholderText: Catalog.strings.tacticsTagValue; onAccepted: tagDialog.submit() }
            }
            Flow {
                visible: tagDialog.suggestionLabels.length > 0
                width: parent.width
                spacing: 8
                Repeater {
                    model: tagDialog.suggestionLabels
                    AppFilterChip {
                        required property string modelData
                        required property int index
                        label: modelData
                        onToggled: {
                            keyField.text = tagDialog.suggestionKeys[index] // qmllint disable unqualified
                            valueField.text = tagDialog.suggestionValues[index]
                        }
                    }
                }
            }
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            spacing: 8
            padding: 12
            Button { objectName: "tactics-assign-tag-confirm"; text: Catalog.strings.tacticsAssignTag; highlighted: true
                enabled: keyField.text.trim() !== ""; onClicked: tagDialog.submit() }
            Button { objectName: "tactics-assign-tag-cancel"; text: Catalog.strings.commonCancel; variant: "text"
                onClicked: tagDialog.reject() }
        }
        onAccepted: screen.model.answerTag(keyField.text, valueField.text)
        onRejected: screen.model.cancelTag()
    }
}
