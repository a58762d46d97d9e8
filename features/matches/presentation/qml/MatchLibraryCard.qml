// Inline components reach the card's id; the linter is told instead.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n

// One match of the library: the two sides with their codes, the kind, kickoff, venue and status,
// the preparation progress and counts, the last edit, an open action and the overflow menu. The
// grid look stacks these; the list look puts them on one row.
Rectangle {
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
    property bool listLayout: false
    property bool compact: false

    signal openRequested(string matchId)
    signal entryChosen(string matchId, string entry)

    readonly property color statusColor: {
        switch (statusKey) {
        case "inPreparation": return Theme.dark ? "#B5E23D" : "#00BDB2"
        case "ready": return "#08C7C5"
        case "completed": return Theme.primary
        case "archived": return Theme.mutedText
        default: return Theme.secondary
        }
    }

    radius: 16
    color: Theme.surfaceContainer
    border.width: featured && !listLayout ? 2 : 1
    border.color: featured && !listLayout ? Theme.primary : Theme.withOpacity(Theme.outline, 0.4)

    TapHandler { onTapped: card.openRequested(card.matchId) }

    component Badge: Rectangle {
        property alias text: badgeText.text
        height: 24
        implicitWidth: badgeText.implicitWidth + 20
        width: implicitWidth
        radius: 12
        color: Theme.withOpacity(card.statusColor, 0.18)
        border.color: card.statusColor
        Text {
            id: badgeText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font: Theme.labelMedium.font
            color: Theme.onSurface
        }
    }

    component Overflow: Button {
        objectName: "match-more-" + card.matchId
        visible: card.menuEntries.length > 0
        width: 40
        height: 40
        flat: true
        text: "\u22EF"
        ToolTip.visible: hovered
        ToolTip.text: Catalog.strings.commonMore
        onClicked: menu.open()
        Menu {
            id: menu
            Repeater {
                model: card.menuEntries
                MenuItem {
                    required property string modelData
                    objectName: "match-" + modelData + "-" + card.matchId
                    text: {
                        switch (modelData) {
                        case "share": return Catalog.strings.commonShare
                        case "remove_access": return Catalog.strings.sharingRemoveAccess
                        case "restore": return Catalog.strings.matchesRestore
                        case "ready": return Catalog.strings.matchesMarkReady
                        case "done": return Catalog.strings.matchesMarkCompleted
                        case "archive": return Catalog.strings.matchesArchive
                        default: return Catalog.strings.commonDelete
                        }
                    }
                    onTriggered: card.entryChosen(card.matchId, modelData)
                }
            }
        }
    }

    // Grid: kickoff row, meta, status, progress, stats, footer.
    Column {
        visible: !card.listLayout
        anchors { fill: parent; margins: card.compact ? 12 : 18 }
        spacing: card.compact ? 6 : 10
        Row {
            width: parent.width
            Text {
                width: (parent.width - vs.width) / 2
                text: card.homeCode
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleLarge.font
                color: Theme.onSurface
            }
            Text {
                id: vs
                text: "VS"
                textFormat: Text.PlainText
                font: Theme.labelSmall.font
                color: Theme.mutedText
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                width: (parent.width - vs.width) / 2
                horizontalAlignment: Text.AlignRight
                text: card.awayCode
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleLarge.font
                color: Theme.onSurface
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.bodyMedium.font
            color: Theme.onSurface
        }
        Text {
            width: parent.width
            visible: card.competition !== ""
            horizontalAlignment: Text.AlignHCenter
            text: card.competition
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.bodySmall.font
            color: Theme.mutedText
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.kickoffLabel + (card.venue !== "" ? "  \u00B7  " + card.venue : "")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.bodySmall.font
            color: Theme.mutedText
        }
        Badge {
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
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.tacticsText + "  \u00B7  " + card.lineupsText + "  \u00B7  " + card.notesText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.labelSmall.font
            color: Theme.mutedText
        }
        Row {
            width: parent.width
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
            Button {
                id: openButton
                objectName: "match-open-" + card.matchId
                height: 40
                text: Catalog.strings.matchesOpenMatch
                onClicked: card.openRequested(card.matchId)
            }
            Overflow { id: more }
        }
    }

    // List: crests' codes, title and kickoff, status, open, overflow.
    Row {
        visible: card.listLayout
        anchors { fill: parent; leftMargin: 16; rightMargin: 8 }
        spacing: 12
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: card.compact ? 64 : 96
            text: card.homeCode + " \u00B7 " + card.awayCode
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.titleSmall.font
            color: Theme.onSurface
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (card.compact ? 64 : 96) - listBadge.width - listOpen.width - listMore.width - 48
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
            Text {
                width: parent.width
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodyLarge.font
                color: Theme.onSurface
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
            // The phone row's kickoff status line: the kickoff, then a dot in the status colour.
            Row {
                visible: card.compact
                spacing: 6
                Text {
                    text: card.kickoffLabel + "  \u00B7"
                    textFormat: Text.PlainText
                    font: Theme.bodySmall.font
                    color: Theme.mutedText
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 4
                    color: card.statusColor
                }
                Text {
                    objectName: "match-status-line-" + card.matchId
                    text: card.statusLabel
                    textFormat: Text.PlainText
                    font: Theme.bodySmall.font
                    color: Theme.mutedText
                }
            }
        }
        Badge {
            id: listBadge
            anchors.verticalCenter: parent.verticalCenter
            visible: !card.compact
            width: visible ? implicitWidth : 0
            text: card.statusLabel
        }
        Button {
            id: listOpen
            anchors.verticalCenter: parent.verticalCenter
            visible: !card.compact
            width: visible ? implicitWidth : 0
            height: 40
            text: Catalog.strings.matchesOpenMatch
            onClicked: card.openRequested(card.matchId)
        }
        Overflow {
            id: listMore
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
