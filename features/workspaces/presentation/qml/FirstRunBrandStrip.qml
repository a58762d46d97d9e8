import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The stacked layout's brand strip: the wordmark and the tagline on one line, the illustration at
// the right. At the window's top edge its gradient lies under the top inset (the screen hands it
// the insets), its content below it and clear of the side insets.
Item {
    id: strip
    objectName: "first-run-brand-strip"
    /// The height of the content, below the top inset.
    readonly property real contentHeight: 96 + 32
    property real safeTop: 0
    property real safeLeft: 0
    property real safeRight: 0
    implicitHeight: contentHeight + safeTop
    BrandGradient { objectName: "first-run-brand-gradient"; anchors.fill: parent }
    BrandLines { anchors.fill: parent }

    Item {
        id: content
        objectName: "first-run-brand-strip-content"
        y: strip.safeTop
        x: strip.safeLeft
        width: strip.width - strip.safeLeft - strip.safeRight
        height: strip.contentHeight
    }

    Column {
        anchors.left: content.left
        anchors.leftMargin: 20
        anchors.right: art.left
        anchors.verticalCenter: content.verticalCenter
        spacing: 6
        AppLogo {
            logoHeight: 30
            inkColor: "#F1F5F2"
        }
        Text {
            width: parent.width
            text: Catalog.strings.brandTagline
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.bodyMedium.font
            color: Qt.rgba(1, 1, 1, 0.8)
        }
    }

    LayeredTacticsIllustration {
        id: art
        anchors.right: content.right
        anchors.rightMargin: 20
        anchors.verticalCenter: content.verticalCenter
        width: 72
        height: 96
    }
}
