import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.Settings

// A labelled slider in steps of 0.1 with its percentage; each step reports the new value.
Column {
    id: root

    property string key: ""
    property string label: ""
    property real value: 1
    property real from: 0.5
    property real to: 1.8
    property color ink: Theme.onSurface
    property color muted: Theme.mutedText
    readonly property string percentText: SettingsScreens.percent(Math.min(Math.max(root.value, root.from), root.to))

    signal moved(real value)

    objectName: key
    width: parent ? parent.width : 320
    spacing: 2

    Item {
        width: parent.width
        height: labelText.implicitHeight
        Text {
            id: labelText
            anchors.left: parent.left
            text: root.label.toUpperCase()
            textFormat: Text.PlainText
            font: Theme.labelSmall.font
            color: root.muted
        }
        Text {
            objectName: root.key + "-percent"
            anchors.right: parent.right
            text: root.percentText
            textFormat: Text.PlainText
            font: Theme.labelMedium.font
            color: root.ink
        }
    }

    Slider {
        id: slider
        objectName: root.key + "-control"
        width: parent.width
        from: root.from
        to: root.to
        stepSize: 0.1
        snapMode: Slider.SnapAlways
        value: root.value
        Accessible.name: root.label + " " + root.percentText.replace("%", "") + " percent"
        onMoved: {
            const next = Math.round(slider.value * 10) / 10
            slider.value = Qt.binding(() => root.value)
            if (Math.abs(next - root.value) > 0.0001) root.moved(next)
        }
        // While dragged, the thumb names the slider and its value above it.
        Rectangle {
            objectName: root.key + "-value-label"
            visible: slider.pressed
            x: Math.max(0, Math.min(slider.width - width, slider.leftPadding + slider.visualPosition * slider.availableWidth - width / 2))
            y: -height - 4
            width: valueText.implicitWidth + 16
            height: valueText.implicitHeight + 8
            radius: height / 2
            color: Theme.inverseSurface
            Text {
                id: valueText
                anchors.centerIn: parent
                text: root.label + " " + root.percentText
                textFormat: Text.PlainText
                font: Theme.labelMedium.font
                color: Theme.onInverseSurface
            }
        }
    }
}
