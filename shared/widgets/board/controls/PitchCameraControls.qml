import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Board

// The floating camera panel of the board: the orbit and pan sticks, the zoom slider and the actions
// the owner offers. Every change goes out through the model; the owner hands the camera back.
Item {
    id: root

    required property PitchCameraControlsModel model
    property Item backdrop: null

    implicitWidth: panel.implicitWidth
    implicitHeight: panel.implicitHeight
    opacity: root.model.dimmed ? 0.3 : 1.0
    Behavior on opacity {
        NumberAnimation { duration: 240; easing.type: Easing.Bezier; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] }
    }

    component Stick: CameraStickPad {
        id: stick
        required property string role
        required property string label
        required property PitchCameraControlsModel controls
        width: 80
        height: 80
        baseColor: Theme.chromeCard
        knobColor: Theme.chromeForeground
        Accessible.role: Accessible.Slider
        Accessible.name: stick.label

        MouseArea {
            id: drag
            property point last
            anchors.fill: parent
            preventStealing: true
            onPressed: (mouse) => {
                drag.last = Qt.point(mouse.x, mouse.y)
                stick.controls.pressStick(stick.role)
            }
            onPositionChanged: (mouse) => {
                stick.controls.dragStick(stick.role, mouse.x - drag.last.x, mouse.y - drag.last.y)
                drag.last = Qt.point(mouse.x, mouse.y)
            }
            onReleased: stick.controls.releaseStick(stick.role)
            onCanceled: stick.controls.releaseStick(stick.role)
        }
    }

    GlassPanel {
        id: panel
        padding: 12
        backdrop: root.backdrop
        elevation: Theme.elevationFloating

        Column {
            spacing: 8

            Row {
                spacing: 12
                Stick {
                    objectName: "camera-orbit-stick"
                    role: "orbit"
                    controls: root.model
                    label: Catalog.strings.fieldViewsCameraDirection
                    knob: root.model.orbitKnob
                }
                Stick {
                    objectName: "camera-pan-stick"
                    role: "pan"
                    controls: root.model
                    label: Catalog.strings.fieldViewsCameraPosition
                    knob: root.model.panKnob
                }
            }

            Slider {
                objectName: "camera-zoom-slider"
                width: 172
                from: root.model.minDistance
                to: root.model.maxDistance
                value: root.model.sliderValue
                Accessible.name: Catalog.strings.fieldViewsZoom
                onMoved: root.model.zoomTo(value)
            }

            Row {
                objectName: "camera-actions"
                visible: root.model.showsActions
                ToolIconButton {
                    visible: root.model.canFitView
                    key: "camera-fit-view"
                    label: Catalog.strings.tacticsFitView
                    icon: "fit-screen"
                    iconSize: 22
                    color: Theme.chromeForeground
                    onActivated: root.model.fitView()
                }
                ToolIconButton {
                    visible: root.model.canReset
                    key: "camera-reset-view"
                    label: Catalog.strings.fieldViewsResetView
                    icon: "restart"
                    iconSize: 22
                    color: Theme.chromeForeground
                    onActivated: root.model.resetView()
                }
                ToolIconButton {
                    visible: root.model.canSavePreset
                    key: "camera-save-preset"
                    label: Catalog.strings.fieldViewsSaveAsPreset
                    icon: "bookmark-add-outline"
                    iconSize: 22
                    color: Theme.chromeForeground
                    onActivated: {
                        presetName.text = Catalog.strings.fieldViewsDefaultPresetName
                        saveDialog.open()
                    }
                }
            }
        }
    }

    Dialog {
        id: saveDialog
        objectName: "camera-save-dialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: Catalog.strings.fieldViewsSavePresetTitle
        onOpened: presetName.forceActiveFocus()

        TextField {
            id: presetName
            objectName: "camera-preset-name"
            width: 260
            // Opens filled with the default name: the label stands above it.
            label: Catalog.strings.fieldViewsPresetName
            // Enter does not submit: only the Save button does.
        }

        footer: Row {
            layoutDirection: Qt.RightToLeft
            spacing: 8
            padding: 12
            Button {
                objectName: "camera-save-confirm"
                text: Catalog.strings.commonSave
                onClicked: {
                    saveDialog.close()
                    root.model.savePreset(presetName.text)
                }
            }
            Button {
                objectName: "camera-save-cancel"
                text: Catalog.strings.commonCancel
                onClicked: saveDialog.close()
            }
        }
    }
}
