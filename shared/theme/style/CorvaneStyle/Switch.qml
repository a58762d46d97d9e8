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
    font: Theme.bodyMedium.font

    indicator: Rectangle {
        implicitWidth: 52
        implicitHeight: 32
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked
               ? (control.enabled ? Theme.primary : Theme.withOpacity(Theme.onSurface, 0.12))
               : (control.enabled ? Theme.mutedText : Theme.withOpacity(Theme.mutedText, 0.4))

        Rectangle {
            width: 24
            height: 24
            radius: 12
            y: 4
            x: control.checked ? parent.width - width - 4 : 4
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
