import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.Routing

// The router's own page for a location that names no route (or that redirects without end).
Page {
    id: page
    objectName: "router-not-found"

    property string location
    property string message

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 12

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Page not found"
            font: Theme.headlineMedium.font
        }

        Label {
            objectName: "router-not-found-location"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            text: page.message.length > 0 ? page.message : page.location
            color: Theme.onSurfaceVariant
        }

        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Go to home page"
            onClicked: Router.go("/matches")
        }
    }
}
