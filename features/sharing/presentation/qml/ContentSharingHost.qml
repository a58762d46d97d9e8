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
            shareLoader.source = ""
            shareLoader.setSource("ShareContentDialog.qml", {
                entityId: entityId, entityType: host.entityType, entityIds: otherIds ? otherIds : []
            })
        }
        function onCommentsSheetRequested(entityId, canComment) {
            commentsLoader.source = ""
            commentsLoader.setSource("ContentCommentsSheet.qml", {
                entityId: entityId, entityType: host.entityType, canComment: canComment
            })
        }
    }
    // A closed dialog or sheet waits here until the next ask replaces it.
    Loader {
        id: shareLoader
        onLoaded: (shareLoader.item as ShareContentDialog).open()
    }
    Connections {
        target: shareLoader.item as ShareContentDialog
        function onToast(message) { AppToast.show(host, message, "info") }
    }
    Loader {
        id: commentsLoader
        onLoaded: (commentsLoader.item as ContentCommentsSheet).open()
    }
}
