import QtQuick
import Corvane.Theme

// An on/off switch for the workspace's dark panels, in the accent colour for marks over the pitch.
Item {
    id: root

    property bool checked: false

    signal toggled(bool checked)

    implicitWidth: 44
    implicitHeight: 26
    Accessible.role: Accessible.CheckBox
    Accessible.checked: checked

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.checked ? Theme.fieldOverlayAccent : Theme.withOpacity(Theme.chromeForeground, 0.22)
        Behavior on color { ColorAnimation { duration: 120 } }
        Rectangle {
            x: root.checked ? parent.width - width - 3 : 3
            anchors.verticalCenter: parent.verticalCenter
            width: parent.height - 6
            height: width
            radius: width / 2
            color: root.checked ? "#091524" : Theme.chromeForeground
            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.toggled(!root.checked)
    }
}
