import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Corvane.Theme

// The box of a check box or check row in the theme's colours: an outline over the page, filled in
// the primary colour once checked.
Rectangle {
    id: box

    required property T.AbstractButton control
    required property int checkState
    readonly property bool marked: checkState !== Qt.Unchecked

    implicitWidth: 28
    implicitHeight: 28
    radius: 6
    color: !marked ? "transparent" : control.enabled ? Theme.primary : Theme.disabledText
    border.width: marked ? 0 : (control.visualFocus ? 2 : 1.5)
    border.color: !control.enabled ? Theme.disabledText : control.visualFocus ? Theme.primary : Theme.outline

    ColorImage {
        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
        color: Theme.onPrimary
        source: "qrc:/qt-project.org/imports/QtQuick/Controls/Basic/images/check.png"
        visible: box.checkState === Qt.Checked
    }
    Rectangle {
        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
        width: 14
        height: 3
        radius: 1.5
        color: Theme.onPrimary
        visible: box.checkState === Qt.PartiallyChecked
    }
}
