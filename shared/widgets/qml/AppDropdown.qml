import QtQuick
import Corvane.Theme
import Corvane.UiKit

// A typed drop-down field. It keeps its own value: it starts as `value` and then follows the
// user's picks (a later `value` from the caller does not change it). The open menu is exactly as
// wide as the field, measured after each layout. Not actionable, it never opens.
Item {
    id: root

    property var value
    /// Each item: { value, text, enabled }.
    property var items: []
    /// Off draws the dropdown disabled; on, a pick emits `picked`.
    property bool actionable: true
    property string label: ""
    property string hint: ""
    property string key: ""

    property var current: value
    property real menuWidth: -1
    readonly property int selectedIndex: selection.index
    readonly property bool opened: popup.opened

    signal picked(var value)

    DropdownSelection {
        id: selection
        values: root.items.map(item => item.value)
        current: root.current
    }

    Component.onCompleted: current = value
    onWidthChanged: measureLater.restart()

    // The menu takes the field's width once the layout has settled.
    Timer {
        id: measureLater
        interval: 0
        onTriggered: root.measure()
    }

    function measure() {
        if (root.width !== root.menuWidth) root.menuWidth = root.width
    }
    function toggle() {
        if (!actionable) return
        if (popup.opened) {
            popup.close()
            return
        }
        popup.entries = items.map(item => ({
            value: item.value, text: item.text, enabled: item.enabled !== false && root.actionable,
            selected: item.value === root.current, height: 48
        }))
        popup.open()
    }

    objectName: key
    implicitWidth: 240
    implicitHeight: 56

    Rectangle {
        id: field
        objectName: "dropdown-field"
        anchors.fill: parent
        radius: 8
        color: Theme.inputFill
        border.width: popup.opened ? 2 : 1
        border.color: popup.opened ? Theme.focusOutline : Theme.controlBorder

        Text {
            objectName: "dropdown-label"
            visible: root.label !== ""
            x: 14
            y: 6
            text: root.label
            textFormat: Text.PlainText
            font: Theme.labelSmall.font
            color: popup.opened ? Theme.primary : Theme.onSurfaceVariant
        }
        Text {
            objectName: "dropdown-value"
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: root.label !== "" ? 7 : 0
            width: parent.width - 14 - 40
            text: root.selectedIndex >= 0 ? root.items[root.selectedIndex].text : root.hint
            textFormat: Text.PlainText
            font: Theme.bodyLarge.font
            elide: Text.ElideRight
            color: root.selectedIndex >= 0 ? Theme.onSurface : Theme.mutedText
        }
        KitIcon {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            name: "expand-more"
            color: Theme.onSurfaceVariant
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.actionable
            onClicked: root.toggle()
        }
    }

    KitMenuPopup {
        id: popup
        objectName: "dropdown-menu"
        openY: root.height
        menuWidth: root.menuWidth
        // A tap outside only closes the menu.
        modal: true
        dim: false
        onPicked: value => {
            root.current = value
            root.picked(value)
        }
    }
}
