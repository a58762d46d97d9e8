// Inline components reach the card's id; the linter is told instead.
import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Teams
import Corvane.Matches

// One match of the library: the two sides with their crests and codes, the kind, kickoff, venue and status,
// the preparation progress and counts, the last edit, an open action and the overflow menu. The
// grid look stacks these; the list look puts them on one row; the phone card puts the kind and the
// status above the two sides. List rows swipe: towards the start to delete, towards the end to
// archive (to restore an archived match).
Item {
    id: card
    objectName: "match-card-" + matchId

    required property string matchId
    required property string title
    required property string homeCode
    required property string awayCode
    required property string homeName
    required property string awayName
    required property string kindLabel
    required property string kickoffLabel
    required property string venue
    required property string competition
    required property string statusKey
    required property string statusLabel
    required property string progressText
    required property real readyFraction
    required property bool showsProgress
    required property string tacticsText
    required property string lineupsText
    required property string notesText
    required property string editedText
    required property bool featured
    required property bool archived
    required property var menuEntries
    required property bool shared
    required property string sharedByName
    required property string sharedByNickname
    required property string homeLogo
    required property string awayLogo
    required property string homeKitColor
    required property string awayKitColor
    required property bool hasHome
    required property bool hasAway
    property bool listLayout: false
    property bool compact: false
    /// Answers swipes through its `swipeAnswered(matchId, done)` signal.
    property var page: null

    signal openRequested(string matchId)
    signal entryChosen(string matchId, string entry)
    /// A list row was swiped: "delete", "archive" or "restore"; the page answers through `page`.
    signal swipeAsked(string matchId, string entry)

    readonly property bool swipeDeletes: listLayout && menuEntries.indexOf("delete") >= 0
    readonly property bool swipeSecondary: listLayout && menuEntries.indexOf(archived ? "restore" : "archive") >= 0
    readonly property bool swipes: swipeDeletes || swipeSecondary
    readonly property bool phoneCard: compact && !listLayout

    readonly property color statusColor: {
        switch (statusKey) {
        case "inPreparation": return Theme.dark ? "#B5E23D" : "#00BDB2"
        case "ready": return "#08C7C5"
        case "completed": return Theme.primary
        case "archived": return Theme.mutedText
        default: return Theme.tertiary
        }
    }
    // The filled pill of the wide looks: the status colour with the ink that reads on it; a
    // completed match is tinted, an archived one recedes into the surface.
    readonly property color badgeFill: statusKey === "completed" ? Theme.withOpacity(Theme.primary, 0.18)
                                       : statusKey === "archived" ? Theme.surfaceContainerHighest
                                       : statusColor
    readonly property color badgeInk: {
        switch (statusKey) {
        case "completed": return Theme.primary
        case "archived": return Theme.mutedText
        case "inPreparation":
        case "ready": return Theme.inkOnFill(statusColor)
        default: return Theme.onTertiary
        }
    }

    component Badge: Rectangle {
        id: badge
        required property var host
        property alias text: badgeText.text
        height: 24
        implicitWidth: badgeText.implicitWidth + 20
        width: implicitWidth
        radius: 12
        color: badge.host.badgeFill
        border.width: 0
        Text {
            id: badgeText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font: Theme.labelMedium.font
            color: badge.host.badgeInk
        }
    }

    component Overflow: Button {
        id: overflow
        required property var host
        objectName: "match-more-" + overflow.host.matchId
        visible: overflow.host.menuEntries.length > 0
        width: 40
        height: 40
        variant: "text"
        text: "\u22EF"
        ToolTip.visible: hovered
        ToolTip.text: Catalog.strings.commonMore
        onClicked: menu.open()
        Menu {
            id: menu
            // Wide enough for the reason under an entry that waits for the cloud.
            width: !MatchesScreens.cloudAvailable && overflow.host.menuEntries.some(id => id === "share" || id === "remove_access")
                   ? Math.max(implicitWidth, 280) : implicitWidth
            Repeater {
                // Each entry goes with the card it acts on.
                model: Array.from(overflow.host.menuEntries).map(id => ({ id: id, host: overflow.host }))
                MenuItem {
                    id: entry
                    required property var modelData
                    readonly property var host: modelData.host
                    readonly property string entryId: modelData.id
                    // Sharing and removing access need the cloud: they wait for it and say why.
                    readonly property bool waitsForCloud: !MatchesScreens.cloudAvailable
                                                          && (entryId === "share" || entryId === "remove_access")
                    objectName: "match-" + entryId + "-" + entry.host.matchId
                    enabled: !waitsForCloud
                    // A disabled entry takes no hover, so the reason stands under its label.
                    contentItem: Column {
                        spacing: 2
                        Text {
                            width: parent.width
                            text: entry.text
                            textFormat: Text.PlainText
                            font: entry.font
                            color: entry.enabled ? Theme.onSurface : Theme.disabledText
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: entry.objectName + "-caption"
                            visible: entry.waitsForCloud
                            width: parent.width
                            text: MatchesScreens.cloudReason
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font: Theme.bodySmall.font
                            color: Theme.mutedText
                        }
                    }
                    text: {
                        switch (entry.entryId) {
                        case "share": return Catalog.strings.commonShare
                        case "remove_access": return Catalog.strings.sharingRemoveAccess
                        case "restore": return Catalog.strings.matchesRestore
                        case "ready": return Catalog.strings.matchesMarkReady
                        case "done": return Catalog.strings.matchesMarkCompleted
                        case "archive": return Catalog.strings.matchesArchive
                        default: return Catalog.strings.commonDelete
                        }
                    }
                    onTriggered: entry.host.entryChosen(entry.host.matchId, entry.entryId)
                }
            }
        }
    }

    // The outlined shield of a side without a picture, one size whether the team is missing or
    // has no logo.
    component CrestShield: KitIcon {
        property real crestSize: 32
        width: crestSize * 0.8
        height: width
        name: "shield-outline"
        color: Theme.mutedText
    }

    // A side's crest: the team's logo, unframed, or an outlined shield for a missing team.
    component Crest: Item {
        id: crest
        required property var host
        property bool home: true
        property real crestSize: 32
        readonly property bool present: home ? crest.host.hasHome : crest.host.hasAway
        objectName: "match-crest-" + (home ? "home" : "away")
        width: crestSize
        height: crestSize
        TeamLogo {
            visible: crest.present
            size: crest.crestSize
            framed: false
            path: crest.home ? crest.host.homeLogo : crest.host.awayLogo
            name: crest.home ? crest.host.homeName : crest.host.awayName
            kitColor: crest.home ? crest.host.homeKitColor : crest.host.awayKitColor
            // The logo's loader builds the shield inside the placeholder's tile, the crest's size.
            placeholder: Component {
                CrestShield {
                    objectName: "team-logo-placeholder"
                    crestSize: parent && parent.parent ? parent.parent.width : 0
                }
            }
        }
        CrestShield {
            objectName: "match-crest-shield"
            visible: !crest.present
            anchors.centerIn: parent
            crestSize: crest.crestSize
        }
    }

    // A small icon before a line of muted text.
    component IconLine: Row {
        id: iconLine
        property string icon
        property string text
        property real maxWidth: 200
        spacing: 4
        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            name: iconLine.icon
            color: Theme.mutedText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, iconLine.maxWidth - 18)
            text: iconLine.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.bodySmall.font
            color: Theme.mutedText
        }
    }

    // One side of the phone card: the crest, the name under it ("Home" or "Away" when missing).
    component Side: Column {
        id: side
        required property var host
        property bool home: true
        property string name
        objectName: "match-side-" + (home ? "home" : "away")
        spacing: 6
        Crest {
            host: side.host
            anchors.horizontalCenter: parent.horizontalCenter
            home: side.home
            crestSize: 52
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: side.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.titleSmall.font
            color: Theme.onSurface
        }
    }

    // The kickoff after a calendar icon, then the status mark: a dot in the status colour and the
    // status label.
    component KickoffStatusLine: Flow {
        id: statusLine
        required property var host
        spacing: 6
        // The kickoff keeps its whole line; where the mark has no room beside it, the mark wraps
        // under it rather than cutting the date.
        IconLine {
            objectName: "match-kickoff-line-" + statusLine.host.matchId
            icon: "calendar"
            text: statusLine.host.kickoffLabel + "  \u00B7"
            maxWidth: statusLine.width
        }
        Row {
            id: statusMark
            spacing: 6
            Rectangle {
                objectName: "match-status-dot-" + statusLine.host.matchId
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: statusLine.host.statusColor
            }
            Text {
                objectName: "match-status-line-" + statusLine.host.matchId
                text: statusLine.host.statusLabel
                textFormat: Text.PlainText
                font: Theme.bodySmall.font
                color: Theme.mutedText
            }
        }
    }

    Connections {
        target: card.page
        ignoreUnknownSignals: true
        function onSwipeAnswered(matchId, done) {
            if (matchId === card.matchId) swipe.respond(done)
        }
    }

    // The featured grid card stands out with the selected card's shadows of the primary colour (a
    // 1-pixel outline at 55 % and a blur-20 glow at 14 %) and a glow in the secondary colour: soft
    // light around the card, not a drop shadow under it.
    Item {
        objectName: visible ? "match-featured-shadow" : ""
        visible: card.featured && !card.listLayout && !card.compact
        anchors.fill: parent
        SoftShadow { anchors.fill: parent; radius: 16; blur: 20; color: Theme.withOpacity(Theme.secondary, 0.12) }
        SoftShadow { anchors.fill: parent; radius: 16; blur: 20; color: Theme.withOpacity(Theme.primary, 0.14) }
        Rectangle {
            anchors { fill: parent; margins: -1 }
            radius: 17
            color: "transparent"
            border.width: 1
            border.color: Theme.withOpacity(Theme.primary, 0.55)
        }
    }

    SwipeToDelete {
        id: swipe
        objectName: "match-swipe-" + card.matchId
        anchors.fill: parent
        deletable: card.swipeDeletes
        hasSecondary: card.swipeSecondary
        secondaryIcon: card.archived ? "undo" : "archive-outline"
        borderRadius: 16
        onDeleteRequested: card.swipeAsked(card.matchId, "delete")
        onSecondaryRequested: card.swipeAsked(card.matchId, card.archived ? "restore" : "archive")

        // Inside a swipe row the row has square corners and no border of its own.
        Rectangle {
            id: face
            anchors.fill: parent
            radius: card.swipes ? 0 : 16
            color: Theme.surfaceContainer
            border.width: card.swipes ? 0 : card.featured && !card.listLayout && !card.compact ? 2 : 1
            // Shared rows and phone cards take the accent teal on their border.
            border.color: card.featured && !card.listLayout && !card.compact ? Theme.primary
                          : card.shared && (card.listLayout || card.phoneCard) ? Theme.accent
                          : Theme.withOpacity(Theme.outline, 0.4)

            TapHandler { onTapped: card.openRequested(card.matchId) }

            // Grid: kickoff row, meta, status, progress, stats, footer.
            Column {
                id: grid
                visible: !card.listLayout && !card.phoneCard
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 18 }
                spacing: 10
                Row {
                    objectName: "match-kickoff-row"
                    width: parent.width
                    Row {
                        width: (parent.width - vs.width) / 2
                        spacing: 10
                        Crest { host: card; anchors.verticalCenter: parent.verticalCenter; home: true; crestSize: 64 }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 74
                            text: card.homeCode
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.titleLarge.font
                            color: Theme.onSurface
                        }
                    }
                    Text {
                        id: vs
                        text: "VS"
                        textFormat: Text.PlainText
                        font: Theme.labelSmall.font
                        color: Theme.mutedText
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Row {
                        width: (parent.width - vs.width) / 2
                        spacing: 10
                        layoutDirection: Qt.RightToLeft
                        Crest { host: card; anchors.verticalCenter: parent.verticalCenter; home: false; crestSize: 64 }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 74
                            horizontalAlignment: Text.AlignRight
                            text: card.awayCode
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.titleLarge.font
                            color: Theme.onSurface
                        }
                    }
                }
                // Centred lines: the competition, the kickoff, the venue.
                Column {
                    objectName: "match-meta"
                    width: parent.width
                    spacing: 4
                    IconLine {
                        objectName: "match-meta-competition"
                        visible: card.competition !== ""
                        anchors.horizontalCenter: parent.horizontalCenter
                        icon: "trophy"
                        text: card.competition
                        maxWidth: parent.width
                    }
                    Text {
                        objectName: "match-meta-kickoff"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: card.kickoffLabel
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.bodySmall.font
                        color: Theme.mutedText
                    }
                    IconLine {
                        objectName: "match-meta-venue"
                        visible: card.venue !== ""
                        anchors.horizontalCenter: parent.horizontalCenter
                        icon: "place"
                        text: card.venue
                        maxWidth: parent.width
                    }
                }
                Badge {
                    host: card
                    objectName: "match-status-" + card.matchId
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: card.statusLabel
                }
                Column {
                    visible: card.showsProgress
                    width: parent.width
                    spacing: 4
                    Text {
                        text: card.progressText
                        textFormat: Text.PlainText
                        font: Theme.labelSmall.font
                        color: Theme.mutedText
                    }
                    Rectangle {
                        width: parent.width
                        height: 6
                        radius: 3
                        color: Theme.withOpacity(Theme.outline, 0.25)
                        Rectangle {
                            width: parent.width * card.readyFraction
                            height: parent.height
                            radius: 3
                            color: card.statusColor
                        }
                    }
                }
                Row {
                    objectName: "match-stats"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 14
                    IconLine { icon: "grid"; text: card.tacticsText; maxWidth: grid.width / 3 }
                    IconLine { icon: "groups"; text: card.lineupsText; maxWidth: grid.width / 3 }
                    IconLine { icon: "sticky-note"; text: card.notesText; maxWidth: grid.width / 3 }
                }
            }
            // The footer stands at the bottom, after the remaining space.
            Row {
                visible: grid.visible
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 18 }
                spacing: 8
                Text {
                    width: parent.width - openButton.width - more.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.editedText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.labelSmall.font
                    color: Theme.mutedText
                }
                AppOutlinedButton {
                    id: openButton
                    key: "match-open-" + card.matchId
                    anchors.verticalCenter: parent.verticalCenter
                    minimumHeight: 40
                    label: Catalog.strings.matchesOpenMatch
                    onActivated: card.openRequested(card.matchId)
                }
                Overflow { host: card; id: more }
            }

            // Phone card: kind, outlined status and overflow; the two sides around a round "VS"; the
            // kickoff, "Open match" and a chevron.
            Column {
                objectName: "match-phone-card-" + card.matchId
                visible: card.phoneCard
                anchors { fill: parent; margins: 14 }
                spacing: 12
                Row {
                    width: parent.width
                    spacing: 8
                    Loader {
                        objectName: card.phoneCard ? "match-shared-badge" : ""
                        active: card.shared && card.page !== null && card.page.sharedBadge !== null
                        visible: active
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: card.page ? card.page.sharedBadge : null
                    }
                    Text {
                        width: parent.width - phoneBadge.width - phoneMore.width - 16 - (card.shared ? 28 : 0)
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.kindLabel
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.labelMedium.font
                        color: Theme.mutedText
                    }
                    Rectangle {
                        id: phoneBadge
                        objectName: "match-status-" + card.matchId
                        anchors.verticalCenter: parent.verticalCenter
                        height: 24
                        width: phoneBadgeText.implicitWidth + 20
                        radius: 12
                        color: "transparent"
                        border.color: card.statusColor
                        Text {
                            id: phoneBadgeText
                            anchors.centerIn: parent
                            text: card.statusLabel.toUpperCase()
                            textFormat: Text.PlainText
                            font: Theme.labelSmall.font
                            color: card.statusColor
                        }
                    }
                    Overflow {
                        host: card
                        id: phoneMore
                        width: visible ? 40 : 0
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Row {
                    width: parent.width
                    Side { host: card; width: (parent.width - phoneVs.width) / 2; home: true; name: card.homeName }
                    Rectangle {
                        id: phoneVs
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36
                        height: 36
                        radius: 18
                        color: Theme.withOpacity(Theme.primary, 0.14)
                        Text {
                            anchors.centerIn: parent
                            text: "VS"
                            textFormat: Text.PlainText
                            font: Theme.labelSmall.font
                            color: Theme.primary
                        }
                    }
                    Side { host: card; width: (parent.width - phoneVs.width) / 2; home: false; name: card.awayName }
                }
                Row {
                    width: parent.width
                    spacing: 6
                    IconLine {
                        objectName: "match-phone-kickoff"
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "calendar"
                        text: card.kickoffLabel
                        maxWidth: parent.width - (card.shared ? phoneSharer.width : phoneOpen.width)
                                  - phoneChevron.width - 18
                        width: maxWidth
                    }
                    // A shared card names its sharer in place of "Open match".
                    Loader {
                        id: phoneSharer
                        objectName: card.phoneCard ? "match-shared-by-" + card.matchId : ""
                        width: active ? parent.width * 0.5 : 0
                        active: card.shared && card.page !== null && card.page.sharedByLine !== null
                        visible: active
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: card.page ? card.page.sharedByLine : null
                        onLoaded: {
                            item.width = Qt.binding(() => phoneSharer.width)
                            item.displayName = Qt.binding(() => card.sharedByName)
                            item.nickname = Qt.binding(() => card.sharedByNickname)
                        }
                    }
                    Text {
                        id: phoneOpen
                        visible: !card.shared
                        anchors.verticalCenter: parent.verticalCenter
                        text: Catalog.strings.matchesOpenMatch
                        textFormat: Text.PlainText
                        font: Theme.labelLarge.font
                        color: Theme.primary
                    }
                    KitIcon {
                        id: phoneChevron
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        name: "chevron-right"
                        color: Theme.primary
                    }
                }
            }

            // List: the home and away crests, title and kickoff, status, open, overflow.
            Row {
                visible: card.listLayout
                anchors { fill: parent; leftMargin: 16; rightMargin: 8 }
                spacing: 12
                Row {
                    id: listCrests
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Crest { host: card; home: true; crestSize: card.compact ? 40 : 64 }
                    Crest { host: card; home: false; crestSize: card.compact ? 40 : 64 }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    // A gap only beside what shows: a phone's row has no badge and no open button.
                    width: parent.width - listCrests.width - parent.spacing
                           - (listBadge.visible ? listBadge.width + parent.spacing : 0)
                           - (listOpen.visible ? listOpen.width + parent.spacing : 0)
                           - (listMore.visible ? listMore.width + parent.spacing : 0)
                    spacing: 2
                    Text {
                        width: parent.width
                        visible: card.compact
                        text: card.kindLabel
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.labelSmall.font
                        color: Theme.mutedText
                    }
                    Row {
                        width: parent.width
                        spacing: 6
                        // The shared mark and the sharer's line come from the sharing module,
                        // through the page.
                        Loader {
                            objectName: card.listLayout ? "match-shared-badge" : ""
                            active: card.shared && card.page !== null && card.page.sharedBadge !== null
                            visible: active
                            anchors.verticalCenter: parent.verticalCenter
                            sourceComponent: card.page ? card.page.sharedBadge : null
                        }
                        Text {
                            objectName: "match-card-title"
                            width: parent.width - (card.shared ? 26 : 0)
                            text: card.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodyLarge.font
                            color: Theme.onSurface
                        }
                    }
                    Loader {
                        id: sharerLine
                        objectName: card.listLayout ? "match-shared-by-" + card.matchId : ""
                        width: parent.width
                        active: card.shared && card.page !== null && card.page.sharedByLine !== null
                        visible: active
                        sourceComponent: card.page ? card.page.sharedByLine : null
                        onLoaded: {
                            item.width = Qt.binding(() => sharerLine.width)
                            item.displayName = Qt.binding(() => card.sharedByName)
                            item.nickname = Qt.binding(() => card.sharedByNickname)
                        }
                    }
                    Text {
                        width: parent.width
                        visible: !card.compact
                        text: (card.competition !== "" ? card.competition + " \u00B7 " : "") + card.kickoffLabel
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodySmall.font
                        color: Theme.mutedText
                    }
                    KickoffStatusLine {
                        host: card
                        visible: card.compact
                        width: parent.width
                    }
                }
                Badge {
                    host: card
                    id: listBadge
                    objectName: "match-status-" + card.matchId
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !card.compact
                    width: visible ? implicitWidth : 0
                    text: card.statusLabel
                }
                AppOutlinedButton {
                    id: listOpen
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !card.compact
                    width: visible ? implicitWidth : 0
                    minimumHeight: 40
                    label: Catalog.strings.matchesOpenMatch
                    onActivated: card.openRequested(card.matchId)
                }
                Overflow {
                    host: card
                    id: listMore
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
