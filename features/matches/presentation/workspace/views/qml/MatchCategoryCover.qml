import QtQuick
import Corvane.Theme
import Corvane.UiKit

// The title card shown over the whole board when the workspace moves to another category or play
// type. It plays its entrance once when made (the workspace makes a new one for a new label) and
// takes every tap, which dismisses it.
Item {
    id: root

    property string label: ""
    property string supporting: ""

    signal dismissed()

    /// The cross-fade of the layer that holds the cover.
    property real layerOpacity: 1

    /// The entrance's progress, 0 to 1 over 420 ms.
    property real progress: UiKit.animationsEnabled ? 0 : 1
    readonly property real fade: Math.min(1, progress / 0.6)
    readonly property real content: Math.max(0, Math.min(1, (progress - 0.15) / 0.85))
    readonly property real fadeEased: 1 - (1 - fade) * (1 - fade)
    readonly property real contentEased: 1 - Math.pow(1 - content, 3)

    objectName: "match-category-cover"
    opacity: fadeEased * layerOpacity
    Accessible.role: Accessible.AlertMessage
    Accessible.name: label + ". " + supporting

    NumberAnimation on progress {
        id: entrance
        objectName: "match-cover-entrance"
        running: UiKit.animationsEnabled
        from: 0
        to: 1
        duration: 420
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.surface }
            GradientStop { position: 0.55; color: Theme.primary }
            GradientStop { position: 1; color: Theme.chromeBackground }
        }
        // Turned to run from the top left to the bottom right.
        transform: Rotation { origin.x: root.width / 2; origin.y: root.height / 2; angle: 20 }
        scale: 1.6
    }

    MouseArea {
        objectName: "match-cover-tap"
        anchors.fill: parent
        // Nor does a hover reach the chrome below: its tooltips would show over the cover.
        hoverEnabled: true
        onClicked: root.dismissed()
    }

    Column {
        id: body
        anchors.centerIn: parent
        anchors.verticalCenterOffset: (1 - root.contentEased) * height * 0.28
        opacity: root.contentEased
        spacing: 14
        width: Math.min(root.width - 64, Math.max(labelText.implicitWidth, supportingText.implicitWidth))
        Text {
            id: labelText
            objectName: "match-cover-label"
            width: parent.width
            text: root.label.toUpperCase()
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: Math.min(Theme.displayMedium.size, Math.max(28, root.width / 14))
            font.weight: 800
            font.letterSpacing: 1
            color: "#FFFFFF"
        }
        Rectangle {
            objectName: "match-cover-bar"
            width: 72 * root.contentEased
            height: 6
            radius: 3
            color: Theme.fieldOverlayAccent
        }
        Text {
            id: supportingText
            objectName: "match-cover-supporting"
            width: parent.width
            text: root.supporting
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.titleMedium.size
            font.weight: 600
            color: Theme.withOpacity("#FFFFFF", 0.86)
        }
    }
}
