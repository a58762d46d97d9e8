// The loaded editor reaches this document's ids; the linter is told instead.
// qmllint disable unqualified
import QtQuick
import Corvane.Theme
import Corvane.L10n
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

    readonly property PlayerEditorPage page:
        RosterScreens.playerEditor(inputs && inputs.id ? inputs.id : "", inputs && inputs.playerId ? inputs.playerId : "")

    Loader {
        anchors.fill: parent
        active: screen.page.editorModel !== null
        sourceComponent: PlayerEditor {
            editorModel: screen.page.editorModel
            presentation: AppUi.usePhoneLandscapeChrome ? "landscape" : "page"
            onCloseRequested: RosterScreens.back()
            onCatalogRequested: RosterScreens.searchCatalog(screen.page.editorModel)
        }
    }

    Text {
        objectName: "player-editor-missing"
        anchors.centerIn: parent
        visible: screen.page.missing
        text: Catalog.strings.contentUnavailableTitle
        textFormat: Text.PlainText
        font: Theme.bodyLarge.font
        color: Theme.mutedText
    }
}
