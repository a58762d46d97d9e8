// The metrics' and chips' delegates reach this document's ids; the runtime of this Qt refuses
// bound components, so the linter is told instead.
import QtQuick
import Qt5Compat.GraphicalEffects // qmllint disable import
import Corvane.Theme
import Corvane.Teams
import Corvane.Roster

// The card at the top of the roster: the team's badge, name, squad size and framed logo, a metric
// per line and, outside the phone layouts, a chip per position; each metric and chip toggles the
// filter. A phone held sideways shows logo, identity and flat line counts in one row.
Rectangle {
    id: hero

    required property RosterScreenModel rosterModel
    property bool phoneLike: false
    property bool landscape: false
    /// The compact width class.
    property bool compact: false

    readonly property real logoSize: landscape ? 52 : phoneLike ? 64 : compact ? 88 : 112
    readonly property real padding: landscape ? 12 : phoneLike ? 16 : compact ? 20 : 24
    readonly property string kitColor: rosterModel.teamKitColor

    objectName: "team-hero"
    implicitHeight: body.implicitHeight + 2 * padding
    radius: 16
    color: Theme.surface
    Accessible.role: Accessible.Grouping
    Accessible.name: rosterModel.teamName + ", " + rosterModel.squadCountLabel

    // The tint: a diagonal wash towards the kit colour and a kit-coloured circle past the top-right
    // corner, inside the rounded card (the software renderer clips to the square).
    Rectangle {
        id: tintMask
        anchors.fill: parent
        radius: hero.radius
        visible: false
    }
    Item {
        objectName: "team-hero-tint"
        anchors.fill: parent
        anchors.margins: 1
        clip: true
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
        layer.effect: OpacityMask { maskSource: tintMask } // qmllint disable unqualified
        Rectangle {
            readonly property real side: Math.hypot(parent.width, parent.height)
            anchors.centerIn: parent
            width: side
            height: side
            rotation: -45
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Theme.withOpacity(hero.kitColor, 0.1) }
            }
        }
        Rectangle {
            objectName: "team-hero-circle"
            readonly property real side: hero.compact || hero.phoneLike ? 190 : 240
            width: side
            height: side
            radius: side / 2
            x: parent.width - side * 0.6
            y: -side * 0.4
            color: Theme.withOpacity(hero.kitColor, 0.08)
        }
    }

    // The outline above the tint, which the software renderer clips to the square.
    Rectangle {
        anchors.fill: parent
        radius: hero.radius
        color: "transparent"
        border.color: Theme.outlineVariant
    }

    // One body at a time: the stacked one, or the single row of a phone held sideways.
    Loader {
        id: body
        x: hero.padding
        y: hero.padding
        width: hero.width - 2 * hero.padding
        sourceComponent: hero.landscape ? landscapeBody : stackedBody
    }

    Component {
        id: stackedBody
        Column {
            spacing: hero.phoneLike ? 12 : 16 // qmllint disable unqualified

            Row {
                width: parent.width
                spacing: 16
                Identity {
                    width: parent.width - stackedLogo.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                }
                Logo { id: stackedLogo }
            }
            LineCounts { width: parent.width; flat: false }
            Flow {
                objectName: "team-hero-positions"
                width: parent.width
                visible: !hero.phoneLike && hero.rosterModel.positionChips.length > 0 // qmllint disable unqualified
                spacing: 8
                Repeater {
                    model: hero.rosterModel.positionChips // qmllint disable unqualified
                    Rectangle {
                        id: chip
                        required property var modelData
                        objectName: "hero-position-" + modelData.code
                        width: chipText.implicitWidth + 24
                        height: 32
                        radius: 16
                        color: modelData.selected ? Theme.withOpacity(Theme.primary, Theme.dark ? 0.24 : 0.12)
                                                  : Theme.surfaceContainerHighest
                        border.color: modelData.selected ? Theme.primary : Theme.outlineVariant
                        Accessible.role: Accessible.Button
                        Accessible.checkable: true
                        Accessible.checked: modelData.selected
                        Accessible.name: modelData.accessibleName
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            font.family: Theme.labelLarge.font.family
                            font.pixelSize: Theme.labelLarge.font.pixelSize
                            font.weight: chip.modelData.selected ? Font.DemiBold : Font.Normal
                            color: chip.modelData.selected ? Theme.primary : Theme.onSurface
                        }
                        TapHandler { onTapped: hero.rosterModel.tapPosition(chip.modelData.code) } // qmllint disable unqualified
                    }
                }
            }
        }
    }

    Component {
        id: landscapeBody
        Row {
            id: landscapeRow
            spacing: 12
            readonly property real share: (width - 52 - 2 * spacing) / 3
            Logo { anchors.verticalCenter: parent.verticalCenter }
            Identity { width: landscapeRow.share; anchors.verticalCenter: parent.verticalCenter }
            LineCounts { width: 2 * landscapeRow.share; anchors.verticalCenter: parent.verticalCenter; flat: true }
        }
    }

    component Logo: TeamLogo {
        objectName: "team-hero-logo"
        size: hero.logoSize // qmllint disable unqualified
        framed: true
        name: hero.rosterModel.teamName // qmllint disable unqualified
        path: hero.rosterModel.teamLogo // qmllint disable unqualified
        kitColor: hero.kitColor // qmllint disable unqualified
    }

    component Identity: Column {
        spacing: hero.landscape ? 4 : 8 // qmllint disable unqualified
        Rectangle {
            objectName: "team-hero-badge-pill"
            width: badge.implicitWidth + 20
            height: badge.implicitHeight + 8
            radius: height / 2
            color: Theme.withOpacity(Theme.primary, 0.12)
            border.color: Theme.withOpacity(Theme.primary, 0.28)
            Text {
                id: badge
                objectName: "team-hero-badge"
                anchors.centerIn: parent
                text: hero.rosterModel.heroBadge // qmllint disable unqualified
                textFormat: Text.PlainText
                font: Theme.labelMedium.font
                color: Theme.primary
            }
        }
        Text {
            objectName: "team-hero-name"
            width: parent.width
            text: hero.rosterModel.teamName // qmllint disable unqualified
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: hero.landscape ? 2 : 4 // qmllint disable unqualified
            wrapMode: Text.WordWrap
            font: hero.landscape ? Theme.titleMedium.font // qmllint disable unqualified
                  : hero.phoneLike ? Theme.titleLarge.font
                  : hero.compact ? Theme.headlineMedium.font : Theme.headlineLarge.font
            color: Theme.onSurface
        }
        Text {
            objectName: "team-hero-squad"
            width: parent.width
            text: hero.landscape ? hero.rosterModel.squadCountLabel : hero.rosterModel.squadOverview // qmllint disable unqualified
            textFormat: Text.PlainText
            // Beside the logo of a narrow window the count takes a second line rather than an ellipsis.
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.bodyMedium.font
            color: Theme.mutedText
        }
    }

    component LineCounts: Row {
        id: metrics
        required property bool flat
        spacing: 8
        Repeater {
            model: hero.rosterModel.lineMetrics // qmllint disable unqualified
            Rectangle {
                id: metric
                required property var modelData
                readonly property bool selected: modelData.selected
                objectName: "hero-line-" + modelData.code
                width: (metrics.width - 8 * (hero.rosterModel.lineMetrics.length - 1)) / hero.rosterModel.lineMetrics.length // qmllint disable unqualified
                height: metrics.flat ? 44 : 68 // qmllint disable unqualified
                radius: 12
                color: metrics.flat ? "transparent" // qmllint disable unqualified
                       : selected ? Theme.withOpacity(Theme.primary, Theme.dark ? 0.24 : 0.12)
                       : Theme.withOpacity(Theme.surfaceContainer, 0.6)
                border.color: metrics.flat ? "transparent" : selected ? Theme.primary : Theme.outlineVariant // qmllint disable unqualified
                Accessible.role: Accessible.Button
                Accessible.checkable: true
                Accessible.checked: selected
                Accessible.name: modelData.count + " " + modelData.label
                Column {
                    anchors.centerIn: parent
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: metric.modelData.count
                        textFormat: Text.PlainText
                        font: metrics.flat ? Theme.titleMedium.font : Theme.headlineSmall.font // qmllint disable unqualified
                        color: metric.selected ? Theme.primary : Theme.onSurface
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
                        color: metric.selected ? Theme.primary : Theme.onSurfaceVariant
                    }
                }
                TapHandler { onTapped: hero.rosterModel.tapLine(metric.modelData.code) } // qmllint disable unqualified
            }
        }
    }
}
