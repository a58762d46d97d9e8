import QtQuick
import Corvane.Theme
import Corvane.UiKit

// The toast's centred glass pill: the icon in the success colour (error icons too), then the
// message in the chrome foreground colour, at most two lines.
GlassPanel {
    id: root
    property string message: ""
    property string icon: "check-circle"
    /// The widest the message may grow before it wraps.
    property real maxMessageWidth: 480

    objectName: "app-toast"
    radius: 999
    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    elevation: Theme.elevationFloating

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        KitIcon {
            objectName: "toast-icon"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            size: 18
            name: root.icon
            color: Theme.success
        }
        Text {
            objectName: "toast-message"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.maxMessageWidth)
            text: root.message
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelLarge.size
            font.weight: 600
            font.letterSpacing: 0.1
            color: Theme.chromeForeground
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
