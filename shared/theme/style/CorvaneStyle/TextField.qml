import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

T.TextField {
    id: control

    implicitWidth: Math.max(200, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(44, contentHeight + topPadding + bottomPadding)
    leftPadding: Theme.phone ? 12 : 14
    rightPadding: leftPadding
    topPadding: Theme.phone ? 10 : 12
    bottomPadding: topPadding
    font: Theme.bodyMedium.font
    color: Theme.onSurface
    placeholderTextColor: Theme.mutedText
    selectionColor: Theme.withOpacity(Theme.primary, 0.3)
    selectedTextColor: Theme.onSurface
    verticalAlignment: TextInput.AlignVCenter

    Text {
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        visible: control.length === 0 && !control.preeditText
    }

    background: Rectangle {
        radius: 8
        color: Theme.withOpacity(Theme.inputFill, 0.65)
        border.width: control.activeFocus ? 2 : 1
        border.color: control.activeFocus ? Theme.focusOutline : Theme.outline
    }
}
