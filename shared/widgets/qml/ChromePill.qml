import QtQuick
import Corvane.Theme

// A small pill of the identity card: filled with the colour (dark ink) or outlined (12 % fill).
Rectangle {
    id: pill
    property string text: ""
    property color pillColor: Theme.primary
    property bool filledPill: false

    implicitWidth: label.implicitWidth + 18
    implicitHeight: label.implicitHeight + 6
    radius: height / 2
    color: filledPill ? pillColor : Theme.withOpacity(pillColor, 0.12)
    border.width: 1
    border.color: Theme.withOpacity(pillColor, 0.9)

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, pill.width - 18)
        text: pill.text
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 10
        font.weight: 800
        font.letterSpacing: 0.7
        lineHeight: 1.1
        maximumLineCount: 1
        elide: Text.ElideRight
        color: pill.filledPill ? "#091524" : pill.pillColor
    }
}
