import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit

// The landmark being placed, with Cancel: a bar above the photo in portrait, a glass panel over it
// in landscape (`floating`).
Item {
    id: banner
    objectName: "calibration-place-banner"

    property string label
    property bool floating: false
    signal cancelled()

    implicitHeight: floating ? glass.implicitHeight : bar.implicitHeight

    Rectangle {
        id: bar
        visible: !banner.floating
        anchors.fill: parent
        implicitHeight: 56
        // A light wash of the scrim: the Cancel button and the primary caption stay readable on it
        // in both themes.
        color: Theme.withOpacity(Theme.scrim, 0.1)
        Row {
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 16; rightMargin: 16 }
            spacing: 12
            KitIcon { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; size: 18; name: "target"; color: Theme.primary }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 18 - cancelBar.width - 24
                Text {
                    text: Catalog.strings.fieldViewsPlaceLandmarkAction
                    font: Theme.labelMedium.font
                    color: Theme.primary
                    textFormat: Text.PlainText
                }
                Text {
                    width: parent.width
                    text: banner.label
                    font: Theme.bodyMedium.font
                    color: Theme.onSurface
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
            }
            Button {
                id: cancelBar
                objectName: "calibration-place-cancel"
                anchors.verticalCenter: parent.verticalCenter
                variant: "text"
                text: Catalog.strings.commonCancel
                onClicked: banner.cancelled()
            }
        }
    }

    GlassPanel {
        id: glass
        visible: banner.floating
        width: parent.width
        radius: 10
        padding: 10
        Row {
            width: glass.width - 20
            spacing: 10
            KitIcon { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; size: 18; name: "target"; color: Theme.primary }
            // Two lines at most: the action in upper case, then the landmark.
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 18 - cancelFloating.width - 20
                Text {
                    text: Catalog.strings.fieldViewsPlaceLandmarkAction.toUpperCase()
                    font.pixelSize: Theme.labelSmall.font.pixelSize
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.4
                    color: Theme.primary
                    textFormat: Text.PlainText
                }
                Text {
                    width: parent.width
                    text: banner.label
                    font: Theme.bodyMedium.font
                    color: Theme.onSurface
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
            }
            Button {
                id: cancelFloating
                objectName: "calibration-place-cancel"
                anchors.verticalCenter: parent.verticalCenter
                variant: "text"
                text: Catalog.strings.commonCancel
                onClicked: banner.cancelled()
            }
        }
    }
}
