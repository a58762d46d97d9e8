// Loaders and delegates reach this document's ids, and the runtime of this Qt refuses bound
// components built by a loader: each line that reaches one tells the linter so.
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Matches

// The matches library: header with the status tabs, the search bar with its menus, the cards in a
// grid or a list, the empty states, and the new-match flow (chooser, blank-match dialog with its
// date and time pickers, fixture picker).
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Item {
    id: screen
    objectName: "matches-library-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    readonly property MatchesLibraryModel model: MatchesScreens.library(screen)
    readonly property bool narrow: AppUi.widthClass !== "expanded"
    /// The own matches have arrived and did not fail: the header and the bar stand above them.
    readonly property bool ownReady: !model.loading && model.loadError === ""
    readonly property bool phone: AppUi.useBottomNavigation
    readonly property bool landscape: AppUi.usePhoneLandscapeChrome
    readonly property bool phoneLike: phone || landscape
    readonly property real sideInset: narrow ? 16 : 36
    readonly property real bellSize: phoneLike || narrow ? 44 : 52
    /// The notifications bell of the header, given by the app (sharing is another module).
    property Component bell: null
    /// Also the sharing module's: the header's scope toggle (outside the phone layouts; it binds
    /// `model.showShared`), the shared cards' mark and the line naming the sharer (it takes
    /// `displayName` and `nickname`).
    property Component scopeToggle: null
    property Component sharedBadge: null
    property Component sharedByLine: null

    Binding { target: screen.model; property: "compactPhone"; value: screen.phone }
    Binding { target: screen.model; property: "phoneLandscape"; value: screen.landscape }

    Rectangle { anchors.fill: parent; color: Theme.background }

    readonly property var tabNames: ["all", "inPreparation", "ready", "completed", "archived"]
    // Menu options from labels: { value: the label's place, label }.
    function optionsOf(labels) {
        const options = []
        for (let i = 0; i < labels.length; ++i)
            options.push({ value: i, label: labels[i] })
        return options
    }
    function tabLabel(index, compact) {
        switch (index) {
        case 1: return compact ? Catalog.strings.matchesTabInPreparationCompact : Catalog.strings.matchesTabInPreparation
        case 2: return Catalog.strings.matchesTabReady
        case 3: return compact ? Catalog.strings.matchesTabCompletedCompact : Catalog.strings.matchesTabCompleted
        case 4: return Catalog.strings.matchesTabArchived
        default: return Catalog.strings.matchesTabAll
        }
    }

    Column {
        id: top
        anchors { left: parent.left; right: parent.right; top: parent.top }

        ViewOnlyBanner {
            width: parent.width
            visible: screen.model.showViewOnly
        }

        Item {
            id: header
            objectName: "matches-header"
            width: parent.width
            readonly property real topInset: screen.phoneLike ? 10 : 28
            // A narrow desktop window keeps the new button beside the title and puts the bell and
            // the scope toggle on a line of their own under it, so that nothing covers the title.
            readonly property real newWidth: newButton.visible ? newButton.width + 8 : 0
            readonly property bool actionsBelow: !screen.phoneLike
                && headerActions.implicitWidth + newWidth + titleText.implicitWidth + 2 * screen.sideInset + 24 > width
            // The first load and a failed stream show only their indicator or text.
            visible: screen.ownReady || screen.model.sharedPane
            height: visible ? headerColumn.implicitHeight + topInset + 4 : 0
            Row {
                id: headerActions
                objectName: "matches-header-actions"
                x: header.actionsBelow ? screen.sideInset : header.width - screen.sideInset - header.newWidth - width
                y: header.actionsBelow ? header.topInset + Math.max(titleText.height, newButton.height) + 8
                                       : header.topInset + (newButton.visible ? (newButton.height - height) / 2 : 0)
                spacing: 8
                Loader {
                    sourceComponent: screen.bell
                    anchors.verticalCenter: parent.verticalCenter
                }
                Loader {
                    active: !screen.phoneLike && screen.scopeToggle !== null
                    visible: active
                    sourceComponent: screen.scopeToggle
                    anchors.verticalCenter: parent.verticalCenter
                }
                PhoneSettingsButton {
                    visible: screen.phoneLike
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            AppGradientButton {
                id: newButton
                visible: screen.model.canWrite
                key: "matches-new"
                x: header.width - screen.sideInset - width
                y: header.topInset
                icon: "add"
                label: screen.phoneLike ? Catalog.strings.matchesNewPhone : Catalog.strings.matchesNew
                // The smaller button in the phone layouts and below the expanded width.
                minimumHeight: screen.phoneLike || screen.narrow ? 40 : 48
                leftPadding: screen.phoneLike || screen.narrow ? 14 : 20
                rightPadding: leftPadding
                onActivated: chooser.open()
            }
            Column {
                id: headerColumn
                x: screen.sideInset
                y: header.topInset
                width: parent.width - 2 * screen.sideInset
                spacing: 4
                Text {
                    id: titleText
                    objectName: "matches-title"
                    // On phones the title shares its row with the round buttons.
                    height: screen.phoneLike ? 44 : implicitHeight
                    verticalAlignment: Text.AlignVCenter
                    text: Catalog.strings.matchesTitle
                    textFormat: Text.PlainText
                    font: screen.phoneLike ? Theme.titleLarge.font : Theme.headlineMedium.font
                    color: Theme.onSurface
                }
                Item {
                    visible: header.actionsBelow
                    width: 1
                    height: headerActions.height + 8 + Math.max(0, newButton.height - titleText.height)
                }
                Text {
                    objectName: "matches-subtitle"
                    visible: !screen.phoneLike
                    width: header.actionsBelow ? parent.width : parent.width - 200
                    text: Catalog.strings.matchesSubtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    font: Theme.bodyMedium.font
                    color: Theme.mutedText
                }
                // The shared pane has no tabs.
                Flickable {
                    visible: !screen.model.sharedPane
                    width: parent.width
                    height: visible ? 40 : 0
                    contentWidth: tabRow.width
                    clip: true
                    flickableDirection: Flickable.HorizontalFlick
                    Row {
                        id: tabRow
                        spacing: screen.phoneLike ? 14 : 22
                        Repeater {
                            // One entry per tab, each the screen itself.
                            model: [screen, screen, screen, screen, screen]
                            Item {
                                id: tab
                                required property var modelData
                                readonly property var host: modelData
                                required property int index
                                objectName: "matches-tab-" + tab.host.tabNames[index]
                                readonly property bool selected: tab.host.model.tab === index
                                // The phone layouts' count tab: the short label, then its count as
                                // a bold figure of its own.
                                readonly property bool countTab: tab.host.phoneLike
                                readonly property int count: tab.host.model.tabCounts[index] ?? 0
                                width: tabFace.implicitWidth
                                height: 40
                                Row {
                                    id: tabFace
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 6
                                    Text {
                                        objectName: "matches-tab-label"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: tab.countTab ? tab.host.tabLabel(tab.index, true)
                                                           : Catalog.strings.matchesTabCount(
                                                                 tab.host.tabLabel(tab.index, false), tab.count)
                                        textFormat: Text.PlainText
                                        font: Theme.labelLarge.font
                                        color: tab.selected ? Theme.onSurface : Theme.mutedText
                                    }
                                    Text {
                                        objectName: "matches-tab-count"
                                        visible: tab.countTab
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: String(tab.count)
                                        textFormat: Text.PlainText
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.labelLarge.size
                                        font.weight: Font.Bold
                                        color: tab.selected ? Theme.primary : Theme.mutedText
                                    }
                                }
                                Rectangle {
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    height: 3
                                    radius: 1.5
                                    visible: tab.selected
                                    color: Theme.primary
                                }
                                TapHandler { onTapped: tab.host.model.tab = tab.index }
                            }
                        }
                    }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.withOpacity(Theme.outline, 0.3)
            }
        }

        // The filter bar and its chips; in the landscape chrome they scroll with the cards.
        Column {
            id: barBlock
            parent: screen.landscape && cards.headerItem ? cards.headerItem : top
            width: parent ? parent.width : 0
            readonly property real inset: screen.landscape ? 0 : screen.sideInset
            // The top of the scroll view's header; the column places it otherwise.
            onParentChanged: if (parent !== top) y = 0
        Item {
            id: bar
            width: parent.width
            visible: !screen.model.sharedPane && screen.ownReady
            height: visible ? barFlow.implicitHeight + 16 : 0
            Flow {
                id: barFlow
                x: barBlock.inset
                y: 8
                width: parent.width - 2 * barBlock.inset
                spacing: 8
                // The width that shows the long hint whole: the hint and the icon's and end's room.
                TextMetrics {
                    id: hintMetrics
                    font: search.font
                    text: Catalog.strings.matchesSearchHintTeams
                }
                TextField {
                    id: search
                    objectName: "matches-search"
                    readonly property real besideMenus: barFlow.width - layoutToggle.width - menus.implicitWidth - 16
                    // Beside the menus while the hint fits there; above them otherwise.
                    width: screen.phoneLike
                           ? barFlow.width - layoutToggle.width - filtersButton.width - 16
                             - (screen.landscape ? landscapeCount.width + 8 : 0)
                           : !screen.narrow && besideMenus >= Math.ceil(hintMetrics.advanceWidth) + leftPadding + rightPadding + 2
                             ? besideMenus : barFlow.width
                    height: 44
                    // The compact bar, the landscape chrome's included, has the short hint.
                    placeholderText: screen.phoneLike ? Catalog.strings.matchesSearchHint
                                                      : Catalog.strings.matchesSearchHintTeams
                    text: screen.model.search
                    onTextEdited: screen.model.search = text
                    leftPadding: 38
                    KitIcon {
                        objectName: "matches-search-icon"
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18; height: 18; size: 18
                        name: "search"
                        color: Theme.mutedText
                    }
                }
                // One row beside the search where there is room; in a narrow window the menus wrap
                // under it instead of running off its edge.
                Flow {
                    id: menus
                    visible: !screen.phoneLike
                    width: screen.narrow && barFlow.width < 560 ? barFlow.width : undefined
                    spacing: 8
                    AppFilterMenu {
                        objectName: "matches-filter-team"
                        label: Catalog.strings.rosterTeam
                        valueLabel: screen.model.filterTeamIndexOf(screen.model.teamId) >= 0
                                    ? screen.model.filterTeamNames[screen.model.filterTeamIndexOf(screen.model.teamId)] : ""
                        options: screen.optionsOf(screen.model.teamFilterOptions)
                        onSelected: v => screen.model.teamId = v === 0 ? "" : screen.model.filterTeamIds[v - 1]
                    }
                    AppFilterMenu {
                        objectName: "matches-filter-status"
                        label: Catalog.strings.matchesFilterStatus
                        valueLabel: screen.model.tab > 0 ? screen.tabLabel(screen.model.tab, false) : ""
                        options: screen.optionsOf([Catalog.strings.matchesFilterAnyStatus, screen.tabLabel(1, false),
                                                   screen.tabLabel(2, false), screen.tabLabel(3, false),
                                                   screen.tabLabel(4, false)])
                        onSelected: v => screen.model.tab = v
                    }
                    AppFilterMenu {
                        objectName: "matches-filter-date"
                        readonly property var labels: [Catalog.strings.matchesFilterAnyDate, Catalog.strings.matchesFilterUpcoming,
                                                       Catalog.strings.matchesFilterThisWeek, Catalog.strings.matchesFilterPast]
                        label: Catalog.strings.matchesFilterDate
                        valueLabel: screen.model.date > 0 ? labels[screen.model.date] : ""
                        options: screen.optionsOf(labels)
                        onSelected: v => screen.model.date = v
                    }
                    AppFilterMenu {
                        objectName: "matches-filter-sort"
                        readonly property var labels: [Catalog.strings.matchesFilterRecentlyUpdated,
                                                       Catalog.strings.matchesFilterKickoff, Catalog.strings.commonName]
                        label: labels[screen.model.sort]
                        options: screen.optionsOf(labels)
                        onSelected: v => screen.model.sort = v
                    }
                }
                // The way to every filter in the compact layouts: a tune icon on phones, a labelled
                // button in the landscape chrome.
                AppOutlinedButton {
                    id: filtersButton
                    key: "library-filters"
                    visible: screen.phoneLike
                    width: visible ? implicitWidth : 0
                    icon: "tune"
                    iconSize: screen.landscape ? 18 : 22
                    minimumWidth: 44
                    horizontalPadding: screen.landscape ? 12 : 11
                    label: screen.landscape ? Catalog.strings.commonFilters : ""
                    tooltip: screen.landscape ? "" : Catalog.strings.commonFilters
                    onActivated: filterSheet.start()
                }
                LibraryLayoutToggle {
                    id: layoutToggle
                    grid: screen.model.layout === "grid"
                    onLayoutPicked: grid => screen.model.chooseLayout(grid ? "grid" : "list")
                }
                Text {
                    id: landscapeCount
                    objectName: screen.landscape ? "matches-count" : ""
                    visible: screen.landscape
                    height: 44
                    verticalAlignment: Text.AlignVCenter
                    text: screen.model.countText
                    textFormat: Text.PlainText
                    font: Theme.bodySmall.font
                    color: Theme.mutedText
                }
            }
        }
        Flow {
            objectName: "matches-chips"
            x: barBlock.inset
            width: parent.width - 2 * barBlock.inset
            visible: screen.phoneLike && screen.ownReady && screen.model.chipLabels.length > 0 && !screen.model.sharedPane
            spacing: 8
            bottomPadding: 8
            Repeater {
                // Each chip goes with its kind and the library it clears.
                model: screen.phoneLike ? Array.from(screen.model.chipLabels).map((label, i) => ({
                    label: label, kind: screen.model.chipKinds[i], library: screen.model })) : []
                AppFilterChip {
                    id: activeChip
                    required property var modelData
                    key: "matches-chip-" + activeChip.modelData.kind
                    label: activeChip.modelData.label
                    selected: true
                    onToggled: activeChip.modelData.library.clearChip(activeChip.modelData.kind)
                }
            }
        }
        }
        Text {
            objectName: screen.phone ? "matches-count" : ""
            x: screen.sideInset
            height: visible ? 24 : 0
            visible: screen.phone && !screen.landscape
            text: screen.model.countText
            textFormat: Text.PlainText
            font: Theme.bodySmall.font
            color: Theme.mutedText
        }
    }

    // The fixture search and import make several requests; the line shows they are under way.
    ProgressBar {
        objectName: "matches-fixtures-progress"
        anchors { left: parent.left; right: parent.right; top: top.bottom }
        z: 5
        indeterminate: true
        visible: screen.model.fixturesBusy
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: screen.model.sharedPane ? screen.model.sharedLoading : screen.model.loading
        visible: running
    }
    Text {
        objectName: "matches-load-error"
        anchors.centerIn: parent
        visible: screen.model.loadError !== "" && !screen.model.sharedPane
        text: screen.model.loadError
        textFormat: Text.PlainText
        color: Theme.onSurface
    }
    // The shared pane's reading failure stands in place of its list.
    Text {
        objectName: "matches-shared-error"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 48)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: screen.model.sharedPane && screen.model.sharedError !== ""
        text: screen.model.sharedError
        textFormat: Text.PlainText
        color: Theme.onSurface
    }

    function emptyActed(kind) {
        if (kind === "filtered") {
            search.text = ""
            screen.model.resetQuery()
        } else {
            chooser.open()
        }
    }

    // An empty state of the body: the archive box for the archived tab, a crossed-out search for a
    // filter that leaves nothing.
    component EmptyBody: AppEmptyState {
        id: emptyBody
        property string kind
        property bool canWrite
        signal acted(string kind)
        objectName: "matches-empty-" + kind
        visible: kind !== ""
        title: {
            switch (kind) {
            case "shared": return Catalog.strings.matchesSharedEmptyTitle
            case "archived": return Catalog.strings.matchesEmptyArchivedTitle
            case "filtered": return Catalog.strings.matchesEmptyFilteredTitle
            default: return Catalog.strings.matchesEmptyTitle
            }
        }
        message: {
            switch (kind) {
            case "shared": return Catalog.strings.matchesSharedEmptyMessage
            case "archived": return Catalog.strings.matchesEmptyArchivedMessage
            case "filtered": return Catalog.strings.matchesEmptyFilteredMessage
            default: return Catalog.strings.matchesEmptyMessage
            }
        }
        icon: kind === "archived" ? "archive-outline" : kind === "filtered" ? "search-off" : "sports"
        hasAction: kind === "filtered" || (kind === "library" && canWrite)
        actionLabel: kind === "filtered" ? Catalog.strings.commonClearFilters : Catalog.strings.matchesNew
        actionIcon: kind === "filtered" ? "close" : "add"
        onActionTriggered: emptyBody.acted(kind)
    }

    EmptyBody {
        kind: screen.model.emptyState
        canWrite: screen.model.canWrite
        visible: !screen.landscape && kind !== ""
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: parent.bottom; margins: 24 }
        onActed: kind => screen.emptyActed(kind)
    }

    // The landscape chrome's scroll view: the filter bar above the cards, or above the empty state
    // filling the rest of the view.
    Component {
        id: landscapeBar
        Item {
            readonly property var view: GridView.view
            width: view ? view.width : 0
            height: view ? view.barHeight : 0
        }
    }
    Component {
        id: landscapeEmpty
        Item {
            id: emptyRoom
            // Built by the list as its footer: the screen comes through the view, once it is known.
            readonly property var view: GridView.view
            readonly property var host: view ? view.host : null
            width: view ? view.width : 0
            height: !host || host.model.emptyState === "" ? 0
                    : Math.max(220, view.height - (view.headerItem ? view.headerItem.height : 0))
            EmptyBody {
                anchors { fill: parent; topMargin: 8 }
                visible: emptyRoom.host !== null && emptyRoom.host.model.emptyState !== ""
                kind: emptyRoom.host ? emptyRoom.host.model.emptyState : ""
                canWrite: emptyRoom.host !== null && emptyRoom.host.model.canWrite
                onActed: kind => { if (emptyRoom.host) emptyRoom.host.emptyActed(kind) }
            }
        }
    }

    GridView {
        id: cards
        // In the landscape chrome the one scroll view of the screen, scrollable even when short.
        objectName: screen.landscape ? "matches-landscape-scroll" : "matches-cards"
        // What its header, footer and cards reach through their attached view.
        readonly property var host: screen
        readonly property real barHeight: barBlock.height
        /// Room inside the view's clip around the cards, where the featured card's glow shows.
        readonly property real glowRoom: screen.phoneLike ? 0 : Math.min(16, screen.sideInset)
        /// The view reaches this far up into the filter bar's empty strip under its controls, so the
        /// glow has its whole room above the first row too; the cards stay where they were.
        readonly property real glowAbove: bar.visible ? Math.min(8, glowRoom) : 0
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: parent.bottom }
        anchors.leftMargin: screen.sideInset - glowRoom
        anchors.rightMargin: screen.sideInset - glowRoom
        anchors.topMargin: -glowAbove
        // The 8 pixels above the first row and the room reached into the bar lie inside the view.
        topMargin: screen.landscape ? 0 : 8 + glowAbove
        bottomMargin: glowRoom
        visible: screen.landscape ? !screen.model.loading && screen.model.loadError === ""
                                  : screen.model.emptyState === ""
                                    && !(screen.model.sharedPane
                                         ? screen.model.sharedLoading || screen.model.sharedError !== ""
                                         : screen.model.loading)
        flickableDirection: screen.landscape ? Flickable.VerticalFlick : Flickable.AutoFlickDirection
        header: screen.landscape ? landscapeBar : null
        footer: screen.landscape ? landscapeEmpty : null
        clip: true
        readonly property bool listLayout: screen.model.sharedPane || screen.model.layout === "list"
        readonly property int columns: screen.phone ? 1
                                       : screen.landscape ? (listLayout ? 1 : 2)
                                       : listLayout ? 1 : Math.max(1, Math.ceil((width - 2 * glowRoom) / 520))
        cellWidth: (width - 2 * glowRoom) / columns
        // The phone card is shorter than the wide grid card: no stats, progress or footer.
        cellHeight: listLayout ? (screen.phone ? 92 : 84) : (screen.phoneLike ? 196 : 316)
        model: screen.model.sharedPane ? screen.model.sharedCards : screen.model.cards
        // A return from a match finds the cards scrolled where they were left.
        readonly property real scrolled: contentY - originY + topMargin
        property bool placeRestored: false
        function restorePlace() {
            if (screen.model.keptScroll > 0)
                contentY = Math.min(screen.model.keptScroll, Math.max(0, contentHeight - height + topMargin + bottomMargin))
                           + originY - topMargin
            placeRestored = true
        }
        // Once the first cards stand: the view has laid out its content by the next turn.
        onCountChanged: if (!placeRestored && count > 0) restoreTurn.start()
        Timer { id: restoreTurn; interval: 0; onTriggered: cards.restorePlace() }
        onScrolledChanged: if (placeRestored && !screen.model.sharedPane) screen.model.keptScroll = scrolled
        delegate: MatchLibraryCard {
            id: cardDelegate
            readonly property var view: GridView.view
            transform: Translate { x: cardDelegate.view ? cardDelegate.view.glowRoom : 0 }
            width: view ? view.cellWidth - (view.columns > 1 ? 12 : 0) : 0
            height: view ? view.cellHeight - 12 : 0
            listLayout: view ? view.listLayout : false
            compact: view !== null && view.host.phoneLike
            onOpenRequested: matchId => { if (cardDelegate.view) cardDelegate.view.host.model.open(matchId) }
            onEntryChosen: (matchId, entry) => { if (cardDelegate.view) cardDelegate.view.host.runEntry(matchId, entry) }
            page: view ? view.host : null
            onSwipeAsked: (matchId, entry) => {
                if (!cardDelegate.view)
                    return
                cardDelegate.view.host.swipingId = matchId
                cardDelegate.view.host.runEntry(matchId, entry)
            }
        }
    }

    /// The answer to a swiped row: it leaves only once its write is done.
    signal swipeAnswered(string matchId, bool done)
    property string swipingId: ""
    function answerSwipe(matchId, done) {
        if (matchId !== screen.swipingId)
            return
        screen.swipingId = ""
        screen.swipeAnswered(matchId, done)
    }

    function runEntry(matchId, entry) {
        if (entry === "archive") {
            confirm.matchId = matchId
            confirm.archiving = true
            confirm.open()
        } else if (entry === "delete") {
            confirm.matchId = matchId
            confirm.archiving = false
            confirm.open()
        } else if (entry === "restore") {
            screen.model.restoreMatch(matchId)
        } else if (entry === "ready") {
            screen.model.markReady(matchId)
        } else if (entry === "done") {
            screen.model.markCompleted(matchId)
        } else if (entry === "remove_access") {
            screen.model.removeAccess(matchId)
        } else if (entry === "share") {
            screen.model.shareMatch(matchId)
        }
    }

    MatchLibraryFilterSheet {
        id: filterSheet
        library: screen.model
        landscape: screen.landscape
    }

    // Archive and delete ask first.
    Dialog {
        id: confirm
        objectName: "matches-confirm-dialog"
        property string matchId
        property bool archiving: true
        anchors.centerIn: parent
        width: Math.min(screen.width - 32, 420)
        modal: true
        title: archiving ? Catalog.strings.matchesArchiveTitle : Catalog.strings.matchesDeleteTitle
        property bool confirmed: false
        onOpened: confirmed = false
        // Cancelled or dismissed, a swiped row slides back.
        onClosed: if (!confirmed) screen.answerSwipe(matchId, false)
        Label {
            width: parent.width
            text: confirm.archiving ? screen.model.archiveMessage(confirm.matchId)
                                    : screen.model.deleteMessage(confirm.matchId)
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }
        footer: DialogButtonBox {
            Button { objectName: "matches-confirm-cancel"; text: Catalog.strings.commonCancel; onClicked: confirm.reject() }
            Button {
                objectName: "matches-confirm"
                text: confirm.archiving ? Catalog.strings.matchesArchive : Catalog.strings.commonDelete
                highlighted: true
                onClicked: {
                    confirm.confirmed = true
                    confirm.close()
                    if (confirm.archiving)
                        screen.model.archiveMatch(confirm.matchId)
                    else
                        screen.model.deleteMatch(confirm.matchId)
                }
            }
        }
    }

    // New match: blank or imported.
    Dialog {
        id: chooser
        objectName: "matches-new-dialog"
        anchors.centerIn: parent
        width: Math.min(screen.width - 32, 460)
        modal: true
        title: Catalog.strings.matchesNew
        Label {
            width: parent.width
            text: Catalog.strings.matchesNewDialogMessage
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }
        // The buttons at their own widths from the end, wrapping where the dialog is too narrow:
        // a box of equal widths would cut the longest label.
        footer: Flow {
            padding: 12
            spacing: 8
            layoutDirection: Qt.RightToLeft
            Button {
                objectName: "matches-new-blank"
                text: Catalog.strings.commonCreate
                highlighted: true
                onClicked: {
                    chooser.close()
                    if (screen.model.prepareBlank())
                        blank.start()
                }
            }
            // Only a home club linked to the sports-data catalog has fixtures to offer.
            Button {
                objectName: "matches-new-import"
                text: Catalog.strings.matchesImportFixtures
                enabled: screen.model.canImportFixtures
                onClicked: {
                    chooser.close()
                    screen.model.searchFixtures()
                }
            }
            Button { objectName: "matches-new-cancel"; text: Catalog.strings.commonCancel; onClicked: chooser.reject() }
        }
    }

    Dialog {
        id: blank
        objectName: "matches-blank-dialog"
        property real kickoffMs: -1
        property bool venueTouched: false
        anchors.centerIn: parent
        width: Math.min(screen.width - 32, 420)
        height: Math.min(screen.height - 32, implicitHeight)
        modal: true
        title: Catalog.strings.matchesNew
        function start() {
            teamA.currentIndex = Math.max(0, screen.model.teamIndexOf(screen.model.defaultTeamA()))
            teamB.currentIndex = Math.max(0, screen.model.teamIndexOf(screen.model.defaultTeamB()))
            competition.text = ""
            venue.text = screen.model.venueOf(screen.model.defaultTeamA())
            kickoffMs = -1
            open()
        }
        ScrollView {
            anchors.fill: parent
            contentWidth: availableWidth
            // Said outright: the view's own guess misses the fields' late growth, and a low window
            // could not scroll down to the kickoff.
            contentHeight: blankFields.implicitHeight
            // A low window hides the later fields: the bar stays up to say that the form goes on.
            ScrollBar.vertical.policy: contentHeight > height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            Column {
                id: blankFields
                width: parent.width
                spacing: 10
                Label { text: Catalog.strings.matchesTeamA }
                ComboBox {
                    id: teamA
                    objectName: "matches-blank-team-a"
                    width: parent.width
                    model: screen.model.teamNames
                    onActivated: index => {
                        if (venue.text === "")
                            venue.text = screen.model.venueOf(screen.model.teamIds[index])
                    }
                }
                Label { text: Catalog.strings.matchesTeamB }
                ComboBox {
                    id: teamB
                    objectName: "matches-blank-team-b"
                    width: parent.width
                    model: screen.model.teamNames
                }
                // Labels above the fields, so a prefilled venue still says what it is.
                Label { objectName: "matches-blank-competition-label"; text: Catalog.strings.matchesCompetition }
                TextField {
                    id: competition
                    objectName: "matches-blank-competition"
                    width: parent.width
                    inputMethodHints: Qt.ImhNone
                    Accessible.name: Catalog.strings.matchesCompetition
                }
                Label { objectName: "matches-blank-venue-label"; text: Catalog.strings.matchesVenue }
                TextField {
                    id: venue
                    objectName: "matches-blank-venue"
                    width: parent.width
                    Accessible.name: Catalog.strings.matchesVenue
                }
                Button {
                    id: kickoffButton
                    objectName: "matches-blank-kickoff"
                    width: parent.width
                    text: screen.model.kickoffLabel(blank.kickoffMs)
                    onClicked: datePicker.open()
                    // The clock before the kickoff, in the filled button's ink.
                    contentItem: Item { // qmllint disable deferred-property-id
                        implicitWidth: kickoffFace.implicitWidth
                        implicitHeight: kickoffFace.implicitHeight
                        Row {
                            id: kickoffFace
                            anchors.centerIn: parent
                            spacing: 8
                            KitIcon {
                                objectName: "matches-blank-kickoff-icon"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 18; height: 18; size: 18
                                name: "schedule"
                                color: kickoffButton.enabled ? Theme.onPrimary : Theme.disabledText
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, kickoffButton.availableWidth - 26)
                                text: kickoffButton.text
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: kickoffButton.font
                                color: kickoffButton.enabled ? Theme.onPrimary : Theme.disabledText
                            }
                        }
                    }
                }
            }
        }
        footer: DialogButtonBox {
            Button { text: Catalog.strings.commonCancel; onClicked: blank.reject() }
            Button {
                objectName: "matches-blank-create"
                text: Catalog.strings.commonCreate
                highlighted: true
                onClicked: {
                    blank.close()
                    screen.model.createBlank(screen.model.teamIds[teamA.currentIndex],
                                             screen.model.teamIds[teamB.currentIndex],
                                             competition.text, venue.text, blank.kickoffMs)
                }
            }
        }
    }

    // The home club's upcoming fixtures to tick; Import brings in the ticked ones and opens the last.
    Dialog {
        id: fixturePicker
        objectName: "matches-fixture-picker"
        anchors.centerIn: parent
        width: Math.min(screen.width - 32, 420)
        height: Math.min(screen.height - 32, implicitHeight)
        modal: true
        title: Catalog.strings.matchesImportFixtures
        ListView {
            id: fixtureRows
            anchors.fill: parent
            implicitHeight: contentHeight
            clip: true
            model: screen.model.fixtures
            delegate: CheckDelegate {
                id: fixtureRow
                required property int index
                required property string fixtureId
                required property string title
                required property string subtitle
                required property bool ticked
                objectName: "matches-fixture-" + fixtureId
                width: ListView.view.width
                checked: ticked
                onToggled: fixtureRow.ListView.view.model.toggle(index)
                contentItem: Column {
                    rightPadding: fixtureRow.indicator.width + fixtureRow.spacing
                    Text {
                        width: parent.width - parent.rightPadding
                        text: fixtureRow.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodyLarge.font
                        color: Theme.onSurface
                    }
                    Text {
                        width: parent.width - parent.rightPadding
                        text: fixtureRow.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodySmall.font
                        color: Theme.mutedText
                    }
                }
            }
        }
        footer: DialogButtonBox {
            Button { text: Catalog.strings.commonCancel; onClicked: fixturePicker.reject() }
            Button {
                objectName: "matches-fixture-import"
                text: Catalog.strings.matchesImportAction
                highlighted: true
                enabled: screen.model.fixtures.anyChecked && !screen.model.fixturesBusy
                onClicked: {
                    fixturePicker.close()
                    screen.model.importPickedFixtures()
                }
            }
        }
    }

    AppDatePickerDialog {
        id: datePicker
        objectName: "matches-kickoff-date"
        minimumDate: new Date(2020, 0, 1)
        maximumDate: new Date(2035, 0, 1)
        initialDate: blank.kickoffMs >= 0 ? new Date(blank.kickoffMs) : new Date()
        cancelText: Catalog.strings.commonCancel
        okText: Catalog.strings.commonOk
        onPicked: value => {
            timePicker.day = value
            const from = blank.kickoffMs >= 0 ? new Date(blank.kickoffMs) : new Date()
            hour.value = from.getHours()
            minute.value = from.getMinutes()
            timePicker.open()
        }
    }

    // The time of the picked day; dismissed, the kickoff is that day at 20:00.
    Dialog {
        id: timePicker
        objectName: "matches-kickoff-time"
        property date day
        property bool taken: false
        anchors.centerIn: parent
        modal: true
        title: Catalog.strings.matchesFilterKickoff
        onOpened: taken = false
        onClosed: blank.kickoffMs = screen.model.kickoffOf(day.getFullYear(), day.getMonth() + 1, day.getDate(),
                                                           taken ? hour.value : -1, minute.value)
        // Hours and minutes take typed digits as well as the steps; OK keeps what is typed.
        function typed(box) {
            const number = parseInt(box.contentItem.text, 10)
            return isNaN(number) ? box.value : Math.max(box.from, Math.min(box.to, number))
        }
        Row {
            spacing: 8
            SpinBox { id: hour; objectName: "matches-kickoff-hour"; from: 0; to: 23; editable: true }
            Label { text: ":"; anchors.verticalCenter: parent.verticalCenter }
            SpinBox { id: minute; objectName: "matches-kickoff-minute"; from: 0; to: 59; editable: true }
        }
        footer: DialogButtonBox {
            Button { text: Catalog.strings.commonCancel; onClicked: timePicker.reject() }
            Button {
                objectName: "matches-kickoff-time-ok"
                text: Catalog.strings.commonOk
                highlighted: true
                onClicked: {
                    hour.value = timePicker.typed(hour)
                    minute.value = timePicker.typed(minute)
                    timePicker.taken = true
                    timePicker.close()
                }
            }
        }
    }

    // Outcomes of the screen's writes, shown for a few seconds.
    Rectangle {
        id: snackbar
        objectName: "matches-snackbar"
        property alias message: snackbarText.text
        z: 10
        visible: hideTimer.running
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        width: Math.min(parent.width - 32, snackbarText.implicitWidth + 32)
        height: 48
        radius: 10
        color: Theme.inputFill
        border.width: 1
        border.color: Theme.controlBorder
        Text {
            id: snackbarText
            anchors.centerIn: parent
            width: parent.width - 32
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font: Theme.bodyMedium.font
            color: Theme.onSurface
        }
        Timer { id: hideTimer; interval: 4000 }
    }
    Connections {
        target: screen.model
        function onNotice(text) {
            snackbar.message = text
            hideTimer.restart()
        }
        function onActionDone(matchId, done) {
            screen.answerSwipe(matchId, done)
        }
        function onFixturesFound() {
            fixturePicker.open()
        }
    }
}
