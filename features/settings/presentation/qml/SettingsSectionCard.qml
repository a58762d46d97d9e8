import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// One card of the phone list: icon, title and second line, an arrow; expandable cards show their
// body under the header while open, the others act at once.
Rectangle {
    id: card

    property string key: ""
    property string icon: "settings"
    property string title: ""
    property string subtitle: ""
    property bool expandable: false
    property bool expanded: false
    property Component body: null

    signal tapped()

    objectName: key
    width: parent ? parent.width : 360
    height: header.height + (bodyLoader.active ? bodyLoader.height + 16 : 0)
    radius: 12
    color: Theme.surfaceContainer
    border.color: Theme.outlineVariant

    Item {
        id: header
        width: parent.width
        height: Math.max(44, texts.implicitHeight + 24)
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: press.pressed ? Theme.withOpacity(Theme.onSurface, 0.06) : "transparent"
        }
        KitIcon {
            id: leading
            objectName: card.key + "-icon"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            name: card.icon
            color: Theme.primary
        }
        Column {
            id: texts
            anchors { left: leading.right; leftMargin: 12; right: arrow.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 2
            Text {
                width: parent.width
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleSmall.font
                color: Theme.onSurface
            }
            Text {
                objectName: card.key + "-subtitle"
                width: parent.width
                visible: card.subtitle !== ""
                text: card.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall.font
                color: Theme.mutedText
            }
        }
        KitIcon {
            id: arrow
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            width: 20
            height: 20
            name: card.expandable ? "expand-more" : "chevron-right"
            rotation: card.expandable && card.expanded ? 180 : 0
            color: Theme.onSurfaceVariant
        }
        AbstractButton {
            id: press
            anchors.fill: parent
            Accessible.role: Accessible.Button
            Accessible.name: card.title
            onClicked: card.tapped()
        }
    }

    Loader {
        id: bodyLoader
        x: 16
        y: header.height
        width: card.width - 32
        active: card.expandable && card.expanded && card.body !== null
        sourceComponent: card.body
    }
}
