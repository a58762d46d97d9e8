import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Board
import Corvane.Tactics.Photo

// Field alignment: the placed landmarks as chips, the choice of any landmark of the sport to place or
// move, and the inspector of the selected landmark with its place on the field.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
PhotoPanel {
    id: panel
    property var screen
    property bool compact: false
    readonly property var view: screen ? screen.view : ({})
    title: Catalog.strings.aiPhotoMarkers
    subtitle: view.markersSubtitle
    icon: "tune"

    Rectangle {
        width: parent.width
        height: groups.implicitHeight
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.outlineVariant
        Column {
            id: groups
            x: 12
            width: parent.width - 24
            // The entries carry the panel, so the delegates reach it through their model.
            Repeater {
                model: panel.view.landmarkGroupLabels.map(label => ({ host: panel, label: label }))
                delegate: Flow {
                    id: group
                    required property int index
                    required property var modelData
                    readonly property bool sideBySide: width >= 240
                    width: parent ? parent.width : 0
                    topPadding: 10
                    bottomPadding: 10
                    spacing: sideBySide ? 12 : 6
                    Label { width: group.sideBySide ? (group.width - 12) / 2 : group.width; text: group.modelData.label; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.onSurface }
                    Flow {
                        width: group.sideBySide ? (group.width - 12) / 2 : group.width
                        spacing: 6
                        Repeater {
                            model: {
                                const host = group.modelData.host
                                const view = host.view
                                return view.landmarkChips.map((text, i) => ({
                                    host: host, text: text, code: view.landmarkChipCodes[i], name: view.landmarkChipNames[i],
                                    inGroup: view.landmarkChipGroups[i] === group.index }))
                            }
                            delegate: Rectangle {
                                id: chip
                                required property var modelData
                                readonly property bool selected: modelData.code === modelData.host.view.selectedLandmark
                                visible: modelData.inGroup
                                objectName: "alignment-chip-" + modelData.code
                                width: visible ? chipText.implicitWidth + 24 : 0
                                height: visible ? 30 : 0
                                radius: 15
                                color: selected ? "#8B2CFF" : "transparent"
                                border.width: 1
                                border.color: "#8B2CFF"
                                ToolTip.visible: chipMouse.containsMouse
                                ToolTip.text: chip.modelData.name
                                Label { id: chipText; anchors.centerIn: parent; text: (chip.selected ? "✓ " : "") + chip.modelData.text; font.bold: true; color: chip.selected ? "white" : "#8B2CFF" }
                                MouseArea { id: chipMouse; anchors.fill: parent; hoverEnabled: true; onClicked: chip.modelData.host.screen.selectLandmark(chip.modelData.code) }
                            }
                        }
                    }
                }
            }
        }
    }
    Item { width: 1; height: 12 }
    ComboBox {
        objectName: "landmark:" + panel.view.selectedLandmark
        width: parent.width
        // A group heading has no code; each entry says so itself.
        model: panel.view.landmarkChoiceNames.map((name, i) => ({ name: name, heading: panel.view.landmarkChoiceCodes[i] === "" }))
        textRole: "name"
        popup.height: Math.min(420, popup.contentItem.implicitHeight + 16)
        delegate: ItemDelegate {
            id: entry
            required property var modelData
            width: ListView.view ? ListView.view.width : 300
            enabled: !modelData.heading
            contentItem: Label { text: entry.modelData.name; textFormat: Text.PlainText; elide: Text.ElideRight; font.bold: entry.modelData.heading; color: entry.modelData.heading ? Theme.primary : Theme.onSurface }
        }
        label: Catalog.strings.aiPhotoLandmark
        displayText: panel.view.selectedLandmark !== "" ? panel.view.selectedLandmarkName : ""
        currentIndex: panel.view.landmarkChoiceCodes.indexOf(panel.view.selectedLandmark)
        onActivated: index => panel.screen.selectLandmark(panel.view.landmarkChoiceCodes[index])
    }
    Column {
        visible: panel.view.selectedLandmark !== ""
        width: parent.width
        topPadding: 14
        Rectangle {
            id: box
            width: parent.width
            height: boxColumn.implicitHeight + 24
            radius: 12
            color: Qt.rgba(0x8B / 255, 0x2C / 255, 0xFF / 255, 0.045)
            border.width: 1
            border.color: Qt.rgba(0x8B / 255, 0x2C / 255, 0xFF / 255, 0.6)
            Column {
                id: boxColumn
                x: 12; y: 12
                width: parent.width - 24
                spacing: 12
                Row {
                    spacing: 10
                    Rectangle { width: pill.implicitWidth + 24; height: pill.implicitHeight + 14; radius: 24; color: "#8B2CFF"
                        Label { id: pill; anchors.centerIn: parent; text: panel.view.selectedLandmarkPill; color: "white"; font.bold: true } }
                    Label { anchors.verticalCenter: parent.verticalCenter; text: panel.compact ? panel.view.selectedLandmarkName : panel.view.selectedCountText; textFormat: Text.PlainText; font.pixelSize: 14; font.bold: true; color: Theme.onSurface }
                }
                Flow {
                    width: parent.width
                    spacing: 12
                    readonly property bool sideBySide: !panel.compact && width >= 260
                    Rectangle {
                        width: parent.sideBySide ? (parent.width - 12) / 2 : parent.width
                        height: panel.compact ? 260 : 170
                        radius: 10
                        clip: true
                        color: Theme.surfaceContainer
                        Accessible.role: Accessible.Graphic
                        Accessible.name: Catalog.strings.aiPhotoMappedLocation
                        PitchBoard {
                            anchors.fill: parent
                            sportId: panel.view.sportId || "football"
                            camera: landmarkMap.camera
                            paintStyle: "wireframe"
                            paintNetMesh: true
                            paintEquipment: false
                        }
                        PhotoLandmarkMap {
                            id: landmarkMap
                            objectName: "ai-photo-landmark-map"
                            anchors.fill: parent
                            screen: panel.screen
                        }
                    }
                    Column {
                        width: parent.sideBySide ? (parent.width - 12) / 2 : parent.width
                        spacing: 10
                        Label { width: parent.width; text: panel.view.selectedLandmarkName; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.onSurface }
                        Label { width: parent.width; text: Catalog.strings.aiPhotoMappedLocation; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; color: Theme.mutedText }
                    }
                }
                Label { visible: panel.view.moveMode; width: parent.width; text: Catalog.strings.aiPhotoPlaceMarker; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: Theme.onSurface }
                PhotoMoveButton { visible: !panel.compact; width: parent.width; moving: panel.view.moveMode; onClicked: panel.screen.toggleMoveMode() }
            }
        }
        Item { visible: panel.compact; width: 1; height: 12 }
        PhotoMoveButton { visible: panel.compact; width: parent.width; moving: panel.view.moveMode; onClicked: panel.screen.toggleMoveMode() }
        Item { visible: panel.view.selectedLandmarkPlaced; width: 1; height: 10 }
        Button {
            id: removeButton
            objectName: "alignment-remove"
            visible: panel.view.selectedLandmarkPlaced
            width: parent.width
            height: 48
            text: Catalog.strings.aiPhotoRemoveLandmark
            background: Rectangle { radius: 10; color: removeButton.down ? Theme.withOpacity(Theme.error, 0.08) : "transparent"; border.width: 1; border.color: Theme.error }
            contentItem: Row {
                spacing: 8
                leftPadding: 16
                KitIcon { anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; size: 20; name: "delete-outline"; color: Theme.error }
                Label { anchors.verticalCenter: parent.verticalCenter; text: removeButton.text; textFormat: Text.PlainText; color: Theme.error; font.bold: true }
            }
            onClicked: panel.screen.removeSelectedLandmark()
        }
    }
    Label {
        visible: panel.view.selectedLandmark === "" && panel.view.selectedPlayer === ""
        width: parent.width
        topPadding: 12
        text: Catalog.strings.aiPhotoInspectHint
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: Theme.mutedText
    }
    Item { width: 1; height: 4 }
}
