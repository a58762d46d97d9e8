import QtQuick
// Qt 6.4's graphical effects ship without their private type file, so the linter cannot read the
// import; the types used here are checked at run time by the screens' tests.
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
    implicitHeight: (bodies.count > 0 && bodies.itemAt(0) ? bodies.itemAt(0).implicitHeight : 0) + 2 * padding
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
        // A layer's effect is a component of its own, which this Qt cannot bind to the file's ids.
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
    // Built with the hero as its model: a delegate has it before its bindings run.
    Item {
        x: hero.padding
        y: hero.padding
        width: hero.width - 2 * hero.padding
        height: hero.height - 2 * hero.padding
        Repeater {
            id: bodies
            model: [hero]
            delegate: hero.landscape ? landscapeBody : stackedBody
        }
    }

    Component {
        id: stackedBody
        Column {
            id: stacked
            required property var modelData
            readonly property var host: modelData
            width: parent ? parent.width : 0
            spacing: stacked.host.phoneLike ? 12 : 16

            Row {
                width: parent.width
                spacing: 16
                Identity {
                    host: stacked.host
                    width: parent.width - stackedLogo.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                }
                Logo { id: stackedLogo; host: stacked.host }
            }
            LineCounts { host: stacked.host; width: parent.width; flat: false }
            Flow {
                objectName: "team-hero-positions"
                width: parent.width
                visible: !stacked.host.phoneLike && stacked.host.rosterModel.positionChips.length > 0
                spacing: 8
                Repeater {
                    // Each chip goes with the roster it filters.
                    model: Array.from(stacked.host.rosterModel.positionChips).map(c => ({ chip: c, roster: stacked.host.rosterModel }))
                    Rectangle {
                        id: chip
                        required property var modelData
                        readonly property var entry: modelData.chip
                        objectName: "hero-position-" + entry.code
                        width: chipText.implicitWidth + 24
                        height: 32
                        radius: 16
                        color: entry.selected ? Theme.withOpacity(Theme.primary, Theme.dark ? 0.24 : 0.12)
                                                  : Theme.surfaceContainerHighest
                        border.color: entry.selected ? Theme.primary : Theme.outlineVariant
                        Accessible.role: Accessible.Button
                        Accessible.checkable: true
                        Accessible.checked: entry.selected
                        Accessible.name: entry.accessibleName
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: chip.entry.label
                            textFormat: Text.PlainText
                            font.family: Theme.labelLarge.font.family
                            font.pixelSize: Theme.labelLarge.font.pixelSize
                            font.weight: chip.entry.selected ? Font.DemiBold : Font.Normal
                            color: chip.entry.selected ? Theme.primary : Theme.onSurface
                        }
                        TapHandler { onTapped: chip.modelData.roster.tapPosition(chip.entry.code) }
                    }
                }
            }
        }
    }

    Component {
        id: landscapeBody
        Row {
            id: landscapeRow
            required property var modelData
            readonly property var host: modelData
            width: parent ? parent.width : 0
            spacing: 12
            readonly property real share: (width - 52 - 2 * spacing) / 3
            Logo { host: landscapeRow.host; anchors.verticalCenter: parent.verticalCenter }
            Identity { host: landscapeRow.host; width: landscapeRow.share; anchors.verticalCenter: parent.verticalCenter }
            LineCounts { host: landscapeRow.host; width: 2 * landscapeRow.share; anchors.verticalCenter: parent.verticalCenter; flat: true }
        }
    }

    component Logo: TeamLogo {
        id: logo
        required property var host
        objectName: "team-hero-logo"
        size: logo.host.logoSize
        framed: true
        name: logo.host.rosterModel.teamName
        path: logo.host.rosterModel.teamLogo
        kitColor: logo.host.kitColor
    }

    component Identity: Column {
        id: identity
        required property var host
        spacing: identity.host.landscape ? 4 : 8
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
                text: identity.host.rosterModel.heroBadge
                textFormat: Text.PlainText
                font: Theme.labelMedium.font
                color: Theme.primary
            }
        }
        Text {
            objectName: "team-hero-name"
            width: parent.width
            text: identity.host.rosterModel.teamName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: identity.host.landscape ? 2 : 4
            wrapMode: Text.WordWrap
            font: identity.host.landscape ? Theme.titleMedium.font
                  : identity.host.phoneLike ? Theme.titleLarge.font
                  : identity.host.compact ? Theme.headlineMedium.font : Theme.headlineLarge.font
            color: Theme.onSurface
        }
        Text {
            objectName: "team-hero-squad"
            width: parent.width
            text: identity.host.landscape ? identity.host.rosterModel.squadCountLabel : identity.host.rosterModel.squadOverview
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
        required property var host
        required property bool flat
        spacing: 8
        Repeater {
            // Each metric goes with the row it stands in.
            model: Array.from(metrics.host.rosterModel.lineMetrics).map(m => ({ metric: m, counts: metrics }))
            Rectangle {
                id: metric
                required property var modelData
                readonly property var counts: modelData.counts
                readonly property var entry: modelData.metric
                readonly property bool selected: entry.selected
                objectName: "hero-line-" + entry.code
                width: (metric.counts.width - 8 * (metric.counts.host.rosterModel.lineMetrics.length - 1)) / metric.counts.host.rosterModel.lineMetrics.length
                height: metric.counts.flat ? 44 : 68
                radius: 12
                color: metric.counts.flat ? "transparent"
                       : selected ? Theme.withOpacity(Theme.primary, Theme.dark ? 0.24 : 0.12)
                       : Theme.withOpacity(Theme.surfaceContainer, 0.6)
                border.color: metric.counts.flat ? "transparent" : selected ? Theme.primary : Theme.outlineVariant
                Accessible.role: Accessible.Button
                Accessible.checkable: true
                Accessible.checked: selected
                Accessible.name: entry.count + " " + entry.label
                Column {
                    anchors.centerIn: parent
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: metric.entry.count
                        textFormat: Text.PlainText
                        font: metric.counts.flat ? Theme.titleMedium.font : Theme.headlineSmall.font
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
                        text: metric.entry.label
                        textFormat: Text.PlainText
                        font: Theme.bodySmall.font
                        color: metric.selected ? Theme.primary : Theme.onSurfaceVariant
                    }
                }
                TapHandler { onTapped: metric.counts.host.rosterModel.tapLine(metric.entry.code) }
            }
        }
    }
}
