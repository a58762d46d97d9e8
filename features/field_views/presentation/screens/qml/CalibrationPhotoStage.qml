import QtQuick
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit

// The phone's photo stage: the viewer with panning, the immersive button, the pinch hint and, in
// landscape, the floating place banner and the landmark panel's tab.
Item {
    id: stage

    required property var model
    property bool showPanelToggle: false
    property bool showPlaceOverlay: false
    property bool shown: true

    CalibrationPhotoViewer {
        anchors { fill: parent; margins: 8 }
        model: stage.model
        allowPan: true
        shown: stage.shown
    }

    CalibrationPlaceBanner {
        visible: stage.showPlaceOverlay && stage.model.placingLabel !== ""
        floating: true
        anchors { left: parent.left; top: parent.top; right: parent.right; leftMargin: 12; topMargin: 12; rightMargin: 56 }
        label: stage.model.placingLabel
        onCancelled: stage.model.cancelPlacement()
    }

    GlassPanel {
        anchors { top: parent.top; right: parent.right; topMargin: 8; rightMargin: 8 }
        radius: 20
        ToolIconButton {
            key: "calibration-immersive"
            icon: stage.model.immersive ? "fullscreen-exit" : "fullscreen"
            iconSize: 20
            // The glass is chrome, dark in both themes.
            color: Theme.chromeForeground
            label: stage.model.immersive ? Catalog.strings.fieldViewsShowControls : Catalog.strings.fieldViewsImmersiveField
            onActivated: stage.model.setImmersive(!stage.model.immersive)
        }
    }

    // Pointers pass through the hint to the viewer.
    GlassPanel {
        objectName: "calibration-pinch-hint"
        visible: !stage.model.immersive
        anchors { left: parent.left; bottom: parent.bottom; leftMargin: 12; bottomMargin: 12 }
        radius: 16
        leftPadding: 12
        rightPadding: 12
        topPadding: 6
        bottomPadding: 6
        tint: Theme.withOpacity(Theme.scrim, 0.55)
        Row {
            spacing: 6
            opacity: 0.88
            KitIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; size: 16; name: "pinch"; color: Theme.chromeForeground }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Catalog.strings.fieldViewsPinchToZoom
                font: Theme.labelMedium.font
                color: Theme.chromeForeground
                textFormat: Text.PlainText
            }
        }
    }

    Rectangle {
        visible: stage.showPanelToggle && !stage.model.immersive
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: 36
        height: 56
        radius: 8
        color: Theme.surface
        // Only the left corners are rounded.
        Rectangle { anchors { right: parent.right; top: parent.top; bottom: parent.bottom } width: 8; color: parent.color }
        ToolIconButton {
            anchors.centerIn: parent
            key: "calibration-toggle-panel"
            icon: "chevron-right"
            rotation: stage.model.panelCollapsed ? 180 : 0
            iconSize: 20
            visualDensity: "compact"
            label: stage.model.panelCollapsed ? Catalog.strings.fieldViewsShowLandmarks : Catalog.strings.fieldViewsHideLandmarks
            onActivated: stage.model.togglePanel()
        }
    }
}
