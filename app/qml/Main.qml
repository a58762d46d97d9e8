import QtQuick

// The application frame. Until the shell's routes exist it shows the launch screen.
Rectangle {
    id: root
    objectName: "app-root"
    color: "#0f1a14"

    Column {
        anchors.centerIn: parent
        spacing: 18

        Text {
            objectName: "launch-title"
            anchors.horizontalCenter: parent.horizontalCenter
            text: corvaneApp.title
            textFormat: Text.PlainText
            color: "#f2f5f3"
            font.family: "Inter"
            font.pixelSize: 44
            font.weight: Font.DemiBold
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 220
            height: 4
            radius: 2
            color: "#2a3a31"

            Rectangle {
                id: bar
                width: parent.width * 0.18
                height: parent.height
                radius: parent.radius
                color: "#3ddc84"
            }
        }
    }
}
