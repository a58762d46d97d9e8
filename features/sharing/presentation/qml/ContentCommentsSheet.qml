import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.Sharing

// The comments of an item in a modal bottom sheet 0.6 of the window high; the panel it holds marks
// the thread read when it opens.
Popup {
    id: sheet

    property string entityId
    property string entityType: "tactic"
    property bool canComment: false

    objectName: "comments-sheet"
    modal: true
    dim: true
    parent: Overlay.overlay
    width: parent ? Math.min(parent.width, 640) : 640
    height: parent ? parent.height * 0.6 : 400
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 0
    background: Rectangle {
        radius: 20
        color: Theme.surface
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 20; color: Theme.surface }
    }
    // The sheet is made for one item when asked for and opened at once, so the panel comes with it.
    contentItem: ContentCommentsPanel {
        entityId: sheet.entityId
        entityType: sheet.entityType
        canComment: sheet.canComment
    }
}
