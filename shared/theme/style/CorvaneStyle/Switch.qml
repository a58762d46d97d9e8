import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

T.Switch {
    id: control

    implicitWidth: implicitIndicatorWidth + leftPadding + rightPadding
                   + (text.length > 0 ? spacing + implicitContentWidth : 0)
    implicitHeight: Math.max(implicitIndicatorHeight, implicitContentHeight) + topPadding + bottomPadding
    padding: 6
    spacing: 10
    // The overlay answers the pointer wherever there is one, whatever the platform's hint.
    hoverEnabled: true
    font: Theme.bodyMedium.font
    // The thumb's left edge on the 52-wide track.
    readonly property real thumbX: checked ? 52 - 24 - 4 : 4

    indicator: Rectangle {
        objectName: "switch-track"
        implicitWidth: 52
        implicitHeight: 32
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked
               ? (control.enabled ? Theme.primary : Theme.withOpacity(Theme.onSurface, 0.12))
               : (control.enabled ? Theme.mutedText : Theme.withOpacity(Theme.mutedText, 0.4))

        // The hover and press overlay: a disc about the thumb, in the primary colour while on.
        Rectangle {
            objectName: "switch-overlay"
            visible: control.enabled && (control.hovered || control.pressed || control.visualFocus)
            width: 40
            height: 40
            radius: 20
            x: control.thumbX + 12 - width / 2
            y: 4 + 12 - height / 2
            color: control.checked ? Theme.withOpacity(Theme.primary, 0.12) : Theme.withOpacity(Theme.onSurface, 0.08)
        }
        Rectangle {
            objectName: "switch-thumb"
            width: 24
            height: 24
            radius: 12
            y: 4
            x: control.thumbX
            color: control.enabled ? "#ffffff" : Theme.withOpacity(Theme.onSurface, 0.38)
        }
    }

    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: Theme.onSurface
        verticalAlignment: Text.AlignVCenter
    }
}
