import QtQuick
import QtQuick.Controls
import CorvaneStyle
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

    // A text button on the dark glass: the chrome's light ink, faint while disabled, with an
    // optional kit icon before the text.
    component GlassTextButton: Button {
        id: glassButton
        property string kitIcon: ""
        property color ink: Theme.chromeForeground
        readonly property color tint: enabled ? ink : Theme.withOpacity(ink, 0.34)
        variant: "text"
        contentItem: Row {
            spacing: 8
            KitIcon {
                visible: glassButton.kitIcon !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: 20; height: 20; size: 20
                name: glassButton.kitIcon
                color: glassButton.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: glassButton.text
                textFormat: Text.PlainText
                font: glassButton.font
                color: glassButton.tint
            }
        }
    }
    // An icon button of the compact row, its label as tooltip.
    component GlassIconButton: ToolIconButton {
        color: Theme.chromeForeground
        iconSize: 20
    }

    // The select-mode switch of both forms.
    component SelectModeButton: Button {
        id: modeButton
        // The bar's state and model; each use passes them.
        required property var selection
        required property var editor
        objectName: "players-select-mode"
        // Set where the row gives the button its width; elsewhere the label takes what it needs, so
        // the width never waits on itself and the actions beside it never cover the label.
        property bool fitted: false
        variant: "text"
        icon.source: ""
        ToolTip.visible: hovered
        ToolTip.text: Catalog.strings.tacticsMultiSelectHint
        // The box's id sizes the label beside it; Qt 6.4 cannot defer a content item with ids.
        contentItem: Row { // qmllint disable deferred-property-id
            spacing: 8
            KitIcon {
                id: modeBox
                anchors.verticalCenter: parent.verticalCenter
                width: 20; height: 20; size: 20
                name: modeButton.selection.selectMode ? "checkbox" : "checkbox-outline"
                color: modeButton.selection.selectMode ? Theme.fieldOverlayAccent : Theme.chromeForeground
            }
            Label {
                objectName: "players-select-mode-label"
                anchors.verticalCenter: parent.verticalCenter
                width: modeButton.fitted ? Math.min(implicitWidth, modeButton.availableWidth - modeBox.width - parent.spacing)
                                         : implicitWidth
                elide: Text.ElideRight
                maximumLineCount: 1
                text: modeButton.selection.selectMode ? Catalog.strings.tacticsPlayersSelected(modeButton.selection.selectedCount)
                                       : Catalog.strings.tacticsSelectPlayers
                color: modeButton.selection.selectMode ? Theme.fieldOverlayAccent : Theme.chromeForeground
            }
        }
        onClicked: modeButton.editor.toggleSelectPlayers()
    }

    // Full form: one row that scrolls sideways when it does not fit.
    Flickable {
        objectName: "players-selection-row"
        visible: !bar.compact
        x: 8
        width: bar.width - 16
        height: parent.height
        contentWidth: fullRow.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: fullRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            SelectModeButton { selection: bar.s; editor: bar.model }
            GlassIconButton {
                key: "players-select-all"
                visible: bar.s.selectMode
                icon: "select-all"
                label: Catalog.strings.tacticsSelectAllPlayers
                onActivated: bar.model.selectAllPlayers()
            }
            GlassIconButton {
                key: "players-clear-selection"
                visible: bar.s.selectMode
                icon: "deselect"
                label: Catalog.strings.tacticsClearPlayerSelection
                actionable: bar.s.clearOffered
                onActivated: bar.model.clearPlayerSelection()
            }
            GlassTextButton {
                objectName: "players-copy"
                visible: bar.s.selectedCount > 0
                enabled: bar.s.copyOffered
                kitIcon: "content-copy"
                text: Catalog.strings.tacticsCopyPlayers
                onClicked: bar.model.copyPlayers()
            }
            GlassTextButton {
                objectName: "players-duplicate"
                visible: bar.s.selectedCount > 0
                enabled: bar.s.duplicateOffered
                text: Catalog.strings.tacticsDuplicatePlayers
                onClicked: bar.model.duplicatePlayers()
            }
            GlassTextButton {
                objectName: "players-paste"
                visible: bar.s.pasteOffered
                text: Catalog.strings.tacticsPastePlayers
                onClicked: bar.model.pastePlayers()
            }
        }
    }

    // Compact form: the switch takes the free width, then icon buttons and the menu.
    Row {
        objectName: "players-selection-compact"
        visible: bar.compact
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: bar.width - 8
        spacing: 4

        SelectModeButton {
            selection: bar.s
            editor: bar.model
            fitted: true
            width: Math.max(80, parent.width - (compactCopy.visible ? compactCopy.width + 4 : 0)
                                - (compactPaste.visible ? compactPaste.width + 4 : 0)
                                - (compactMore.visible ? compactMore.width + 4 : 0))
        }
        GlassIconButton {
            id: compactCopy
            key: "players-copy"
            visible: bar.s.selectedCount > 0
            actionable: bar.s.copyOffered
            icon: "content-copy"
            label: Catalog.strings.tacticsCopyPlayers
            onActivated: bar.model.copyPlayers()
        }
        GlassIconButton {
            id: compactPaste
            key: "players-paste"
            visible: bar.s.pasteOffered
            icon: "content-paste"
            label: Catalog.strings.tacticsPastePlayers
            onActivated: bar.model.pastePlayers()
        }
        AppPopupMenuButton {
            id: compactMore
            key: "players-more"
            visible: bar.s.selectMode || bar.s.selectedCount > 0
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
