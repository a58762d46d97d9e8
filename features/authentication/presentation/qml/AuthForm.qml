import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.Authentication

// The desktop form: title, e-mail and password (always hidden), the error line, the primary
// button, Google (and Apple where the platform has it), forgot password and the mode switch.
Column {
    id: form
    objectName: "auth-form"

    required property var model
    property bool appleAvailable: false

    width: Math.min(440, parent ? parent.width : 440)
    spacing: 14

    Text {
        objectName: "auth-title"
        width: parent.width
        text: form.model.signUpMode ? Catalog.strings.authCreateWorkspace : Catalog.strings.authWelcomeBack
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.family: Theme.fontFamily
        font.pixelSize: 30
        font.weight: Font.DemiBold
        color: Theme.onSurface
    }
    Text {
        width: parent.width
        text: form.model.signUpMode ? Catalog.strings.authSubtitleOfflineRegister : Catalog.strings.authSubtitleOfflineSignIn
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.family: Theme.fontFamily
        font.pixelSize: 15
        color: Theme.onSurfaceVariant
    }
    Item { width: 1; height: 6 }
    TextField {
        objectName: "auth-email"
        width: parent.width
        label: Catalog.strings.commonEmail
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        enabled: !form.model.busy
        text: form.model.email
        onTextEdited: form.model.email = text
    }
    TextField {
        objectName: "auth-password"
        width: parent.width
        label: Catalog.strings.commonPassword
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        enabled: !form.model.busy
        text: form.model.password
        onTextEdited: form.model.password = text
        onAccepted: form.model.submit()
    }
    Text {
        objectName: "auth-error"
        width: parent.width
        visible: form.model.errorText.length > 0
        text: form.model.errorText
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.family: Theme.fontFamily
        font.pixelSize: 13
        color: Theme.error
    }
    AuthPrimaryButton {
        width: parent.width
        model: form.model
    }
    Button {
        id: google
        objectName: "auth-google"
        width: parent.width
        height: 46
        variant: "outlined"
        enabled: !form.model.busy
        onClicked: form.model.continueWithGoogle()
        // The mark and the label as one group in the middle, like the other buttons' icon and text.
        contentItem: Item {
            implicitWidth: children[0].implicitWidth
            implicitHeight: children[0].implicitHeight
            Row {
                anchors.centerIn: parent
                spacing: 10
                GoogleMark { width: 18; height: 18; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Catalog.strings.authContinueGoogle
                    textFormat: Text.PlainText
                    font: google.font
                    color: google.ink
                }
            }
        }
    }
    Button {
        objectName: "auth-apple"
        visible: form.appleAvailable
        width: parent.width
        height: 46
        variant: "outlined"
        icon.name: "apple"
        enabled: !form.model.busy
        text: Catalog.strings.authContinueApple
        onClicked: form.model.continueWithApple()
    }
    Row {
        width: parent.width
        Button {
            objectName: "auth-forgot-password"
            variant: "text"
            enabled: !form.model.busy
            text: Catalog.strings.authForgotPassword
            onClicked: form.model.forgotPassword()
        }
    }
    Button {
        objectName: "auth-switch-mode"
        variant: "text"
        enabled: !form.model.busy
        text: form.model.signUpMode ? Catalog.strings.authHaveAccount : Catalog.strings.authNeedAccount
        onClicked: form.model.toggleMode()
    }
}
