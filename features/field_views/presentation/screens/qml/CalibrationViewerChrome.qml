// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit

// Over the desktop viewer's top left: the Fit and 100% presets and the immersive switch.
GlassPanel {
    id: chrome
    key: "calibration-viewer-chrome"

    property string zoom: "fit"
    property bool immersive: false
    signal zoomChosen(string zoom)
    signal immersiveToggled()

    radius: 10
    height: 42
    // Over any photo the chips need the surface behind their text, not the dark chrome glass.
    tint: Theme.withOpacity(Theme.surface, 0.9)
    leftPadding: 4
    rightPadding: 4
    topPadding: 3
    bottomPadding: 3

    Row {
        spacing: 4
        Repeater {
            // Each entry carries the chrome, so the delegate reaches it through its model.
            model: [{ host: chrome, zoom: "fit", key: "calibration-fit", label: Catalog.strings.fieldViewsFit },
                    { host: chrome, zoom: "actual", key: "calibration-actual-size", label: "100%" }]
            delegate: Rectangle {
                id: chip
                required property var modelData
                readonly property CalibrationViewerChrome host: modelData.host
                readonly property bool selected: chip.host.zoom === modelData.zoom
                objectName: modelData.key
                width: Math.max(48, chipText.implicitWidth + 24)
                height: 36
                radius: 8
                color: selected ? Theme.withOpacity(Theme.primary, 0.12) : "transparent"
                border.width: selected ? 1 : 0
                border.color: Theme.primary
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: chip.modelData.label
                    font: Theme.labelLarge.font
                    color: chip.selected ? Theme.primary : Theme.onSurface
                    textFormat: Text.PlainText
                }
                TapHandler { onTapped: chip.host.zoomChosen(chip.modelData.zoom) }
            }
        }
        ToolIconButton {
            key: "calibration-immersive"
            anchors.verticalCenter: parent.verticalCenter
            icon: chrome.immersive ? "fullscreen-exit" : "fullscreen"
            iconSize: 18
            visualDensity: "compact"
            label: chrome.immersive ? Catalog.strings.fieldViewsShowControls : Catalog.strings.fieldViewsImmersiveField
            onActivated: chrome.immersiveToggled()
        }
    }
}
