// Delegates reach the rail's id; the runtime of this Qt refuses bound components.
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Board
import Corvane.FieldViews

// The phone camera editor's presets over the pitch: a picture of each preset's angle, the matching
// one checked. Closed it shrinks to its toggle and the pictures take no taps; the host owns the
// open flag and the chosen preset.
Rectangle {
    id: rail
    objectName: "camera-preset-rail-box"
    property string sportId: "football"
    /// The presets as the editor model lists them: id, label and camera.
    property var presets: []
    property string selectedId
    property bool expanded: true
    /// The width the host offers; the open rail takes it, clamped.
    property real offeredWidth: Infinity
    signal toggled()
    signal chosen(string id)

    CameraControlsRules { id: rules; sportId: rail.sportId }

    // 0 closed, 1 open; run by an animation rather than a Behavior, whose interceptor can outlive
    // the rail while a screen is torn down.
    property real openness: 1

    height: 96
    width: closedWidth + (rules.presetRailWidth(true, offeredWidth) - closedWidth) * openness
    radius: 12
    color: Theme.chromeCard
    clip: true

    readonly property real closedWidth: rules.presetRailWidth(false, offeredWidth)

    Component.onCompleted: openness = expanded ? 1 : 0
    onExpandedChanged: {
        fold.to = expanded ? 1 : 0
        fold.restart()
    }
    NumberAnimation {
        id: fold
        target: rail
        property: "openness"
        duration: rules.presetRailDurationMs
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1.0, 1.0]
    }

    ToolIconButton {
        id: toggle
        key: "toggle-camera-presets"
        x: 2
        anchors.verticalCenter: parent.verticalCenter
        icon: "chevron-right"
        // A left-pointing chevron folds the open rail away.
        rotation: rail.expanded ? 180 : 0
        color: Theme.chromeForeground
        label: rail.expanded ? Catalog.strings.fieldViewsHidePresets : Catalog.strings.fieldViewsShowPresets
        onActivated: rail.toggled()
    }

    // Five pictures at most, in a flickable, so every one exists from the start.
    Flickable {
        id: list
        objectName: "camera-preset-rail"
        anchors { left: toggle.right; top: parent.top; bottom: parent.bottom; margins: 8; leftMargin: 2 }
        // The width of the open rail, so the pictures do not squeeze while it folds.
        width: Math.max(0, rules.presetRailWidth(true, rail.offeredWidth) - toggle.width - 12)
        contentWidth: thumbs.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: rail.expanded
        enabled: rail.expanded
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // Placed by index rather than by a Row, which would only place them at its next polish.
        Item {
            id: thumbs
            height: list.height
            width: Math.max(0, rail.presets.length * 84 - 8)
            Repeater {
                // Each preset carries the rail, so the delegate reaches it through its model.
                model: Array.from(rail.presets, preset => Object.assign({ host: rail }, preset))
                delegate: Item {
                    id: thumb
                    required property var modelData
                    readonly property PhoneCameraPresetRail host: modelData.host
                    required property int index
                    x: index * 84
                    readonly property bool selected: thumb.host.selectedId === modelData.id
                    objectName: "camera-preset-" + modelData.id
                    width: 76
                    height: parent ? parent.height : 0
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Accessible.checkable: true
                    Accessible.checked: selected
                    Rectangle {
                        id: frame
                        width: parent.width
                        height: parent.height - presetLabel.height - 2
                        radius: 6
                        color: "transparent"
                        border.width: thumb.selected ? 2 : 1
                        border.color: thumb.selected ? Theme.fieldOverlayAccent : Theme.chromeBorder
                        clip: true
                        LetterboxedPitchBoard {
                            anchors { fill: parent; margins: frame.border.width }
                            sportId: thumb.host.sportId
                            camera: thumb.modelData.camera
                        }
                        Rectangle {
                            objectName: "camera-preset-check"
                            visible: thumb.selected
                            anchors { right: parent.right; top: parent.top; margins: 3 }
                            width: 14
                            height: 14
                            radius: 7
                            color: Theme.fieldOverlayAccent
                            Label {
                                anchors.centerIn: parent
                                text: "\u2713"
                                font.pixelSize: 9
                                color: Theme.onPrimary
                                textFormat: Text.PlainText
                            }
                        }
                    }
                    Label {
                        id: presetLabel
                        anchors.bottom: parent.bottom
                        width: parent.width
                        text: thumb.modelData.label
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 11
                        font.weight: thumb.selected ? Font.DemiBold : Font.Normal
                        color: thumb.selected ? Theme.fieldOverlayAccent : Theme.chromeForeground
                        textFormat: Text.PlainText
                    }
                    TapHandler { onTapped: thumb.host.chosen(thumb.modelData.id) }
                }
            }
        }
    }
}
