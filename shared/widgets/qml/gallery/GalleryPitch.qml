pragma ComponentBehavior: Bound
import QtQuick

// Moving content for the glass to frost: a striped pitch with players that run across it.
Rectangle {
    id: pitch
    property bool running: true
    color: "#1F6B3A"
    clip: true

    Repeater {
        model: 8
        Rectangle {
            required property int index
            x: index * pitch.width / 8
            width: pitch.width / 16
            height: pitch.height
            color: "#237A42"
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(pitch.width, pitch.height) * 0.4
        height: width
        radius: width / 2
        color: "transparent"
        border.width: 3
        border.color: "#E8F5E9"
    }
    Repeater {
        model: 12
        Rectangle {
            id: player
            required property int index
            width: 26
            height: 26
            radius: 13
            color: index % 2 === 0 ? "#E53935" : "#1E88E5"
            border.width: 2
            border.color: "white"
            property real phase: 0
            y: (index + 0.5) * pitch.height / 12 - 13
            x: phase * (pitch.width - width)
            SequentialAnimation on phase { // qmllint disable property
                running: pitch.running
                loops: Animation.Infinite
                NumberAnimation { from: 0; to: 1; duration: 2600 + player.index * 310; easing.type: Easing.InOutSine }
                NumberAnimation { from: 1; to: 0; duration: 2600 + player.index * 310; easing.type: Easing.InOutSine }
            }
        }
    }
}
