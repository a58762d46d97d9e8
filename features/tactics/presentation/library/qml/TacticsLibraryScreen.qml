// The parts that views and the kit's loaders make reach the page through a typed `host`: this Qt's
// linter cannot follow the one id that sets it into their components, and those lines say so.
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
    /// The rails' cards: a grid of 4 columns held sideways, 2 on an upright phone, else as many as
    /// keep a card at most 420 wide; a list's cards take the whole row.
    readonly property bool gridLayout: !content.listLayout
    readonly property int columns: phoneLandscape ? 4 : phone ? 2 : Math.max(1, Math.ceil((railsView.width - 32) / 420))
    readonly property real cardWidth: gridLayout ? (railsView.width - 32 - (columns - 1) * 12) / columns
                                                 : railsView.width - 32
    readonly property real cardHeight: gridLayout ? (phone ? 188 : 312) : (phone ? 88 : 148)
    /// An empty library, tab or search in place of the rails.
    readonly property bool showsEmpty: !content.inboxPane && !content.loading && content.emptyState !== 0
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
            AppOutlinedButton {
                id: cancelSelection
                key: "tactics-select-cancel"
                tooltip: Catalog.strings.commonCancel
                icon: "close"
                iconSize: 22
                horizontalPadding: 0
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
            AppOutlinedButton {
                id: selectAll
                key: "tactics-select-all"
                iconSize: 22
                horizontalPadding: 0
                tooltip: screen.header.allSelected ? Catalog.strings.tacticsClearPlayerSelection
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
            // The bell and the scope toggle come from the app as they are; a hidden toggle is no action.
            actions: [screen.bell, screen.header.showsScopeToggle ? screen.scopeToggle : null,
                      selectAction, newAction].filter(action => action !== null)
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
            id: chrome
            // Made by a loader here and in the list's header: it reaches the page by its id.
            readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
            spacing: 8
            LibraryFilterBar {
                objectName: "tactics-filter-bar"
                visible: chrome.host.content.hasWorkspace
                width: parent.width - 32; x: 16
                collapsed: chrome.host.phone
                opensSheet: false
                // Held sideways the button is the outlined "Filters" text button; upright the tune icon.
                activeFiltersLabel: chrome.host.phoneLandscape ? Catalog.strings.commonFilters : ""
                // The search takes what its hint needs in this language and leaves the filters the
                // rest: a fixed room for the longest language's hint made the row scroll in others.
                // On phones a search that needs more than the buttons leave stands above them.
                leadingNeed: chrome.host.searchNeed
                onFiltersRequested: chrome.host.openFilterSheet()
                stacked: chrome.host.narrow && !chrome.host.phone
                scrolling: !chrome.host.narrow && !chrome.host.phone
                leading: Component {
                    SearchField {
                        readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
                        objectName: "tactics-search"
                        placeholderText: host.phone ? Catalog.strings.tacticsSearchHint
                                                      : Catalog.strings.matchesSearchTactics
                        text: host.model.search
                        onTextEdited: host.model.setSearch(text)
                    }
                }
                filters: chrome.host.phone ? [] : chrome.host.filterMenus
                trailing: [Component {
                    LibraryLayoutToggle {
                        readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
                        grid: !host.content.listLayout
                        onLayoutPicked: grid => host.model.setListLayout(!grid)
                    }
                }]
            }

            PlayTypeTabs {
                visible: chrome.host.content.hasWorkspace
                width: parent.width - 32; x: 16
                compact: chrome.host.phonePortrait
                selected: chrome.host.content.currentType
                counts: ({ attack: chrome.host.counts.attackCount, defense: chrome.host.counts.defenseCount })
                attackKey: "tactic-library-attack"
                defenseKey: "tactic-library-defense"
                onTypeSelected: type => chrome.host.model.setPlayType(type)
            }

            Flow {
                objectName: "tactics-chips"
                visible: chrome.host.filters.chipLabels.length > 0 || chrome.host.filters.scopeChip !== ""
                width: parent.width - 32; x: 16
                spacing: 8
                // On phones the scope the filter sheet chose, cleared back to all.
                AppFilterChip {
                    visible: chrome.host.filters.scopeChip !== ""
                    key: "tactics-chip-scope"
                    label: chrome.host.filters.scopeChip
                    selected: true
                    onToggled: chrome.host.model.clearScope()
                }
                // By count: the chips stay while the filters change (every keystroke does), and
                // only a chip that comes or goes is made or dropped.
                Repeater {
                    model: chrome.host.filters.chipLabels.length
                    AppFilterChip {
                        required property int index
                        readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
                        readonly property string modelData: host.filters.chipLabels[index] ?? ""
                        key: "tactics-chip-" + index
                        label: modelData
                        selected: true
                        onToggled: host.model.clearChip(host.filters.chipKinds[index])
                    }
                }
                Button {
                    objectName: "tactics-chips-clear"
                    visible: chrome.host.filters.chipLabels.length > 0
                    variant: "text"
                    text: Catalog.strings.commonClearAll
                    onClicked: chrome.host.model.clearChips()
                }
            }
        }
    }

    // The header's actions, made by the page header's loader, which sets nothing on what it makes:
    // each reaches the page by its id.
    Component {
        id: selectAction
        AppOutlinedButton {
            readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
            visible: host.header.canWrite && host.header.canSelect
            key: "tactics-select"
            tooltip: Catalog.strings.commonSelect
            icon: "checklist"
            iconSize: 22
            horizontalPadding: 0
            width: host.buttonSize; height: width
            onActivated: host.model.startSelection()
        }
    }
    Component {
        id: newAction
        AppGradientButton {
            readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
            visible: host.header.canWrite
            key: "tactics-new"
            icon: "add"
            label: host.phone ? Catalog.strings.tacticsNewPhone : Catalog.strings.tacticsNew
            minimumHeight: host.buttonSize
            onActivated: host.model.create()
        }
    }

    // The filter bar's menus, made by the bar's loaders, which set nothing on what they make.
    readonly property list<Component> filterMenus: [sideMenu, styleMenu, tagMenu, usedMenu, updatedMenu, sortMenu]
    Component {
        id: sideMenu
        AppFilterMenu {
            readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
            objectName: "tactics-filter-side"
            label: host.filters.sideLabel
            options: host.filters.sideLabels.map((l, i) => ({ value: i, label: l }))
            onSelected: v => host.model.chooseSide(v)
        }
    }
    Component {
        id: styleMenu
        AppFilterMenu {
            readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
            objectName: "tactics-filter-style"
            label: host.filters.styleLabel
            options: host.filters.styleLabels.map((l, i) => ({ value: i, label: l }))
            onSelected: v => host.model.chooseStyle(v)
        }
    }
    Component {
        id: tagMenu
        AppFilterMenu {
            readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
            objectName: "tactics-filter-tags"
            label: host.filters.tagLabel
            options: host.filters.tagLabels.map((l, i) => ({ value: i, label: l }))
            onSelected: v => host.model.chooseTag(v)
        }
    }
    Component {
        id: usedMenu
        AppFilterMenu {
            readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
            objectName: "tactics-filter-used"
            label: host.filters.usedLabel
            options: host.filters.usedLabels.map((l, i) => ({ value: i, label: l }))
            onSelected: v => host.model.chooseUsedIn(v)
        }
    }
    Component {
        id: updatedMenu
        AppFilterMenu {
            readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
            objectName: "tactics-filter-updated"
            label: host.filters.updatedLabel
            options: host.filters.updatedLabels.map((l, i) => ({ value: i, label: l }))
            onSelected: v => host.model.chooseUpdated(v)
        }
    }
    Component {
        id: sortMenu
        AppFilterMenu {
            readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
            objectName: "tactics-filter-sort"
            label: host.filters.sortLabel
            options: host.filters.sortLabels.map((l, i) => ({ value: i, label: l }))
            onSelected: v => host.model.chooseSort(v)
        }
    }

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
            id: emptyState
            objectName: "tactics-empty"
            // Held sideways the filter bar, tabs and chips scroll with the page: an empty library or
            // tab stands below them, in the list's footer, so the coach can still switch the tab or
            // change the search (and the search field keeps its focus).
            parent: screen.phoneLandscape && railsView.footerItem ? railsView.footerItem : body
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            unbounded: true
            visible: screen.showsEmpty
            title: screen.content.emptyTitle
            message: screen.content.emptyMessage
            icon: screen.content.emptyState <= 2 ? "sports-soccer-outlined" : "search-off"
            hasAction: screen.content.emptyState <= 2 ? screen.content.offersCreate : true
            actionLabel: screen.content.emptyState <= 2 ? Catalog.strings.tacticsNew : Catalog.strings.commonClearFilters
            actionIcon: screen.content.emptyState <= 2 ? "add" : "filter-off"
            onActionTriggered: screen.content.emptyState <= 2 ? screen.model.create() : screen.model.clearFilters()
        }

        ListView {
            id: railsView
            objectName: screen.phoneLandscape ? "tactics-landscape-scroll" : "tactics-browse"
            anchors.fill: parent
            visible: !screen.content.inboxPane && !screen.content.loading && screen.content.errorText === ""
                     && (screen.content.emptyState === 0 || screen.phoneLandscape)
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
            // Room for the empty state held sideways; sized from here.
            footer: Item {}
            Binding {
                target: railsView.footerItem
                property: "width"
                value: railsView.width
            }
            Binding {
                target: railsView.footerItem
                property: "height"
                value: screen.phoneLandscape && screen.showsEmpty
                       ? Math.max(emptyState.implicitHeight + 32, railsView.height - railsView.headerHeight) : 0
            }
            header: Column {
                id: railsHeader
                // The list makes its header and rails and sets nothing on them: they reach the page
                // by its id.
                readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
                width: host.railsList.width
                spacing: 8
                Loader {
                    width: parent.width
                    active: railsHeader.host.phoneLandscape
                    sourceComponent: railsHeader.host.libraryChrome
                }
                // The results row; the landscape arrangement puts the count on each rail instead.
                Row {
                    visible: !railsHeader.host.phoneLandscape
                    x: 16
                    width: railsHeader.host.railsList.width - 32
                    height: Math.max(40, sortButton.visible ? sortButton.height : 0)
                    Text {
                        objectName: "tactics-result-count"
                        width: parent.width - (sortButton.visible ? sortButton.width : 0)
                        anchors.verticalCenter: parent.verticalCenter
                        text: railsHeader.host.counts.countText
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium.font
                        color: Theme.onSurfaceVariant
                    }
                    AppFilterMenu {
                        id: sortButton
                        objectName: "tactics-results-sort"
                        visible: railsHeader.host.phonePortrait
                        anchors.verticalCenter: parent.verticalCenter
                        label: Catalog.strings.commonSort
                        valueLabel: railsHeader.host.content.sortLabel
                        options: railsHeader.host.content.sortOptions.map((l, i) => ({ value: i, label: l }))
                        onSelected: v => railsHeader.host.model.chooseSort(v)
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
                readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified


                width: rail.host.railsList.width
                spacing: 8

                // The rail's title: on phones the dense row of the label, its count in a pill and (held
                // sideways) the result text; elsewhere one line with the count in words.
                Row {
                    objectName: "tactic-library-rail-" + rail.railId
                    x: 16
                    width: rail.host.railsList.width - 32
                    height: Math.max(railLabel.implicitHeight, railCount.height)
                    spacing: 8
                    readonly property bool dense: rail.host.phone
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
                        visible: rail.host.phoneLandscape
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, parent.width - railLabel.width - railCount.width - 16)
                        text: rail.host.counts.countText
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
                    width: rail.host.railsList.width - 32
                    readonly property int perRow: rail.host.gridLayout ? rail.host.columns : 1
                    readonly property real cellWidth: rail.host.cardWidth
                    readonly property real cellHeight: rail.host.cardHeight
                    readonly property int rows: Math.ceil(rail.itemCount / perRow)
                    height: rows > 0 ? rows * (cellHeight + 12) - 12 : 0
                    // The shown part of the list in this item's coordinates.
                    readonly property real viewTop: rail.host.railsList.contentY - rail.y - y
                    // The grid covers the shown part, within the rail, and makes the row beyond
                    // either end ahead, over the frames before it shows: every change fills each
                    // card it has, so it has few beyond those shown, and a rail coming into view
                    // makes the cards of its rows as they come, not a screenful at once.
                    readonly property real ahead: cellHeight + 12
                    readonly property real gridTop: Math.max(0, Math.min(viewTop, height + 12))
                    readonly property real gridHeight: Math.max(0, Math.min(viewTop + rail.host.railsList.height, height + 12) - gridTop)
                    readonly property bool near: viewTop + rail.host.railsList.height + ahead > 0 && viewTop - ahead < height + 12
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
                            readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
                            width: host.cardWidth
                            height: host.cardHeight
                            page: host.model
                            // The grid's model: the rail's cards.
                            cards: GridView.view ? GridView.view.model : null
                            tacticId: cell.model.tacticId
                            title: cell.model.title
                            editAge: cell.model.editAge
                            usage: cell.model.usage
                            used: cell.model.used
                            facets: cell.model.facets
                            typeBadge: cell.model.typeBadge
                            playType: cell.model.playType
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
                            sharedTag: cell.host.sharedTag
                            sharedByLine: cell.host.sharedByLine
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
            icon: "sports-soccer-outlined"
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
                // The list sets nothing on its cards but their rows: the page by its id.
                readonly property TacticsLibraryScreen host: screen // qmllint disable unqualified
                width: ListView.view.width
                height: 148
                page: host.model
                cards: host.model.inboxCards
                tacticId: inboxCard.model.tacticId
                title: inboxCard.model.title
                editAge: inboxCard.model.editAge
                usage: inboxCard.model.usage
                used: inboxCard.model.used
                facets: inboxCard.model.facets
                typeBadge: inboxCard.model.typeBadge
                playType: inboxCard.model.playType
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
                sharedTag: inboxCard.host.sharedTag
                sharedByLine: inboxCard.host.sharedByLine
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
                    { key: "tactics-selection-share", icon: "share", label: Catalog.strings.commonShare, host: screen },
                    { key: "tactics-selection-tag", icon: "label-outline", label: Catalog.strings.tacticsAssignTag, host: screen },
                    { key: "tactics-selection-archive", icon: "archive-outline", label: Catalog.strings.rosterArchive, host: screen },
                    { key: "tactics-selection-delete", icon: "delete-outline", label: Catalog.strings.commonDelete, host: screen }
                ]
                Item {
                    id: action
                    required property var modelData
                    required property int index
                    readonly property TacticsLibraryScreen host: modelData.host
                    objectName: modelData.key
                    width: parent ? parent.width / 4 : 0
                    height: parent ? parent.height : 0
                    enabled: host.header.selectedCount > 0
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
                            if (action.index === 0) action.host.model.shareSelected()
                            else if (action.index === 1) action.host.model.assignTagSelected()
                            else if (action.index === 2) action.host.model.archiveSelected()
                            else action.host.model.deleteSelected()
                        }
                    }
                }
            }
        }
    }

    function openFilterSheet() { filterSheet.start() }
    /// For the parts the list makes: its header and rails read the list and the chrome through these.
    readonly property ListView railsList: railsView
    readonly property Component libraryChrome: chromeComponent


    TacticLibraryFilterSheet {
        id: filterSheet
        page: screen.model
        filters: screen.filters
        landscape: screen.phoneLandscape
        safeBottom: screen.safeBottom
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
        function pick(key, value) {
            keyField.text = key
            valueField.text = value
        }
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
                    model: tagDialog.suggestionLabels.map((label, i) => ({ label: label, dialog: tagDialog,
                        key: tagDialog.suggestionKeys[i], value: tagDialog.suggestionValues[i] }))
                    AppFilterChip {
                        required property var modelData
                        label: modelData.label
                        onToggled: modelData.dialog.pick(modelData.key, modelData.value)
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
