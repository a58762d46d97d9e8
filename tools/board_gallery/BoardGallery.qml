import QtQuick
import Corvane.Theme
import Corvane.Board
import Corvane.Board.Controls
import Corvane.BoardGallery

// Every board drawing once: the sports in both styles, markers, balls, notes and the camera panel.
Rectangle {
    id: page
    color: Theme.background
    implicitHeight: column.implicitHeight + 32

    readonly property real tileWidth: Math.min(320, (width - 48) / Math.max(1, Math.floor((width - 32) / 336)))

    component Caption: Text {
        color: Theme.onSurface
        font.family: Theme.fontFamily
        font.pixelSize: 12
        textFormat: Text.PlainText
    }

    Column {
        id: column
        x: 16
        y: 16
        width: page.width - 32
        spacing: 16

        Caption { text: "Pitches"; font.pixelSize: 16; font.weight: Font.DemiBold }
        Flow {
            width: parent.width
            spacing: 12
            Repeater {
                model: ["football", "futsal", "handball", "basketball", "rugby"]
                delegate: Column {
                    id: sportTile
                    required property string modelData
                    spacing: 4
                    Repeater {
                        model: ["board", "wireframe"]
                        delegate: Column {
                            id: styleTile
                            required property string modelData
                            spacing: 2
                            PitchBoard {
                                width: page.tileWidth
                                height: page.tileWidth * 9 / 16
                                sportId: sportTile.modelData
                                paintStyle: styleTile.modelData
                                camera: Gallery.thumbnailCamera(sportTile.modelData)
                            }
                            Caption { text: sportTile.modelData + " · " + styleTile.modelData }
                        }
                    }
                }
            }
        }

        Repeater {
            model: [{"title": "Markers", "kind": "marker", "count": 9, "w": 110, "h": 130},
                    {"title": "Balls", "kind": "ball", "count": 6, "w": 80, "h": 80},
                    {"title": "Notes", "kind": "note", "count": 8, "w": 190, "h": 150}]
            delegate: Column {
                id: section
                required property var modelData
                width: column.width
                spacing: 8
                Caption { text: section.modelData.title; font.pixelSize: 16; font.weight: Font.DemiBold }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: section.modelData.count
                        delegate: Rectangle {
                            id: tile
                            required property int index
                            width: section.modelData.w
                            height: section.modelData.h + 18
                            radius: 8
                            color: "#16794A"
                            Sample {
                                id: sample
                                width: parent.width
                                height: section.modelData.h
                                kind: section.modelData.kind
                                index: tile.index
                                dark: Theme.dark
                            }
                            Text {
                                anchors.bottom: parent.bottom
                                anchors.bottomMargin: 3
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: sample.caption
                                color: "white"
                                font.pixelSize: 11
                                textFormat: Text.PlainText
                            }
                        }
                    }
                }
            }
        }

        Caption { text: "Camera controls"; font.pixelSize: 16; font.weight: Font.DemiBold }
        PitchBoard {
            id: controlsPitch
            width: Math.min(column.width, 640)
            height: width * 9 / 16
            sportId: "football"
            camera: cameraModel.camera
            PitchCameraControlsModel {
                id: cameraModel
                camera: Gallery.thumbnailCamera("football")
                canReset: true
                canFitView: true
                canSavePreset: true
                onChangeRequested: (next) => { cameraModel.camera = next }
            }
            PitchCameraControls {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 12
                model: cameraModel
                backdrop: controlsPitch
            }
        }
    }
}
