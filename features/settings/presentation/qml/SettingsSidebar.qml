import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.Settings

// The settings sidebar: group headings and one tile per pane, the selected one filled or tinted.
ListView {
    id: panes

    /// The screen's model: its sidebar rows, the selected pane and the pane to select on a tap.
    required property SettingsScreenModel screenModel
    /// The selected tile filled with the primary colour (else tinted).
    property bool filledSelection: false
    /// Each pane's icon name by its value name.
    property var paneIcons: ({})

    clip: true
    model: panes.screenModel.sidebar
    delegate: Item {
        id: tile
        required property string kind
        required property string pane
        required property string title
        required property string subtitle
        readonly property SettingsSidebar list: tile.ListView.view as SettingsSidebar
        readonly property bool selected: tile.kind === "pane" && tile.pane === tile.list.screenModel.pane
        readonly property bool filled: tile.list.filledSelection
        objectName: tile.kind === "pane" ? "settings-pane-" + tile.pane : "settings-group"
        width: tile.list.width
        height: tile.kind === "heading" ? heading.implicitHeight + 8 : Math.max(44, tileTexts.implicitHeight + 16) + 4

        SectionLabel {
            id: heading
            visible: tile.kind === "heading"
            topPadding: 8
            text: tile.title
        }
        Rectangle {
            visible: tile.kind === "pane"
            width: parent.width
            height: parent.height - 4
            radius: 10
            color: tile.selected ? (tile.filled ? Theme.primary : Theme.withOpacity(Theme.primary, 0.16)) : "transparent"
            Behavior on color { ColorAnimation { duration: 200 } }
            KitIcon {
                objectName: "settings-pane-icon"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                size: 20
                name: tile.list.paneIcons[tile.pane] || ""
                color: tile.selected ? (tile.filled ? Theme.onPrimary : Theme.primary) : Theme.onSurfaceVariant
            }
            Column {
                id: tileTexts
                x: 44
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 56
                spacing: 2
                Text {
                    width: parent.width
                    text: tile.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    font.weight: tile.selected ? Font.DemiBold : Font.Normal
                    color: tile.selected ? (tile.filled ? Theme.onPrimary : Theme.primary) : Theme.onSurface
                }
                Text {
                    objectName: "settings-pane-status"
                    width: parent.width
                    visible: tile.subtitle !== ""
                    text: tile.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.bodySmall.font
                    color: tile.selected ? Theme.withOpacity(tile.filled ? Theme.onPrimary : Theme.primary, tile.filled ? 0.8 : 0.72)
                                         : Theme.mutedText
                }
            }
            AbstractButton {
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: tile.title
                onClicked: tile.list.screenModel.selectPane(tile.pane)
            }
        }
    }
}
