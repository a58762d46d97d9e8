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
    Accessible.role: Accessible.ComboBox
    Accessible.name: label !== "" ? label : hint

    // The closed field takes the text fields' look: their fill and outline, the focused outline while
    // the menu is open, and a label that floats above the choice and rests inside while there is none.
    Rectangle {
        id: field
        objectName: "dropdown-field"
        readonly property bool labelFloats: root.label !== "" && (root.selectedIndex >= 0 || popup.opened)
        readonly property real inset: Theme.phone ? 12 : 14
        readonly property real labelTop: Theme.phone ? 5 : 7
        anchors.fill: parent
        radius: 8
        color: Theme.withOpacity(Theme.inputFill, 0.65)
        border.width: popup.opened ? 2 : 1
        border.color: popup.opened ? Theme.focusOutline : Theme.outline

        Text {
            objectName: "dropdown-label"
            visible: root.label !== ""
            x: field.inset
            y: field.labelFloats ? field.labelTop : 0
            width: parent.width - field.inset - 40
            height: field.labelFloats ? Theme.labelMedium.lineHeight : parent.height
            text: root.label
            textFormat: Text.PlainText
            font: field.labelFloats ? Theme.labelMedium.font : Theme.bodyMedium.font
            color: field.labelFloats ? Theme.onSurfaceVariant : Theme.mutedText
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        Text {
            objectName: "dropdown-value"
            // The hint only while the label is up or there is none.
            visible: root.selectedIndex >= 0 || root.label === "" || field.labelFloats
            x: field.inset
            readonly property real valueTop: root.label !== "" ? field.labelTop + Theme.labelMedium.lineHeight : 0
            y: valueTop + (parent.height - valueTop - (root.label !== "" ? (Theme.phone ? 8 : 10) : 0) - height) / 2
            width: parent.width - field.inset - 40
            text: root.selectedIndex >= 0 ? root.items[root.selectedIndex].text : root.hint
            textFormat: Text.PlainText
            font: Theme.bodyMedium.font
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
