import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The links to the terms of use and the privacy policy, centred and wrapping, each keyed by its
// page's address.
Item {
    id: root
    readonly property string termsUrl: UiKit.legalSiteAddress + "/terms"
    readonly property string privacyUrl: UiKit.legalSiteAddress + "/privacy"
    /// Opens a legal page; by default in the system browser.
    property var openUrl: url => Qt.openUrlExternally(url)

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
            flat: true
            text: Catalog.strings.legalTermsOfUse
            onClicked: root.openUrl(root.termsUrl)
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
            flat: true
            text: Catalog.strings.legalPrivacyPolicy
            onClicked: root.openUrl(root.privacyUrl)
        }
    }
}
