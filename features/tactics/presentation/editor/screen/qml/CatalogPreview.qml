import QtQuick
import Corvane.Theme
import Corvane.UiKit

// The small picture of a catalog entry: a swatch of the kit's colour, the ball, or a note card in
// its kind's default paper.
Item {
    id: preview

    property string payload: ""
    property string tint: ""
    readonly property bool shirt: payload.startsWith("slot:")
    readonly property bool ball: payload.startsWith("object:")

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) * 0.8
        height: width
        radius: width / 4
        visible: preview.shirt
        color: preview.tint
        border.color: Theme.withOpacity("#000000", 0.25)
    }
    KitIcon {
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height)
        height: width
        size: width
        visible: preview.ball
        name: "sports"
        color: Theme.chromeForeground
    }
    Rectangle {
        anchors.centerIn: parent
        width: parent.width * 0.8
        height: parent.height * 0.7
        radius: 4
        visible: !preview.shirt && !preview.ball
        color: preview.tint === "#00000000" ? "transparent" : preview.tint
        border.color: Theme.withOpacity(Theme.chromeForeground, 0.35)
    }
}
