// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The player selection bar: the multi-select switch and the copy, paste and duplicate actions; below
// 600 of width a compact row with a menu.
Item {
    id: bar
    objectName: "player-selection-bar"

    required property var model
    readonly property var s: model.selectionBar
    readonly property bool compact: width < 600
    readonly property color ink: Theme.chromeForeground

    implicitHeight: 52

    // A text button on the dark glass: the chrome's light ink, faint while disabled.
    component GlassTextButton: Button {
        id: glassButton
        flat: true
        contentItem: Text {
            text: glassButton.text
            textFormat: Text.PlainText
            font: glassButton.font
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: glassButton.enabled ? bar.ink : Theme.withOpacity(bar.ink, 0.38)
        }
    }

    Row {
        x: bar.compact ? 4 : 8
        anchors.verticalCenter: parent.verticalCenter
        width: bar.width - 2 * x
        spacing: 4

        Button {
            objectName: "players-select-mode"
            flat: true
            width: bar.compact ? Math.max(80, parent.width - 3 * 44) : implicitWidth
            icon.source: ""
            ToolTip.visible: hovered
            ToolTip.text: Catalog.strings.tacticsMultiSelectHint
            contentItem: Row {
                spacing: 8
                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20; height: 20; size: 20
                    name: bar.s.selectMode ? "checkbox" : "checkbox-outline"
                    color: bar.s.selectMode ? Theme.fieldOverlayAccent : bar.ink
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: bar.s.selectMode ? Catalog.strings.tacticsPlayersSelected(bar.s.selectedCount)
                                           : Catalog.strings.tacticsSelectPlayers
                    color: bar.s.selectMode ? Theme.fieldOverlayAccent : bar.ink
                }
            }
            onClicked: bar.model.toggleSelectPlayers()
        }
        ToolIconButton {
            key: "players-select-all"
            visible: !bar.compact && bar.s.selectMode
            icon: "select-all"
            color: bar.ink
            label: Catalog.strings.tacticsSelectAllPlayers
            onActivated: bar.model.selectAllPlayers()
        }
        ToolIconButton {
            key: "players-clear-selection"
            visible: !bar.compact && bar.s.selectMode
            icon: "deselect"
            color: bar.ink
            label: Catalog.strings.tacticsClearPlayerSelection
            actionable: bar.s.clearOffered
            onActivated: bar.model.clearPlayerSelection()
        }
        GlassTextButton {
            objectName: "players-copy"
            visible: bar.s.selectedCount > 0
            enabled: bar.s.copyOffered
            text: bar.compact ? "" : Catalog.strings.tacticsCopyPlayers
            icon.width: 20
            ToolTip.visible: hovered && bar.compact
            ToolTip.text: Catalog.strings.tacticsCopyPlayers
            onClicked: bar.model.copyPlayers()
        }
        GlassTextButton {
            objectName: "players-duplicate"
            visible: !bar.compact && bar.s.selectedCount > 0
            enabled: bar.s.duplicateOffered
            text: Catalog.strings.tacticsDuplicatePlayers
            onClicked: bar.model.duplicatePlayers()
        }
        GlassTextButton {
            objectName: "players-paste"
            visible: bar.s.pasteOffered
            text: bar.compact ? "" : Catalog.strings.tacticsPastePlayers
            ToolTip.visible: hovered && bar.compact
            ToolTip.text: Catalog.strings.tacticsPastePlayers
            onClicked: bar.model.pastePlayers()
        }
        AppPopupMenuButton {
            key: "players-more"
            visible: bar.compact && (bar.s.selectMode || bar.s.selectedCount > 0)
            tooltip: Catalog.strings.commonMore
            iconSize: 20
            iconColor: bar.ink
            entries: bar.s.selectedCount > 0
                     ? [{ value: "all", text: Catalog.strings.tacticsSelectAllPlayers, height: 48 },
                        { value: "clear", text: Catalog.strings.tacticsClearPlayerSelection, enabled: bar.s.clearOffered, height: 48 },
                        { value: "duplicate", text: Catalog.strings.tacticsDuplicatePlayers, enabled: bar.s.duplicateOffered, height: 48 }]
                     : [{ value: "all", text: Catalog.strings.tacticsSelectAllPlayers, height: 48 },
                        { value: "clear", text: Catalog.strings.tacticsClearPlayerSelection, enabled: bar.s.clearOffered, height: 48 }]
            onSelected: (value) => {
                if (value === "all") bar.model.selectAllPlayers()
                else if (value === "clear") bar.model.clearPlayerSelection()
                else if (value === "duplicate") bar.model.duplicatePlayers()
            }
        }
    }
}
