import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Corvane.Theme

// A check box in the theme's colours: the base style draws a white box, glaring in the dark theme.
T.CheckBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 6
    spacing: 6

    indicator: Rectangle {
        readonly property bool marked: control.checkState !== Qt.Unchecked
        implicitWidth: 28
        implicitHeight: 28
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 6
        color: !marked ? "transparent" : control.enabled ? Theme.primary : Theme.disabledText
        border.width: marked ? 0 : (control.visualFocus ? 2 : 1.5)
        border.color: !control.enabled ? Theme.disabledText : control.visualFocus ? Theme.primary : Theme.outline

        ColorImage {
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            color: Theme.onPrimary
            source: "qrc:/qt-project.org/imports/QtQuick/Controls/Basic/images/check.png"
            visible: control.checkState === Qt.Checked
        }
        Rectangle {
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            width: 14
            height: 3
            radius: 1.5
            color: Theme.onPrimary
            visible: control.checkState === Qt.PartiallyChecked
        }
    }

    contentItem: CheckLabel {
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.enabled ? Theme.onSurface : Theme.disabledText
    }
}
