import QtQuick
import QtQuick.Controls
import Corvane.UiKit
import Corvane.L10n

// The inspector's move button: "Move marker", or "Cancel" while the next tap places the marker.
// Dark navy with white text in both themes.
Button {
    id: button
    property bool moving: false
    objectName: "alignment-move"
    height: 48
    text: moving ? Catalog.strings.commonCancel : Catalog.strings.aiPhotoMoveMarker
    background: Rectangle { radius: 10; color: button.down ? "#24365E" : "#172441" }
    contentItem: Row {
        spacing: 8
        leftPadding: 16
        KitIcon { anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; size: 20; name: button.moving ? "close" : "place"; color: "white" }
        Label { anchors.verticalCenter: parent.verticalCenter; text: button.text; textFormat: Text.PlainText; color: "white"; font.bold: true }
    }
}
