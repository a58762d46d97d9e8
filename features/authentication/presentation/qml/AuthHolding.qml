import QtQuick
import QtQuick.Controls

// Shown once a user is signed in, until the router leaves the sign-in screen.
Item {
    width: 440
    height: 44
    BusyIndicator {
        objectName: "auth-holding"
        anchors.centerIn: parent
        width: 44
        height: 44
        running: parent.visible
    }
}
