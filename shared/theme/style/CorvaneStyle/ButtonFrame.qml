import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

// A button's background: the variant's fill and outline, and the hover and press tint of its ink.
Rectangle {
    id: frame

    required property T.AbstractButton button
    required property ButtonLook look
    property bool busy: false
    property bool selected: false

    implicitWidth: look.minimumWidth
    implicitHeight: look.height
    radius: look.radius
    color: selected && !look.solid ? Theme.menuItemSelectedFill : look.fill
    border.width: look.borderWidth
    border.color: look.borderColor

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: frame.look.ink
        opacity: !frame.button.enabled || frame.busy ? 0
                 : frame.button.down ? 0.12
                 : frame.button.hovered || frame.button.visualFocus ? 0.08 : 0
    }
}
