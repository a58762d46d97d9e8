// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Corvane.L10n

// The inspector's move button: "Move marker", or "Cancel" while the next tap places the marker.
Button {
    property bool moving: false
    objectName: "alignment-move"
    height: 48
    text: moving ? Catalog.strings.commonCancel : Catalog.strings.aiPhotoMoveMarker
    icon.name: moving ? "close" : "place"
    palette.button: "#172441"
    palette.buttonText: "white"
    background: Rectangle { radius: 10; color: "#172441" }
}
