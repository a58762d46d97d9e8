// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick
import Corvane.Theme

// The calibration photo in its zoomable, pannable viewer: the photo fitted inside a 44-pixel inset
// with one numbered marker per point, both in content coordinates under the editor's transform,
// and every press routed to the editor (a marker before the photo). Scaling by pinch or wheel
// always works; panning only with `allowPan` (phones) or away from the fit preset.
Item {
    id: viewer
    objectName: "calibration-viewer"

    required property var model
    property bool allowPan: false
    /// False while the layout holding the viewer is hidden: it lays out again once shown.
    property bool shown: true

    readonly property rect photoRect: model.photoRect
    readonly property real scale: model.viewerScale
    readonly property point shift: model.viewerShift

    clip: true
    onWidthChanged: layOutTimer.restart()
    onHeightChanged: layOutTimer.restart()
    // Laid out once shown, after the binding that showed it has settled.
    onShownChanged: if (shown) layOutTimer.restart()
    Component.onCompleted: layOutTimer.restart()
    Timer {
        id: layOutTimer
        interval: 0
        onTriggered: if (viewer.shown && viewer.width > 0 && viewer.height > 0) viewer.model.layOutPhoto(viewer.width, viewer.height)
    }
    // The actual-size preset scales once the frame after its choice has the photo laid out.
    Connections {
        target: viewer.model
        // Only the shown viewer scales: the hidden layouts' viewers have other sizes.
        function onCalibrationChanged() {
            if (!viewer.shown) return
            if (viewer.model.zoom === "actual" && !viewer.actualApplied) {
                viewer.actualApplied = true
                Qt.callLater(() => viewer.model.applyActualZoom(viewer.width, viewer.height))
            } else if (viewer.model.zoom !== "actual") {
                viewer.actualApplied = false
            }
        }
    }
    property bool actualApplied: false

    Item {
        id: content
        width: viewer.width
        height: viewer.height
        transform: [
            Scale { xScale: viewer.scale; yScale: viewer.scale },
            Translate { x: viewer.shift.x; y: viewer.shift.y }
        ]
        Rectangle {
            x: viewer.photoRect.x
            y: viewer.photoRect.y
            width: viewer.photoRect.width
            height: viewer.photoRect.height
            radius: 8
            color: Theme.surfaceContainerHighest
            clip: true
            Image {
                objectName: "calibration-photo"
                anchors.fill: parent
                source: viewer.model.photoUrl
                fillMode: Image.Stretch
                asynchronous: true
            }
        }
        Repeater {
            // Each marker carries the viewer, so the delegate reaches its photo through its model.
            model: Array.from(viewer.model.markers, marker => Object.assign({ host: viewer }, marker))
            delegate: Rectangle {
                id: marker
                required property var modelData
                objectName: "calibration-marker-" + modelData.code
                x: modelData.host.photoRect.x + modelData.x * modelData.host.photoRect.width - 22
                y: modelData.host.photoRect.y + modelData.y * modelData.host.photoRect.height - 22
                width: 44
                height: 44
                radius: 22
                color: Theme.calibrationMarker
                border.width: modelData.ring === "selected" ? 3 : 2
                border.color: modelData.ring === "selected" ? Theme.warning : modelData.ring === "poorFit" ? Theme.error : Theme.success
                Text {
                    anchors.centerIn: parent
                    text: marker.modelData.number
                    color: Theme.onPrimary
                    font.bold: true
                    textFormat: Text.PlainText
                }
            }
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        property bool onMarker: false
        property point last
        // The marker under a viewer position: the whole 44-pixel square, scaled with the content.
        function markerAt(x, y) {
            const markers = viewer.model.markers
            const half = 22 * viewer.scale
            for (let i = markers.length - 1; i >= 0; --i) {
                const mx = viewer.shift.x + viewer.scale * (viewer.photoRect.x + markers[i].x * viewer.photoRect.width)
                const my = viewer.shift.y + viewer.scale * (viewer.photoRect.y + markers[i].y * viewer.photoRect.height)
                if (Math.abs(x - mx) <= half && Math.abs(y - my) <= half) return markers[i].code
            }
            return ""
        }
        onPressed: mouse => {
            const code = markerAt(mouse.x, mouse.y)
            onMarker = code !== ""
            last = Qt.point(mouse.x, mouse.y)
            viewer.model.pointerDown(0, mouse.x, mouse.y, code)
        }
        onPositionChanged: mouse => {
            if (onMarker) {
                viewer.model.pointerMove(0, mouse.x, mouse.y)
            } else {
                viewer.model.panBy(mouse.x - last.x, mouse.y - last.y, viewer.allowPan)
            }
            last = Qt.point(mouse.x, mouse.y)
        }
        onReleased: viewer.model.pointerUp(0)
        onCanceled: viewer.model.pointerUp(0)
    }
    WheelHandler {
        target: null
        onWheel: event => viewer.model.zoomBy(Math.pow(1.0015, event.angleDelta.y), event.x, event.y)
    }
    PinchHandler {
        id: pinch
        target: null
        property real lastScale: 1
        onActiveChanged: lastScale = 1
        onUpdated: {
            if (!pinch.active) return
            viewer.model.zoomBy(pinch.activeScale / pinch.lastScale, pinch.centroid.position.x, pinch.centroid.position.y)
            pinch.lastScale = pinch.activeScale
        }
    }
}
