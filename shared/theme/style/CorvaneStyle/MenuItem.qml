import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

T.MenuItem {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 14
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8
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
        color: control.highlighted || control.down ? Theme.menuItemOverlay
               : control.checked ? Theme.menuItemSelectedFill : "transparent"
    }
}
