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
            placeholderText: Catalog.strings.commonName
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
            title: panels.view.playersTitle // qmllint disable unqualified
            icon: "people"
            initiallyExpanded: panels.view.playersExpanded // qmllint disable unqualified
            Button {
                objectName: "photo-add-player"
                text: panels.view.addingPlayer ? Catalog.strings.commonCancel : Catalog.strings.teamsAddPlayer // qmllint disable unqualified
                icon.name: panels.view.addingPlayer ? "close" : "person" // qmllint disable unqualified
                enabled: panels.view.canAddPlayer || panels.view.addingPlayer // qmllint disable unqualified
                onClicked: panels.screen.toggleAddingPlayer() // qmllint disable unqualified
            }
            Column {
                visible: panels.view.addingPlayer // qmllint disable unqualified
                width: parent.width
                AppDropdown {
                    key: "ai-photo-new-player-side"
                    width: parent.width
                    label: Catalog.strings.aiPhotoUnknown
                    items: [{ value: "a", text: panels.sideLabels[1] }, { value: "b", text: panels.sideLabels[2] }] // qmllint disable unqualified
                    value: panels.view.newPlayerTeam // qmllint disable unqualified
                    onPicked: value => panels.screen.setNewPlayerTeam(value)
                }
                CheckBox {
                    objectName: "ai-photo-new-player-goalkeeper"
                    text: Catalog.strings.teamsKitGoalkeeper
                    checked: panels.view.newPlayerGoalkeeper // qmllint disable unqualified
                    onToggled: panels.screen.setNewPlayerGoalkeeper(checked) // qmllint disable unqualified
                }
                Label { width: parent.width; text: Catalog.strings.aiPhotoPlaceMarker; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: Theme.onSurface }
            }
            Item { width: 1; height: 8 }
            Repeater {
                model: panels.screen ? panels.screen.players : null // qmllint disable unqualified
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
                        onToggled: panels.screen.setPlayerIncluded(playerRow.playerId, checked) // qmllint disable unqualified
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
                        MouseArea { anchors.fill: parent; onClicked: panels.screen.selectPlayer(playerRow.playerId) } // qmllint disable unqualified
                    }
                    AppDropdown {
                        id: sideChoice
                        key: "photo-player-side-" + playerRow.playerId
                        width: 130
                        height: 44
                        items: panels.sideKeys.map((side, i) => ({ value: side, text: panels.sideLabels[i] })) // qmllint disable unqualified
                        value: playerRow.team
                        onPicked: value => panels.screen.setPlayerTeam(playerRow.playerId, value)
                    }
                }
            }
            Rectangle {
                visible: panels.view.selectedPlayer !== "" // qmllint disable unqualified
                width: parent.width
                height: inspector.implicitHeight + 32
                radius: 12
                color: Theme.surfaceContainer
                Column {
                    id: inspector
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 8
                    Label { text: panels.view.selectedPlayerTitle; textFormat: Text.PlainText; font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.onSurface } // qmllint disable unqualified
                    Label { text: panels.view.selectedPlayerSide; textFormat: Text.PlainText; color: Theme.mutedText } // qmllint disable unqualified
                    Label { visible: panels.view.moveMode; width: parent.width; text: Catalog.strings.aiPhotoPlaceMarker; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: Theme.onSurface } // qmllint disable unqualified
                    Button {
                        objectName: "player-move"
                        text: panels.view.moveMode ? Catalog.strings.commonCancel : Catalog.strings.aiPhotoMoveMarker // qmllint disable unqualified
                        icon.name: panels.view.moveMode ? "close" : "place" // qmllint disable unqualified
                        onClicked: panels.screen.toggleMoveMode() // qmllint disable unqualified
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
                    checked: panels.screen.selectedBlock === panels.screen.blockNotes[index] // qmllint disable unqualified
                    text: modelData
                    onClicked: panels.screen.selectBlock(panels.screen.blockNotes[index]) // qmllint disable unqualified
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
                model: [{ entry: "sourcePlayerId", label: Catalog.strings.aiPhotoBlockApex, value: panels.view.blockSource },
                        { entry: "targetPlayerId", label: Catalog.strings.aiPhotoBlockSecond, value: panels.view.blockTarget }]
                delegate: AppDropdown {
                    required property var modelData
                    key: "block:" + panels.screen.selectedBlock + ":" + modelData.entry + ":" + modelData.value // qmllint disable unqualified
                    width: parent ? parent.width : 300
                    label: modelData.label
                    items: panels.blockItems // qmllint disable unqualified
                    value: modelData.value
                    onPicked: value => modelData.entry === "sourcePlayerId" ? panels.screen.setBlockSource(value)
                                                                            : panels.screen.setBlockTarget(value)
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
                icon.name: "restart"
                onClicked: panels.screen.rotateBlockTip()
            }
        }
        Item { width: 1; height: 4 }
    }
}
