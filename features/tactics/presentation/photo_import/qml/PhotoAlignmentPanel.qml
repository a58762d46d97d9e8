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
            Repeater {
                model: panel.view.landmarkGroupLabels
                delegate: Flow {
                    id: group
                    required property int index
                    required property string modelData
                    readonly property bool sideBySide: width >= 240
                    width: groups.width // qmllint disable unqualified
                    topPadding: 10
                    bottomPadding: 10
                    spacing: sideBySide ? 12 : 6
                    Label { width: group.sideBySide ? (group.width - 12) / 2 : group.width; text: group.modelData; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.onSurface }
                    Flow {
                        width: group.sideBySide ? (group.width - 12) / 2 : group.width
                        spacing: 6
                        Repeater {
                            model: panel.view.landmarkChips // qmllint disable unqualified
                            delegate: Rectangle {
                                id: chip
                                // A delegate: the panel comes only through this.
                                readonly property PhotoAlignmentPanel host: panel // qmllint disable unqualified
                                required property int index
                                required property string modelData
                                readonly property string code: chip.host.view.landmarkChipCodes[index]
                                readonly property bool selected: code === chip.host.view.selectedLandmark
                                visible: chip.host.view.landmarkChipGroups[index] === group.index
                                objectName: "alignment-chip-" + code
                                width: visible ? chipText.implicitWidth + 24 : 0
                                height: visible ? 30 : 0
                                radius: 15
                                color: selected ? "#8B2CFF" : "transparent"
                                border.width: 1
                                border.color: "#8B2CFF"
                                ToolTip.visible: chipMouse.containsMouse
                                ToolTip.text: chip.host.view.landmarkChipNames[index]
                                Label { id: chipText; anchors.centerIn: parent; text: (chip.selected ? "✓ " : "") + chip.modelData; font.bold: true; color: chip.selected ? "white" : "#8B2CFF" }
                                MouseArea { id: chipMouse; anchors.fill: parent; hoverEnabled: true; onClicked: chip.host.screen.selectLandmark(chip.code) }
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
        model: panel.view.landmarkChoiceNames
        popup.height: Math.min(420, popup.contentItem.implicitHeight + 16)
        delegate: ItemDelegate {
            id: entry
            required property int index
            required property string modelData
            readonly property bool heading: panel.view.landmarkChoiceCodes[index] === "" // qmllint disable unqualified
            width: ListView.view ? ListView.view.width : 300
            enabled: !heading
            contentItem: Label { text: entry.modelData; textFormat: Text.PlainText; elide: Text.ElideRight; font.bold: entry.heading; color: entry.heading ? Theme.primary : Theme.onSurface }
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
