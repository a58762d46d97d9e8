import QtQuick
import Corvane.Theme
import Corvane.Sharing

// "Shared by" and the sharer, after the sharer's avatar.
Row {
    id: line

    property string displayName
    property string nickname
    property font font: Theme.bodySmall.font
    property color color: Theme.mutedText

    objectName: "shared-by-line"
    spacing: 6

    SharedAvatar {
        displayName: line.displayName
        nickname: line.nickname
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        objectName: "shared-by-text"
        width: Math.max(0, line.width - 24)
        anchors.verticalCenter: parent.verticalCenter
        text: SharingScreens.sharedByLine(line.displayName, line.nickname)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: line.font
        color: line.color
    }
}
