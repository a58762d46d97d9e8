import QtQuick
import QtQuick.Controls
import Corvane.Tactics.Photo

// The markers over the review photo, in stacking order: the selected zone's outline and corners,
// the landmarks, the included players. A tap selects; a drag (measured from the press) moves the
// marker live and reports the drop once; a cancel reports nothing.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Item {
    id: overlay
    property var screen
    /// Move mode or add-player mode: taps go to the photo underneath.
    property bool passThrough: false

    PhotoBlockOutline {
        objectName: "ai-photo-block-outline"
        anchors.fill: parent
        vertices: overlay.screen ? overlay.screen.blockOutline : []
        visible: vertices.length >= 6
    }
    Repeater {
        model: overlay.screen ? overlay.screen.markers : null
        delegate: Item {
            id: marker
            // A delegate: the overlay comes only through this.
            readonly property PhotoMarkerOverlay host: overlay // qmllint disable unqualified
            required property string markerKey
            required property int kind
            required property string target
            required property string label
            required property string description
            required property real markerX
            required property real markerY
            required property color color
            required property bool selected
            property bool dragging: false
            property real liveX: markerX
            property real liveY: markerY
            readonly property real shownX: dragging ? liveX : markerX
            readonly property real shownY: dragging ? liveY : markerY

            objectName: "photo-marker-" + markerKey
            x: shownX * marker.host.width - 22
            y: shownY * marker.host.height - 22
            z: kind
            width: 44
            height: 44
            enabled: !marker.host.passThrough
            Accessible.role: Accessible.Button
            Accessible.name: label + " · " + description
            Accessible.selected: selected
            ToolTip.visible: hit.containsMouse && !dragging
            ToolTip.text: label + " · " + description

            function tap() {
                if (kind === 1) marker.host.screen.selectLandmark(target)
                else if (kind === 2) marker.host.screen.selectPlayer(target)
            }
            function drop(x, y) {
                if (kind === 0) marker.host.screen.moveBlockVertex(Number(target), x, y)
                else if (kind === 1) marker.host.screen.moveLandmark(target, x, y)
                else marker.host.screen.movePlayer(target, x, y)
            }

            PhotoMarkerChip {
                objectName: marker.markerKey
                anchors.fill: parent
                color: marker.color
                label: marker.label
                selected: marker.selected
                round: marker.kind === 2
            }
            MouseArea {
                id: hit
                anchors.fill: parent
                hoverEnabled: true
                preventStealing: true
                cursorShape: marker.dragging ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                property point start
                property real originX: 0
                property real originY: 0
                onPressed: mouse => {
                    start = mapToItem(overlay, mouse.x, mouse.y)
                    originX = marker.markerX
                    originY = marker.markerY
                }
                onPositionChanged: mouse => {
                    const at = mapToItem(overlay, mouse.x, mouse.y)
                    const dx = at.x - start.x
                    const dy = at.y - start.y
                    if (!marker.dragging && Math.hypot(dx, dy) >= Qt.styleHints.startDragDistance) {
                        marker.dragging = true
                        marker.tap()
                    }
                    if (marker.dragging) {
                        marker.liveX = Math.max(0, Math.min(1, originX + dx / overlay.width))
                        marker.liveY = Math.max(0, Math.min(1, originY + dy / overlay.height))
                    }
                }
                onReleased: {
                    if (marker.dragging) {
                        marker.dragging = false
                        marker.drop(marker.liveX, marker.liveY)
                    } else {
                        marker.tap()
                    }
                }
                onCanceled: marker.dragging = false
            }
        }
    }
}
