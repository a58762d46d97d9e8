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
    // How far the system's insets reach into the screen, which the phone shell fills.
    readonly property real safeTop: SafeArea.top
    readonly property real safeBottom: SafeArea.bottom
    readonly property real safeLeft: SafeArea.left
    readonly property real safeRight: SafeArea.right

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
    Item {
        id: shell
        objectName: "auth-phone-shell"
        anchors.fill: parent
        visible: screen.phone
        // Lit from above the brand, darker towards the edges.
        Canvas {
            objectName: "auth-phone-background"
            anchors.fill: parent
            readonly property color inner: Theme.dark ? "#12263A" : "#FFFFFF"
            readonly property color outer: Theme.dark ? "#060E18" : "#E4ECF6"
            onInnerChanged: requestPaint()
            onOuterChanged: requestPaint()
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const radius = Math.max(width, height) * 0.8
                const gradient = ctx.createRadialGradient(width / 2, height * 0.25, 0, width / 2, height * 0.25, radius)
                gradient.addColorStop(0, inner)
                gradient.addColorStop(1, outer)
                ctx.fillStyle = gradient
                ctx.fillRect(0, 0, width, height)
            }
        }
        Flickable {
            id: phoneScroll
            anchors.fill: parent
            anchors.topMargin: 40 + screen.safeTop
            anchors.bottomMargin: 24 + screen.safeBottom
            anchors.leftMargin: 16 + screen.safeLeft
            anchors.rightMargin: 16 + screen.safeRight
            contentWidth: width
            contentHeight: phoneColumn.height
            clip: true
            Column {
                id: phoneColumn
                width: parent.width
                spacing: 24
                Item {
                    objectName: "auth-phone-brand"
                    width: parent.width
                    height: Math.max(brand.implicitHeight,
                                     phoneScroll.height - phoneColumn.spacing - phoneBody.height)
                    Column {
                        id: brand
                        width: parent.width
                        anchors.verticalCenter: parent.verticalCenter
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
                }
                Item {
                    id: phoneBody
                    width: parent.width
                    height: screen.model.holding ? holding.height : card.height
                    AuthPhoneCard {
                        id: card
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: !screen.model.holding
                        model: screen.model
                        appleAvailable: screen.apple
                    }
                    AuthHolding {
                        id: holding
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: screen.model.holding
                    }
                }
            }
        }
    }
}
