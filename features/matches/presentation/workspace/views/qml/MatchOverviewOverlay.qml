// The delegates over the overview's list models reach this document's ids: Qt 6.4 has no bound
// components and the models' rows carry no way back, so the linter is told on those lines.
import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Matches.Workspace.Views

// The overview over the presented board: the sport's categories and, for the chosen play type and
// category, the match's tactics, picked by tap or by keyboard (arrows move, Enter selects). It never
// closes itself: a tap on the backdrop reports `closed`, a pick `selected`.
Item {
    id: root

    property matchBoardListing listing
    property string currentTacticId: ""
    property string widthClass: AppUi.widthClass
    property bool desktopPlatform: AppUi.desktopPlatform
    property bool phoneLandscape: AppUi.usePhoneLandscapeChrome
    /// The system's insets over this layer, handed in by the page.
    property real safeTop: 0
    property real safeBottom: 0
    property real safeLeft: 0
    property real safeRight: 0
    /// The board's shared blur: the panel frosts it, so the chrome under the overlay does not
    /// show through the glass.
    property Item backdrop: null
    /// The room the chrome's header and dock take, kept clear outside phone chrome.
    property real headerExtent: 80
    property real dockExtent: MatchViewLabels.dockExtent(phoneChrome)

    signal closed()
    signal selected(string tacticId)

    readonly property bool phoneChrome: MatchViewLabels.phoneChrome(widthClass, desktopPlatform, phoneLandscape)
    readonly property alias model: overview

    objectName: "match-overview"

    MatchOverviewModel {
        id: overview
        listing: root.listing
        currentTacticId: root.currentTacticId
        strings: Catalog.strings
        onSelected: tacticId => root.selected(tacticId)
    }

    Rectangle {
        objectName: "match-overview-scrim"
        anchors.fill: parent
        color: Theme.withOpacity("#000000", 0.38)
        MouseArea {
            // Takes the hover too: the chrome under the scrim shows no tooltips.
            hoverEnabled: true
            anchors.fill: parent
            onClicked: root.closed()
        }
    }

    GlassPanel {
        id: panel
        objectName: "match-overview-panel"
        backdrop: root.backdrop
        tint: Theme.chromeBackground
        radius: 22
        padding: 12
        width: Math.min(312, root.width - 24)
        x: root.width - width - (root.phoneChrome ? 8 : 16) - root.safeRight
        y: root.safeTop + (root.phoneChrome ? 8 : root.headerExtent)
        height: root.height - y - root.safeBottom - (root.phoneChrome ? 8 : root.dockExtent + 8)

        // Taps inside the panel do not reach the backdrop.
        MouseArea { anchors.fill: parent }

        FocusScope {
            id: keys
            objectName: "match-overview-keys"
            anchors.fill: parent
            focus: true
            Keys.onUpPressed: overview.moveType(-1)
            Keys.onDownPressed: overview.moveType(1)
            Keys.onLeftPressed: overview.moveCategory(-1)
            Keys.onRightPressed: overview.moveCategory(1)
            Keys.onReturnPressed: overview.selectCurrent()
            Keys.onEnterPressed: overview.selectCurrent()

            PlayTypeTabs {
                id: tabs
                width: parent.width
                joined: true
                compact: root.phoneChrome
                selected: overview.playType
                counts: ({ attack: overview.attackCount, defense: overview.defenseCount })
                attackKey: "match-navigate-attack"
                defenseKey: "match-navigate-defense"
                onTypeSelected: type => overview.setPlayType(type)
            }

            Flickable {
                id: list
                objectName: "match-overview-list"
                anchors.top: tabs.bottom
                anchors.topMargin: 12
                anchors.bottom: legend.visible ? legend.top : parent.bottom
                anchors.bottomMargin: legend.visible ? 8 : 0
                width: parent.width
                clip: true
                contentHeight: listColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: listColumn
                    width: list.width
                    spacing: 8

                    MatchSectionLabel {
                        width: parent.width
                        text: Catalog.strings.matchesSectionCategory
                    }
                    Grid {
                        id: categoryGrid
                        columns: 2
                        spacing: 8
                        width: parent.width
                        Repeater {
                            id: categoryTiles
                            // Counts the tiles made, so that each finds its row's other tile.
                            property int made: 0
                            model: overview.categories
                            onItemAdded: made++
                            onItemRemoved: made--
                            delegate: MatchSelectTile {
                                id: categoryTile
                                // A delegate: the overlay comes only through this.
                                readonly property MatchOverviewOverlay host: root // qmllint disable unqualified
                                required property int index
                                required property string tileId
                                required property string label
                                required property bool selected
                                // The other tile of the row: both take the taller one's height, so a
                                // name on two lines leaves no ragged row.
                                readonly property Item partner: {
                                    categoryTiles.made // qmllint disable unqualified
                                    return categoryTiles.itemAt(categoryTile.index ^ 1) // qmllint disable unqualified
                                }
                                objectName: "match-navigate-category-" + tileId
                                height: Math.max(implicitHeight, partner ? partner.implicitHeight : 0)
                                width: (categoryGrid.width - categoryGrid.spacing) / 2 // qmllint disable unqualified
                                text: label
                                chosen: selected
                                playType: categoryTile.host.model.playType
                                onTapped: categoryTile.host.model.setCategory(tileId)
                            }
                        }
                    }
                    Item { width: 1; height: 8 }
                    MatchSectionLabel {
                        width: parent.width
                        text: Catalog.strings.matchesSectionTactics
                    }
                    Repeater {
                        model: overview.tactics
                        delegate: MatchSelectTile {
                            id: tacticTile
                            // A delegate: the overlay comes only through this.
                            readonly property MatchOverviewOverlay host: root // qmllint disable unqualified
                            required property string tileId
                            required property string label
                            required property bool selected
                            objectName: "match-navigate-tactic-" + tileId
                            width: listColumn.width // qmllint disable unqualified
                            text: label
                            chosen: selected
                            playType: tacticTile.host.model.playType
                            onTapped: tacticTile.host.selected(tileId)
                        }
                    }
                    Text {
                        objectName: visible ? "match-overview-empty" : ""
                        visible: overview.tactics.count === 0
                        width: parent.width
                        text: Catalog.strings.matchesNoTacticsInCategory
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall.font
                        color: Theme.withOpacity(Theme.chromeForeground, 0.6)
                    }
                }
            }

            Text {
                id: legend
                objectName: visible ? "match-overview-legend" : ""
                visible: !root.phoneChrome
                anchors.bottom: parent.bottom
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Catalog.strings.matchesShortcutLegend
                textFormat: Text.PlainText
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                font.family: Theme.fontFamily
                font.pixelSize: Theme.labelSmall.size
                color: Theme.withOpacity(Theme.chromeForeground, 0.62)
            }
        }
    }

    Component.onCompleted: keys.forceActiveFocus()
}
