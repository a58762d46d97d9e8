// Components that loaders build reach this document's id: this Qt's loaders refuse bound
// components, so the linter is told on each line that does.
import QtQuick
import Corvane.Tactics.Editor
import Corvane.Playsage
import Corvane.Settings
import Corvane.Sharing

// The tactic editor of "/tactics/:id" with the panels other modules own: the board preferences,
// which the stage shows at the right edge while the toolbar's settings button has them open, the
// share dialog and the comments sheet when the editor asks for them, and the AI coach's panel above
// the board while the editor has it open.
TacticEditorScreen {
    id: route

    appearancePanel: BoardAppearancePanelDock {
        tacticId: route.inputs && route.inputs.tacticId ? route.inputs.tacticId : "" // qmllint disable unqualified
        readOnly: !route.bar.canEdit // qmllint disable unqualified
        onCloseRequested: route.model.toggleAppearance() // qmllint disable unqualified
    }

    ContentSharingHost {
        target: route.model
    }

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
