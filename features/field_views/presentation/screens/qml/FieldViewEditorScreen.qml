// Loaders and delegates reach this document's ids, and the runtime of this Qt refuses bound
// components built by a loader: each line that reaches one tells the linter so.
import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.UiKit.Overlays
import Corvane.Board
import Corvane.Board.Controls
import Corvane.FieldViews
import Corvane.Orientation

// "/field-views/:id": the calibration editor for a photo still to calibrate, the camera view
// editor for a view with a camera, or the state that says why there is nothing to edit.
Item {
    id: screen
    objectName: "field-view-editor-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    readonly property var model: FieldViewsScreens.editor(inputs.fieldViewId ? inputs.fieldViewId : "", inputs.initialCamera ? inputs.initialCamera : ({}), screen)
    readonly property bool phone: AppUi.formFactor === "phone"
    // The system's insets: the bars and the chrome over the full-bleed board keep clear of them.
    readonly property real safeTop: SafeArea.top
    readonly property real safeLeft: SafeArea.left
    readonly property real safeRight: SafeArea.right
    readonly property real safeBottom: SafeArea.bottom

    // The system's back acts as the back buttons: the camera view editor asks while changed;
    // everything else goes back to the library at once.
    focus: true
    Keys.onBackPressed: event => {
        event.accepted = true
        if (screen.model.leave()) leaveDialog.open()
    }

    Connections {
        target: screen.model
        function onToastRequested(text, error) { AppToast.show(screen, text, error ? "error" : "check-circle") }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    BusyIndicator {
        objectName: "field-view-editor-loading"
        anchors.centerIn: parent
        visible: screen.model.kind === "loading" || (screen.model.kind === "calibration" && !screen.model.loaded && screen.model.loadError === "")
        running: visible
    }

    // A failed read of the stored points offers only the way back, so nothing is saved over them.
    AppEmptyState {
        objectName: "field-view-editor-load-error"
        visible: screen.model.kind === "calibration" && screen.model.loadError !== ""
        anchors { fill: parent; margins: 24 }
        title: screen.model.loadError
        icon: "error"
        hasAction: true
        actionLabel: Catalog.strings.fieldViewsBack
        onActionTriggered: screen.model.backToLibrary()
    }

    AppEmptyState {
        objectName: "field-view-" + screen.model.kind
        visible: screen.model.kind === "notFound" || screen.model.kind === "nothingToEdit" || screen.model.kind === "nothingToCalibrate"
        anchors { fill: parent; margins: 24 }
        title: screen.model.kind === "notFound" ? Catalog.strings.fieldViewsNotFoundTitle
             : screen.model.kind === "nothingToEdit" ? Catalog.strings.fieldViewsNothingToEditTitle
             : Catalog.strings.fieldViewsNothingToCalibrateTitle
        message: screen.model.kind === "notFound" ? Catalog.strings.fieldViewsNotFoundMessage
               : screen.model.kind === "nothingToEdit" ? Catalog.strings.fieldViewsNothingToEditMessage
               : Catalog.strings.fieldViewsNothingToCalibrateMessage
        icon: screen.model.kind === "notFound" ? "search" : "photo"
        hasAction: true
        actionLabel: Catalog.strings.fieldViewsBack
        onActionTriggered: screen.model.backToLibrary()
    }

    // The camera view editor: on desktops a toolbar above the board and the on-board controls; on
    // phones the board under the whole screen with the bar, the hint and the presets over it.
    Item {
        id: cameraEditor
        objectName: screen.phone ? "phone-camera-editor" : "camera-editor-desktop"
        visible: screen.model.kind === "camera"
        anchors.fill: parent

        // Held sideways on a phone while it shows; the calibration editor turns freely.
        PhoneLandscapeLock {} // qmllint disable property

        AppToolbar {
            id: cameraBar
            visible: !screen.phone
            anchors {
                left: parent.left; right: parent.right; top: parent.top
                leftMargin: screen.safeLeft; rightMargin: screen.safeRight; topMargin: visible ? screen.safeTop : 0
            }
            height: visible ? 56 : 0
            title: screen.model.title
            leading: Component {
                ToolIconButton {
                    key: "camera-editor-back"
                    icon: "arrow-back"
                    label: Catalog.strings.commonBack
                    onActivated: if (screen.model.leave()) leaveDialog.open() // qmllint disable unqualified
                }
            }
            actions: [
                Component {
                    ToolIconButton {
                        key: "rename-camera-view"
                        icon: "edit"
                        label: Catalog.strings.fieldViewsRenameView
                        actionable: !screen.model.saving // qmllint disable unqualified
                        onActivated: renameDialog.open() // qmllint disable unqualified
                    }
                },
                Component {
                    ToolIconButton {
                        id: revertButton
                        // Built by the toolbar's Loader: Qt 6.4 hands such a component no properties before its bindings run.
                        readonly property FieldViewEditorScreen host: screen // qmllint disable unqualified
                        key: "revert-camera"
                        icon: "restart"
                        label: Catalog.strings.fieldViewsRevertAngle
                        actionable: revertButton.host.model.changed
                        onActivated: revertButton.host.model.revert()
                    }
                },
                Component {
                    Button {
                        id: saveButton
                        // Built by the toolbar's Loader: Qt 6.4 hands such a component no properties before its bindings run.
                        readonly property FieldViewEditorScreen host: screen // qmllint disable unqualified
                        objectName: "save-camera"
                        variant: saveButton.host.model.changed ? "filled" : "tonal"
                        enabled: saveButton.host.model.changed && !saveButton.host.model.saving
                        text: saveButton.host.model.changed ? Catalog.strings.commonSave : Catalog.strings.commonSaved
                        onClicked: saveButton.host.model.save()
                    }
                }
            ]
        }

        Item {
            id: boardArea
            anchors { left: parent.left; right: parent.right; top: cameraBar.bottom; bottom: parent.bottom }

            LetterboxedPitchBoard {
                objectName: "editor-pitch"
                anchors.fill: parent
                filled: true
                sportId: screen.model.sportId
                camera: screen.model.camera
            }
            PitchCameraGestures {
                objectName: "camera-gesture-layer"
                anchors.fill: parent
                sportId: screen.model.sportId
                camera: screen.model.camera
                spanPx: Math.min(width, height)
                onChangeRequested: camera => screen.model.previewCamera(camera)
                onInteractionStarted: if (screen.phone) screen.model.beginGesture()
                onInteractionEnded: if (screen.phone) screen.model.endGesture()
            }
            PitchCameraControlsModel {
                id: controlsModel
                sportId: screen.model.sportId
                camera: screen.model.camera
                onChangeRequested: camera => screen.model.previewCamera(camera)
            }
            CameraLookAtMarker {
                objectName: "camera-look-at-marker"
                visible: screen.phone
                anchors.fill: parent
                sportId: screen.model.sportId
                camera: screen.model.camera
                color: Theme.warning
            }
            PitchCameraControls {
                objectName: "editor-camera-controls"
                visible: !screen.phone
                anchors { left: parent.left; bottom: parent.bottom; margins: 12 }
                model: controlsModel
            }
        }

        PhoneCameraEditorToolbar {
            visible: screen.phone
            anchors {
                left: parent.left; right: parent.right; top: parent.top
                leftMargin: screen.safeLeft; rightMargin: screen.safeRight; topMargin: screen.safeTop
            }
            title: screen.model.title
            canUndo: screen.model.canUndo
            canRedo: screen.model.canRedo
            canRevert: screen.model.changed
            canSave: screen.model.changed
            saving: screen.model.saving
            onBack: if (screen.model.leave()) leaveDialog.open()
            onRename: renameDialog.open()
            onUndo: screen.model.undo()
            onRedo: screen.model.redo()
            onRevert: screen.model.revert()
            onSave: screen.model.save()
        }

        PhoneCameraGestureHint {
            visible: screen.phone
            x: 8 + screen.safeLeft
            y: 56 + screen.safeTop
        }

        PhoneCameraPresetRail {
            visible: screen.phone
            anchors {
                left: parent.left; bottom: parent.bottom
                leftMargin: 12 + screen.safeLeft; bottomMargin: 12 + screen.safeBottom
            }
            offeredWidth: parent.width - 24 - screen.safeLeft - screen.safeRight
            sportId: screen.model.sportId
            presets: screen.model.presets
            selectedId: screen.model.selectedPreset
            expanded: screen.model.presetsOpen
            onToggled: screen.model.togglePresets()
            onChosen: id => screen.model.choosePreset(id)
        }
    }

    // The calibration editor.
    Item {
        id: calibration
        objectName: "calibration-desktop"
        visible: screen.model.kind === "calibration" && screen.model.loaded && !screen.phone
        anchors.fill: parent

        AppToolbar {
            id: calibrationBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 56
            titleItem: Component {
                CalibrationTitle {
                    id: calibrationTitle
                    // Built by the toolbar's Loader: Qt 6.4 hands such a component no properties before its bindings run.
                    readonly property FieldViewEditorScreen host: screen // qmllint disable unqualified
                    title: calibrationTitle.host.model.title
                    draft: calibrationTitle.host.model.draft
                }
            }
            leading: Component {
                ToolIconButton {
                    key: "calibration-back"
                    icon: "arrow-back"
                    label: Catalog.strings.commonBack
                    onActivated: screen.model.backToLibrary() // qmllint disable unqualified
                }
            }
            actions: [
                Component {
                    AppOutlinedButton {
                        key: "calibration-save-draft"
                        label: Catalog.strings.fieldViewsSaveAsDraft
                        onActivated: screen.model.saveDraft() // qmllint disable unqualified
                    }
                },
                Component {
                    Button {
                        id: validateButton
                        // Built by the toolbar's Loader: Qt 6.4 hands such a component no properties before its bindings run.
                        readonly property FieldViewEditorScreen host: screen // qmllint disable unqualified
                        objectName: "calibration-validate"
                        highlighted: true
                        enabled: validateButton.host.model.canValidate
                        text: Catalog.strings.fieldViewsValidate
                        onClicked: validateButton.host.model.validate()
                    }
                }
            ]
        }

        Item {
            id: viewerArea
            anchors { left: parent.left; right: landmarkPanel.visible ? landmarkPanel.left : parent.right; top: calibrationBar.bottom; bottom: parent.bottom; margins: 8 }
            CalibrationPhotoViewer {
                anchors.fill: parent
                model: screen.model
                shown: calibration.visible
            }
            CalibrationViewerChrome {
                x: 12
                y: 12
                zoom: screen.model.zoom
                immersive: screen.model.immersive
                onZoomChosen: zoom => screen.model.setZoom(zoom)
                onImmersiveToggled: screen.model.setImmersive(!screen.model.immersive)
            }
        }

        CalibrationLandmarkPanel {
            id: landmarkPanel
            visible: !screen.model.immersive
            anchors { right: parent.right; top: calibrationBar.bottom; bottom: parent.bottom }
            width: 320
            model: screen.model
        }
    }

    // The calibration editor on a phone held upright: the header, the place bar, the photo stage
    // over five elevenths and the landmark panel under it.
    Item {
        id: calibrationPortrait
        objectName: "calibration-portrait"
        visible: screen.model.kind === "calibration" && screen.model.loaded && screen.phone && !AppUi.usePhoneLandscapeChrome
        anchors.fill: parent

        Item {
            id: portraitHeader
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 56
            ToolIconButton {
                id: portraitBack
                anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                key: "calibration-back"
                icon: "arrow-back"
                label: Catalog.strings.commonBack
                onActivated: screen.model.backToLibrary()
            }
            Column {
                anchors { left: portraitBack.right; leftMargin: 4; right: portraitMenu.left; verticalCenter: parent.verticalCenter }
                CalibrationTitle { maxWidth: parent.width; title: screen.model.title; draft: screen.model.draft }
                Text {
                    visible: screen.model.draft
                    text: Catalog.strings.fieldViewsDraftSaved
                    font: Theme.bodySmall.font
                    color: Theme.mutedText
                    textFormat: Text.PlainText
                }
            }
            CalibrationOverflowMenu {
                id: portraitMenu
                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                model: screen.model
            }
        }
        CalibrationPlaceBanner {
            id: portraitBanner
            visible: !screen.model.immersive && screen.model.placingLabel !== ""
            anchors { left: parent.left; right: parent.right; top: portraitHeader.bottom }
            height: visible ? implicitHeight : 0
            label: screen.model.placingLabel
            onCancelled: screen.model.cancelPlacement()
        }
        CalibrationPhotoStage {
            id: portraitStage
            anchors { left: parent.left; right: parent.right; top: portraitBanner.bottom }
            height: screen.model.immersive ? parent.height - y : (parent.height - y) * 5 / 11
            model: screen.model
            shown: calibrationPortrait.visible
        }
        CalibrationMobileLandmarkPanel {
            visible: !screen.model.immersive
            anchors { left: parent.left; right: parent.right; top: portraitStage.bottom; bottom: parent.bottom }
            model: screen.model
            layout: "portrait"
        }
    }

    // The calibration editor on a phone on its side: the toolbar, then the photo stage with the
    // floating place banner beside the 268-pixel landmark panel.
    Item {
        id: calibrationLandscape
        objectName: "calibration-landscape"
        visible: screen.model.kind === "calibration" && screen.model.loaded && screen.phone && AppUi.usePhoneLandscapeChrome
        anchors.fill: parent

        Item {
            id: landscapeBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 60
            ToolIconButton {
                id: landscapeBack
                anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                key: "calibration-back"
                icon: "arrow-back"
                label: Catalog.strings.commonBack
                onActivated: screen.model.backToLibrary()
            }
            CalibrationTitle {
                anchors { left: landscapeBack.right; leftMargin: 4; verticalCenter: parent.verticalCenter }
                maxWidth: landscapeActions.x - x - 8
                title: screen.model.title
                draft: screen.model.draft
            }
            Row {
                id: landscapeActions
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                spacing: 4
                Button {
                    objectName: "calibration-save-draft"
                    variant: "text"
                    text: Catalog.strings.commonSave
                    onClicked: screen.model.saveDraft()
                }
                CalibrationOverflowMenu {
                    anchors.verticalCenter: parent.verticalCenter
                    model: screen.model
                }
                Button {
                    objectName: "calibration-validate-short"
                    highlighted: true
                    enabled: screen.model.canValidate
                    text: Catalog.strings.fieldViewsValidateShort
                    onClicked: screen.model.validate()
                }
            }
        }
        CalibrationPhotoStage {
            anchors { left: parent.left; right: landscapePanel.visible ? landscapePanel.left : parent.right; top: landscapeBar.bottom; bottom: parent.bottom }
            model: screen.model
            showPanelToggle: true
            showPlaceOverlay: true
            shown: calibrationLandscape.visible
        }
        CalibrationMobileLandmarkPanel {
            id: landscapePanel
            visible: !screen.model.immersive && !screen.model.panelCollapsed
            anchors { right: parent.right; top: landscapeBar.bottom; bottom: parent.bottom }
            width: 268
            model: screen.model
            layout: "landscape"
        }
    }

    Dialog {
        id: leaveDialog
        objectName: "camera-editor-leave-dialog"
        anchors.centerIn: parent
        modal: true
        title: Catalog.strings.fieldViewsUnsavedTitle
        Label {
            text: Catalog.strings.fieldViewsUnsavedMessage
            textFormat: Text.PlainText
        }
        footer: Row {
            spacing: 12
            padding: 12
            layoutDirection: Qt.RightToLeft
            Button {
                objectName: "camera-editor-leave-save"
                highlighted: true
                text: Catalog.strings.commonSave
                onClicked: {
                    leaveDialog.close()
                    screen.model.answerLeave("save")
                }
            }
            Button {
                objectName: "camera-editor-leave-discard"
                variant: "error"
                text: Catalog.strings.commonDiscard
                onClicked: {
                    leaveDialog.close()
                    screen.model.answerLeave("discard")
                }
            }
        }
    }

    Dialog {
        id: renameDialog
        objectName: "camera-editor-rename-dialog"
        anchors.centerIn: parent
        modal: true
        title: Catalog.strings.fieldViewsRenameView
        onAboutToShow: {
            renameField.text = screen.model.storedName
            renameField.forceActiveFocus()
        }
        TextField {
            id: renameField
            width: 320
            label: Catalog.strings.fieldViewsViewName
        }
        footer: Row {
            spacing: 12
            padding: 12
            layoutDirection: Qt.RightToLeft
            Button {
                text: Catalog.strings.commonRename
                onClicked: {
                    renameDialog.close()
                    screen.model.rename(renameField.text)
                }
            }
            Button {
                variant: "text"
                text: Catalog.strings.commonCancel
                onClicked: renameDialog.close()
            }
        }
    }
}
