import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.Sharing

// The bell of the library headers: outlined without unread notifications, filled with a count
// badge otherwise; pressing it opens the notifications screen.
ToolButton {
    id: bell

    /// 44 or 52, by the header's layout.
    property real buttonSize: 44
    readonly property NotificationsBellModel model: SharingScreens.bell()

    objectName: "notifications-bell"
    width: buttonSize
    height: buttonSize
    ToolTip.visible: hovered
    ToolTip.text: model.tooltip
    background: Rectangle {
        radius: width / 2
        color: "transparent"
        border.width: 1
        border.color: Theme.outline
    }
    contentItem: Item {
        KitIcon {
            anchors.centerIn: parent
            width: 22
            height: 22
            name: bell.model.count === 0 ? "notifications-outline" : "notifications"
            color: Theme.onSurface
        }
    }
    onClicked: model.press()

    Rectangle {
        objectName: "notifications-bell-badge"
        visible: bell.model.count > 0
        x: parent.width - width + 4
        y: -4
        height: 18
        width: Math.max(18, badgeText.implicitWidth + 8)
        radius: 9
        color: Theme.error
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: bell.model.badge
            textFormat: Text.PlainText
            font: Theme.labelSmall.font
            color: Theme.onError
        }
    }
}
