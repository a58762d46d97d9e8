// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.Tactics.Photo

// The setup (name and own team), players, preferences and blocking-zone panels of the review.
Column {
    id: panels
    property var screen
    property bool wideScreen: true
    readonly property var view: screen ? screen.view : ({})
    readonly property var sideLabels: [Catalog.strings.aiPhotoUnknown, Catalog.strings.matchesTeamA, Catalog.strings.matchesTeamB]
    readonly property var sideKeys: ["unknown", "a", "b"]
    spacing: 10

    PhotoPanel {
        title: Catalog.strings.notificationsUntitledTactic
        initiallyExpanded: panels.wideScreen
        TextField {
            objectName: "ai-photo-name"
            width: parent.width
            placeholderText: Catalog.strings.commonName
            maximumLength: 120
            text: panels.view.name
            onTextEdited: panels.screen.setName(text)
        }
        Item { width: 1; height: 12 }
        Label { text: Catalog.strings.aiPhotoOwnTeam; font.pixelSize: 12; color: Theme.mutedText }
        ComboBox {
            objectName: "ai-photo-own-team"
            width: parent.width
            model: panels.view.ownTeamChoices
            currentIndex: panels.view.ownTeam === "b" ? 1 : 0
            onActivated: index => panels.screen.setOwnTeam(index === 1 ? "b" : "a")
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
            title: panels.view.playersTitle
            icon: "people"
            initiallyExpanded: panels.view.playersExpanded
            Button {
                objectName: "photo-add-player"
                text: panels.view.addingPlayer ? Catalog.strings.commonCancel : Catalog.strings.teamsAddPlayer
                icon.name: panels.view.addingPlayer ? "close" : "person"
                enabled: panels.view.canAddPlayer || panels.view.addingPlayer
                onClicked: panels.screen.toggleAddingPlayer()
            }
            Column {
                visible: panels.view.addingPlayer
                width: parent.width
                ComboBox {
                    objectName: "ai-photo-new-player-side"
                    width: parent.width
                    model: [Catalog.strings.matchesTeamA, Catalog.strings.matchesTeamB]
                    currentIndex: panels.view.newPlayerTeam === "b" ? 1 : 0
                    onActivated: index => panels.screen.setNewPlayerTeam(index === 1 ? "b" : "a")
                }
                CheckBox {
                    objectName: "ai-photo-new-player-goalkeeper"
                    text: Catalog.strings.teamsKitGoalkeeper
                    checked: panels.view.newPlayerGoalkeeper
                    onToggled: panels.screen.setNewPlayerGoalkeeper(checked)
                }
                Label { width: parent.width; text: Catalog.strings.aiPhotoPlaceMarker; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: Theme.onSurface }
            }
            Item { width: 1; height: 8 }
            Repeater {
                model: panels.screen ? panels.screen.players : null
                delegate: Row {
                    id: playerRow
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
                        onToggled: panels.screen.setPlayerIncluded(playerRow.playerId, checked)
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
                        MouseArea { anchors.fill: parent; onClicked: panels.screen.selectPlayer(playerRow.playerId) }
                    }
                    ComboBox {
                        id: sideChoice
                        objectName: "photo-player-side-" + playerRow.playerId
                        width: 130
                        model: panels.sideLabels
                        currentIndex: Math.max(0, panels.sideKeys.indexOf(playerRow.team))
                        onActivated: index => panels.screen.setPlayerTeam(playerRow.playerId, panels.sideKeys[index])
                    }
                }
            }
            Rectangle {
                visible: panels.view.selectedPlayer !== ""
                width: parent.width
                height: inspector.implicitHeight + 32
                radius: 12
                color: Theme.surfaceContainer
                Column {
                    id: inspector
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 8
                    Label { text: panels.view.selectedPlayerTitle; textFormat: Text.PlainText; font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.onSurface }
                    Label { text: panels.view.selectedPlayerSide; textFormat: Text.PlainText; color: Theme.mutedText }
                    Label { visible: panels.view.moveMode; width: parent.width; text: Catalog.strings.aiPhotoPlaceMarker; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: Theme.onSurface }
                    Button {
                        objectName: "player-move"
                        text: panels.view.moveMode ? Catalog.strings.commonCancel : Catalog.strings.aiPhotoMoveMarker
                        icon.name: panels.view.moveMode ? "close" : "place"
                        onClicked: panels.screen.toggleMoveMode()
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
        Label { visible: panels.view.observations.length > 0; text: Catalog.strings.aiPhotoObservations; font.bold: true; color: Theme.onSurface }
        Repeater {
            model: panels.view.observations
            delegate: Label { required property string modelData; width: parent ? parent.width : 300; bottomPadding: 8; text: modelData; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: Theme.mutedText }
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
                model: panels.screen ? panels.screen.blockChips : []
                delegate: Button {
                    required property int index
                    required property string modelData
                    objectName: "photo-block-chip-" + index
                    checkable: true
                    checked: panels.screen.selectedBlock === panels.screen.blockNotes[index]
                    text: modelData
                    onClicked: panels.screen.selectBlock(panels.screen.blockNotes[index])
                }
            }
        }
        Column {
            visible: panels.screen && panels.screen.selectedBlock >= 0
            width: parent.width
            topPadding: 10
            spacing: 10
            Label { width: parent.width; text: Catalog.strings.aiPhotoBlockHelp; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; color: Theme.mutedText }
            Label { text: Catalog.strings.aiPhotoBlockApex; font.pixelSize: 12; color: Theme.mutedText }
            ComboBox {
                objectName: "block:" + panels.screen.selectedBlock + ":sourcePlayerId:" + panels.view.blockSource
                width: parent.width
                model: panels.view.blockPlayerLabels
                currentIndex: Math.max(0, panels.view.blockPlayerIds.indexOf(panels.view.blockSource))
                onActivated: index => panels.screen.setBlockSource(panels.view.blockPlayerIds[index])
            }
            Label { text: Catalog.strings.aiPhotoBlockSecond; font.pixelSize: 12; color: Theme.mutedText }
            ComboBox {
                objectName: "block:" + panels.screen.selectedBlock + ":targetPlayerId:" + panels.view.blockTarget
                width: parent.width
                model: panels.view.blockPlayerLabels
                currentIndex: Math.max(0, panels.view.blockPlayerIds.indexOf(panels.view.blockTarget))
                onActivated: index => panels.screen.setBlockTarget(panels.view.blockPlayerIds[index])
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
                flat: true
                text: Catalog.strings.aiPhotoBlockTip
                icon.name: "restart"
                onClicked: panels.screen.rotateBlockTip()
            }
        }
        Item { width: 1; height: 4 }
    }
}
