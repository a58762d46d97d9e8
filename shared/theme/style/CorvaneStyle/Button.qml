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

    // The label stands in the middle of a button wider than it.
    contentItem: Item { // qmllint disable deferred-property-id
        // From the label's own width, not the elided one, so the button sizes to its text.
        implicitWidth: (glyph.visible ? glyph.width + control.spacing : 0) + label.implicitWidth
        implicitHeight: Math.max(glyph.visible ? glyph.height : 0, label.implicitHeight)
        Row {
            id: content
            anchors.centerIn: parent
            spacing: control.spacing
            Image {
                id: glyph
                anchors.verticalCenter: parent.verticalCenter
                visible: ("" + control.icon.source) !== ""
                source: control.icon.source
                sourceSize.width: control.icon.width
                sourceSize.height: control.icon.height
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, control.availableWidth - (glyph.visible ? glyph.width + content.spacing : 0))
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                color: control.ink
                elide: Text.ElideRight
            }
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
