import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The split layout's brand panel: the wordmark, the tagline one sentence a line, the sport rail
// beside the layered tactics illustration, and the motto.
Item {
    id: panel
    objectName: "first-run-brand-panel"
    property string selectedSportId
    /// Maps of `id` and `railColor`, in the registry's order.
    property var sports: []

    // Rounded on the left inside the card; the right edge stays square.
    BrandGradient {
        objectName: "first-run-brand-gradient"
        anchors.fill: parent
        leftRadius: 24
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
            // The joins stop at the dots' rings: the clear dots show the panel, not a line.
            readonly property var joins: {
                const list = []
                for (let i = 0; i + 1 < panel.sports.count; ++i)
                    list.push({ top: i * step + 30, length: Math.max(0, step - 30) })
                return list
            }
            Repeater {
                model: rail.joins
                delegate: Rectangle {
                    required property var modelData
                    x: 14.25
                    y: modelData.top
                    width: 1.5
                    height: modelData.length
                    color: Qt.rgba(1, 1, 1, 0.18)
                }
            }
            // The dots one step apart.
            Column {
                spacing: rail.step - 30
                Repeater {
                    model: panel.sports
                    delegate: Rectangle {
                        id: dot
                        required property var model
                        readonly property bool current: model.id === panel.selectedSportId
                        objectName: "first-run-rail-" + model.id
                        width: 30
                        height: 30
                        radius: 15
                        color: current ? Theme.withOpacity(model.railColor, 0.18) : "transparent"
                        border.width: current ? 1.5 : 1
                        border.color: current ? model.railColor : Qt.rgba(1, 1, 1, 0.18)
                        Behavior on border.color { ColorAnimation { duration: 240; easing.type: Easing.Bezier; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }
                        Behavior on color { ColorAnimation { duration: 240; easing.type: Easing.Bezier; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }
                        // The glow of the selected dot.
                        SoftShadow {
                            objectName: "first-run-rail-glow"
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
        // Longer languages take a second line rather than losing the end.
        Text {
            objectName: "first-run-motto"
            width: parent.width
            text: Catalog.strings.brandMotto.toUpperCase()
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 2.2
            color: Qt.rgba(1, 1, 1, 0.7)
        }
    }
}
