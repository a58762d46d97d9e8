import QtQuick
import Corvane.Theme
import Corvane.App
import Corvane.UiKit

// The launch screen: the wordmark, the phase's copy and the progress track, over a soft glow.
Item {
    id: screen
    objectName: "launch-screen"

    // Soft radial glow a little above the middle, one set of colours per brightness.
    Canvas {
        id: glow
        anchors.fill: parent
        readonly property color inner: Theme.dark ? "#1A2F4A" : "#FFFFFF"
        readonly property color middle: Theme.dark ? "#0A1A2C" : "#E6EEF7"
        readonly property color outer: Theme.background
        onInnerChanged: requestPaint()
        onOuterChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            const cx = width / 2
            const cy = height * 0.42
            const radius = Math.max(width, height) * 0.7
            const gradient = ctx.createRadialGradient(cx, cy, 0, cx, cy, radius)
            gradient.addColorStop(0, inner)
            gradient.addColorStop(0.45, middle)
            gradient.addColorStop(1, outer)
            ctx.fillStyle = gradient
            ctx.fillRect(0, 0, width, height)
        }
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 28

        property real entrance: 0.92
        opacity: entrance
        transform: Translate { y: (1 - column.entrance) * 10 }
        NumberAnimation on entrance { // qmllint disable property
            from: 0.92
            to: 1.0
            duration: 480
            easing.type: Easing.OutCubic
        }

        // The wordmark, 96 high.
        AppLogo {
            objectName: "launch-logo"
            anchors.horizontalCenter: parent.horizontalCenter
            logoHeight: 96
            wordmark: true
        }

        Item {
            id: copy
            objectName: "launch-copy"
            width: parent.width
            height: current.implicitHeight

            property int shownPhase: Launch.phase
            property real slide: 0
            Accessible.role: Accessible.AlertMessage
            Accessible.name: Launch.title + ". " + Launch.detail

            // A new phase replaces the old copy in 320 ms, fading and sliding up; a change within the
            // same phase replaces the texts at once.
            Connections {
                target: Launch
                // The phase signals before the texts, so the current texts are still the old ones.
                function onPhaseChanged() {
                    if (Launch.phase !== copy.shownPhase) {
                        previous.eyebrow = current.eyebrowText
                        previous.title = current.titleText
                        previous.detail = current.detailText
                        copy.shownPhase = Launch.phase
                        swap.restart()
                    }
                }
            }

            ParallelAnimation {
                id: swap
                NumberAnimation { target: current; property: "opacity"; from: 0; to: 1; duration: 320; easing.type: Easing.OutCubic }
                NumberAnimation { target: current; property: "shift"; from: 0.06; to: 0; duration: 320; easing.type: Easing.OutCubic }
                NumberAnimation { target: previous; property: "opacity"; from: 1; to: 0; duration: 320; easing.type: Easing.InCubic }
            }

            LaunchCopyText {
                id: previous
                namePrefix: "launch-previous"
                width: parent.width
                opacity: 0
            }

            LaunchCopyText {
                id: current
                width: parent.width
                eyebrow: Launch.eyebrow
                title: Launch.title
                detail: Launch.detail
            }
        }

        // The progress track: 200 x 4, rounded, a blue-to-teal fill that animates to each new value.
        Rectangle {
            id: track
            objectName: "launch-progress"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 4
            radius: 2
            color: Theme.withOpacity(Theme.outlineVariant, 0.7)
            Accessible.role: Accessible.ProgressBar
            Accessible.name: Launch.progressLabel
            Accessible.description: Launch.progressValue

            Rectangle {
                objectName: "launch-progress-fill"
                height: parent.height
                radius: parent.radius
                width: parent.width * Launch.fraction
                Behavior on width { NumberAnimation { duration: 520; easing.type: Easing.OutCubic } }
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#2F6FE4" }
                    GradientStop { position: 1; color: "#00BDB2" }
                }
            }
        }
    }
}
