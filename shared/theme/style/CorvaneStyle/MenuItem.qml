import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

// A menu row: radius 10, the hover tint primary at 8 %; a checked row (the menu's current choice)
// takes the selected fill primary at 12 % and a check mark at its end.
T.MenuItem {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 14
    rightPadding: checkable || checked ? 14 + 20 + spacing : 14
    topPadding: 8
    bottomPadding: 8
    spacing: 12
    font: Theme.bodyMedium.font

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.enabled ? Theme.onSurface : Theme.disabledText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: KitIcon {
        objectName: "menu-check"
        x: control.mirrored ? 14 : control.width - width - 14
        y: (control.height - height) / 2
        width: 20
        height: 20
        size: 20
        visible: control.checked
        name: "check"
        color: control.enabled ? Theme.primary : Theme.disabledText
    }

    background: Rectangle {
        radius: Theme.menuRadius
        color: control.highlighted || control.down ? Theme.menuItemOverlay
               : control.checked ? Theme.menuItemSelectedFill : "transparent"
    }
}
