import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Roster

// The player editor at "/teams/:id/players/new" and "/teams/:id/players/:playerId": a page that
// goes back once saved; two panes on a phone held sideways.
Rectangle {
    id: screen
    objectName: "player-editor-route-screen"
    color: Theme.background

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    // The system back, Escape and the mouse's back button leave as the top bar's back does; the
    // page holds the focus so that they reach it from any field.
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onBackPressed: event => { event.accepted = true; screen.leave() }
    Keys.onEscapePressed: event => { event.accepted = true; screen.leave() }

    function leave() {
        if (screen.page.editorModel !== null) screen.page.editorModel.close()
        RosterScreens.back()
    }

    readonly property PlayerEditorPage page:
        RosterScreens.playerEditor(inputs && inputs.teamId ? inputs.teamId : "", inputs && inputs.playerId ? inputs.playerId : "", screen)

    // The editor, once its model is there, built with this screen as its model.
    Repeater {
        model: screen.page.editorModel !== null ? [screen] : []
        delegate: PlayerEditor {
            id: routeEditor
            required property var modelData
            readonly property var host: modelData
            anchors.fill: parent
            editorModel: routeEditor.host.page.editorModel
            presentation: AppUi.usePhoneLandscapeChrome ? "landscape" : "page"
            onCloseRequested: RosterScreens.back()
            onBackRequested: routeEditor.host.leave()
            onCatalogRequested: RosterScreens.searchCatalog(routeEditor.host.page.editorModel)
        }
    }

    // Above the page, taking the mouse's back button alone.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: screen.leave()
    }

    ToolIconButton {
        key: "player-editor-missing-back"
        visible: screen.page.editorModel === null
        x: 8
        y: 8
        icon: "arrow-back"
        label: Catalog.strings.commonBack
        onActivated: screen.leave()
    }

    // While the team's roster is read, and for good for a player that is archived, deleted or of
    // another team: the progress page.
    BusyIndicator {
        objectName: "player-editor-progress"
        anchors.centerIn: parent
        visible: screen.page.editorModel === null
        running: visible
    }
}
