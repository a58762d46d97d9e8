import QtQuick
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Authentication
import Corvane.Orientation

// The sign-in screen of "/auth": the brand panel beside the form on desktops and tablets, the brand
// above a card on phones, and a spinner once a user is signed in until the router moves on.
Item {
    id: screen
    objectName: "auth-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    readonly property var model: AuthScreens.signIn(screen)
    readonly property bool phone: AppUi.formFactor === "phone"
    readonly property bool apple: AppUi.appleSignInAvailable

    // On a phone the sign-in page stays upright; elsewhere the lock holds nothing.
    PhonePortraitLock {} // qmllint disable property

    // Desktop: two equal halves, the brand on the left.
    Row {
        anchors.fill: parent
        visible: !screen.phone

        Rectangle {
            objectName: "auth-brand-panel"
            width: parent.width / 2
            height: parent.height
            color: "#091524"
            Column {
                anchors.centerIn: parent
                width: parent.width - 64
                spacing: 20
                AppLogo {
                    anchors.horizontalCenter: parent.horizontalCenter
                    logoHeight: 112
                    wordmark: true
                    inkColor: "#F5F8FC"
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: Catalog.strings.authBrandOffline
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.family: Theme.fontFamily
                    font.pixelSize: 17
                    color: Qt.rgba(0xF5 / 255, 0xF8 / 255, 0xFC / 255, 0.86)
                }
            }
        }
        Rectangle {
            width: parent.width / 2
            height: parent.height
            color: Theme.background
            Flickable {
                objectName: "auth-form-pane"
                anchors.fill: parent
                contentWidth: width
                contentHeight: Math.max(height, desktopBody.implicitHeight + 64)
                clip: true
                Item {
                    id: desktopBody
                    width: parent.width
                    height: Math.max(screen.height, implicitHeight)
                    implicitHeight: screen.model.holding ? 44 : desktopForm.implicitHeight
                    AuthForm {
                        id: desktopForm
                        anchors.centerIn: parent
                        width: Math.min(440, parent.width - 48)
                        visible: !screen.model.holding
                        model: screen.model
                        appleAvailable: screen.apple
                    }
                    AuthHolding {
                        anchors.centerIn: parent
                        visible: screen.model.holding
                    }
                }
            }
        }
    }

    // Phone: the brand takes the free space above the card.
    Rectangle {
        objectName: "auth-phone-shell"
        anchors.fill: parent
        visible: screen.phone
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.dark ? "#12263A" : "#EEF3FA" }
            GradientStop { position: 1.0; color: Theme.dark ? "#060E18" : "#FFFFFF" }
        }
        Flickable {
            anchors.fill: parent
            anchors.topMargin: 40
            anchors.bottomMargin: 24
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            contentWidth: width
            contentHeight: Math.max(height, phoneColumn.implicitHeight)
            clip: true
            Column {
                id: phoneColumn
                width: parent.width
                spacing: 24
                Column {
                    width: parent.width
                    spacing: 12
                    AppLogo {
                        anchors.horizontalCenter: parent.horizontalCenter
                        logoHeight: 80
                        wordmark: true
                        inkColor: Theme.dark ? "#F5F8FC" : Theme.onSurface
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: Catalog.strings.authBrandOffline
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.family: Theme.fontFamily
                        font.pixelSize: 15
                        color: Theme.onSurfaceVariant
                    }
                }
                AuthPhoneCard {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !screen.model.holding
                    model: screen.model
                    appleAvailable: screen.apple
                }
                AuthHolding {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: screen.model.holding
                }
            }
        }
    }
}
