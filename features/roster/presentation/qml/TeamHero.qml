// The metrics' and chips' delegates reach this document's ids; the runtime of this Qt refuses
// bound components, so the linter is told instead.
// qmllint disable unqualified
import QtQuick
import Corvane.Theme
import Corvane.Roster

// The card at the top of the roster: the team's badge and name, the squad's size, a metric per line
// and, outside the phone layouts, a chip per position; each metric and chip toggles the filter.
Rectangle {
    id: hero

    required property RosterScreenModel rosterModel
    property bool phoneLike: false
    property bool landscape: false

    objectName: "team-hero"
    implicitHeight: content.implicitHeight + 32
    radius: 16
    color: Theme.surface
    border.color: Theme.outlineVariant

    Column {
        id: content
        x: 16
        y: 16
        width: hero.width - 32
        spacing: 12

        Text {
            objectName: "team-hero-badge"
            text: hero.rosterModel.heroBadge
            textFormat: Text.PlainText
            font: Theme.labelLarge.font
            color: Theme.primary
        }
        Text {
            objectName: "team-hero-name"
            width: parent.width
            text: hero.rosterModel.teamName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: hero.landscape ? 2 : 4
            wrapMode: Text.WordWrap
            font: hero.phoneLike ? Theme.titleLarge.font : Theme.headlineMedium.font
            color: Theme.onSurface
        }
        Text {
            objectName: "team-hero-squad"
            width: parent.width
            text: hero.landscape ? hero.rosterModel.squadCountLabel : hero.rosterModel.squadOverview
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.bodyMedium.font
            color: Theme.onSurfaceVariant
        }
        Row {
            id: metrics
            width: parent.width
            spacing: 8
            Repeater {
                model: hero.rosterModel.lineMetrics
                Rectangle {
                    id: metric
                    required property var modelData
                    objectName: "hero-line-" + modelData.code
                    width: (metrics.width - 8 * (hero.rosterModel.lineMetrics.length - 1)) / hero.rosterModel.lineMetrics.length
                    height: hero.phoneLike ? 44 : 68
                    radius: 12
                    color: modelData.selected ? Theme.withOpacity(Theme.primary, 0.12) : Theme.withOpacity(Theme.surfaceContainer, 0.6)
                    border.color: modelData.selected ? Theme.primary : Theme.outlineVariant
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.count + " " + modelData.label
                    Column {
                        anchors.centerIn: parent
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: metric.modelData.count
                            textFormat: Text.PlainText
                            font: hero.phoneLike ? Theme.titleMedium.font : Theme.headlineMedium.font
                            color: metric.modelData.selected ? Theme.primary : Theme.onSurface
                        }
                        // The line's name in small letters, kept inside its tile on a narrow phone.
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: metric.width - 8
                            horizontalAlignment: Text.AlignHCenter
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 9
                            elide: Text.ElideRight
                            text: metric.modelData.label
                            textFormat: Text.PlainText
                            font: Theme.bodySmall.font
                            color: metric.modelData.selected ? Theme.primary : Theme.onSurfaceVariant
                        }
                    }
                    TapHandler { onTapped: hero.rosterModel.tapLine(metric.modelData.code) }
                }
            }
        }
        Flow {
            objectName: "team-hero-positions"
            width: parent.width
            visible: !hero.phoneLike
            spacing: 8
            Repeater {
                model: hero.rosterModel.positionChips
                Rectangle {
                    id: chip
                    required property var modelData
                    objectName: "hero-position-" + modelData.code
                    width: chipText.implicitWidth + 24
                    height: 32
                    radius: 16
                    color: modelData.selected ? Theme.withOpacity(Theme.primary, 0.12) : Theme.surfaceContainerHighest
                    border.color: modelData.selected ? Theme.primary : Theme.outlineVariant
                    Accessible.role: Accessible.Button
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: chip.modelData.label
                        textFormat: Text.PlainText
                        font.bold: chip.modelData.selected
                        color: chip.modelData.selected ? Theme.primary : Theme.onSurface
                    }
                    TapHandler { onTapped: hero.rosterModel.tapPosition(chip.modelData.code) }
                }
            }
        }
    }
}
