import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// A round glass icon button. Without an action it is disabled: the icon at 34 %, the tooltip still
// shown on hover.
GlassPanel {
    id: root

    property string icon: ""
    property string tooltip: ""
    /// Off draws the button disabled; on, a press emits `activated`.
    property bool actionable: true

    signal activated()
    property real size: 40
    property real iconSize: 20
    property bool selected: false
    property var selectedBorderColor: null
    /// A solid fill in place of the glass tint; the icon then takes the on-primary colour.
    property var fill: null

    readonly property color ink: Theme.withOpacity(fill ? Theme.onPrimary : Theme.chromeForeground,
                                                   actionable ? 1 : 0.34)
    readonly property bool tooltipShown: hover.hovered && tooltip !== ""

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    radius: 999
    tint: fill ? fill : Theme.glassFill
    borderColor: selected && selectedBorderColor ? selectedBorderColor : (fill ? fill : null)
    elevation: Theme.elevationFloating

    HoverHandler { id: hover }
    // Not on a disabled layer: a tooltip over what covers it would promise a click it cannot take.
    ToolTip.visible: tooltipShown && enabled
    ToolTip.text: tooltip

    AbstractButton {
        id: button
        anchors.fill: parent
        enabled: root.actionable
        checkable: false
        checked: root.selected
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: root.tooltip
        onClicked: root.activated()
        background: Rectangle {
            radius: width / 2
            color: button.down ? Theme.withOpacity(Theme.chromeForeground, 0.16)
                               : button.hovered ? Theme.withOpacity(Theme.chromeForeground, 0.08) : "transparent"
        }
        contentItem: Item {
            KitIcon {
                objectName: "glass-circle-icon"
                anchors.centerIn: parent
                width: root.iconSize
                height: root.iconSize
                size: root.iconSize
                name: root.icon
                color: root.ink
            }
        }
    }
}
