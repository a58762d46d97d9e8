import QtQuick
import Corvane.Tactics.Live

// The recent edits of the other participants, oldest on top, each line keyed "live-op-" and its id.
// The column grows and shrinks smoothly; screen readers announce new lines.
Item {
    id: feed

    property LiveOpFeedModel ops: null
    property int maxVisible: 3

    objectName: "live-op-feed"
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    width: implicitWidth
    height: implicitHeight
    clip: false
    Accessible.role: Accessible.AlertMessage

    onMaxVisibleChanged: if (feed.ops) feed.ops.maxVisible = feed.maxVisible
    onOpsChanged: if (feed.ops) feed.ops.maxVisible = feed.maxVisible

    Behavior on height { NumberAnimation { duration: 240; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }

    Column {
        id: column
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4
        move: Transition { NumberAnimation { properties: "y"; duration: 240; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }
        Repeater {
            model: feed.ops
            delegate: LiveOpChip {
                required property var opId
                required line
                required colorIndex
                objectName: "live-op-" + opId
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
            }
        }
    }
}
