import QtQuick
import QtQuick.Controls
import Corvane.L10n
import Corvane.UiKit.Overlays
import Corvane.Roster

// The player editor as a modal sheet (at most 640 wide, 80 % of the window high) over the window
// this item is in, with the catalog search of the editor's team. The roster and the teams library
// open it on the desktop and the tablet.
Item {
    id: host
    objectName: "player-editor-sheet-host"

    /// The shown editor's page, none while no sheet is open.
    property PlayerEditorPage page: null
    /// The sheet shows the editor's notices itself ("Added 3 players", a missing API key): on a
    /// screen other than the roster, which shows them already.
    property bool announces: false

    signal closed()

    /// Opens the editor of the team's player, or of a new player for an empty id.
    function open(teamId, playerId) {
        host.page = RosterScreens.playerEditor(teamId, playerId, host)
        AppSheets.showAppModalSheet(host, body, 640).then(() => {
            // Whatever the editor still waits for does nothing to a closed sheet.
            if (host.page !== null && host.page.editorModel !== null) host.page.editorModel.close()
            host.page = null
            host.closed()
        })
    }

    Connections {
        target: host.announces && host.page !== null ? RosterScreens : null
        function onNotice(text) { AppToast.show(host, text, "check-circle") }
        function onCatalogNotice(key) { AppToast.show(host, Catalog.strings[key], "error") }
    }

    readonly property Component body: Component {
        Item {
            id: frame
            // The kit's sheet hands its body nothing but itself: the host is reached by id.
            readonly property PlayerEditorSheet owner: host // qmllint disable unqualified
            property var sheet
            objectName: "player-editor-dialog"
            implicitHeight: AppSheets.maxHeightOf(frame.owner) - 22
            // The editor, once its model is there, built with this frame as its model.
            Repeater {
                model: frame.owner.page !== null && frame.owner.page.editorModel !== null ? [frame] : []
                delegate: PlayerEditor {
                    id: sheetEditor
                    required property var modelData
                    anchors.fill: parent
                    editorModel: sheetEditor.modelData.owner.page.editorModel
                    presentation: "sheet"
                    onCloseRequested: sheetEditor.modelData.sheet.done(true)
                    onCatalogRequested: RosterScreens.searchCatalog(sheetEditor.editorModel)
                }
            }
            BusyIndicator {
                objectName: "player-editor-progress"
                anchors.centerIn: parent
                running: visible
                visible: frame.owner.page !== null && frame.owner.page.editorModel === null
            }
        }
    }
}
