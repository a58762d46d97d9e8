import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

// Filled by default; `outlined` for the outlined button, `flat` for the text button.
T.Button {
    id: control

    property bool outlined: false
    readonly property color ink: !enabled ? Theme.disabledText
                                 : flat ? Theme.primary
                                 : outlined ? Theme.onSurface : Theme.onPrimary

    implicitWidth: Math.max(44, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: flat ? 44 : 52
    leftPadding: flat ? 12 : 22
    rightPadding: leftPadding
    topPadding: 0
    bottomPadding: 0
    spacing: 8
    font: Theme.labelLarge.font
    icon.width: 20
    icon.height: 20
    icon.color: ink

    contentItem: Row {
        spacing: control.spacing
        Image {
            anchors.verticalCenter: parent.verticalCenter
            visible: ("" + control.icon.source) !== ""
            source: control.icon.source
            sourceSize.width: control.icon.width
            sourceSize.height: control.icon.height
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: control.ink
            elide: Text.ElideRight
        }
    }

    background: Rectangle {
        radius: 8
        color: control.flat || control.outlined
               ? (control.down || control.hovered ? Theme.menuItemOverlay : "transparent")
               : (control.enabled ? Theme.primary : Theme.withOpacity(Theme.onSurface, 0.12))
        border.width: control.outlined ? 1 : 0
        border.color: Theme.controlBorder
        opacity: !control.flat && !control.outlined && control.down ? 0.88 : 1
    }
}
