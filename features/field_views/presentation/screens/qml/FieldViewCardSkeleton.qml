import QtQuick
import Corvane.Theme

// A card-shaped placeholder while the library loads.
Rectangle {
    id: skeleton
    radius: 10
    color: Theme.surfaceContainer
    border.width: 1
    border.color: Theme.outlineVariant
    clip: true

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bars.top; bottomMargin: 12 }
        radius: 10
        color: Theme.surfaceContainerHighest
    }
    Column {
        id: bars
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
        spacing: 8
        Rectangle { width: parent.width; height: 14; radius: 4; color: Theme.surfaceContainerHighest }
        Rectangle { width: 96; height: 10; radius: 4; color: Theme.surfaceContainerHighest }
    }
}
