import QtQuick
import Corvane.Theme

// A snackbar floating at the bottom of its parent: one message at a time on the input fill with a
// control border, shown for four seconds unless `persistent`; a new message replaces the one shown.
Item {
    id: host

    property string message: ""
    property bool persistent: false
    property bool showing: false

    function show(text, keep) {
        message = text
        persistent = keep === true
        showing = true
        if (persistent) {
            timer.stop()
        } else {
            timer.restart()
        }
    }
    function dismiss() {
        showing = false
        timer.stop()
    }

    objectName: "kit-snackbar-host"
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.margins: 16
    height: bar.height
    z: 10000
    visible: showing || fade.running
    opacity: showing ? 1 : 0
    Behavior on opacity { NumberAnimation { id: fade; duration: 150 } }

    Timer {
        id: timer
        interval: 4000
        onTriggered: host.showing = false
    }

    Rectangle {
        id: bar
        objectName: "kit-snackbar"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 560)
        height: label.implicitHeight + 28
        radius: 10
        color: Theme.inputFill
        border.width: 1
        border.color: Theme.controlBorder
        Text {
            id: label
            objectName: "kit-snackbar-message"
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            width: parent.width - 32
            text: host.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyMedium.font
            lineHeight: Theme.bodyMedium.lineHeight
            lineHeightMode: Text.FixedHeight
            color: Theme.onSurface
        }
    }
}
