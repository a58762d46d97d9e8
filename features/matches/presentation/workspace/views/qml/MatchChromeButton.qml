import QtQuick
import Corvane.Theme

// An outlined or plain text button for the dark glass of the workspace's panels, which keep light
// text in both themes.
Rectangle {
    id: root

    property string text: ""
    property color ink: Theme.chromeForeground
    property bool outlined: true
    property bool actionable: true

    signal clicked()

    implicitWidth: label.implicitWidth + 32
    implicitHeight: 40
    radius: 12
    color: area.pressed ? Theme.withOpacity(ink, 0.16) : area.containsMouse ? Theme.withOpacity(ink, 0.08) : "transparent"
    border.width: outlined ? 1 : 0
    border.color: Theme.withOpacity(ink, actionable ? 0.55 : 0.2)
    opacity: actionable ? 1 : 0.45
    Accessible.role: Accessible.Button
    Accessible.name: text

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 16)
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: Theme.labelLarge.size
        font.weight: 700
        color: root.ink
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: root.actionable
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
