import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n

// Sign in or create the account; a small spinner while an action runs.
Button {
    id: button
    objectName: "auth-submit"

    required property var model

    height: 48
    enabled: !button.model.busy
    onClicked: button.model.submit()
    background: Rectangle {
        radius: 12
        color: button.enabled ? Theme.primary : Theme.withOpacity(Theme.primary, 0.5)
    }
    contentItem: Item {
        implicitHeight: 24
        BusyIndicator {
            objectName: "auth-submit-busy"
            anchors.centerIn: parent
            width: 18
            height: 18
            running: button.model.busy
            visible: button.model.busy
        }
        Text {
            anchors.centerIn: parent
            visible: !button.model.busy
            text: button.model.signUpMode ? Catalog.strings.authCreateAccount : Catalog.strings.authSignIn
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Theme.onPrimary
        }
    }
}
