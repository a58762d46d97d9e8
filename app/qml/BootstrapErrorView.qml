import QtQuick
import QtQuick.Controls
import Corvane.App

// Shown when the application could not start; closing it ends the program.
Rectangle {
    objectName: "bootstrap-error"
    color: "#1b1b1b"

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        spacing: 16

        Text {
            width: parent.width
            text: "Corvane could not start."
            textFormat: Text.PlainText
            color: "#ffffff"
            font.family: "Inter"
            font.pixelSize: 22
            font.weight: Font.DemiBold
        }

        Text {
            objectName: "bootstrap-error-message"
            width: parent.width
            text: BootstrapError.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#d0d0d0"
            font.family: "Inter"
            font.pixelSize: 15
        }

        Button {
            objectName: "bootstrap-error-close"
            text: "Close"
            onClicked: BootstrapError.close()
        }
    }
}
