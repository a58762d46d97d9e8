import QtQuick
import Corvane.Theme
import Corvane.UiKit

// One line of the live activity feed: the actor's dot and what they did, on a glass pill. It fades
// in and slides down from 6 above its place when it first shows.
GlassPanel {
    id: chip

    property string line: ""
    property int colorIndex: 0
    property real maxWidth: 360

    radius: 999
    leftPadding: 12
    rightPadding: 14
    topPadding: 7
    bottomPadding: 7
    width: Math.min(implicitWidth, maxWidth)
    opacity: 0
    transform: Translate { id: slide; y: -6 }

    Component.onCompleted: entrance.start()
    ParallelAnimation {
        id: entrance
        NumberAnimation { target: chip; property: "opacity"; to: 1; duration: 240; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] }
        NumberAnimation { target: slide; property: "y"; to: 0; duration: 240; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] }
    }

    Row {
        spacing: 8
        Rectangle {
            id: dot
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: Theme.peerColor(chip.colorIndex)
            SoftShadow {
                anchors.fill: parent
                z: -1
                radius: 4
                blur: 6
                color: Theme.withOpacity(Theme.peerColor(chip.colorIndex), 0.6)
            }
        }
        Text {
            objectName: "live-op-line"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, chip.maxWidth - chip.leftPadding - chip.rightPadding - 16)
            text: chip.line
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 13
            font.weight: 600
            color: Theme.chromeForeground
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
