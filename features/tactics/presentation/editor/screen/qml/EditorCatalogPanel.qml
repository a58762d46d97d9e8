import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Tactics.Editor

// The catalog panel beside the rail: the open pane's entries as rows, each dragged sideways onto the
// board (vertical motion scrolls the list).
GlassPanel {
    id: panel
    key: "catalog-panel"

    required property var model
    required property Item canvas
    property real maxListHeight: 420
    readonly property bool objects: model.chrome.openPane === 1

    radius: 20
    leftPadding: 16
    topPadding: 12
    rightPadding: 12
    bottomPadding: 16
    width: 232
    height: topPadding + header.height + 12 + list.height + bottomPadding

    // The padding places the content.
    Item {
        id: header
        width: parent.width
        height: 40
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 36
            Label {
                width: parent.width
                elide: Text.ElideRight
                text: panel.objects ? Catalog.strings.commonObjects : Catalog.strings.commonPlayers
                font.bold: true
                color: Theme.chromeForeground
            }
            Label {
                width: parent.width
                elide: Text.ElideRight
                text: Catalog.strings.tacticsDragOntoPitch
                font.pixelSize: 12
                color: Theme.withOpacity(Theme.chromeForeground, 0.7)
            }
        }
        ToolIconButton {
            key: "catalog-panel-close"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            icon: "close"
            iconSize: 18
            color: Theme.chromeForeground
            label: Catalog.strings.commonClose
            onActivated: panel.model.closePane()
        }
    }

    Flickable {
        id: list
        y: header.height + 12
        width: header.width
        height: Math.min(panel.maxListHeight, contentHeight)
        contentHeight: rows.implicitHeight
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: rows
            width: list.width
            spacing: 8
        Repeater {
        model: panel.objects ? panel.model.catalogObjects : panel.model.catalogPlayers
        delegate: CatalogDragSource {
            id: row
            required property string rowId
            required property string title
            // The drag source's own property, not a new one that would hide it: the drop carries it.
            required payload
            required property bool marked
            required property string tint
            required property string subtitle
            required property string ink
            required property string body
            required property string teamName
            required property string teamCrest
            required property string sportId
            objectName: rowId
            width: parent ? parent.width : 0
            height: 48
            vertical: false
            opacity: dragging ? 0.45 : 1
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: Theme.withOpacity(Theme.chromeForeground, 0.06)
                border.color: Theme.withOpacity(Theme.chromeForeground, 0.12)
            }
            CatalogPreview {
                id: preview
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 32
                payload: row.payload
                tint: row.tint
                ink: row.ink
                body: row.body
                kindLabel: row.title
                objectId: row.subtitle
                sportId: row.sportId
                teamName: row.teamName
                teamCrest: row.teamCrest
            }
            Label {
                x: preview.x + preview.width + 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x - 36
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: row.title
                color: Theme.chromeForeground
            }
            KitIcon {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                size: 18
                name: "drag-indicator"
                color: Theme.withOpacity(Theme.chromeForeground, 0.6)
            }
        }
        onItemAdded: (index, item) => {
            const source = item as CatalogDragSource
            source.target = panel.canvas
        }
        }
        }
    }
}
