import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Tactics.Photo

// The setup (name and own team), players, preferences and blocking-zone panels of the review.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Column {
    id: panels
    property var screen
    property bool wideScreen: true
    readonly property var view: screen ? screen.view : ({})
    readonly property var sideLabels: view.sideLabels || ["", "", ""]
    readonly property var sideKeys: ["unknown", "a", "b"]
    readonly property var blockItems: (view.blockPlayerIds || []).map((id, i) => ({ value: id, text: view.blockPlayerLabels[i] }))
    spacing: 10

    PhotoPanel {
        title: Catalog.strings.notificationsUntitledTactic
        initiallyExpanded: panels.wideScreen
        TextField {
            objectName: "ai-photo-name"
            width: parent.width
            label: Catalog.strings.commonName
            maximumLength: 120
            text: panels.view.name
            onTextEdited: panels.screen.setName(text)
        }
        Item { width: 1; height: 12 }
        AppDropdown {
            key: "ai-photo-own-team"
            width: parent.width
            label: Catalog.strings.aiPhotoOwnTeam
            items: [{ value: "a", text: panels.view.ownTeamChoices[0] || "" }, { value: "b", text: panels.view.ownTeamChoices[1] || "" }]
            value: panels.view.ownTeam
            onPicked: value => panels.screen.setOwnTeam(value)
        }
        Item { width: 1; height: 12 }
    }

    Loader {
        // Built anew when its title or initial state changes, as the panel card's identity says.
        width: parent.width
        active: true
        property string key: panels.view.playersTitle + ":" + panels.view.playersExpanded
        onKeyChanged: { active = false; active = true }
        sourceComponent: PhotoPanel {
            id: playersPanel
            // Built by a Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property PhotoSetupPanels host: panels // qmllint disable unqualified
            title: playersPanel.host.view.playersTitle
            icon: "people"
            initiallyExpanded: playersPanel.host.view.playersExpanded
            Button {
                objectName: "photo-add-player"
                variant: "outlined"
                text: playersPanel.host.view.addingPlayer ? Catalog.strings.commonCancel : Catalog.strings.teamsAddPlayer
                icon.name: playersPanel.host.view.addingPlayer ? "close" : "person-add"
                enabled: playersPanel.host.view.canAddPlayer || playersPanel.host.view.addingPlayer
                onClicked: playersPanel.host.screen.toggleAddingPlayer()
            }
            Column {
                visible: playersPanel.host.view.addingPlayer
                width: parent.width
                AppDropdown {
                    key: "ai-photo-new-player-side"
                    width: parent.width
                    label: Catalog.strings.aiPhotoUnknown
                    items: [{ value: "a", text: playersPanel.host.sideLabels[1] }, { value: "b", text: playersPanel.host.sideLabels[2] }]
                    value: playersPanel.host.view.newPlayerTeam
                    onPicked: value => panels.screen.setNewPlayerTeam(value)
                }
                CheckBox {
                    objectName: "ai-photo-new-player-goalkeeper"
                    text: Catalog.strings.teamsKitGoalkeeper
                    checked: playersPanel.host.view.newPlayerGoalkeeper
                    onToggled: playersPanel.host.screen.setNewPlayerGoalkeeper(checked)
                }
                Label { width: parent.width; text: Catalog.strings.aiPhotoPlaceMarker; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: Theme.onSurface }
            }
            Item { width: 1; height: 8 }
            Repeater {
                model: playersPanel.host.screen ? playersPanel.host.screen.players : null
                delegate: Row {
                    id: playerRow
                    // A delegate inside the Loader-built card: the panels come only through this.
                    readonly property PhotoSetupPanels host: panels // qmllint disable unqualified
                    required property string playerId
                    required property string text
                    required property string team
                    required property bool included
                    required property bool selected
                    objectName: "photo-player-row-" + playerId
                    width: parent ? parent.width : 300
                    spacing: 4
                    CheckBox {
                        objectName: "photo-player-included-" + playerRow.playerId
                        checked: playerRow.included
                        onToggled: playerRow.host.screen.setPlayerIncluded(playerRow.playerId, checked)
                    }
                    Label {
                        width: playerRow.width - 44 - sideChoice.width - 8
                        anchors.verticalCenter: parent.verticalCenter
                        topPadding: 12; bottomPadding: 12
                        text: playerRow.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.bold: playerRow.selected
                        color: Theme.onSurface
                        MouseArea { anchors.fill: parent; onClicked: playerRow.host.screen.selectPlayer(playerRow.playerId) }
                    }
                    AppDropdown {
                        id: sideChoice
                        key: "photo-player-side-" + playerRow.playerId
                        width: 130
                        height: 44
                        items: playerRow.host.sideKeys.map((side, i) => ({ value: side, text: playerRow.host.sideLabels[i] }))
                        value: playerRow.team
                        onPicked: value => panels.screen.setPlayerTeam(playerRow.playerId, value)
                    }
                }
            }
            Rectangle {
                visible: playersPanel.host.view.selectedPlayer !== ""
                width: parent.width
                height: inspector.implicitHeight + 32
                radius: 12
                color: Theme.surfaceContainer
                Column {
                    id: inspector
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 8
                    Label { text: playersPanel.host.view.selectedPlayerTitle; textFormat: Text.PlainText; font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.onSurface }
                    Label { text: playersPanel.host.view.selectedPlayerSide; textFormat: Text.PlainText; color: Theme.mutedText }
                    Label { visible: playersPanel.host.view.moveMode; width: parent.width; text: Catalog.strings.aiPhotoPlaceMarker; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: Theme.onSurface }
                    Button {
                        objectName: "player-move"
                        variant: "outlined"
                        text: playersPanel.host.view.moveMode ? Catalog.strings.commonCancel : Catalog.strings.aiPhotoMoveMarker
                        icon.name: playersPanel.host.view.moveMode ? "close" : "place"
                        onClicked: playersPanel.host.screen.toggleMoveMode()
                    }
                }
            }
            Item { width: 1; height: 4 }
        }
    }

    PhotoPanel {
        title: Catalog.strings.commonPreferences
        icon: "settings"
        initiallyExpanded: false
        Switch {
            objectName: "ai-photo-annotations"
            text: Catalog.strings.aiPhotoAnnotations
            font.pixelSize: 13
            checked: panels.view.includeAnnotations
            onToggled: panels.screen.setIncludeAnnotations(checked)
        }
        Switch {
            objectName: "ai-photo-ball"
            visible: panels.view.hasBall
            text: Catalog.strings.aiPhotoBall
            font.pixelSize: 13
            checked: panels.view.includeBall
            onToggled: panels.screen.setIncludeBall(checked)
        }
        // The observations fold away under their heading, closed until the coach opens them.
        Column {
            id: observations
            property bool expanded: false
            visible: panels.view.observations.length > 0
            width: parent.width
            ItemDelegate {
                objectName: "ai-photo-observations"
                width: parent.width
                leftPadding: 0
                text: Catalog.strings.aiPhotoObservations
                font.bold: true
                checkable: true
                checked: observations.expanded
                onToggled: observations.expanded = checked
                Accessible.role: Accessible.Button
                contentItem: Row {
                    spacing: 8
                    Label { anchors.verticalCenter: parent.verticalCenter; width: observations.width - 28; text: Catalog.strings.aiPhotoObservations; textFormat: Text.PlainText; font.bold: true; color: Theme.onSurface; elide: Text.ElideRight }
                    KitIcon { anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; size: 20; name: observations.expanded ? "expand-less" : "expand-more"; color: Theme.onSurfaceVariant }
                }
            }
            Repeater {
                model: observations.expanded ? panels.view.observations : []
                delegate: Label { required property string modelData; width: parent ? parent.width : 0; bottomPadding: 8; text: modelData; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: Theme.mutedText }
            }
        }
        Item { width: 1; height: 4 }
    }

    PhotoPanel {
        visible: panels.screen && panels.screen.blockChips.length > 0
        title: Catalog.strings.aiPhotoBlocks
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                // Each chip carries the panels, so the delegate reaches them through its model.
                model: Array.from(panels.screen ? panels.screen.blockChips : [], text => ({ host: panels, text: text }))
                delegate: Button {
                    id: blockChip
                    required property int index
                    required property var modelData
                    readonly property PhotoSetupPanels host: modelData.host
                    objectName: "photo-block-chip-" + index
                    checkable: true
                    checked: blockChip.host.screen.selectedBlock === blockChip.host.screen.blockNotes[index]
                    text: modelData.text
                    onClicked: blockChip.host.screen.selectBlock(blockChip.host.screen.blockNotes[index])
                }
            }
        }
        Column {
            visible: panels.screen && panels.screen.selectedBlock >= 0
            width: parent.width
            topPadding: 10
            spacing: 10
            Label { width: parent.width; text: Catalog.strings.aiPhotoBlockHelp; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; color: Theme.mutedText }
            // Built anew with each value, so that a zone changed elsewhere (a dragged tip) shows here.
            Repeater {
                model: [{ host: panels, entry: "sourcePlayerId", label: Catalog.strings.aiPhotoBlockApex, value: panels.view.blockSource },
                        { host: panels, entry: "targetPlayerId", label: Catalog.strings.aiPhotoBlockSecond, value: panels.view.blockTarget }]
                delegate: AppDropdown {
                    id: blockEntry
                    required property var modelData
                    readonly property PhotoSetupPanels host: modelData.host
                    key: "block:" + blockEntry.host.screen.selectedBlock + ":" + modelData.entry + ":" + modelData.value
                    width: parent ? parent.width : 300
                    label: modelData.label
                    items: blockEntry.host.blockItems
                    value: modelData.value
                    onPicked: value => modelData.entry === "sourcePlayerId" ? blockEntry.host.screen.setBlockSource(value)
                                                                            : blockEntry.host.screen.setBlockTarget(value)
                }
            }
            Label { visible: panels.view.blockSource !== "" && panels.view.blockTarget !== ""; text: Catalog.strings.aiPhotoBlockBase; font.pixelSize: 12; color: Theme.mutedText }
            Slider {
                objectName: "ai-photo-block-base"
                visible: panels.view.blockSource !== "" && panels.view.blockTarget !== ""
                width: parent.width
                from: 0.02
                to: 0.16
                value: panels.view.blockCoverRadius
                onMoved: panels.screen.setBlockCoverRadius(value)
            }
            Button {
                objectName: "ai-photo-block-tip"
                variant: "text"
                text: Catalog.strings.aiPhotoBlockTip
                icon.name: "rotate"
                onClicked: panels.screen.rotateBlockTip()
            }
        }
        Item { width: 1; height: 4 }
    }
}
