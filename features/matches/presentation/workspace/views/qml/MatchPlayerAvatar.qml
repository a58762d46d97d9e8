import QtQuick
import Corvane.Theme
import Corvane.UiKit

// A player's photo in a circle, or the first character of the name while there is none.
CrestImage {
    id: root

    property string initial: "?"

    circular: true
    path: ""
    placeholderColor: Theme.withOpacity(Theme.fieldOverlayAccent, 0.22)
    // The initial over the placeholder's circle until a photo shows.
    Text {
        anchors.centerIn: parent
        visible: !root.showingPicture
        text: root.initial
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.fontFamily
        font.pixelSize: Math.round(root.size * 0.42)
        font.weight: 800
        color: Theme.chromeForeground
    }
}
