import QtQuick
import QtQuick.Controls
import Corvane.UiKit
import Corvane.Tactics.Photo

// Laid over a photo while it is analysed: the cover and sweeping band (painted), and the status
// pill. Takes no input; with animations disabled the band stays at the top.
Item {
    id: overlay
    objectName: "ai-photo-scan-overlay"
    property string label: ""
    property bool animate: true
    Accessible.role: Accessible.AlertMessage
    Accessible.name: label

    PhotoScanBand {
        id: band
        objectName: "ai-photo-scan-band"
        anchors.fill: parent
        Accessible.ignored: true
        SequentialAnimation on t {
            running: overlay.animate && overlay.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0; to: 1; duration: 2400 }
            NumberAnimation { from: 1; to: 0; duration: 2400 }
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: pillRow.implicitHeight + 20
        radius: 24
        color: Qt.rgba(0x10 / 255, 0x20 / 255, 0x2A / 255, 0xE6 / 255)
        Row {
            id: pillRow
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 32)
            spacing: 10
            KitIcon { width: 18; height: 18; size: 18; name: "sparkles"; color: "#65FFF0"; anchors.verticalCenter: parent.verticalCenter }
            Label {
                width: Math.min(implicitWidth, pillRow.parent.width - 60)
                text: overlay.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "white"
                font.pixelSize: 13
            }
        }
    }
}
