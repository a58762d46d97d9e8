import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The round glass buttons of playback: previous frame, play or pause, next frame, then the speed
// chip and the loop button when their actions are given.
Row {
    id: root

    property bool playing: false
    property bool animationEnabled: true
    property bool canStepBack: false
    property string playKey: "timeline-play"
    property string previousKey: "timeline-previous"
    property string nextKey: "timeline-next"
    property string loopKey: "timeline-loop"
    property string speedKey: "timeline-speed"
    property string playTooltip: Catalog.strings.matchesPlayTactic
    property string pauseTooltip: Catalog.strings.matchesPauseTactic
    property string previousTooltip: Catalog.strings.tacticsStepPrevious
    property string nextTooltip: Catalog.strings.tacticsStepNext
    property bool loop: false
    /// Shows the loop button, which emits `loopToggled`.
    property bool showsLoop: false
    /// "slower", "standard" or "faster"; empty for none.
    property string speed: ""
    /// Shows the speed chip (with a speed set), which emits `speedCycled`.
    property bool showsSpeed: false
    property bool compact: false
    property real buttonSize: 40
    property real playButtonSize: -1
    property var playButtonColor: null

    signal playPauseRequested()
    signal previousRequested()
    signal nextRequested()
    signal loopToggled()
    signal speedCycled()

    objectName: "playback-transport"
    spacing: 8

    GlassCircleButton {
        key: root.previousKey
        anchors.verticalCenter: parent.verticalCenter
        icon: "skip-previous"
        iconSize: 20
        size: root.buttonSize
        tooltip: root.previousTooltip
        actionable: root.canStepBack || root.playing
        onActivated: root.previousRequested()
    }
    GlassCircleButton {
        key: root.playKey
        anchors.verticalCenter: parent.verticalCenter
        icon: root.playing ? "pause" : "play"
        size: root.playButtonSize > 0 ? root.playButtonSize : root.buttonSize
        iconSize: root.playButtonSize > 0 ? 26 : 20
        fill: root.playButtonColor
        tooltip: root.playing ? root.pauseTooltip : root.playTooltip
        actionable: root.animationEnabled
        onActivated: root.playPauseRequested()
    }
    GlassCircleButton {
        key: root.nextKey
        anchors.verticalCenter: parent.verticalCenter
        icon: "skip-next"
        iconSize: 20
        size: root.buttonSize
        tooltip: root.nextTooltip
        actionable: root.animationEnabled
        onActivated: root.nextRequested()
    }
    // Hidden chips and buttons keep no automation name, so a screen without them finds none.
    AbstractButton {
        id: chip
        objectName: visible ? root.speedKey : ""
        visible: root.speed !== "" && root.showsSpeed
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: Math.max(44, speedText.implicitWidth + 2 * (root.compact ? 6 : 8))
        implicitHeight: 44
        onClicked: root.speedCycled()
        hoverEnabled: true
        ToolTip.visible: hovered
        ToolTip.text: Catalog.strings.tacticsAnimationSpeed
        background: Rectangle {
            radius: 8
            color: chip.down ? Theme.withOpacity(Theme.chromeForeground, 0.16)
                   : chip.hovered ? Theme.withOpacity(Theme.chromeForeground, 0.08) : "transparent"
        }
        contentItem: TabularText { // qmllint disable deferred-property-id
            id: speedText
            objectName: "speed-text"
            horizontalAlignment: Text.AlignHCenter
            text: root.speed === "slower" ? Catalog.strings.tacticsAnimationSpeedSlow
                  : root.speed === "faster" ? Catalog.strings.tacticsAnimationSpeedFast
                  : Catalog.strings.tacticsAnimationSpeedNormal
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelLarge.size
            font.weight: 700
            color: Theme.chromeForeground
        }
    }
    GlassCircleButton {
        key: visible ? root.loopKey : ""
        visible: root.showsLoop
        anchors.verticalCenter: parent.verticalCenter
        icon: "repeat"
        iconSize: 20
        size: root.buttonSize
        selected: root.loop
        selectedBorderColor: Theme.primary
        tooltip: Catalog.strings.tacticsLoopAnimation
        actionable: root.animationEnabled
        onActivated: root.loopToggled()
    }
}
