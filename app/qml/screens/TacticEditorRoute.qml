// Loaded components reach this document's id; the linter is told instead.
// qmllint disable unqualified
import QtQuick
import Corvane.Tactics.Editor
import Corvane.Playsage
import Corvane.Settings
import Corvane.Sharing

// The tactic editor of "/tactics/:id" with the panels other modules own: the board preferences at
// the right edge while the toolbar's settings button has them open, the share dialog and the
// comments sheet when the editor asks for them, and the AI coach's panel above the board while the
// editor has it open.
TacticEditorScreen {
    id: route

    Loader {
        objectName: "editor-appearance-layer"
        anchors.fill: parent
        z: 90
        active: route.chrome.appearanceOpen
        sourceComponent: BoardAppearancePanelDock {
            tacticId: route.inputs && route.inputs.tacticId ? route.inputs.tacticId : ""
            readOnly: !route.bar.canEdit
            onCloseRequested: route.model.toggleAppearance()
        }
    }

    Connections {
        target: route.model
        function onShareDialogRequested(tacticId) {
            shareLoader.active = false
            shareLoader.tacticId = tacticId
            shareLoader.active = true
        }
        function onCommentsSheetRequested(tacticId, canComment) {
            commentsLoader.active = false
            commentsLoader.tacticId = tacticId
            commentsLoader.canComment = canComment
            commentsLoader.active = true
        }
    }
    // Each opening makes its dialog anew, for the tactic of that moment; a closed one waits there.
    Loader {
        id: shareLoader
        property string tacticId
        active: false
        sourceComponent: ShareContentDialog {
            entityId: shareLoader.tacticId
            Component.onCompleted: open()
            onToast: message => AppToast.show(route, message, "info")
        }
    }
    Loader {
        id: commentsLoader
        property string tacticId
        property bool canComment: false
        active: false
        sourceComponent: ContentCommentsSheet {
            entityId: commentsLoader.tacticId
            canComment: commentsLoader.canComment
            Component.onCompleted: open()
        }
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
