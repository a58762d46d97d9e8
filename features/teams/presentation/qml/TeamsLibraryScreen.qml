// Delegates reach this document's ids; the linter is told instead of the runtime.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Teams

// The teams library: header with figures and tabs, the search and sort bar, the cards in a grid or
// a list, the empty states and the coverage banner of the spotlight team.
Item {
    id: screen
    objectName: "teams-library-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    readonly property TeamsLibraryModel model: TeamsScreens.library()
    readonly property bool narrow: AppUi.widthClass !== "expanded"
    readonly property bool phone: AppUi.useBottomNavigation
    readonly property bool landscape: AppUi.usePhoneLandscapeChrome
    readonly property real sideInset: narrow ? 24 : 36

    Binding { target: screen.model; property: "narrow"; value: screen.narrow }
    Binding { target: screen.model; property: "phone"; value: screen.phone }
    Binding { target: screen.model; property: "landscape"; value: screen.landscape }

    Rectangle { anchors.fill: parent; color: Theme.background }

    Column {
        id: top
        anchors { left: parent.left; right: parent.right; top: parent.top }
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
            x: screen.sideInset
            width: parent.width - 2 * screen.sideInset
            visible: screen.model.importing
            indeterminate: true
        }

        Item { width: 1; height: 8 }
        TeamLibraryFilters {
            id: bar
            x: screen.sideInset
            width: parent.width - 2 * screen.sideInset
            library: screen.model
            stacked: screen.narrow || screen.landscape
            compact: screen.phone || screen.landscape
            landscape: screen.landscape
            onFiltersRequested: filterSheet.start()
        }
        Item { width: 1; height: 12 }

        Item {
            objectName: "teams-results-row"
            width: parent.width
            height: visible ? 44 : 0
            visible: screen.phone
            Text {
                x: screen.sideInset
                anchors.verticalCenter: parent.verticalCenter
                text: screen.model.resultLabel
                textFormat: Text.PlainText
                font: Theme.bodyMedium.font
                color: Theme.mutedText
            }
            // The phone's only sort control outside the filter sheet.
            AppPopupMenuButton {
                key: "teams-phone-sort"
                anchors { right: parent.right; rightMargin: screen.sideInset; verticalCenter: parent.verticalCenter }
                tooltip: Catalog.strings.commonSort
                borderRadius: 8
                entries: screen.sortEntries([Catalog.strings.matchesFilterRecentlyUpdated, Catalog.strings.commonName,
                                             Catalog.strings.teamsSortSquadSize])
                onSelected: v => screen.model.sort = v
                Row {
                    spacing: 2
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Catalog.strings.commonSort + ": " + screen.model.sortLabel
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
    }

    AppEmptyState {
        objectName: "teams-empty-library"
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: banner.top; margins: 24 }
        visible: screen.model.emptyLibrary && !screen.model.loading
        title: Catalog.strings.teamsEmptyTitle
        message: Catalog.strings.teamsEmptyMessage
        icon: "sports"
    }

    AppEmptyState {
        objectName: "teams-empty-filter"
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: banner.top; margins: 24 }
        visible: screen.model.emptyFilter
        title: Catalog.strings.teamsEmptyFilteredTitle
        message: Catalog.strings.tacticsEmptyFilteredMessage
        actionLabel: Catalog.strings.commonClearFilters
        actionIcon: "filter-off"
        hasAction: true
        icon: "search-off"
        onActionTriggered: screen.model.resetQuery()
    }

    GridView {
        id: cards
        objectName: "teams-cards"
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: banner.top }
        anchors.leftMargin: screen.sideInset
        anchors.rightMargin: screen.sideInset
        visible: !screen.model.emptyLibrary && !screen.model.emptyFilter
        clip: true
        readonly property bool listLayout: screen.model.layout === "list"
        readonly property int columns: screen.landscape ? 2
                                       : screen.phone ? (listLayout ? 1 : 2)
                                       : (listLayout ? 1 : screen.model.gridColumns(width))
        cellWidth: width / Math.max(1, columns)
        cellHeight: listLayout ? (screen.phone ? 134 : 160) : (screen.phone ? 208 : screen.landscape ? 150 : 376)
        model: screen.model.cards
        delegate: TeamLibraryCard {
            id: cardDelegate
            width: cards.cellWidth - (cards.columns > 1 ? 8 : 0)
            height: cards.cellHeight - (cards.listLayout ? 12 : 16)
            listLayout: cards.listLayout
            compact: screen.phone
            landscape: screen.landscape
            fillHeight: screen.landscape
            canWrite: screen.model.canWrite
            onEditRequested: teamId => { editorSheet.teamId = teamId; editorSheet.open() }
            onOpenRequested: teamId => TeamsScreens.openTeam(teamId)
            onAddPlayerRequested: teamId => TeamsScreens.addPlayer(teamId)
            onDeleteRequested: (teamId, name) => {
                deleteDialog.card = cardDelegate
                deleteDialog.teamId = teamId
                deleteDialog.teamName = name
                deleteDialog.open()
            }
        }
    }

    TeamEditorSheet {
        id: editorSheet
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
        spacing: 8
        layoutDirection: Qt.RightToLeft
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
            Button {
                objectName: "teams-create-blank"
                text: Catalog.strings.teamsCreateBlank
                highlighted: true
                onClicked: { choiceDialog.close(); nameField.text = ""; nameDialog.open() }
            }
            Button {
                objectName: "teams-create-catalog"
                text: Catalog.strings.rosterSearchApiSports
                enabled: screen.model.catalogOffered
                onClicked: { choiceDialog.close(); screen.model.createFromCatalog(screen.createKind) }
            }
            Button {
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
            placeholderText: Catalog.strings.teamsTeamName
            // Enter takes the focus away (closing a keyboard), then the dialog closes shortly after.
            onAccepted: { nameField.focus = false; enterClose.restart() }
        }
        Timer {
            id: enterClose
            interval: 50
            onTriggered: if (nameDialog.opened) nameDialog.finish()
        }
        footer: DialogButtonBox {
            Button {
                text: Catalog.strings.commonCancel
                onClicked: nameDialog.reject()
            }
            Button {
                objectName: "team-create-confirm"
                text: Catalog.strings.commonCreate
                highlighted: true
                onClicked: nameDialog.finish()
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
        radius: 8
        visible: false
        color: Theme.inverseSurface
        Text {
            id: snackbarText
            anchors.centerIn: parent
            width: parent.width - 32
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: Theme.onInverseSurface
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

    Rectangle {
        id: banner
        objectName: "teams-coverage-banner"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? bannerText.implicitHeight + 40 : 0
        visible: screen.model.bannerText !== "" && !screen.phone && !screen.landscape
        color: Theme.surfaceContainer
        Rectangle {
            anchors { fill: parent; leftMargin: 24; rightMargin: 24; topMargin: 12; bottomMargin: 16 }
            radius: 12
            color: Theme.withOpacity(Theme.primary, 0.12)
            border.color: Theme.withOpacity(Theme.primary, 0.28)
            Text {
                id: bannerText
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
                text: Catalog.strings.teamsSquadCoveragePrefix + screen.model.bannerText
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: Theme.bodyMedium.font
                color: Theme.onSurface
            }
        }
    }
}
