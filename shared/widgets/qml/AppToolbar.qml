import QtQuick
import QtQuick.Layouts
import Corvane.Theme

// The top bar of desktop screens: 52 high on the surface colour with a bottom border, the leading
// button, the title taking twice the flexible share, then the actions.
Rectangle {
    id: root

    property string title: ""
    /// A view for the title in place of the text.
    property Component titleItem: null
    property Component leading: null
    property list<Component> actions

    objectName: "app-toolbar"
    implicitHeight: 52
    height: 52
    color: Theme.surface

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.withOpacity(Theme.outline, 0.45)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 0
        Loader {
            active: root.leading !== null
            visible: active
            sourceComponent: root.leading
        }
        Item {
            // The title takes the flexible share (twice any other flexible part's).
            Layout.fillWidth: true
            Layout.fillHeight: true
            Text {
                visible: root.titleItem === null
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                font: Theme.titleMedium.font
                color: Theme.onSurface
                elide: Text.ElideRight
            }
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                active: root.titleItem !== null
                sourceComponent: root.titleItem
            }
        }
        Repeater {
            model: root.actions
            delegate: Loader { required property var modelData; sourceComponent: modelData }
        }
    }
}
