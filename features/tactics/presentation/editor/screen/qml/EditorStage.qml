import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.UiKit.Overlays
import Corvane.L10n
import Corvane.Canvas
import Corvane.FieldViews

// The editor's stage: the board, the chrome laid over it by form factor, the bottom bar in its glass
// panel, the right-edge panels, the focus bar, the reveal layer and the editor's pop-ups. While a
// paste is written the whole stage takes no input.
Item {
    id: stage
    objectName: "tactic-editor-stage"

    required property var model
    /// The board preferences panel (see `TacticEditorScreen.appearancePanel`).
    property Component appearancePanel: null
    readonly property var chrome: model.chrome
    readonly property var bar: model.toolbar
    // The right-edge panels' top, lowered below an upright phone's mode row so they never cover it.
    readonly property real panelTop: Math.max(chrome.panelTop, toolbar.modeRowBottom + 8)
    // The system's insets the stage's bars and panels keep clear of (the stage fills the window).
    readonly property real safeBottom: SafeArea.bottom
    readonly property real safeLeft: SafeArea.left
    readonly property real safeRight: SafeArea.right
    /// What every glass panel over the board frosts: one blurred copy of the board.
    readonly property Item backdrop: frosted
    // What the bottom-anchored panels leave free at the bottom: the safe area and a bottom dock.
    readonly property real bottomReserve: safeBottom + chrome.dockInset
    // The on-screen keyboard's height while it shows (0 without one).
    readonly property var inputMethod: Qt.inputMethod
    readonly property real keyboardHeight: inputMethod ? inputMethod.keyboardRectangle.height : 0

    FieldCanvas {
        id: canvas
        objectName: "editor-canvas"
        anchors.fill: parent
        Component.onCompleted: stage.model.attachCanvas(canvas)
    }
    GlassBackdrop {
        id: frosted
        source: canvas
    }

    // On a phone with the orbit tool: where the camera looks, over the board and under the chrome.
    CameraLookAtMarker {
        objectName: "editor-camera-look-at"
        anchors.fill: parent
        visible: stage.chrome.phoneCamera
        sportId: stage.chrome.sportId
        camera: stage.model.phoneCamera
        color: Theme.warning
    }

    // The toolbar: top bar, tool dock, catalog panel and the pitch view cluster.
    EditorToolbar {
        id: toolbar
        objectName: "editor-toolbar"
        anchors.fill: parent
        visible: !stage.chrome.chromeHidden
        // A phone's catalog menu, and its tap-outside catcher, stand above the bottom bar.
        z: stage.chrome.phone && stage.chrome.openPane >= 0 ? 1 : 0
        model: stage.model
        canvas: canvas
        selectionPanel: bottomPanel
        backdrop: frosted
    }

    // The phone's camera controls: the gesture hint beside the dock, the panel at the top right,
    // scrolling when the screen leaves it less than its height.
    PhoneCameraGestureHint {
        id: gestureHint
        visible: stage.chrome.phoneCameraPanel
        // Where the top left has no room beside the panel (an upright phone), it stands under it.
        readonly property real leftEdge: stage.chrome.dockLeft ? toolbar.dockRight + 12 : 12
        readonly property bool fits: leftEdge + implicitWidth + 8 <= phoneCameraHost.x
        x: fits ? leftEdge : stage.width - stage.safeRight - 12 - width
        y: fits ? stage.panelTop : phoneCameraHost.y + phoneCameraHost.height + 8
    }
    Flickable {
        id: phoneCameraHost
        objectName: "phone-camera-host"
        visible: stage.chrome.phoneCameraPanel
        x: stage.width - stage.safeRight - 12 - width
        y: stage.panelTop
        width: phoneCameraPanel.width
        height: Math.min(phoneCameraPanel.implicitHeight, Math.max(0, stage.height - y - 12 - stage.bottomReserve))
        contentWidth: width
        contentHeight: phoneCameraPanel.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        PhoneCameraPanel {
            id: phoneCameraPanel
            height: implicitHeight
            camera: stage.model.phoneCamera
            sportId: stage.chrome.sportId
            expanded: stage.chrome.phoneCameraExpanded
            tab: stage.chrome.phoneCameraTab
            onToggled: stage.model.togglePhoneCameraPanel()
            onTabChosen: tab => stage.model.choosePhoneCameraTab(tab)
            onChanged: camera => stage.model.applyPhoneCamera(camera)
            onCommitted: camera => stage.model.applyPhoneCamera(camera)
        }
    }

    RevealControlsLayer {
        anchors.fill: parent
        visible: stage.chrome.tapToReveal
        onTapped: stage.model.revealChrome()
    }

    // The bottom bar: the timeline across the full width, or the selection bar between the insets;
    // both inside the safe area.
    GlassPanel {
        id: bottomPanel
        key: "editor-bottom-panel"
        visible: stage.chrome.bottomBar !== 0
        radius: 20
        backdrop: frosted
        // Its playhead and clock move on every frame of playback, its surface does not.
        cachedSurface: true
        readonly property bool timeline: stage.chrome.bottomBar === 2
        readonly property real side: timeline ? 12 : Math.max(12, stage.chrome.selectionSideInset)
        readonly property real leftEdge: stage.safeLeft + side
        readonly property real rightEdge: stage.safeRight + side
        x: timeline ? leftEdge : Math.max(leftEdge, leftEdge + (stage.width - leftEdge - rightEdge - width) / 2)
        width: timeline ? stage.width - leftEdge - rightEdge : Math.min(760, stage.width - leftEdge - rightEdge)
        height: Math.max(52, content.implicitHeight)
        // The timeline keeps the bottom edge and a bottom dock stands on it (the toolbar lifts the
        // dock by the timeline's inset); the selection bar stands on the dock.
        y: stage.height - stage.safeBottom - 12 - (timeline ? 0 : stage.chrome.dockInset) - height
        // Built with the model as it is made: the bars require it.
        Loader {
            id: content
            width: parent.width
            readonly property bool timeline: bottomPanel.timeline
            onTimelineChanged: load()
            Component.onCompleted: load()
            function load() {
                setSource(timeline ? "EditorTimelineBar.qml" : "EditorSelectionBar.qml", { model: stage.model })
            }
        }
        Binding { target: content.item; property: "model"; value: stage.model; when: content.item !== null }
    }

    EditorCameraPanel {
        visible: stage.chrome.cameraOpen && !stage.chrome.chromeHidden
        model: stage.model
        backdrop: frosted
        x: stage.width - stage.safeRight - stage.chrome.panelRight - width
        y: stage.panelTop
        width: stage.chrome.panelWidth
        height: Math.max(0, stage.height - y - 12 - stage.bottomReserve)
    }

    EditorNotePanel {
        visible: stage.chrome.noteStyleShown
        model: stage.model
        backdrop: frosted
        x: stage.width - stage.safeRight - stage.chrome.panelRight - width
        y: stage.panelTop
        width: stage.chrome.panelWidth
        // Its bottom stays above the bottom dock and an on-screen keyboard.
        maxHeight: Math.max(0, stage.height - y - 12 - stage.bottomReserve
                               - stage.keyboardHeight)
    }

    // The board preferences: where the camera panel stands, above a bottom dock.
    Loader {
        id: appearance
        objectName: "editor-appearance-layer"
        anchors.fill: parent
        active: stage.chrome.appearanceOpen && stage.appearancePanel !== null
        sourceComponent: stage.appearancePanel
    }
    Binding { target: appearance.item; property: "bottomInset"; value: stage.chrome.dockInset; when: appearance.item !== null }
    Binding { target: appearance.item; property: "topInset"; value: stage.panelTop; when: appearance.item !== null }
    Binding { target: appearance.item; property: "backdrop"; value: frosted; when: appearance.item !== null }

    // Focus mode: a slim bar with the tactic's name and a way back to the controls.
    AppToolbar {
        objectName: "editor-focus-bar"
        visible: stage.chrome.focusMode
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: stage.bar.title
        actions: [
            Component {
                ToolIconButton {
                    key: "editor-show-controls"
                    icon: "fullscreen-exit"
                    label: Catalog.strings.matchesShowControls
                    // The bar builds its actions from components, which Qt 6.4 hands no properties.
                    onActivated: stage.model.showControls() // qmllint disable unqualified
                }
            }
        ]
    }

    EditorArrowMenu { model: stage.model }

    Dialog {
        id: unsaved
        objectName: "editor-unsaved-dialog"
        anchors.centerIn: parent
        modal: true
        title: Catalog.strings.tacticsUnsavedTitle
        property bool answered: false
        onOpened: answered = false
        onClosed: if (!answered) stage.model.answerUnsaved("")
        Label {
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            width: Math.min(360, stage.width - 80)
            text: Catalog.strings.tacticsUnsavedMessage
        }
        function answer(choice) { answered = true; stage.model.answerUnsaved(choice); close() }
        // One row in this order, whatever the platform's button order.
        footer: Item {
            implicitHeight: unsavedButtons.implicitHeight + 24
            implicitWidth: unsavedButtons.implicitWidth + 24
            Row {
                id: unsavedButtons
                objectName: "editor-unsaved-buttons"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                AppOutlinedButton {
                    key: "editor-unsaved-discard"
                    label: Catalog.strings.commonDiscard
                    color: Theme.error
                    tintBorder: true
                    minimumHeight: 44
                    onActivated: unsaved.answer("discard")
                }
                AppOutlinedButton {
                    key: "editor-unsaved-draft"
                    label: Catalog.strings.tacticsKeepDraft
                    minimumHeight: 44
                    onActivated: unsaved.answer("draft")
                }
                Button {
                    objectName: "editor-unsaved-save"
                    height: 44
                    text: Catalog.strings.commonSave
                    highlighted: true
                    onClicked: unsaved.answer("save")
                }
            }
        }
    }

    Connections {
        target: stage.model
        function onToast(text, icon) { if (text !== "") AppToast.show(stage, text, icon) }
        function onUnsavedChoiceRequested() { unsaved.open() }
    }

    // A paste being written: the stage ignores the pointer.
    MouseArea {
        objectName: "editor-absorb"
        anchors.fill: parent
        enabled: stage.chrome.absorbing
        visible: enabled
        hoverEnabled: true
        preventStealing: true
    }
}
