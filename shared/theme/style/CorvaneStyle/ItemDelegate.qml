import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

// The list tile: radius 10, padding 16 x 4, the selected fill primary at 12 % while highlighted or
// checked; a checked row (the current choice of a list) also shows a check mark at its end.
T.ItemDelegate {
    id: control

    readonly property bool marks: checkable || checked

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: marks ? 16 + 20 + spacing : 16
    topPadding: 4
    bottomPadding: 4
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
        objectName: "delegate-check"
        x: control.mirrored ? 16 : control.width - width - 16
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
        color: control.highlighted || control.checked ? Theme.menuItemSelectedFill
               : control.down || control.hovered ? Theme.menuItemOverlay : "transparent"
    }
}
