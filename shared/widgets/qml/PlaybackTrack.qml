// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The playback timeline: rail, progress, a seek surface to tap or scrub, one marker per frame and the
// playhead. Markers and playhead may stick out of the box.
Item {
    id: root

    property int elapsedMs: 0
    property int totalMs: 0
    property var frameStartsMs: []
    property int selectedFrame: 0
    property bool playing: false
    property var cameraChanges: []
    property bool seekable: true
    property bool compact: false
    property bool showMarkers: true
    /// Frame markers answer taps with `frameTapped`.
    property bool framesTappable: false

    signal scrubbed(int ms)
    signal sought(int ms)
    signal frameTapped(int index)
    property string markerKeyPrefix: "timeline-frame"
    property string playheadKey: "timeline-playhead"

    readonly property real fraction: layout.fraction

    PlaybackTrackLayout {
        id: layout
        elapsedMs: root.elapsedMs
        totalMs: root.totalMs
        frameStartsMs: root.frameStartsMs
        width: root.width
        compact: root.compact
    }

    objectName: "playback-track"
    implicitHeight: 44

    Rectangle {
        objectName: "track-rail"
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        height: 6
        radius: 3
        color: Theme.withOpacity(Theme.chromeForeground, 0.16)
    }
    Rectangle {
        objectName: "track-progress"
        visible: root.totalMs > 0
        anchors.verticalCenter: parent.verticalCenter
        width: root.width * root.fraction
        height: 6
        radius: 3
        color: Theme.withOpacity(Theme.primary, 0.55)
    }

    PlaybackSeek {
        id: seek
        width: surface.width
        totalMs: root.totalMs // qmllint disable type
        onScrub: ms => root.scrubbed(ms)
        onSeek: ms => root.sought(ms)
    }
    // Handlers that take no exclusive grab, so the same presses also reach what lies beneath.
    Item {
        id: surface
        objectName: "track-seek-surface"
        visible: root.seekable
        enabled: root.seekable
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        height: 20
        property bool dragging: false
        property real pressX: 0

        PointHandler {
            id: pointer
            onActiveChanged: {
                if (active) {
                    surface.dragging = false
                    surface.pressX = point.position.x
                    seek.pressed(point.position.x)
                } else if (surface.dragging) {
                    surface.dragging = false
                    seek.dragEnded()
                }
            }
            onPointChanged: {
                if (!active) return
                const x = point.position.x
                if (!surface.dragging && Math.abs(x - surface.pressX) >= Qt.styleHints.startDragDistance) {
                    surface.dragging = true
                    seek.dragStarted(x)
                } else if (surface.dragging) {
                    seek.dragMoved(x)
                }
            }
        }
        HoverHandler { id: hover }
        ToolTip.visible: hover.hovered && !pointer.active
        ToolTip.text: Catalog.strings.tacticsScrubTimeline
    }

    Repeater {
        model: root.showMarkers ? root.frameStartsMs.length : 0
        delegate: Item {
            id: marker
            required property int index
            readonly property bool selected: index === root.selectedFrame // qmllint disable unqualified
            readonly property bool cameraChange: index < root.cameraChanges.length && !!root.cameraChanges[index] // qmllint disable unqualified

            objectName: root.markerKeyPrefix + "-" + index // qmllint disable unqualified
            // The markers' list and the repeater follow the same starts, in either order.
            x: index < layout.markerLefts.length ? layout.markerLefts[index] : 0 // qmllint disable unqualified
            width: chip.width
            height: root.height // qmllint disable unqualified
            Accessible.role: Accessible.Button
            Accessible.name: tip

            readonly property string tip: cameraChange ? Catalog.strings.tacticsFrameCameraChanged
                                                       : Catalog.strings.tacticsFrameLabel(index + 1)

            Rectangle {
                id: chip
                objectName: "marker-chip"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(2 * (root.compact ? 14 : 16), chipRow.implicitWidth + 2 * (root.compact ? 6 : 8)) // qmllint disable unqualified
                height: 28
                radius: 8
                color: marker.selected ? Theme.withOpacity(Theme.primary, root.playing ? 0.55 : 0.22) // qmllint disable unqualified
                                       : Theme.withOpacity(Theme.chromeForeground, 0.10)
                border.width: marker.selected && root.playing ? 2 : 1 // qmllint disable unqualified
                border.color: marker.selected ? Theme.primary : Theme.withOpacity(Theme.chromeForeground, 0.28)
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: marker.cameraChange ? 4 : 0
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: String(marker.index + 1)
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily; font.pixelSize: Theme.labelLarge.size; font.weight: 700
                        color: Theme.chromeForeground
                    }
                    KitIcon {
                        objectName: "marker-camera"
                        visible: marker.cameraChange
                        anchors.verticalCenter: parent.verticalCenter
                        width: visible ? 14 : 0
                        height: 14
                        size: 14
                        name: "video-camera"
                        color: Theme.withOpacity(Theme.chromeForeground, 0.8)
                    }
                }
            }
            MouseArea {
                anchors.fill: chip
                enabled: root.framesTappable // qmllint disable unqualified
                hoverEnabled: true
                onClicked: root.frameTapped(marker.index) // qmllint disable unqualified
                ToolTip.visible: containsMouse
                ToolTip.text: marker.tip
            }
        }
    }

    Rectangle {
        objectName: root.playheadKey
        visible: root.totalMs > 0
        x: layout.playheadLeft
        y: root.height / 2 - 8
        width: 10
        height: 16
        radius: 5
        color: Theme.chromeForeground
        SoftShadow {
            objectName: "playhead-glow"
            z: -1
            anchors.fill: parent
            radius: 5
            blur: 6
            color: Theme.withOpacity(Theme.primary, 0.35)
        }
    }
}
