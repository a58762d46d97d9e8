import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Matches.Workspace.Views

// The bottom dock of the presented match: the tactic's place in its category with the pager arrows,
// and for an animated tactic the transport, the shrinking scrub track with its clock and the loop.
// Stateless: every value comes from the workspace and every action leaves as a signal.
Item {
    id: root

    property matchPosition position
    property bool showPager: false
    property bool phoneChrome: false
    property bool hasPreviousTactic: false
    property bool hasNextTactic: false
    property bool hasAnimation: false
    property bool playing: false
    property int elapsedMs: 0
    property int totalMs: 0
    property var frameStartsMs: []
    property bool loop: false
    /// What the glass frosts (see `GlassPanel.backdrop`).
    property Item backdrop: null

    signal previousTactic()
    signal nextTactic()
    signal togglePlay()
    signal stepPrevious()
    signal stepNext()
    signal toggleLoop()
    signal seek(int ms)
    signal snapToFrame(int ms)

    readonly property string pageLabel: Catalog.strings.matchesPageSlash(position.index, position.total)
    readonly property bool bare: MatchViewLabels.bareDock(showPager, hasAnimation)
    readonly property bool trackWanted: hasAnimation && MatchViewLabels.hasTrack(totalMs, frameStartsMs.length)
    // The scheme's primary where it reads on the dark glass, else the accent for marks over the pitch.
    readonly property color primaryInk: Theme.dark ? Theme.primary : Theme.fieldOverlayAccent
    readonly property real gap: phoneChrome ? 8 : 14
    // The width of everything but the track, to know what the track may take.
    readonly property real fixedWidth: panel.leftPadding + panel.rightPadding + pager.width
                                       + (hasAnimation ? gap + transport.implicitWidth : 0)
                                       + (hasAnimation ? gap + loopButton.width : 0)
    readonly property var trackParts: MatchViewLabels.trackParts(trackWanted ? width - fixedWidth - gap : 0,
                                                                 clock.implicitWidth)
    readonly property bool trackShown: trackWanted && trackParts.track
    readonly property bool fullWidth: MatchViewLabels.fullWidthDock(phoneChrome, hasAnimation, trackShown)

    objectName: "match-bottom-dock"
    implicitHeight: phoneChrome ? 44 : 72
    height: implicitHeight

    TextMetrics {
        id: clockMetrics
        font.family: Theme.fontFamily
        font.pixelSize: Theme.labelMedium.size
        font.weight: 700
        text: MatchViewLabels.clockLine(root.elapsedMs, root.totalMs)
    }

    Text {
        objectName: "match-page-label"
        visible: root.bare
        anchors.centerIn: parent
        text: root.pageLabel
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.labelLarge.size
        font.weight: 700
        color: Theme.chromeForeground
        style: Text.Raised
        styleColor: Theme.withOpacity("#000000", 0.45)
    }

    GlassPanel {
        id: panel
        objectName: "match-dock-panel"
        visible: !root.bare
        tint: Theme.chromeBackground
        backdrop: root.backdrop
        radius: root.phoneChrome ? 18 : 24
        leftPadding: root.phoneChrome ? 6 : 12
        rightPadding: leftPadding
        height: root.height
        width: root.fullWidth ? root.width : Math.min(root.width, content.implicitWidth + leftPadding + rightPadding)
        anchors.horizontalCenter: parent.horizontalCenter

        Row {
            id: content
            height: parent.height
            spacing: root.gap

            Row {
                id: pager
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                ToolIconButton {
                    key: visible ? "match-previous-tactic" : ""
                    visible: root.showPager
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "chevron-right"
                    rotation: 180
                    label: Catalog.strings.matchesPreviousTactic
                    color: Theme.chromeForeground
                    visualDensity: root.phoneChrome ? "compact" : ""
                    actionable: root.hasPreviousTactic
                    onActivated: root.previousTactic()
                }
                Text {
                    objectName: "match-page-label"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.pageLabel
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.labelLarge.size
                    font.weight: 700
                    color: Theme.chromeForeground
                }
                ToolIconButton {
                    key: visible ? "match-next-tactic" : ""
                    visible: root.showPager
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "chevron-right"
                    label: Catalog.strings.matchesNextTactic
                    color: Theme.chromeForeground
                    visualDensity: root.phoneChrome ? "compact" : ""
                    actionable: root.hasNextTactic
                    onActivated: root.nextTactic()
                }
            }

            PlaybackTransport {
                id: transport
                visible: root.hasAnimation
                objectName: visible ? "match-clip-transport" : ""
                anchors.verticalCenter: parent.verticalCenter
                playing: root.playing
                canStepBack: true
                compact: root.phoneChrome
                buttonSize: root.phoneChrome ? 32 : 40
                playKey: "match-play-tactic"
                previousKey: "match-step-prev"
                nextKey: "match-step-next"
                playTooltip: Catalog.strings.matchesPlayTactic
                pauseTooltip: Catalog.strings.matchesPauseTactic
                previousTooltip: Catalog.strings.matchesStepPrevious
                nextTooltip: Catalog.strings.matchesStepNext
                playButtonColor: root.primaryInk
                onPlayPauseRequested: root.togglePlay()
                onPreviousRequested: root.stepPrevious()
                onNextRequested: root.stepNext()
            }

            Row {
                id: trackRow
                objectName: visible ? "match-track" : ""
                visible: root.trackShown
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                PlaybackTrack {
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.trackParts.trackWidth
                    elapsedMs: root.elapsedMs
                    totalMs: root.totalMs
                    frameStartsMs: root.frameStartsMs
                    playing: root.playing
                    showMarkers: false
                    compact: root.phoneChrome
                    playheadKey: "match-playhead"
                    onScrubbed: ms => root.seek(ms)
                    onSought: ms => root.snapToFrame(ms)
                }
                TabularText {
                    id: clock
                    objectName: visible ? "match-clock" : ""
                    visible: root.trackParts.clock
                    anchors.verticalCenter: parent.verticalCenter
                    text: clockMetrics.text
                    font: clockMetrics.font
                    color: Theme.withOpacity(Theme.chromeForeground, 0.8)
                }
            }

            // On phone chrome without a track the loop button keeps to the right end.
            Item {
                objectName: "match-dock-spacer"
                visible: root.hasAnimation && root.fullWidth
                width: visible ? Math.max(0, panel.width - panel.leftPadding - panel.rightPadding - pager.width
                                          - root.gap - transport.implicitWidth
                                          - (root.trackShown ? root.gap + trackRow.implicitWidth : 0)
                                          - 2 * root.gap - loopButton.width) : 0
                height: 1
            }

            GlassCircleButton {
                id: loopButton
                key: visible ? "match-loop" : ""
                visible: root.hasAnimation
                anchors.verticalCenter: parent.verticalCenter
                icon: "repeat"
                size: root.phoneChrome ? 32 : 40
                iconSize: 20
                selected: root.loop
                selectedBorderColor: root.primaryInk
                fill: root.loop ? root.primaryInk : null
                tooltip: Catalog.strings.tacticsLoopAnimation
                onActivated: root.toggleLoop()
            }
        }
    }
}
