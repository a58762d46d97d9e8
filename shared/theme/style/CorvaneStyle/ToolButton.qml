import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

// The icon button: at least 44 x 44, radius 8.
T.ToolButton {
    id: control

    implicitWidth: Math.max(44, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
    padding: 10
    font: Theme.labelLarge.font
    icon.width: 24
    icon.height: 24
    icon.color: enabled ? Theme.onSurface : Theme.disabledText

    // No ids inside: the content item is deferred, and an id would make it immediate.
    contentItem: Item {
        readonly property bool hasIcon: ("" + control.icon.source) !== ""
        readonly property Item label: children[1]
        implicitWidth: hasIcon ? control.icon.width : label.implicitWidth
        implicitHeight: hasIcon ? control.icon.height : label.implicitHeight
        Image {
            anchors.centerIn: parent
            visible: parent.hasIcon
            source: control.icon.source
            sourceSize.width: control.icon.width
            sourceSize.height: control.icon.height
        }
        Text {
            anchors.centerIn: parent
            visible: !parent.hasIcon
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: control.icon.color
        }
    }

    background: Rectangle {
        radius: 8
        color: control.down || control.hovered || control.checked ? Theme.menuItemOverlay : "transparent"
    }
}
