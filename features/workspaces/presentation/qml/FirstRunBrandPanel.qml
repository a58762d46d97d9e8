// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The split layout's brand panel: the wordmark, the tagline one sentence a line, the sport rail
// beside the layered tactics illustration, and the motto.
Rectangle {
    id: panel
    objectName: "first-run-brand-panel"
    property string selectedSportId
    /// Maps of `id` and `railColor`, in the registry's order.
    property var sports: []

    // Rounded on the left inside the card; the right edge stays square.
    radius: 24
    gradient: panelGradient

    Gradient {
        id: panelGradient
        orientation: Gradient.Vertical
        GradientStop { position: 0; color: "#0E3B24" }
        GradientStop { position: 1; color: "#06170F" }
    }
    Rectangle {
        anchors.right: parent.right
        width: panel.radius
        height: parent.height
        gradient: panelGradient
    }

    BrandLines { anchors.fill: parent }

    Column {
        id: top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 32
        spacing: 16

        AppLogo {
            logoHeight: 44
            inkColor: "#F1F5F2"
        }
        Text {
            width: parent.width
            text: Catalog.strings.brandTagline.split(". ").join(".\n")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.headlineSmall.font
            color: "#F1F5F2"
        }
    }

    Row {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: top.bottom
        anchors.bottom: motto.top
        anchors.margins: 32
        spacing: 20

        // The rail: a dot per sport joined by thin lines.
        Item {
            id: rail
            width: 30
            height: parent.height
            readonly property real step: panel.sports.count > 1 ? Math.min(56, (height - 30) / (panel.sports.count - 1)) : 0
            Rectangle {
                x: 14.25
                y: 15
                width: 1.5
                height: rail.step * Math.max(0, panel.sports.count - 1)
                color: Qt.rgba(1, 1, 1, 0.18)
            }
            Repeater {
                model: panel.sports
                delegate: Rectangle {
                    id: dot
                    required property var model
                    required property int index
                    readonly property bool current: model.id === panel.selectedSportId
                    objectName: "first-run-rail-" + model.id
                    y: index * rail.step // qmllint disable unqualified
                    width: 30
                    height: 30
                    radius: 15
                    color: current ? Theme.withOpacity(model.railColor, 0.18) : "#0B2818"
                    border.width: current ? 1.5 : 1
                    border.color: current ? model.railColor : Qt.rgba(1, 1, 1, 0.18)
                    Behavior on border.color { ColorAnimation { duration: 240; easing.type: Easing.Bezier; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }
                    Behavior on color { ColorAnimation { duration: 240; easing.type: Easing.Bezier; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }
                    // The glow of the selected dot.
                    SoftShadow {
                        anchors.fill: parent
                        radius: 15
                        blur: 14
                        z: -1
                        color: Theme.withOpacity(dot.model.railColor, 0.45)
                        opacity: parent.current ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 240 } }
                    }
                    SportIcon {
                        anchors.centerIn: parent
                        size: 16
                        sportId: dot.model.id
                        color: dot.model.railColor
                        opacity: parent.current ? 1 : 0.75
                    }
                }
            }
        }

        LayeredTacticsIllustration {
            width: parent.width - rail.width - parent.spacing
            height: parent.height
        }
    }

    Column {
        id: motto
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 32
        spacing: 10
        Rectangle { width: 28; height: 2; color: "#4ADE80" }
        // A narrow panel (the card in a phone's safe area) takes the motto on two lines.
        Text {
            objectName: "first-run-motto"
            width: parent.width
            wrapMode: Text.WordWrap
            text: Catalog.strings.brandMotto.toUpperCase()
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 2.2
            color: Qt.rgba(1, 1, 1, 0.7)
        }
    }
}
