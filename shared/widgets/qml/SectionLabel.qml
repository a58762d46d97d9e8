import QtQuick
import Corvane.Theme

// An upper-case section heading in the small label style at 64 % of the on-surface colour.
Item {
    id: root
    property string text: ""
    property real leftPadding: 0
    property real topPadding: 0
    property real rightPadding: 0
    property real bottomPadding: 8

    implicitWidth: leftPadding + rightPadding + label.implicitWidth
    implicitHeight: topPadding + bottomPadding + label.implicitHeight

    Text {
        id: label
        objectName: "section-label"
        x: root.leftPadding
        y: root.topPadding
        width: Math.max(0, root.width - root.leftPadding - root.rightPadding)
        text: root.text.toUpperCase()
        textFormat: Text.PlainText
        font: Theme.labelSmall.font
        color: Theme.withOpacity(Theme.onSurface, 0.64)
        elide: Text.ElideRight
    }
}
