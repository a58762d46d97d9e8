import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// A filter chip: a toggle (a stadium outlined while off, filled in the primary colour while on),
// or, as `menuTrigger`, the outlined pill with the current value and an expand icon that a filter
// menu wraps.
Item {
    id: root

    property string label: ""
    property string valueLabel: ""
    property bool selected: false
    /// Off draws the chip disabled; on, a tap emits `toggled` with the state it asks for.
    property bool actionable: true
    property bool menuTrigger: false
    property string key: ""


    signal toggled(bool selected)

    objectName: key
    implicitWidth: menuTrigger ? trigger.implicitWidth : toggle.implicitWidth
    implicitHeight: menuTrigger ? 44 : 36

    Rectangle {
        id: trigger
        objectName: "filter-chip-trigger"
        visible: root.menuTrigger
        anchors.fill: parent
        implicitWidth: triggerRow.implicitWidth + 24
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: Theme.outline
        Row {
            id: triggerRow
            anchors.centerIn: parent
            spacing: 4
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.valueLabel !== "" ? root.valueLabel : root.label
                textFormat: Text.PlainText
                font: Theme.labelMedium.font
                color: root.valueLabel !== "" ? Theme.onSurface : Theme.onSurfaceVariant
            }
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                size: 18
                name: "expand-more"
                color: Theme.onSurfaceVariant
            }
        }
    }

    AbstractButton {
        id: toggle
        objectName: "filter-chip-toggle"
        visible: !root.menuTrigger
        enabled: !root.menuTrigger && root.actionable
        anchors.fill: parent
        implicitWidth: toggleText.implicitWidth + 28
        checkable: false
        Accessible.role: Accessible.CheckBox
        Accessible.checked: root.selected
        Accessible.name: root.label
        onClicked: root.toggled(!root.selected)
        background: Rectangle {
            objectName: "filter-chip-fill"
            radius: height / 2
            antialiasing: true
            color: root.selected ? Theme.primary
                   : toggle.down ? Theme.withOpacity(Theme.onSurface, 0.12) : "transparent"
            border.width: 1
            border.color: root.selected ? Theme.primary : Theme.outline
        }
        contentItem: Text { // qmllint disable deferred-property-id
            id: toggleText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.label
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelMedium.size
            font.weight: 600
            color: root.selected ? Theme.onPrimary : Theme.onSurfaceVariant
        }
    }
}
