import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// An icon button labelled for tooltips and accessibility. Its automation identifier is its key, or
// else one derived from the label. The tooltip opens on hover only, never from touch.
Item {
    id: root

    property string label: ""
    property string icon: ""
    /// Off draws the button disabled; on, a press emits `activated`.
    property bool actionable: true

    signal activated()
    property var color: null
    property real iconSize: 24
    /// "compact" shrinks the button to 36; anything else keeps 44.
    property string visualDensity: ""
    property string key: ""

    readonly property string testId: key !== "" ? key : UiKit.testIdFromLabel(label)
    readonly property bool tooltipShown: hover.hovered && label !== ""
    readonly property real side: visualDensity === "compact" ? 36 : 44

    objectName: testId
    enabled: actionable
    implicitWidth: side
    implicitHeight: side

    HoverHandler { id: hover }
    ToolTip.visible: tooltipShown
    ToolTip.text: label

    AbstractButton {
        id: button
        anchors.fill: parent
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: root.label
        onClicked: root.activated()
    background: Rectangle {
        radius: width / 2
        color: button.down ? Theme.menuItemOverlay : button.hovered ? Theme.withOpacity(Theme.onSurface, 0.06) : "transparent"
    }
    contentItem: Item {
        KitIcon {
            anchors.centerIn: parent
            width: root.iconSize
            height: root.iconSize
            size: root.iconSize
            name: root.icon
            // Disabled, the ink (its own, such as the dark glass's light one, or on-surface) stays at 38 %.
            color: Theme.withOpacity(root.color ? root.color : Theme.onSurface, root.actionable ? 1 : 0.38)
        }
    }
}
}
