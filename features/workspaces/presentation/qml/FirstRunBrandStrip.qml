import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The stacked layout's brand strip: the wordmark and the tagline on one line, the illustration at
// the right.
Rectangle {
    objectName: "first-run-brand-strip"
    implicitHeight: 96 + 32
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#0E3B24" }
        GradientStop { position: 1; color: "#06170F" }
    }

    BrandLines { anchors.fill: parent }

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: art.left
        anchors.verticalCenter: parent.verticalCenter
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
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 72
        height: 96
    }
}
