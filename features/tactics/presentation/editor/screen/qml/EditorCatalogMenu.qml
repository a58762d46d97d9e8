import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Tactics.Editor

// The phone's catalog menu of the open pane: tiles in a wrapping row, each dragged upwards or
// downwards onto the board (sideways motion is left to the gestures around it). It has no close
// button: a tap outside closes it.
GlassPanel {
    id: menu
    key: model.chrome.openPane === 1 ? "objects-catalog-menu" : "players-catalog-menu"

    required property var model
    required property Item canvas
    readonly property bool objects: model.chrome.openPane === 1

    radius: 16
    clip: true
    width: Math.min(228, content.implicitWidth) + 28
    height: content.implicitHeight + 24

    // A tap on the menu itself stays in it.
    MouseArea { anchors.fill: parent }

    Column {
        id: content
        x: 14
        y: 12
        width: 228
        spacing: 10
        Label {
            width: parent.width
            text: menu.objects ? Catalog.strings.tacticsObjectsHeading : Catalog.strings.commonPlayers.toUpperCase()
            font.bold: true
            font.pixelSize: 12
            color: Theme.chromeForeground
        }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: menu.objects ? menu.model.catalogObjects : menu.model.catalogPlayers
                delegate: CatalogDragSource {
                    id: tile
                    required property string rowId
                    required property string title
                    // The drag source's own property, not a new one that would hide it: the drop carries it.
                    required payload
                    required property string tint
                    required property string subtitle
                    required property string ink
                    required property string body
                    required property string teamName
                    required property string teamCrest
                    required property string sportId
                    objectName: rowId
                    width: 68
                    height: 72
                    vertical: true
                    opacity: dragging ? 0.45 : 1
                    Rectangle {
                        id: box
                        width: parent.width
                        height: parent.height - 20
                        radius: 12
                        color: "transparent"
                        border.color: Theme.withOpacity(Theme.chromeForeground, 0.18)
                        CatalogPreview {
                            anchors.centerIn: parent
                            // A note card takes the box's room, less an inset, so its text reads;
                            // shirts and the ball stay at 28.
                            width: tile.payload.startsWith("note:") ? parent.width - 12 : 28
                            height: tile.payload.startsWith("note:") ? parent.height - 12 : 28
                            payload: tile.payload
                            tint: tile.tint
                            ink: tile.ink
                            body: tile.body
                            kindLabel: tile.title
                            objectId: tile.subtitle
                            sportId: tile.sportId
                            teamName: tile.teamName
                            teamCrest: tile.teamCrest
                        }
                    }
                    Label {
                        y: box.height + 4
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: tile.title
                        font.pixelSize: 11
                        color: Theme.chromeForeground
                    }
                }
                onItemAdded: (index, item) => {
                    const source = item as CatalogDragSource
                    source.target = menu.canvas
                }
            }
        }
        Label {
            text: Catalog.strings.tacticsDragOntoField
            font.pixelSize: 11
            color: Theme.withOpacity(Theme.chromeForeground, 0.6)
        }
    }
}
