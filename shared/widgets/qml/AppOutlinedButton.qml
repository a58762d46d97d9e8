import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// The kit's compact outlined button: a 1-pixel border around an optional kit icon and the label, no
// fill, 44 high with 16 on each side, its outline optionally in its ink (the style's Button with the
// "outlined" variant is the theme's 52-high one). Without an action it draws disabled.
Item {
    id: root

    /// Off draws the button disabled; on, a press emits `activated`.
    property bool actionable: true

    signal activated()
    property string label: ""
    property string icon: ""
    /// The ink and, with `tintBorder`, the border; the theme's text and outline colours otherwise.
    property var color: null
    property bool tintBorder: false
    property real iconSize: 20
    property real minimumWidth: 0
    property real minimumHeight: 44
    property real horizontalPadding: 16
    property string key: ""
    property string tooltip: ""

    readonly property color ink: !actionable ? Theme.disabledText : (color ? color : Theme.onSurface)

    objectName: key
    enabled: actionable
    // From the label's own width, not the elided one, so the button sizes to its text.
    implicitWidth: Math.max(minimumWidth, glyph.width + content.spacing + (label.visible ? label.implicitWidth : 0)
                                          + 2 * horizontalPadding)
    implicitHeight: Math.max(minimumHeight, content.implicitHeight)

    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && tooltip !== ""
    ToolTip.text: tooltip

    Rectangle {
        objectName: "outlined-button-frame"
        anchors.fill: parent
        radius: 8
        color: pressArea.down || pressArea.hovered ? Theme.menuItemOverlay : "transparent"
        border.width: 1
        border.color: !root.actionable ? Theme.withOpacity(Theme.onSurface, 0.12)
                    : root.tintBorder && root.color ? root.color : Theme.controlBorder
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: root.icon !== "" && root.label !== "" ? 8 : 0
        KitIcon {
            id: glyph
            visible: root.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? root.iconSize : 0
            height: root.iconSize
            size: root.iconSize
            name: root.icon
            color: root.ink
        }
        Text {
            id: label
            objectName: "outlined-button-label"
            visible: root.label !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, root.width - 2 * root.horizontalPadding - glyph.width - content.spacing))
            text: root.label
            textFormat: Text.PlainText
            font: Theme.labelLarge.font
            color: root.ink
            elide: Text.ElideRight
        }
    }

    AbstractButton {
        id: pressArea
        anchors.fill: parent
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: root.label !== "" ? root.label : root.tooltip
        onClicked: root.activated()
        background: Item {}
        contentItem: Item {}
    }
}
