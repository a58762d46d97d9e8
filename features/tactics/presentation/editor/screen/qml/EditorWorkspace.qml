import QtQuick
import Corvane.Canvas

// The open tactic: the board's keys around the stage. The screen builds it once the tactic is there
// and hands it the view model as it is made.
BoardSelectionShortcuts {
    id: keys
    objectName: "editor-shortcuts"

    required property var model
    /// The board preferences panel (see `TacticEditorScreen.appearancePanel`).
    property Component appearancePanel: null

    focus: true
    Component.onCompleted: keys.model.attachShortcuts(keys)
    Keys.onBackPressed: (event) => { event.accepted = true; keys.model.systemBack() }

    EditorStage {
        anchors.fill: parent
        model: keys.model
        appearancePanel: keys.appearancePanel
    }
}
