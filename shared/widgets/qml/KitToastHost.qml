import QtQuick
import Corvane.UiKit

// One toast on its way through the screen: it waits for the one before it to finish hiding, shows
// for 2200 ms and fades out.
Item {
    id: host

    property string message: ""
    property string icon: "check-circle"
    property var previous: null
    property bool showing: false
    property bool hiding: false
    readonly property int exitMs: 180

    signal gone()

    function start() {
        showing = true
        timer.start()
    }
    function hide() {
        if (hiding) return
        hiding = true
        showing = false
        timer.stop()
        exit.start()
    }

    objectName: "app-toast-host"
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.leftMargin: 72
    anchors.rightMargin: 72
    anchors.bottomMargin: 20
    height: view.implicitHeight
    z: 10000
    opacity: showing ? 1 : 0
    visible: showing || hiding
    Behavior on opacity { NumberAnimation { duration: host.exitMs } }

    Component.onCompleted: {
        if (previous && !previous.hiding) previous.hide()
        if (previous) previous.gone.connect(start)
        else start()
    }

    AppToastView {
        id: view
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, parent.width)
        maxMessageWidth: Math.max(0, parent.width - 62)
        message: host.message
        icon: host.icon
    }

    Timer {
        id: timer
        objectName: "toast-timer"
        interval: 2200
        onTriggered: host.hide()
    }
    Timer {
        id: exit
        interval: host.exitMs
        onTriggered: {
            host.gone()
            host.destroy()
        }
    }
}
