import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n

// The phone board's gesture reminder; it takes no touches.
Rectangle {
    id: hint
    objectName: "phone-camera-gesture-hint"
    implicitWidth: words.implicitWidth + 20
    implicitHeight: 24
    radius: height / 2
    color: Theme.withOpacity(Theme.chromeCard, 0.72)
    Accessible.name: Catalog.strings.fieldViewsGestureHint
    Label {
        id: words
        anchors.centerIn: parent
        text: Catalog.strings.fieldViewsGestureOrbit + "  \u00B7  " + Catalog.strings.fieldViewsGestureZoom + "  \u00B7  " + Catalog.strings.fieldViewsGesturePan + "\u00B2"
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: Theme.chromeForeground
        textFormat: Text.PlainText
    }
}
