import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// One participant: a circle in their colour with their initials, a thick border for an editor and
// a thin one with an eye badge for a viewer.
Item {
    id: avatar

    property string initials: "?"
    property int colorIndex: 0
    property bool canWrite: true
    property string tooltip: ""
    property real size: 28

    width: size
    height: size
    Accessible.name: tooltip
    Accessible.role: Accessible.StaticText

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.peerColor(avatar.colorIndex)
        border.width: avatar.canWrite ? 2 : 1
        border.color: Theme.chromeForeground
    }
    Text {
        anchors.centerIn: parent
        text: avatar.initials
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Math.max(1, Math.round(0.36 * avatar.size))
        font.weight: 800
        color: Theme.onPeer
        Accessible.ignored: true
    }
    Rectangle {
        objectName: "live-peer-viewing"
        visible: !avatar.canWrite
        x: avatar.size - width + 2
        y: avatar.size - height + 2
        width: Math.round(0.34 * avatar.size) + 4
        height: width
        radius: width / 2
        color: Theme.glassFill
        KitIcon {
            anchors.centerIn: parent
            width: Math.round(0.34 * avatar.size)
            height: width
            size: width
            name: "visibility"
            color: Theme.chromeForeground
        }
    }
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && tooltip.length > 0
    ToolTip.text: tooltip
}
