import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Tactics.Photo

// The zoomable photo with its toolbar: zoom out, fit, zoom in and full screen. Scale 1 to 6, panning
// kept within the content; the zoom buttons keep the point under the centre in place. A new photo
// starts at fit. The scan overlay zooms with the photo.
Item {
    id: canvas
    property var screen
    property bool busy: false
    property bool fullscreen: false
    property int revision: 0
    property real aspectRatio: 1.5
    signal fullscreenRequested()

    // The zoom: scale and translation of the content in the photo area.
    property real zoomScale: 1
    property real panX: 0
    property real panY: 0

    function fit() { zoomScale = 1; panX = 0; panY = 0 }
    function zoomBy(factor) {
        const next = TacticPhotoScreens.zoomed(zoomScale, panX, panY, area.width / 2, area.height / 2, factor)
        panX = next.x; panY = next.y; zoomScale = next.z
    }
    function bounded() {
        panX = Math.min(0, Math.max(area.width - area.width * zoomScale, panX))
        panY = Math.min(0, Math.max(area.height - area.height * zoomScale, panY))
    }
    onRevisionChanged: fit()

    Rectangle {
        id: area
        objectName: "ai-photo-zoom-viewer"
        width: parent.width
        height: Math.max(1, parent.height - 54)
        radius: 10
        color: Theme.surfaceContainer
        clip: true
        Item {
            id: content
            width: area.width
            height: area.height
            transform: [
                Scale { xScale: canvas.zoomScale; yScale: canvas.zoomScale },
                Translate { x: canvas.panX; y: canvas.panY }
            ]
            Item {
                id: photoBox
                readonly property real fitWidth: Math.min(content.width, content.height * canvas.aspectRatio)
                width: fitWidth
                height: fitWidth / canvas.aspectRatio
                anchors.centerIn: parent
                PhotoImage { objectName: "ai-photo-zoom-photo"; anchors.fill: parent; screen: canvas.screen }
                PhotoScanOverlay { visible: canvas.busy; anchors.fill: parent; label: Catalog.strings.aiPhotoBusy; animate: UiKit.animationsEnabled }
            }
        }
        DragHandler {
            target: null
            property real startX: 0
            property real startY: 0
            onActiveChanged: if (active) { startX = canvas.panX; startY = canvas.panY }
            onTranslationChanged: {
                canvas.panX = startX + translation.x
                canvas.panY = startY + translation.y
                canvas.bounded()
            }
        }
        WheelHandler {
            onWheel: event => { canvas.zoomBy(event.angleDelta.y > 0 ? 1.25 : 0.8); canvas.bounded() }
        }
        PinchHandler {
            target: null
            property real startScale: 1
            onActiveChanged: if (active) startScale = canvas.zoomScale
            onActiveScaleChanged: {
                canvas.zoomBy(Math.max(1, Math.min(6, startScale * activeScale)) / canvas.zoomScale)
                canvas.bounded()
            }
        }
    }
    Row {
        y: area.height
        width: parent.width
        height: 54
        Button {
            objectName: "ai-photo-zoom-out"; variant: "text"; width: 44; text: "−"; font.pixelSize: 22
            anchors.verticalCenter: parent.verticalCenter
            ToolTip.visible: hovered; ToolTip.text: Catalog.strings.fieldViewsZoomOut
            Accessible.name: Catalog.strings.fieldViewsZoomOut
            onClicked: canvas.zoomBy(0.8)
        }
        Button { objectName: "ai-photo-fit"; variant: "text"; text: Catalog.strings.fieldViewsFit; anchors.verticalCenter: parent.verticalCenter; onClicked: canvas.fit() }
        ToolIconButton { key: "ai-photo-zoom-in"; icon: "add"; label: Catalog.strings.fieldViewsZoomIn; anchors.verticalCenter: parent.verticalCenter; onActivated: canvas.zoomBy(1.25) }
        Item { width: parent.width - 44 * 3 - 80 - (canvas.fullscreen ? 0 : 44); height: 1 }
        ToolIconButton {
            key: "ai-photo-fullscreen"
            visible: !canvas.fullscreen
            icon: "fullscreen"
            label: Catalog.strings.fieldViewsFullScreen
            actionable: !canvas.busy
            anchors.verticalCenter: parent.verticalCenter
            onActivated: canvas.fullscreenRequested()
        }
    }
}
