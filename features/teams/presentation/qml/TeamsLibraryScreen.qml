import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Teams
import Corvane.Workspaces

// The teams library: header with figures and tabs, the search and sort bar, the cards in a grid or
// a list, the empty states and the coverage banner of the spotlight team.
Item {
    id: screen
    objectName: "teams-library-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    readonly property TeamsLibraryModel model: TeamsScreens.library(screen)
    readonly property bool narrow: AppUi.widthClass !== "expanded"
    readonly property bool phone: AppUi.useBottomNavigation
    readonly property bool landscape: AppUi.usePhoneLandscapeChrome
    readonly property bool phoneLike: phone || landscape
    readonly property real leftInset: narrow ? 24 : 36
    readonly property real rightInset: narrow ? 24 : 32
    readonly property bool hasWorkspace: model.hasWorkspace
    /// The teams are there to show: not the first load, not a failed stream.
    readonly property bool showLibrary: hasWorkspace && !model.loading && model.loadError === ""
    /// The spotlight's full banner, outside the phone layouts.
    readonly property bool bannerShown: showLibrary && !phoneLike && model.bannerText !== ""
    /// The height the banner's strip takes under the cards.
    readonly property real bannerRoom: bannerShown ? fullBanner.naturalHeight + 12 + 16 : 0
    /// A window too short to leave the cards 240 pixels under the header, the bar and the banner (a
    /// desktop window of a phone's size, either way up): the header and the bar scroll away with
    /// the cards, and the banner follows the last card.
    readonly property bool headerScrolls: cards.visible && height - top.implicitHeight - bannerRoom < 240
    readonly property real headerRoom: top.height

    Binding { target: screen.model; property: "narrow"; value: screen.narrow }
    Binding { target: screen.model; property: "phone"; value: screen.phone }
    Binding { target: screen.model; property: "landscape"; value: screen.landscape }
    // The header's room in the cards comes and goes: the cards start again under it.
    onHeaderScrollsChanged: scrollReset.restart()
    // One turn later, once the header's room is laid out.
    Timer { id: scrollReset; interval: 0; onTriggered: cards.positionViewAtBeginning() }

    Rectangle { anchors.fill: parent; color: Theme.background }

    // No active workspace: nothing of the library is built.
    Loader {
        anchors.fill: parent
        active: !screen.hasWorkspace
        sourceComponent: WorkspaceUnavailable {}
    }

    // The header and the bar. When they scroll with the cards, this view shows what the cards'
    // scroll has left of them above the banner; it takes no gesture itself, the cards' view under
    // it scrolls on the wheel.
    Flickable {
        id: topView
        objectName: "teams-top"
        readonly property real scrolled: screen.headerScrolls ? Math.max(0, cards.contentY - cards.originY) : 0
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: screen.headerScrolls ? Math.min(banner.y, Math.max(0, top.height - scrolled)) : top.height
        z: 1
        visible: screen.hasWorkspace
        interactive: false
        clip: screen.headerScrolls
        contentWidth: width
        contentHeight: top.height
        contentY: scrolled

        Column {
            id: top
            width: topView.width
            spacing: 0

            ViewOnlyBanner {
                width: parent.width
                visible: screen.model.showViewOnly
            }

            TeamLibraryHeader {
                id: header
                width: parent.width
                library: screen.model
                narrow: screen.narrow
                phoneLike: screen.phone || screen.landscape
                showLogo: screen.phone
                onAddRequested: screen.startCreate()
                onImportRequested: screen.model.importPlayers()
            }
            // A running import's many requests, where it was started.
            ProgressBar {
                objectName: "teams-import-progress"
                x: screen.leftInset
                width: parent.width - screen.leftInset - screen.rightInset
                visible: screen.model.importing
                indeterminate: true
            }

            // The landscape form scrolls its bar with the cards.
            Item { width: 1; height: 16; visible: !screen.landscape && screen.showLibrary }
            TeamLibraryFilters {
                id: bar
                x: screen.leftInset
                width: parent.width - screen.leftInset - screen.rightInset
                visible: !screen.landscape && screen.showLibrary
                library: screen.model
                stacked: screen.narrow
                compact: screen.phoneLike
                onFiltersRequested: filterSheet.start()
            }
            Item { width: 1; height: 16; visible: !screen.landscape && screen.showLibrary }
        }
    }

    // The body under the bar, above the full coverage banner.
    Item {
        id: body
        anchors { left: parent.left; right: parent.right; bottom: banner.top }
        anchors.top: screen.headerScrolls ? parent.top : topView.bottom
        visible: screen.hasWorkspace

        BusyIndicator {
            objectName: "teams-loading"
            anchors.centerIn: parent
            visible: screen.model.loading
            running: visible
        }
        Text {
            objectName: "teams-load-error"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 480)
            visible: screen.model.loadError !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: screen.model.loadError
            textFormat: Text.PlainText
            font: Theme.bodyLarge.font
            color: Theme.error
        }

        EmptyLibrary {
            host: screen
            anchors { fill: parent; margins: 24 }
            visible: screen.showLibrary && !screen.landscape && screen.model.emptyLibrary
        }
        EmptyFilter {
            host: screen
            anchors { fill: parent; margins: 24 }
            visible: screen.showLibrary && !screen.landscape && screen.model.emptyFilter
        }

        // Desktop and tablet: a grid of 360-pixel cards (two columns from 976 pixels inside the
        // insets) or a list; each view holds one gap more than its insets so the last cell's gap
        // falls outside.
        GridView {
            id: cards
            objectName: "teams-cards"
            readonly property bool listLayout: screen.model.layout === "list"
            readonly property real gap: listLayout ? 12 : 16
            readonly property int columns: listLayout ? 1 : screen.model.gridColumns(width - gap)
            anchors { fill: parent; leftMargin: screen.leftInset; rightMargin: screen.rightInset - gap }
            visible: screen.showLibrary && !screen.phoneLike && !screen.model.emptyLibrary && !screen.model.emptyFilter
            clip: true
            // Pulled past its start, the header would part from the cards.
            boundsBehavior: screen.headerScrolls ? Flickable.StopAtBounds : Flickable.DragAndOvershootBounds
            cellWidth: width / Math.max(1, columns)
            // A card too narrow for the preview beside its name shows it under the name, 148 higher,
            // so that the preview stands whole above the meters rather than as a strip.
            readonly property bool previewBelow: !listLayout && cellWidth - gap - 40 < 412
            cellHeight: (listLayout ? 148 : previewBelow ? 360 + 148 : 360) + gap
            // The room of the header and the bar when they scroll with the cards, and then the banner.
            // What its header, footer and cards reach through their attached view.
            readonly property var host: screen
            header: Item {
                readonly property var view: GridView.view
                width: 1
                height: view && view.host.headerScrolls ? view.host.headerRoom : 0
            }
            footer: Column {
                id: cardsFooter
                readonly property var view: GridView.view
                readonly property bool bannered: view ? view.host.headerScrolls && view.host.bannerShown : false
                width: view ? view.width - view.gap : 0
                Item { width: 1; height: 24 }
                CoverageBanner {
                    objectName: "teams-coverage-banner"
                    host: cardsFooter.view ? cardsFooter.view.host : null
                    width: parent.width
                    visible: cardsFooter.bannered
                }
                Item { width: 1; height: 24; visible: cardsFooter.bannered }
            }
            model: visible ? screen.model.cards : null
            delegate: Card {
                width: view ? view.cellWidth - view.gap : 0
                height: view ? view.cellHeight - view.gap : 0
                listLayout: view ? view.listLayout : false
            }
        }

        // The upright phone's list: the results row first, then the cards, the compact banner
        // 6 pixels under the card of its team.
        ListView {
            id: phoneList
            objectName: "teams-phone-list"
            anchors { fill: parent; leftMargin: 24; rightMargin: 24 }
            visible: screen.showLibrary && screen.phone && !screen.landscape && screen.model.layout === "list"
                     && !screen.model.emptyLibrary && !screen.model.emptyFilter
            clip: true
            spacing: 12
            model: visible ? screen.model.cards : null
            readonly property var host: screen
            header: Column {
                id: phoneListHeader
                readonly property var view: ListView.view
                width: view ? view.width : 0
                ResultsRow { width: parent.width; host: phoneListHeader.view ? phoneListHeader.view.host : null }
                Item { width: 1; height: 16 }
            }
            footer: Item { width: 1; height: 24 }
            delegate: Card {
                id: phoneEntry
                readonly property bool bannered: host !== null && teamId === host.model.bannerTeamId && host.model.bannerHeadline !== ""
                width: view ? view.width : 0
                // As high as its content: a long count or formation wraps its chips.
                height: naturalHeight + footerHeight
                footerHeight: bannered ? 6 + compactBanner.height : 0
                listLayout: true
                CoverageBanner {
                    id: compactBanner
                    objectName: "teams-coverage-compact"
                    host: phoneEntry.host
                    y: phoneEntry.naturalHeight + 6
                    width: parent.width
                    compact: true
                    visible: phoneEntry.bannered
                }
            }
        }

        // The upright phone's grid: results row and compact banner on top, two columns of
        // 196-pixel cards with 12 pixels between them; it always scrolls.
        GridView {
            id: phoneGrid
            objectName: "teams-phone-grid"
            anchors { fill: parent; leftMargin: 24; rightMargin: 24 - 12 }
            visible: screen.showLibrary && screen.phone && !screen.landscape && screen.model.layout === "grid"
                     && !screen.model.emptyLibrary && !screen.model.emptyFilter
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            cellWidth: width / 2
            cellHeight: 196 + 12
            model: visible ? screen.model.cards : null
            readonly property var host: screen
            header: Column {
                id: phoneGridHeader
                readonly property var view: GridView.view
                readonly property var host: view ? view.host : null
                width: view ? view.width - 12 : 0
                ResultsRow { width: parent.width; host: phoneGridHeader.host }
                Item { width: 1; height: 16; visible: gridBanner.visible }
                CoverageBanner {
                    id: gridBanner
                    objectName: "teams-coverage-compact"
                    host: phoneGridHeader.host
                    width: parent.width
                    compact: true
                    visible: phoneGridHeader.host !== null && phoneGridHeader.host.model.bannerHeadline !== ""
                }
                Item { width: 1; height: 16 }
            }
            footer: Item { width: 1; height: 24 }
            delegate: Card {
                width: view ? view.cellWidth - 12 : 0
                height: view ? view.cellHeight - 12 : 0
                listLayout: false
            }
        }

        // The phone held sideways: one scroll of the bar and rows of two cards of one height, an
        // empty slot beside an odd last card; no coverage banner.
        GridView {
            id: landscapeScroll
            objectName: "teams-landscape-scroll"
            anchors { fill: parent; leftMargin: 24; rightMargin: 24 - 16 }
            visible: screen.showLibrary && screen.landscape
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            /// The tallest card's content so far: every row takes it, so the two cards of a row
            /// stand as high as the taller one.
            property real tallest: 0
            cellWidth: width / 2
            cellHeight: Math.max(112, tallest) + 16
            model: visible && !screen.model.emptyLibrary && !screen.model.emptyFilter ? screen.model.cards : null
            readonly property var host: screen
            function takeHeight(natural) { tallest = Math.max(tallest, natural) }
            header: Column {
                id: landscapeHeader
                readonly property var view: GridView.view
                width: view ? view.width - 16 : 0
                Item { width: 1; height: 16 }
                // Built once the view and its screen are known, with the screen as its model.
                Repeater {
                    model: landscapeHeader.view ? [landscapeHeader.view.host] : []
                    delegate: TeamLibraryFilters {
                        required property var modelData
                        width: parent ? parent.width : 0
                        library: modelData.model
                        stacked: true
                        compact: true
                        landscape: true
                        onFiltersRequested: modelData.openFilterSheet()
                    }
                }
                Item { width: 1; height: 16 }
            }
            footer: Item {
                id: landscapeFooter
                readonly property var view: GridView.view
                readonly property var host: view ? view.host : null
                width: view ? view.width - 16 : 0
                height: !view || view.count > 0 ? 8 : Math.max(240, view.height - (view.headerItem ? view.headerItem.height : 0))
                EmptyLibrary { anchors.fill: parent; host: landscapeFooter.host; visible: landscapeFooter.host !== null && landscapeFooter.host.model.emptyLibrary }
                EmptyFilter { anchors.fill: parent; host: landscapeFooter.host; visible: landscapeFooter.host !== null && landscapeFooter.host.model.emptyFilter }
            }
            delegate: Card {
                width: view ? view.cellWidth - 16 : 0
                height: view ? view.cellHeight - 16 : 0
                listLayout: true
                fillHeight: true
                onNaturalHeightChanged: if (view) view.takeHeight(naturalHeight)
                Component.onCompleted: if (view) view.takeHeight(naturalHeight)
            }
        }
    }

    // The screen pieces below are also built inside the views' headers and footers, which know
    // the screen only once their view is: each takes it as `host`, empty until then.
    component EmptyLibrary: AppEmptyState {
        id: emptyLibrary
        property var host: null
        objectName: "teams-empty-library"
        title: Catalog.strings.teamsEmptyTitle
        message: Catalog.strings.teamsEmptyMessage
        icon: "sports"
        actionLabel: Catalog.strings.teamsNew
        actionIcon: "add"
        hasAction: emptyLibrary.host !== null && emptyLibrary.host.model.canWrite
        onActionTriggered: if (emptyLibrary.host) emptyLibrary.host.startCreate()
    }

    component EmptyFilter: AppEmptyState {
        id: emptyFilter
        property var host: null
        objectName: "teams-empty-filter"
        title: Catalog.strings.teamsEmptyFilteredTitle
        message: Catalog.strings.tacticsEmptyFilteredMessage
        actionLabel: Catalog.strings.commonClearFilters
        actionIcon: "filter-off"
        hasAction: true
        icon: "search-off"
        onActionTriggered: if (emptyFilter.host) emptyFilter.host.model.resetQuery()
    }

    // One team's card with the screen's actions.
    // A view's card: the view it stands in carries the screen.
    component Card: TeamLibraryCard {
        id: cardDelegate
        readonly property var view: ListView.view ? ListView.view : GridView.view
        readonly property var host: view ? view.host : null
        compact: cardDelegate.host !== null && cardDelegate.host.phone
        landscape: cardDelegate.host !== null && cardDelegate.host.landscape
        canWrite: cardDelegate.host !== null && cardDelegate.host.model.canWrite
        onEditRequested: teamId => { if (cardDelegate.host) cardDelegate.host.editTeam(teamId) }
        onOpenRequested: teamId => TeamsScreens.openTeam(teamId)
        onAddPlayerRequested: teamId => { if (cardDelegate.host) cardDelegate.host.openPlayerEditor(teamId) }
        onDeleteRequested: (teamId, name) => { if (cardDelegate.host) cardDelegate.host.askDelete(cardDelegate, teamId, name) }
    }

    // The phone's count and its only sort control outside the filter sheet.
    component ResultsRow: Item {
        id: resultsRow
        property var host: null
        objectName: "teams-results-row"
        height: 44
        Text {
            anchors { left: parent.left; right: phoneSort.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: resultsRow.host ? resultsRow.host.model.resultLabel : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.bodyMedium.font
            color: Theme.mutedText
        }
        AppPopupMenuButton {
            id: phoneSort
            key: "teams-phone-sort"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            tooltip: Catalog.strings.commonSort
            borderRadius: 8
            entries: resultsRow.host ? resultsRow.host.sortEntries([Catalog.strings.matchesFilterRecentlyUpdated, Catalog.strings.commonName,
                                                                    Catalog.strings.teamsSortSquadSize]) : []
            onSelected: v => { if (resultsRow.host) resultsRow.host.model.sort = v }
            Row {
                spacing: 2
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Catalog.strings.commonSort + ": " + (resultsRow.host ? resultsRow.host.model.sortLabel : "")
                    textFormat: Text.PlainText
                    font: Theme.labelLarge.font
                    color: Theme.primary
                }
                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18; height: 18; size: 18
                    name: "expand-more"
                    color: Theme.primary
                }
            }
        }
    }

    // The spotlight team's coverage: full under the body on wide layouts, compact on the phone.
    component CoverageBanner: Rectangle {
        id: coverage
        property var host: null
        property bool compact: false
        readonly property real padX: compact ? 12 : 16
        readonly property real padY: compact ? 8 : 12
        /// Too narrow for the full text beside the button: the button goes under the text.
        readonly property bool stacked: !compact && width - 2 * padX - 36 - review.width - 12 < 280
        /// Its height when shown, also while it is not.
        readonly property real naturalHeight: (stacked ? coverageText.implicitHeight + 8 + review.height
                                                       : Math.max(coverageText.implicitHeight, review.height)) + 2 * padY
        height: visible ? naturalHeight : 0
        radius: 12
        color: Theme.withOpacity(Theme.primary, 0.12)
        border.color: Theme.withOpacity(Theme.primary, 0.28)
        KitIcon {
            id: coverageIcon
            x: coverage.padX
            y: coverage.stacked ? coverage.padY + (Math.min(coverageText.implicitHeight, 24) - height) / 2
                                : (coverage.height - height) / 2
            width: coverage.compact ? 18 : 24
            height: width
            size: width
            name: "info"
            color: Theme.primary
        }
        Item {
            id: coverageText
            anchors { left: coverageIcon.right; leftMargin: 12 }
            anchors.right: coverage.stacked ? parent.right : review.left
            anchors.rightMargin: coverage.stacked ? coverage.padX : 12
            y: coverage.stacked ? coverage.padY : (coverage.height - implicitHeight) / 2
            height: implicitHeight
            implicitHeight: coverage.compact ? compactText.implicitHeight : fullText.implicitHeight
            Column {
                id: compactText
                visible: coverage.compact
                width: parent.width
                Text {
                    width: parent.width
                    text: Catalog.strings.teamsSquadCoverage
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.titleSmall.font
                    color: Theme.onSurface
                }
                Text {
                    width: parent.width
                    text: coverage.host ? coverage.host.model.bannerHeadline : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.bodySmall.font
                    color: Theme.mutedText
                }
            }
            Row {
                id: fullText
                visible: !coverage.compact
                width: parent.width
                Text {
                    id: prefix
                    text: Catalog.strings.teamsSquadCoveragePrefix
                    textFormat: Text.PlainText
                    font: Theme.titleSmall.font
                    color: Theme.onSurface
                    anchors.baseline: detail.baseline
                }
                Text {
                    id: detail
                    width: parent.width - prefix.width
                    text: coverage.host ? coverage.host.model.bannerText : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Theme.bodyMedium.font
                    color: Theme.onSurface
                }
            }
        }
        Item {
            id: review
            anchors { right: parent.right; rightMargin: coverage.padX }
            y: coverage.stacked ? coverage.padY + coverageText.implicitHeight + 8 : (coverage.height - height) / 2
            width: coverage.compact ? denseReview.implicitWidth : tonalReview.implicitWidth
            height: coverage.compact ? 32 : 40
            AppOutlinedButton {
                id: denseReview
                visible: coverage.compact
                key: coverage.compact ? "teams-review-squad" : ""
                anchors.fill: parent
                minimumHeight: 32
                horizontalPadding: 10
                label: Catalog.strings.teamsReviewSquad
                onActivated: if (coverage.host) TeamsScreens.openTeam(coverage.host.model.bannerTeamId)
            }
            AbstractButton {
                id: tonalReview
                objectName: coverage.compact ? "" : "teams-review-squad"
                visible: !coverage.compact
                anchors.fill: parent
                implicitWidth: tonalRow.implicitWidth + 32
                Accessible.name: Catalog.strings.teamsReviewSquad
                onClicked: if (coverage.host) TeamsScreens.openTeam(coverage.host.model.bannerTeamId)
                background: Rectangle {
                    radius: 20
                    color: Theme.withOpacity(Theme.primary, tonalReview.down ? 0.28 : tonalReview.hovered ? 0.22 : 0.18)
                }
                contentItem: Item { // qmllint disable deferred-property-id
                    Row {
                        id: tonalRow
                        anchors.centerIn: parent
                        spacing: 8
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Catalog.strings.teamsReviewSquad
                            textFormat: Text.PlainText
                            font: Theme.labelLarge.font
                            color: Theme.primary
                        }
                        // The back arrow, mirrored: a forward arrow.
                        KitIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16; height: 16; size: 16
                            name: "arrow-back"
                            color: Theme.primary
                            transform: Scale { xScale: -1; origin.x: 8 }
                        }
                    }
                }
            }
        }
    }

    TeamEditorSheet {
        id: editorSheet
    }

    // The roster's player editor sheet, by its address: the roster's module builds on this one.
    Loader {
        id: playerSheet
        active: AppUi.formFactor !== "phone"
        source: "qrc:/corvane/qml/Corvane/Roster/PlayerEditorSheet.qml"
        // Only the roster listens to the editor's notices: here the sheet shows them.
        onLoaded: item.announces = true
    }
    /// The loaded host, whose type is the roster module's.
    readonly property var playerSheetHost: playerSheet.item
    /// A new player of the team: a page on the phone, else the sheet.
    function openFilterSheet() {
        filterSheet.start()
    }

    function editTeam(teamId) {
        editorSheet.teamId = teamId
        editorSheet.open()
    }

    function askDelete(card, teamId, name) {
        deleteDialog.card = card
        deleteDialog.teamId = teamId
        deleteDialog.teamName = name
        deleteDialog.open()
    }

    function openPlayerEditor(teamId) {
        if (playerSheet.item === null) TeamsScreens.addPlayer(teamId)
        else screen.playerSheetHost.open(teamId, "")
    }

    TeamLibraryFilterSheet {
        id: filterSheet
        library: screen.model
        landscape: screen.landscape
    }

    // Delete asks first; a refused delete keeps the card and says why in the snackbar.
    Dialog {
        id: deleteDialog
        objectName: "teams-delete-dialog"
        property string teamId
        property string teamName
        /// The card whose swipe waits for the answer; a yes comes only with the deletion.
        property TeamLibraryCard card: null
        function answer(yes) {
            if (card) card.answerSwipe(yes)
            card = null
        }
        property bool confirmed: false
        onOpened: confirmed = false
        onClosed: if (!confirmed) answer(false)
        anchors.centerIn: parent
        width: Math.min(screen.width - 32, 420)
        modal: true
        title: Catalog.strings.rosterDeleteTeam
        Label {
            width: parent.width
            text: Catalog.strings.teamsDeleteMessage(deleteDialog.teamName)
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }
        footer: DialogButtonBox {
            Button { text: Catalog.strings.commonCancel; onClicked: deleteDialog.reject() }
            Button {
                objectName: "teams-delete-confirm"
                text: Catalog.strings.commonDelete
                highlighted: true
                onClicked: {
                    deleteDialog.confirmed = true
                    deleteDialog.close()
                    screen.model.deleteTeam(deleteDialog.teamId)
                }
            }
        }
    }

    // A dialog's buttons at their own widths from the end, wrapping to a second line where the
    // dialog is too narrow for them side by side: a label is never cut.
    component DialogActions: Flow {
        padding: 12
        spacing: 12
        layoutDirection: Qt.RightToLeft
    }
    // The create flow's buttons: 44 high with 16 on each side.
    component DialogButton: Button {
        implicitHeight: 44
        leftPadding: 16
        rightPadding: 16
    }

    // New team: the kind first (unless the workspace has its club), then the choice and the name.
    property string createKind: "opponent"
    function startCreate() {
        if (screen.model.hasClub) {
            screen.createKind = "opponent"
            choiceDialog.open()
        } else {
            kindDialog.open()
        }
    }

    Dialog {
        id: kindDialog
        objectName: "teams-kind-dialog"
        anchors.centerIn: parent
        width: Math.min(screen.width - 32, 480)
        modal: true
        title: Catalog.strings.teamsNew
        Label {
            text: Catalog.strings.teamsNewKindMessage
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }
        footer: DialogActions {
            Button {
                objectName: "teams-kind-club"
                text: Catalog.strings.teamsTabClubs
                highlighted: true
                onClicked: { kindDialog.close(); screen.createKind = "club"; choiceDialog.open() }
            }
            Button {
                objectName: "teams-kind-opponent"
                text: Catalog.strings.teamsKindOpponent
                onClicked: { kindDialog.close(); screen.createKind = "opponent"; choiceDialog.open() }
            }
            Button {
                text: Catalog.strings.commonCancel
                onClicked: kindDialog.reject()
            }
        }
    }

    Dialog {
        id: choiceDialog
        objectName: "teams-create-choice"
        anchors.centerIn: parent
        width: Math.min(screen.width - 32, 480)
        modal: true
        title: Catalog.strings.teamsCreate
        Label {
            width: parent.width
            text: screen.model.createHint
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }
        footer: DialogActions {
            DialogButton {
                objectName: "teams-create-blank"
                text: Catalog.strings.teamsCreateBlank
                onClicked: { choiceDialog.close(); nameField.text = ""; nameDialog.open() }
            }
            DialogButton {
                objectName: "teams-create-catalog"
                variant: "muted"
                text: Catalog.strings.rosterSearchApiSports
                enabled: screen.model.catalogOffered
                onClicked: { choiceDialog.close(); screen.model.createFromCatalog(screen.createKind) }
            }
            DialogButton {
                objectName: "teams-create-cancel"
                variant: "muted"
                text: Catalog.strings.commonCancel
                onClicked: choiceDialog.reject()
            }
        }
    }

    Dialog {
        id: nameDialog
        objectName: "teams-create-dialog"
        anchors.centerIn: parent
        width: Math.min(screen.width - 32, 420)
        modal: true
        title: Catalog.strings.teamsCreate
        onOpened: nameField.forceActiveFocus()
        function finish() {
            nameDialog.close()
            screen.model.createTeam(screen.createKind, nameField.text)
        }
        TextField {
            id: nameField
            objectName: "teams-create-name"
            width: parent.width
            label: Catalog.strings.teamsTeamName
            // Enter takes the focus away (closing a keyboard), then the dialog closes shortly after.
            onAccepted: { nameField.focus = false; enterClose.restart() }
        }
        Timer {
            id: enterClose
            interval: 50
            onTriggered: if (nameDialog.opened) nameDialog.finish()
        }
        footer: DialogActions {
            DialogButton {
                objectName: "team-create-confirm"
                text: Catalog.strings.commonCreate
                onClicked: nameDialog.finish()
            }
            DialogButton {
                objectName: "teams-create-name-cancel"
                variant: "muted"
                text: Catalog.strings.commonCancel
                onClicked: nameDialog.reject()
            }
        }
    }

    // Failures of the screen's writes, shown for a few seconds.
    Rectangle {
        id: snackbar
        objectName: "teams-error"
        property alias message: snackbarText.text
        z: 10
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        width: Math.min(screen.width - 32, snackbarText.implicitWidth + 32)
        height: snackbarText.implicitHeight + 24
        radius: 10
        visible: false
        color: Theme.inputFill
        border.width: 1
        border.color: Theme.controlBorder
        Text {
            id: snackbarText
            anchors.centerIn: parent
            width: parent.width - 32
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: Theme.onSurface
            font: Theme.bodyMedium.font
        }
        Timer { id: snackbarTimer; interval: 4000; onTriggered: snackbar.visible = false }
    }
    Connections {
        target: screen.model
        function onFailed(message) { deleteDialog.answer(false); screen.showSnackbar(message) }
        function onDeleted(teamId) { if (teamId === deleteDialog.teamId) deleteDialog.answer(true) }
        function onNotice(message) { screen.showSnackbar(message) }
        function onNoticeKey(key) { screen.showSnackbar(Catalog.strings[key]) }
    }

    function sortEntries(labels) {
        const entries = []
        for (let i = 0; i < labels.length; ++i)
            entries.push({ value: i, text: labels[i], height: 48 })
        return entries
    }

    function showSnackbar(message) {
        snackbar.message = message
        snackbar.visible = true
        snackbarTimer.restart()
    }

    // The full coverage banner on a strip under the body, outside the phone layouts.
    Rectangle {
        id: banner
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        readonly property bool shown: screen.bannerShown && !screen.headerScrolls
        height: shown ? screen.bannerRoom : 0
        visible: shown
        color: Theme.surfaceContainer
        CoverageBanner {
            id: fullBanner
            host: screen
            objectName: "teams-coverage-banner"
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 24; rightMargin: 24; topMargin: 12 }
        }
    }
}
