import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Board
import Corvane.Tactics.Photo

// "Pitch position preview": with a camera, the pitch through the framed camera with the players
// and the ball, and the sliders that set the new tactic's camera; without one, the flat pitch.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Rectangle {
    id: panel
    objectName: "ai-photo-preview-panel"
    property var screen
    readonly property var view: screen ? screen.view : ({})
    height: column.implicitHeight + 28
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: Theme.outlineVariant
    Column {
        id: column
        x: 14; y: 14
        width: parent.width - 28
        spacing: 8
        Label { text: Catalog.strings.aiPhotoPreview; textFormat: Text.PlainText; font.pixelSize: 14; font.bold: true; color: Theme.onSurface }
        Item {
            objectName: "ai-photo-camera-preview"
            visible: panel.view.hasCamera === true
            width: parent.width
            height: width * 9 / 16
            PitchBoard {
                anchors.fill: parent
                sportId: panel.view.sportId || "football"
                camera: panel.view.previewCamera
                paintStyle: "board"
                paintNetMesh: true
                paintEquipment: true
            }
            PhotoCameraObjects { objectName: "ai-photo-camera-objects"; anchors.fill: parent; screen: panel.screen }
        }
        Label { visible: panel.view.hasCamera === true; width: parent.width; text: Catalog.strings.aiPhotoCameraAdjust; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; color: Theme.mutedText }
        Repeater {
            // Each entry carries the panel, so the delegate reaches it through its model.
            model: Array.from({ length: panel.view.hasCamera === true ? 3 : 0 }, () => ({ host: panel }))
            delegate: Row {
                id: sliderRow
                required property var modelData
                readonly property PhotoPreviewPanel host: modelData.host
                required property int index
                width: parent ? parent.width : 0
                spacing: 8
                readonly property var icons: ["restart", "arrow-upward", "fit-screen"]
                readonly property var keys: ["ai-photo-azimuth", "ai-photo-elevation", "ai-photo-distance"]
                KitIcon { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; size: 18; name: sliderRow.icons[sliderRow.index]; color: Theme.onSurfaceVariant }
                Slider {
                    objectName: sliderRow.keys[sliderRow.index]
                    width: parent.width - 26
                    from: sliderRow.index === 0 ? 0 : sliderRow.index === 1 ? 15 : sliderRow.host.view.minDistance
                    to: sliderRow.index === 0 ? 360 : sliderRow.index === 1 ? 88 : sliderRow.host.view.maxDistance
                    value: sliderRow.index === 0 ? sliderRow.host.view.sliderAzimuth : sliderRow.index === 1 ? sliderRow.host.view.sliderElevation : sliderRow.host.view.sliderDistance
                    onMoved: {
                        if (sliderRow.index === 0) sliderRow.host.screen.setCameraAzimuth(value)
                        else if (sliderRow.index === 1) sliderRow.host.screen.setCameraElevation(value)
                        else sliderRow.host.screen.setCameraDistance(value)
                    }
                }
            }
        }
        PhotoPitchPreview { objectName: "ai-photo-pitch-preview"; visible: panel.view.hasCamera !== true; width: parent.width; height: 180; screen: panel.screen }
        Label { width: parent.width; text: Catalog.strings.aiPhotoEstimate; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; color: Theme.mutedText }
    }
}
