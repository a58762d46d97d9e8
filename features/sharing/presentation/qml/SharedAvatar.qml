import QtQuick
import Corvane.Theme
import Corvane.Sharing

// The sharer's initials in a circle of the shared colour; "?" without a profile.
Rectangle {
    id: avatar

    property string displayName
    property string nickname
    property real size: 18

    objectName: "shared-avatar"
    width: size
    height: size
    radius: size / 2
    color: Theme.accent
    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        text: SharingScreens.initials(avatar.displayName, avatar.nickname)
        textFormat: Text.PlainText
        font.family: Theme.labelSmall.font.family
        font.pixelSize: Math.round(avatar.size * 0.5)
        font.bold: true
        color: Theme.inkOnFill(avatar.color)
    }
}
