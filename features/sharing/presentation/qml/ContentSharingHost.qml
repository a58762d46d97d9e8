// Loaded components reach this document's id; the linter is told instead.
import QtQuick
import Corvane.Sharing
import Corvane.UiKit.Overlays

// The share dialog and the comments sheet of a screen of another module: the screen's model asks
// through `shareDialogRequested(id[, otherIds])` and `commentsSheetRequested(id, canComment)`, and
// each ask opens the dialog or the sheet anew, for the item of that moment.
Item {
    id: host

    /// The model whose asks open the dialog and the sheet.
    property QtObject target: null
    /// "tactic" or "match".
    property string entityType: "tactic"

    Connections {
        target: host.target
        ignoreUnknownSignals: true
        function onShareDialogRequested(entityId, otherIds) {
            shareLoader.active = false
            shareLoader.entityId = entityId
            shareLoader.otherIds = otherIds ? otherIds : []
            shareLoader.active = true
        }
        function onCommentsSheetRequested(entityId, canComment) {
            commentsLoader.active = false
            commentsLoader.entityId = entityId
            commentsLoader.canComment = canComment
            commentsLoader.active = true
        }
    }
    // A closed dialog or sheet waits here until the next ask replaces it.
    Loader {
        id: shareLoader
        property string entityId
        property var otherIds: []
        active: false
        sourceComponent: ShareContentDialog {
            entityId: shareLoader.entityId // qmllint disable unqualified
            entityType: host.entityType // qmllint disable unqualified
            entityIds: shareLoader.otherIds // qmllint disable unqualified
            Component.onCompleted: open()
            onToast: message => AppToast.show(host, message, "info")
        }
    }
    Loader {
        id: commentsLoader
        property string entityId
        property bool canComment: false
        active: false
        sourceComponent: ContentCommentsSheet {
            entityId: commentsLoader.entityId // qmllint disable unqualified
            entityType: host.entityType // qmllint disable unqualified
            canComment: commentsLoader.canComment // qmllint disable unqualified
            Component.onCompleted: open()
        }
    }
}
