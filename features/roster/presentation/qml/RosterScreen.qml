// The players' delegates reach this document's ids; the runtime of this Qt refuses bound
// components, so the linter is told instead.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Roster

// One team's squad: the title row, the toolbar (search, sort, add) and the players as cards, or the
// empty state that says what to do next. Every decision is the screen model's; this lays it out.
Rectangle {
    id: screen

    required property RosterScreenModel rosterModel
    /// A compact width on a platform that is not a desktop one.
    property bool phone: false
    /// The phone held sideways: two columns of cards.
    property bool landscape: false

    signal addPlayer()
    signal importSquad()
    signal openPlayer(string playerId)

    objectName: "roster-screen"
    color: Theme.background

    // One scroll for the hero, the toolbar and the players, so a phone held sideways keeps them all.
    Flickable {
        id: page
        objectName: "squad-scroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: top.y + top.height + 12 + (players.visible ? players.height : empty.height) + 24
        clip: true

        Column {
            id: top
            // At the top centre, at most 1120 wide, with 16 (phones) or 24 at the sides.
            readonly property real sidePadding: screen.phone || screen.landscape ? 16 : 24
            width: Math.min(1120, screen.width - 2 * sidePadding)
            x: (screen.width - width) / 2
            y: 16
            spacing: 12

            Text {
                objectName: "roster-title"
                width: parent.width
                text: screen.rosterModel.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleLarge.font
                color: Theme.onSurface
            }

            TeamHero {
                width: parent.width
                rosterModel: screen.rosterModel
                phoneLike: screen.phone || screen.landscape
                landscape: screen.landscape
            }

            Rectangle {
                objectName: "roster-toolbar"
                width: parent.width
                height: toolbarRow.implicitHeight + 16
                radius: 12
                color: screen.phone ? "transparent" : Theme.surface
                border.color: screen.phone ? "transparent" : Theme.outlineVariant

                Row {
                    id: toolbarRow
                    x: 8
                    y: 8
                    width: parent.width - 16
                    spacing: 8

                    TextField {
                        id: search
                        objectName: "roster-search"
                        width: parent.width - (sort.visible ? sort.width + 8 : 0) - (add.visible ? add.width + 8 : 0)
                        placeholderText: Catalog.strings.rosterSearchHint
                        text: screen.rosterModel.query
                        onTextEdited: screen.rosterModel.query = text
                        rightPadding: clear.visible ? 40 : 12
                        ToolButton {
                            id: clear
                            objectName: "roster-search-clear"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: search.text !== ""
                            text: "\u2715"
                            Accessible.name: Catalog.strings.commonClearSearch
                            onClicked: screen.rosterModel.query = ""
                        }
                    }
                    AppSegmentedControl {
                        id: sort
                        objectName: "roster-sort"
                        visible: !screen.phone
                        segments: [{ value: "number", label: Catalog.strings.rosterSortNumber },
                                   { value: "name", label: Catalog.strings.commonName },
                                   { value: "position", label: Catalog.strings.rosterPosition }]
                        selected: screen.rosterModel.sort
                        onPicked: (value) => screen.rosterModel.sort = value
                    }
                    Button {
                        id: add
                        objectName: "roster-add-player"
                        visible: screen.rosterModel.canWrite && !screen.rosterModel.selecting
                        text: screen.phone ? "+" : Catalog.strings.teamsAddPlayer
                        font.pixelSize: screen.phone ? 22 : Theme.labelLarge.font.pixelSize
                        Accessible.name: Catalog.strings.teamsAddPlayer
                        highlighted: true
                        onClicked: screen.addPlayer()
                    }
                }
            }
        }

        GridView {
            id: players
            objectName: "roster-players"
            y: top.y + top.height + 12
            x: top.x
            width: top.width
            height: contentHeight
            interactive: false
            visible: screen.rosterModel.emptyKind === 0
            cellWidth: screen.landscape ? width / 2 : width
            cellHeight: screen.landscape ? 84 : 80
            model: screen.rosterModel.players
            delegate: Item {
                id: cell
                required property string playerId
                required property string name
                required property string meta
                required property int shirtNumber
                required property bool selected
                width: players.cellWidth
                height: players.cellHeight
                RosterPlayerCard {
                    x: screen.landscape ? 6 : 0
                    width: parent.width - (screen.landscape ? 12 : 0)
                    playerId: cell.playerId
                    name: cell.name
                    meta: cell.meta
                    shirtNumber: cell.shirtNumber
                    selected: cell.selected
                    selectionMode: screen.rosterModel.selecting
                    onTapped: screen.rosterModel.selecting ? screen.rosterModel.toggleSelected(cell.playerId)
                                                           : screen.openPlayer(cell.playerId)
                    onLongPressed: if (screen.rosterModel.canWrite) screen.rosterModel.longPress(cell.playerId)
                    onSelectionToggled: screen.rosterModel.toggleSelected(cell.playerId)
                }
            }
        }

        AppEmptyState {
            id: empty
            objectName: "roster-empty"
            y: top.y + top.height + 12
            x: top.x
            width: top.width
            height: Math.max(280, page.height - y - 24)
            visible: screen.rosterModel.emptyKind !== 0
            icon: "person"
            title: screen.rosterModel.emptyTitle
            message: screen.rosterModel.emptyMessage
            actionLabel: screen.rosterModel.emptyActionLabel
            hasAction: screen.rosterModel.emptyAction !== ""
            onActionTriggered: {
                if (screen.rosterModel.emptyAction === "import") {
                    screen.importSquad()
                } else if (screen.rosterModel.emptyAction === "add") {
                    screen.addPlayer()
                } else {
                    screen.rosterModel.clearFilter()
                }
            }
        }
    }
}
