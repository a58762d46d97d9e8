import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme

// One camera value on a phone: its label and value text over a slider between minus and plus.
Column {
    id: control
    property string label
    property string valueText
    property real value: 0
    property real from: 0
    property real to: 1
    property string sliderKey
    property string decreaseKey
    property string increaseKey
    property string decreaseTooltip
    property string increaseTooltip
    signal moved(real value)
    signal decreased()
    signal increased()
    spacing: 2

    Item {
        width: parent.width
        height: title.implicitHeight
        Label {
            id: title
            text: control.label
            font: Theme.titleSmall.font
            color: Theme.chromeForeground
            textFormat: Text.PlainText
        }
        Label {
            anchors.right: parent.right
            text: control.valueText
            font.weight: Font.DemiBold
            color: Theme.fieldOverlayAccent
            textFormat: Text.PlainText
        }
    }
    Row {
        width: parent.width
        Button {
            objectName: control.decreaseKey
            width: 44
            height: 44
            variant: "text"
            text: "\u2212"
            ToolTip.visible: hovered
            ToolTip.text: control.decreaseTooltip
            onClicked: control.decreased()
        }
        Slider {
            objectName: control.sliderKey
            width: parent.width - 88
            height: 44
            from: control.from
            to: control.to
            value: Math.max(control.from, Math.min(control.to, control.value))
            onMoved: control.moved(value)
        }
        Button {
            objectName: control.increaseKey
            width: 44
            height: 44
            variant: "text"
            text: "+"
            ToolTip.visible: hovered
            ToolTip.text: control.increaseTooltip
            onClicked: control.increased()
        }
    }
}
