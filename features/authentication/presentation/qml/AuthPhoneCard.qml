import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Authentication

// The phone card: labelled fields, the password's eye button (usable while busy), the primary
// button, the providers row under "or continue with" and the footer prompt.
Rectangle {
    id: card
    objectName: "auth-phone-card"

    required property var model
    property bool appleAvailable: false

    width: Math.min(440, parent ? parent.width : 440)
    implicitHeight: column.implicitHeight + 40
    radius: 24
    color: Theme.withOpacity(Theme.surface, 0.94)
    border.width: 1
    border.color: Theme.withOpacity(Theme.primary, 0.32)

    Column {
        id: column
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 12

        Text {
            objectName: "auth-title"
            width: parent.width
            text: card.model.signUpMode ? Catalog.strings.authCreateWorkspace : Catalog.strings.authWelcomeBack
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
        Text {
            width: parent.width
            text: card.model.signUpMode ? Catalog.strings.authSubtitleOfflineRegister : Catalog.strings.authSubtitleOfflineSignIn
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: Theme.onSurfaceVariant
        }
        Text {
            text: Catalog.strings.commonEmail
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Theme.onSurface
        }
        TextField {
            objectName: "auth-email"
            width: parent.width
            placeholderText: Catalog.strings.authEmailHint
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            enabled: !card.model.busy
            text: card.model.email
            onTextEdited: card.model.email = text
        }
        Item {
            width: parent.width
            height: Math.max(passwordLabel.implicitHeight, forgot.visible ? forgot.implicitHeight : 0)
            Text {
                id: passwordLabel
                anchors.verticalCenter: parent.verticalCenter
                text: Catalog.strings.commonPassword
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Theme.onSurface
            }
            Button {
                id: forgot
                objectName: "auth-forgot-password"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: !card.model.signUpMode
                variant: "text"
                padding: 2
                enabled: !card.model.busy
                text: Catalog.strings.authForgotPasswordLink
                onClicked: card.model.forgotPassword()
            }
        }
        // The eye sits beside the field rather than in it: it stays usable while the field is
        // disabled.
        Item {
            width: parent.width
            height: password.implicitHeight
            TextField {
                id: password
                objectName: "auth-password"
                anchors.fill: parent
                rightPadding: eye.width + 8
                echoMode: card.model.passwordObscured ? TextInput.Password : TextInput.Normal
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                enabled: !card.model.busy
                text: card.model.password
                onTextEdited: card.model.password = text
                onAccepted: card.model.submit()
            }
            ToolButton {
                id: eye
                objectName: "auth-password-eye"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                contentItem: KitIcon {
                    width: 20
                    height: 20
                    size: 20
                    // An open eye while the password is hidden, a crossed-out one while it shows.
                    name: card.model.passwordObscured ? "visibility" : "visibility-off"
                    color: Theme.onSurfaceVariant
                }
                ToolTip.text: Catalog.strings.commonPassword
                ToolTip.visible: hovered
                onClicked: card.model.togglePasswordObscured()
            }
        }
        Text {
            objectName: "auth-error"
            width: parent.width
            visible: card.model.errorText.length > 0
            text: card.model.errorText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: 13
            color: Theme.error
        }
        AuthPrimaryButton {
            width: parent.width
            model: card.model
        }
        // The providers under a divider that names them.
        Item {
            width: parent.width
            height: continueWith.implicitHeight
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: (parent.width - continueWith.implicitWidth) / 2 - 8
                height: 1
                color: Theme.outlineVariant
            }
            Text {
                id: continueWith
                anchors.centerIn: parent
                text: Catalog.strings.authContinueWith
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: Theme.onSurfaceVariant
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                width: (parent.width - continueWith.implicitWidth) / 2 - 8
                height: 1
                color: Theme.outlineVariant
            }
        }
        Row {
            width: parent.width
            spacing: 10
            readonly property int buttons: card.appleAvailable ? 2 : 1
            Button {
                id: google
                objectName: "auth-google"
                width: (parent.width - parent.spacing * (parent.buttons - 1)) / parent.buttons
                height: 44
                variant: "outlined"
                enabled: !card.model.busy
                onClicked: card.model.continueWithGoogle()
                // The mark and the label as one group in the middle, like the other buttons' icon and text.
                contentItem: Item {
                    implicitWidth: children[0].implicitWidth
                    implicitHeight: children[0].implicitHeight
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        GoogleMark { width: 18; height: 18; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Catalog.strings.authProviderGoogle
                            textFormat: Text.PlainText
                            font: google.font
                            color: google.ink
                        }
                    }
                }
            }
            Button {
                objectName: "auth-apple"
                visible: card.appleAvailable
                width: (parent.width - parent.spacing) / 2
                height: 44
                variant: "outlined"
                icon.name: "apple"
                enabled: !card.model.busy
                text: Catalog.strings.authProviderApple
                onClicked: card.model.continueWithApple()
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: !card.model.signUpMode
                text: Catalog.strings.authNewToCorvane
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 13
                color: Theme.onSurfaceVariant
            }
            Button {
                objectName: "auth-switch-mode"
                variant: "text"
                padding: 2
                enabled: !card.model.busy
                text: card.model.signUpMode ? Catalog.strings.authHaveAccount : Catalog.strings.authCreateAccount
                onClicked: card.model.toggleMode()
            }
        }
    }
}
