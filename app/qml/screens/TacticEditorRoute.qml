import QtQuick
import Corvane.Tactics.Editor
import Corvane.Playsage

// The tactic editor of "/tactics/:id" with the AI coach's panel above the board while the editor
// has it open; the coach module owns the panel.
TacticEditorScreen {
    id: route

    Loader {
        objectName: "editor-coach-layer"
        anchors.fill: parent
        z: 100
        active: PlaysageCoach.panel !== null
        sourceComponent: PlaysagePanel {
            anchors.fill: parent
            model: PlaysageCoach.panel
        }
    }
}
