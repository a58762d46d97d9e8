import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// The popup menu button of every screen: an icon (or the given child) that opens a menu of
// `entries` at its own position, always enabled. Plain items get rounded highlights; dividers
// pass unchanged.
Item {
    id: root

    /// The entries the menu shows when it opens: { value, text, enabled, height, key } or { divider: true }.
    property var entries: []
    property string tooltip: ""
    property real padding: 8
    /// Given a child, fully rounded unless a radius is given.
    property var borderRadius: null
    property string iconName: "more-horiz"
    property var iconColor: null
    property real iconSize: 24
    property string key: ""
    default property alias child: childHolder.data

    readonly property bool hasChild: childHolder.children.length > 0
    readonly property real inkRadius: borderRadius !== null ? borderRadius : hasChild ? 999 : 20
    readonly property bool opened: popup.opened
    readonly property bool tooltipShown: button.hovered && tooltip !== "" && !popup.opened

    signal selected(var value)

    function open() {
        popup.entries = entries
        popup.open()
    }

    objectName: key
    implicitWidth: hasChild ? childHolder.children[0].implicitWidth + 2 * padding : iconSize + 2 * padding
    implicitHeight: hasChild ? childHolder.children[0].implicitHeight + 2 * padding : iconSize + 2 * padding

    ToolTip.visible: tooltipShown
    ToolTip.text: tooltip

    AbstractButton {
        id: button
        anchors.fill: parent
        hoverEnabled: true
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: root.tooltip
        onClicked: root.open()
        background: Rectangle {
            radius: Math.min(root.inkRadius, height / 2)
            antialiasing: true
            color: button.down ? Theme.withOpacity(Theme.onSurface, 0.12)
                   : button.hovered ? Theme.menuItemOverlay : "transparent"
        }
        contentItem: Item {
            KitIcon {
                visible: !root.hasChild
                anchors.centerIn: parent
                width: root.iconSize
                height: root.iconSize
                size: root.iconSize
                name: root.iconName
                color: root.iconColor ? root.iconColor : Theme.onSurface
            }
        }
    }

    Item {
        id: childHolder
        anchors.fill: parent
        anchors.margins: root.padding
    }

    KitMenuPopup {
        id: popup
        onPicked: value => root.selected(value)
    }
}
