import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The timeline bar: the track with a marker per frame, the transport, the clock and, for an editor
// while nothing plays, the frame buttons. Below 600 of width the track stands above the buttons.
Item {
    id: bar
    objectName: "timeline-bar"

    required property var model
    readonly property var t: model.timeline
    // The clock apart: it alone changes on each frame of playback.
    readonly property var clock: model.timelineClock
    readonly property bool compact: model.chrome.timelineCompact
    readonly property bool stacked: width < 600
    readonly property real button: compact ? 40 : 44
    readonly property real margin: compact ? 8 : 12
    readonly property bool editing: t.frameEditing

    implicitHeight: (compact ? 4 : 8) * 2 + (stacked ? 2 * button + 4 : button)

    PlaybackTrack {
        id: track
        objectName: "timeline-track"
        x: bar.stacked ? 12 : buttonRow.x + buttonRow.width + 12
        y: bar.compact ? 4 : 8
        width: bar.stacked ? bar.width - 24 : bar.width - x - (bar.editing ? frameButtons.width + 12 : 12)
        height: bar.button
        elapsedMs: bar.clock.elapsedMs
        totalMs: bar.t.totalMs
        frameStartsMs: bar.t.frameStartsMs
        selectedFrame: bar.t.selectedFrame
        playing: bar.t.playing || bar.t.moving
        cameraChanges: bar.t.cameraChanges
        framesTappable: true
        compact: bar.compact
        onScrubbed: (ms) => bar.model.seek(ms)
        onSought: (ms) => bar.model.seekEnd(ms)
        onFrameTapped: (index) => bar.model.chooseFrame(index)
    }

    Flickable {
        id: buttonRow
        objectName: "timeline-button-row"
        y: bar.stacked ? track.y + track.height + 4 : (bar.compact ? 4 : 8)
        width: bar.stacked ? bar.width : controls.x + controls.width
        height: bar.button
        contentWidth: bar.stacked ? (bar.editing ? frameButtons.x + frameButtons.width : controls.x + controls.width) + 12 : width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        clip: interactive

        Row {
            id: controls
            x: bar.margin
            height: bar.button
            spacing: 8
            PlaybackTransport {
                anchors.verticalCenter: parent.verticalCenter
                playing: bar.t.playing
                animationEnabled: bar.t.hasAnimation
                canStepBack: bar.t.selectedFrame > 0 || bar.t.playing
                previousKey: "timeline-step-prev"
                nextKey: "timeline-step-next"
                loop: bar.t.loop
                showsLoop: bar.t.hasAnimation
                speed: bar.t.speed
                showsSpeed: true
                compact: bar.compact
                buttonSize: bar.button
                onPlayPauseRequested: bar.model.togglePlay()
                onPreviousRequested: bar.model.stepPrevious()
                onNextRequested: bar.model.stepNext()
                onLoopToggled: bar.model.toggleLoop()
                onSpeedCycled: bar.model.cycleSpeed()
            }
            TabularText {
                objectName: "timeline-clock"
                anchors.verticalCenter: parent.verticalCenter
                visible: !bar.stacked
                text: Catalog.strings.tacticsTimelineElapsedOfTotal(bar.clock.elapsedText, bar.t.totalText)
                font: Theme.bodyMedium.font
                color: Theme.chromeForeground
            }
        }
    }

    Row {
        id: frameButtons
        // Stacked, the frame buttons scroll with the transport; in one row they close the bar.
        parent: bar.stacked ? buttonRow.contentItem : bar
        visible: bar.editing
        x: bar.stacked ? controls.x + controls.width + 20 : bar.width - width - 12
        y: bar.stacked ? 0 : buttonRow.y
        height: bar.button
        spacing: 4
        ToolIconButton {
            key: "timeline-add-frame"
            icon: "add"
            color: Theme.chromeForeground
            iconSize: 20
            label: Catalog.strings.tacticsAddFrame
            onActivated: bar.model.addFrame()
        }
        ToolIconButton {
            key: "timeline-duplicate-frame"
            visible: !bar.compact
            icon: "content-copy"
            color: Theme.chromeForeground
            iconSize: 20
            label: Catalog.strings.tacticsDuplicateFrame
            actionable: bar.t.frameCount > 0
            onActivated: bar.model.addFrame()
        }
        ToolIconButton {
            key: "timeline-delete-frame"
            visible: !bar.compact
            icon: "delete-outline"
            color: Theme.chromeForeground
            iconSize: 20
            label: Catalog.strings.tacticsDeleteFrame
            actionable: bar.t.deleteOffered
            onActivated: bar.model.deleteFrame()
        }
        AppPopupMenuButton {
            key: "timeline-more"
            visible: bar.compact
            tooltip: Catalog.strings.tacticsTimelineMore
            iconSize: 20
            iconColor: Theme.chromeForeground
            entries: [
                { value: "loop", text: Catalog.strings.tacticsLoopAnimation, height: 48 },
                { value: "duplicate", text: Catalog.strings.tacticsDuplicateFrame, enabled: bar.t.frameCount > 0, height: 48 },
                { value: "delete", text: Catalog.strings.tacticsDeleteFrame, enabled: bar.t.deleteOffered, height: 48 }
            ]
            onSelected: (value) => {
                if (value === "loop") bar.model.toggleLoop()
                else if (value === "duplicate") bar.model.addFrame()
                else if (value === "delete") bar.model.deleteFrame()
            }
        }
    }
}
