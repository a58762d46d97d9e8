import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

// The list tile: radius 10, padding 16 x 4, the selected (highlighted) fill primary at 12 %.
T.ItemDelegate {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 4
    bottomPadding: 4
    font: Theme.bodyMedium.font

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.enabled ? Theme.onSurface : Theme.disabledText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: Theme.menuRadius
        color: control.highlighted ? Theme.menuItemSelectedFill
               : control.down || control.hovered ? Theme.menuItemOverlay : "transparent"
    }
}
