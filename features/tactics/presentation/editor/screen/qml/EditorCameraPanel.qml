import QtQuick
import QtQuick.Controls
import Corvane.UiKit
import Corvane.L10n
import Corvane.Board

// The camera panel at the right edge, always dark: the selectable field views with the one the board
// shows marked; a tap switches the board and the panel stays open.
GlassPanel {
    id: panel
    key: "tactic-camera-panel"

    required property var model
    readonly property color ink: "#F5F8FC"

    radius: 20
    tint: "#E60B1622"

    Item {
        id: header
        x: 16
        y: 12
        width: panel.width - 28
        height: 44
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 40
            Label { text: Catalog.strings.fieldViewsCamera; font.bold: true; color: panel.ink }
            Label {
                width: parent.width
                elide: Text.ElideRight
                text: Catalog.strings.settingsBoardPreferencesSubtitle
                font.pixelSize: 12
                color: Qt.rgba(0.96, 0.97, 0.99, 0.7)
            }
        }
        ToolIconButton {
            key: "tactic-camera-close"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            icon: "close"
            iconSize: 18
            color: panel.ink
            label: Catalog.strings.commonClose
            onActivated: panel.model.toggleCamera()
        }
    }

    Flickable {
        id: list
        x: 16
        y: header.y + header.height + 12
        width: panel.width - 28
        height: Math.max(0, panel.height - y - 16)
        contentHeight: tiles.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: tiles
            width: list.width
            spacing: 8
            Repeater {
                model: panel.model.views
                // A tile is the area its tap lands on; the panel takes the tap as it makes the tile.
                delegate: MouseArea {
                    id: tile
                    required property string rowId
                    required property string title
                    required property string subtitle
                    required property bool marked
                    required property string previewCamera
                    required property string sportId
                    objectName: "camera-view-" + rowId
                    width: parent ? parent.width : 0
                    height: 60
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: tile.marked ? Qt.rgba(0.098, 0.875, 0.514, 0.16) : "transparent"
                    }
                    FieldPreview {
                        id: thumb
                        objectName: "camera-view-preview-" + tile.rowId
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: 72
                        height: 44
                        radius: 10
                        sportId: tile.sportId
                        cameraConfig: tile.previewCamera
                    }
                    Column {
                        x: thumb.x + thumb.width + 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - x - (tile.marked ? 36 : 8)
                        Label { width: parent.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: tile.title; color: "#F5F8FC" }
                        Label {
                            width: parent.width
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: tile.subtitle
                            font.pixelSize: 12
                            color: Qt.rgba(0.96, 0.97, 0.99, 0.6)
                        }
                    }
                    KitIcon {
                        visible: tile.marked
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20; height: 20; size: 20
                        name: "check"
                        color: "#19DF83"
                    }
                }
                onItemAdded: (index, item) => {
                    const area = item as MouseArea
                    const rowId = area.objectName.substring("camera-view-".length)
                    area.clicked.connect(() => panel.model.selectView(rowId))
                }
            }
        }
    }
}
