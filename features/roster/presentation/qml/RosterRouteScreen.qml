// The sheet's editor reaches this document's ids; the linter is told instead.
import QtQuick
import Corvane.Theme
import Corvane.UiKit.Overlays
import Corvane.Teams
import Corvane.L10n
import Corvane.Roster

// The roster at "/teams/:id": on phones the player editor is a page of its own, elsewhere a
// modal sheet above the roster.
Item {
    id: screen
    objectName: "roster-route-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    readonly property string teamId: inputs && inputs.teamId ? inputs.teamId : ""
    readonly property bool phone: AppUi.useBottomNavigation
    readonly property RosterScreenModel model: RosterScreens.roster(teamId, screen)

    // The system back and the mouse's back button leave as the app bar's back does; the screen
    // takes the focus back whenever it shows again, so that they reach it.
    focus: true
    Component.onCompleted: forceActiveFocus()
    onVisibleChanged: if (visible) forceActiveFocus()
    // While selecting, back leaves the selection first.
    Keys.onBackPressed: event => {
        event.accepted = true
        if (!screen.model.interceptBack()) RosterScreens.back()
    }

    function openEditor(playerId) {
        if (AppUi.formFactor === "phone") {
            RosterScreens.openPlayer(screen.teamId, playerId)
            return
        }
        sheet.open(screen.teamId, playerId)
    }

    Connections {
        target: RosterScreens
        function onNotice(text) { AppToast.show(screen, text, "check-circle") }
        function onCatalogNotice(key) { AppToast.show(screen, Catalog.strings[key], "error") }
    }

    Connections {
        target: screen.model
        function onErrorShown(message) { AppToast.show(screen, message, "error") }
        function onTeamRemoved() { RosterScreens.showLibrary() }
    }

    RosterScreen {
        anchors.fill: parent
        rosterModel: screen.model
        phone: screen.phone
        landscape: AppUi.usePhoneLandscapeChrome
        onAddPlayer: screen.openEditor("")
        onOpenPlayer: playerId => screen.openEditor(playerId)
        onImportSquad: RosterScreens.importSquad(screen.model)
        onBack: RosterScreens.back()
        onEditTeam: { teamSheet.teamId = screen.teamId; teamSheet.open() }
    }

    // Above the roster, taking the mouse's back button alone.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: if (!screen.model.interceptBack()) RosterScreens.back()
    }

    TeamEditorSheet {
        id: teamSheet
    }

    PlayerEditorSheet {
        id: sheet
        onClosed: screen.forceActiveFocus()
    }
}
