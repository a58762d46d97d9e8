import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The links to the terms of use and the privacy policy, centred and wrapping, each keyed by its
// page's address.
Item {
    id: root
    readonly property string termsUrl: UiKit.legalSiteAddress + "/terms"
    readonly property string privacyUrl: UiKit.legalSiteAddress + "/privacy"
    /// On, a legal page opens in the system browser; either way `linkActivated` tells which.
    property bool opensExternally: true

    signal linkActivated(string url)

    function open(url) {
        linkActivated(url)
        if (opensExternally) Qt.openUrlExternally(url)
    }

    objectName: "legal-policy-links"
    implicitWidth: terms.implicitWidth + dot.implicitWidth + privacy.implicitWidth + 8
    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, root.implicitWidth)
        spacing: 4
        Button {
            id: terms
            objectName: root.termsUrl
            variant: "text"
            text: Catalog.strings.legalTermsOfUse
            onClicked: root.open(root.termsUrl)
        }
        Text {
            id: dot
            height: 44
            verticalAlignment: Text.AlignVCenter
            text: "·"
            textFormat: Text.PlainText
            font: Theme.bodyMedium.font
            color: Theme.onSurfaceVariant
        }
        Button {
            id: privacy
            objectName: root.privacyUrl
            variant: "text"
            text: Catalog.strings.legalPrivacyPolicy
            onClicked: root.open(root.privacyUrl)
        }
    }
}
