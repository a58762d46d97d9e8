import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.Roster

// The photo crop dialog: the picked photo in a square with the circle the player token shows,
// framed by dragging, pinching, the zoom buttons and the slider. Save hands the 1024 x 1024 PNG back
// through `finished`; Cancel, or Escape outside saving, hands back nothing. A tap outside does
// nothing. The framing and its limits are the controller's.
Popup {
    id: dialog

    required property PlayerPhotoCropController controller
    /// min(the width available, clamp(screen height - 400, 120, 340)).
    readonly property real side: Math.min(Math.min(420, (parent ? parent.width : 420) - 48),
                                          Math.max(120, Math.min(340, (parent ? parent.height : 740) - 400)))

    signal finished(var png)

    objectName: "player-photo-crop-dialog"
    modal: true
    dim: true
    closePolicy: dialog.controller.saving ? Popup.NoAutoClose : Popup.CloseOnEscape
    padding: 20
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? Math.max(16, (parent.height - height) / 2) : 0
    onClosed: dialog.controller.close()

    Connections {
        target: dialog.controller
        function onSaved(png) {
            dialog.finished(png)
            dialog.close()
        }
    }

    background: Rectangle {
        color: Theme.surface
        radius: 20
    }

    contentItem: Column { // qmllint disable deferred-property-id
        spacing: 12
        width: dialog.side

        Text {
            width: parent.width
            text: Catalog.strings.rosterCropPhoto
            textFormat: Text.PlainText
            font: Theme.titleMedium.font
            color: Theme.onSurface
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: Catalog.strings.rosterCropPhotoHint
            textFormat: Text.PlainText
            font: Theme.bodyMedium.font
            color: Theme.onSurfaceVariant
        }
        Text {
            objectName: "player-photo-crop-error"
            width: parent.width
            visible: dialog.controller.failed
            wrapMode: Text.WordWrap
            text: Catalog.strings.rosterCropPhotoError
            textFormat: Text.PlainText
            font: Theme.bodyMedium.font
            color: Theme.error
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !dialog.controller.loaded && !dialog.controller.failed
            running: visible
        }
        PlayerPhotoCropSquare {
            id: square
            objectName: "player-photo-crop-square"
            visible: dialog.controller.loaded
            width: dialog.side
            height: dialog.side
            controller: dialog.controller
            ringColor: Theme.primary
            Accessible.name: Catalog.strings.rosterCropPhoto

            Item {
                objectName: "player-photo-crop-area"
                anchors.fill: parent
                enabled: dialog.controller.controlsEnabled
                PinchHandler {
                    target: null
                    onActiveChanged: if (active) dialog.controller.beginGesture(centroid.position, square.width)
                    onActiveScaleChanged: dialog.controller.updateGesture(centroid.position, square.width, activeScale)
                }
                DragHandler {
                    target: null
                    onActiveChanged: if (active) dialog.controller.beginGesture(centroid.position, square.width)
                    onCentroidChanged: if (active) dialog.controller.updateGesture(centroid.position, square.width, 1.0)
                }
            }
        }
        Row {
            visible: dialog.controller.loaded
            spacing: 4
            ToolButton {
                objectName: "player-photo-zoom-out"
                text: "\u2212"
                enabled: dialog.controller.controlsEnabled
                Accessible.name: Catalog.strings.fieldViewsZoomOut
                onClicked: dialog.controller.zoomOut()
            }
            Slider {
                objectName: "player-photo-zoom"
                width: dialog.side - 3 * 44 - 60
                from: 0.25
                to: 8.0
                value: dialog.controller.zoom
                enabled: dialog.controller.controlsEnabled
                Accessible.name: dialog.controller.zoomLabel
                onMoved: dialog.controller.setZoom(value)
            }
            ToolButton {
                objectName: "player-photo-zoom-in"
                text: "+"
                enabled: dialog.controller.controlsEnabled
                Accessible.name: Catalog.strings.fieldViewsZoomIn
                onClicked: dialog.controller.zoomIn()
            }
            Text {
                objectName: "player-photo-zoom-label"
                anchors.verticalCenter: parent.verticalCenter
                text: dialog.controller.zoomLabel
                textFormat: Text.PlainText
                font: Theme.bodyMedium.font
                color: Theme.onSurfaceVariant
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            Button {
                objectName: "player-photo-crop-reset"
                visible: dialog.controller.loaded
                text: Catalog.strings.commonReset
                variant: "text"
                enabled: dialog.controller.controlsEnabled
                onClicked: dialog.controller.reset()
            }
            Button {
                objectName: "player-photo-crop-cancel"
                text: Catalog.strings.commonCancel
                variant: "text"
                enabled: !dialog.controller.saving
                onClicked: {
                    dialog.finished(null)
                    dialog.close()
                }
            }
            Button {
                objectName: "player-photo-crop-save"
                text: dialog.controller.saving ? "\u2026" : Catalog.strings.commonSave
                highlighted: true
                enabled: dialog.controller.controlsEnabled
                onClicked: dialog.controller.save()
            }
        }
    }
}
