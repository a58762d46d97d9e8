import QtQuick
import Corvane.Theme
import Corvane.UiKit

// A choice of the export overlay: a radio mark, a title and a muted subtitle, both one scrolling
// line; chosen, an accent-tinted fill and an accent border.
Rectangle {
    id: root

    property string title: ""
    property string subtitle: ""
    property bool chosen: false
    property bool compact: false
    property color accentColor: Theme.fieldOverlayAccent

    signal tapped()

    implicitHeight: compact ? 52 : 64
    radius: 14
    color: chosen ? Theme.withOpacity(accentColor, 0.16) : Theme.withOpacity(Theme.chromeForeground, 0.06)
    border.width: chosen ? 1.5 : 1
    border.color: chosen ? accentColor : Theme.chromeBorder
    Accessible.role: Accessible.RadioButton
    Accessible.name: title
    Accessible.checked: chosen

    Rectangle {
        id: mark
        objectName: "choice-mark"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        radius: 9
        color: "transparent"
        border.width: 2
        border.color: root.chosen ? root.accentColor : Theme.withOpacity(Theme.chromeForeground, 0.45)
        Rectangle {
            visible: root.chosen
            anchors.centerIn: parent
            width: 8
            height: 8
            radius: 4
            color: root.accentColor
        }
    }
    Column {
        anchors.left: mark.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        MarqueeText {
            objectName: "choice-title"
            width: parent.width
            height: implicitHeight
            text: root.title
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelLarge.size
            font.weight: 700
            color: Theme.chromeForeground
            fadeColor: Theme.chromeBackground
        }
        MarqueeText {
            objectName: "choice-subtitle"
            width: parent.width
            height: implicitHeight
            text: root.subtitle
            font: Theme.labelSmall.font
            color: Theme.withOpacity(Theme.chromeForeground, 0.62)
            fadeColor: Theme.chromeBackground
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
