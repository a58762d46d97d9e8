import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// An item of the editor's vertical tool rail: a 48-pixel square with the icon over a small label,
// on the pitch-overlay accent while selected.
Item {
    id: root

    property string icon: ""
    property string label: ""
    property string tooltip: ""
    /// Off draws the button disabled; on, a press emits `activated`.
    property bool actionable: true

    signal activated()
    property bool selected: false
    property var color: null
    property string key: ""

    readonly property real radius: 12
    readonly property color ink: !actionable ? Theme.withOpacity(color ? color : Theme.chromeForeground, 0.34)
                                 : selected ? (Theme.dark ? Theme.onPrimary : "#091524")
                                 : (color ? color : Theme.chromeForeground)
    /// On a vertical rail the tip opens beside the item rather than over the item above it.
    property bool tooltipBeside: false
    // The label is always shown, so only a tip that says more is worth showing.
    readonly property bool tooltipShown: hover.hovered && tooltip !== "" && tooltip !== label

    objectName: key
    implicitWidth: 48
    implicitHeight: 48
    Accessible.role: Accessible.Button
    Accessible.name: label

    HoverHandler { id: hover }
    ToolTip {
        visible: root.tooltipShown
        text: root.tooltip
        x: root.tooltipBeside ? root.width + 8 : (root.width - width) / 2
        y: root.tooltipBeside ? (root.height - height) / 2 : -height - 8
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: Theme.fieldOverlayAccent
        visible: root.selected
    }
    AbstractButton {
        id: button
        anchors.fill: parent
        enabled: root.actionable
        onClicked: root.activated()
        background: Rectangle {
            radius: root.radius
            color: button.down ? Theme.withOpacity(Theme.chromeForeground, 0.16)
                   : button.hovered ? Theme.withOpacity(Theme.chromeForeground, 0.08) : "transparent"
        }
    }
    Column {
        id: content
        anchors.centerIn: parent
        spacing: 3
        scale: UiKit.fitScale(implicitWidth, root.width - 4)
        KitIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 20; height: 20; name: root.icon; color: root.ink }
        Text {
            objectName: "rail-item-label"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 10
            font.weight: 600
            font.letterSpacing: 0.1
            lineHeight: 1.0
            wrapMode: Text.NoWrap
            color: root.ink
        }
    }
}
