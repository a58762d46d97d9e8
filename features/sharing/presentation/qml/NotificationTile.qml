import QtQuick
import Corvane.Theme
import Corvane.UiKit

// One notification in the list: kind icon, headline (bold while unread), the item's line, the age
// and the unread dot; tinted and outlined in the primary colour while selected.
Rectangle {
    id: tile

    required property string notificationId
    required property bool comment
    required property string headline
    required property string subtitle
    required property string age
    required property bool unread
    required property bool selected

    signal tapped()

    objectName: "notification-" + notificationId
    implicitHeight: 64
    radius: 12
    color: selected ? Theme.withOpacity(Theme.primary, 0.12) : Theme.surfaceContainer
    border.width: selected ? 1.5 : 1
    border.color: selected ? Theme.primary : Theme.outline

    KitIcon {
        id: icon
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        name: tile.comment ? "comment" : "share"
        color: tile.selected ? Theme.primary : Theme.mutedText
    }

    Column {
        anchors { left: icon.right; leftMargin: 12; right: trailing.left; rightMargin: 8
                  verticalCenter: parent.verticalCenter }
        spacing: 2
        Text {
            width: parent.width
            text: tile.headline
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.bodyMedium.font.family
            font.pixelSize: Theme.bodyMedium.font.pixelSize
            font.weight: tile.unread ? Font.Bold : Font.Medium
            color: Theme.onSurface
        }
        Text {
            width: parent.width
            visible: tile.subtitle !== ""
            text: tile.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.bodySmall.font
            color: Theme.mutedText
        }
    }

    Row {
        id: trailing
        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
        spacing: 8
        Text {
            text: tile.age
            textFormat: Text.PlainText
            font: Theme.labelSmall.font
            color: Theme.mutedText
            anchors.verticalCenter: parent.verticalCenter
        }
        Rectangle {
            objectName: "notification-unread-dot"
            visible: tile.unread
            width: 8
            height: 8
            radius: 4
            color: Theme.primary
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: tile.tapped()
    }
}
