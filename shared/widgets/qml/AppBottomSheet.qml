import QtQuick
import Corvane.Theme

// The body of a modal sheet: bottom-centred, as tall as its content up to `maxHeight`, with the
// kit's own drag handle (a 36 × 4 pill with 8 above and below) when `showHandle`.
Item {
    id: root
    property bool showHandle: false
    property real maxHeight: Infinity
    default property alias content: holder.data

    readonly property real handleHeight: showHandle ? 20 : 0
    readonly property real contentHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: Math.min(maxHeight, handleHeight + contentHeight)

    Rectangle {
        objectName: "sheet-handle"
        visible: root.showHandle
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: 36
        height: 4
        radius: 2
        color: Theme.outline
    }
    Item {
        id: holder
        y: root.handleHeight
        width: root.width
        height: Math.max(0, root.height - root.handleHeight)
        clip: true
    }
}
