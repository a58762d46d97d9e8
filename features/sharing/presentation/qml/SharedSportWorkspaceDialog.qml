import QtQuick
import QtQuick.Controls
import Corvane.Sharing

// The offer to create a workspace of a shared item's sport, as a modal dialog; it closes itself
// once a workspace of that sport was created and answers `SharingScreens` whether one was.
Dialog {
    id: dialog

    property string sportId
    /// "tactic" or "match".
    property string entityType: "tactic"
    property bool created: false
    property bool answered: false

    objectName: "shared-sport-workspace-dialog"
    modal: true
    width: Math.min(420, (Overlay.overlay ? Overlay.overlay.width : 468) - 48)
    anchors.centerIn: Overlay.overlay
    padding: 0
    contentItem: SharedSportWorkspaceRequired {
        sportId: dialog.sportId
        entityType: dialog.entityType
        // The dialog takes the card's own height.
        unbounded: true
        onCreated: {
            dialog.created = true
            dialog.close()
        }
    }
    function answer() {
        if (answered) return
        answered = true
        SharingScreens.answerSportWorkspaceDialog(created)
    }
    onClosed: answer()
    // A screen that leaves with the dialog open answers as a close would.
    Component.onDestruction: answer()
}
