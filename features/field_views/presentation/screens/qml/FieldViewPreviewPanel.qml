import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Board

// The selected view, large: the pitch through the live preview camera with the orbit, pinch and
// pan gestures, a toolbar (Top, Orbit, Reset, Save this angle, full screen), a zoom rail and the
// keyboard zoom; a view without a camera shows its still preview.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Rectangle {
    id: panel
    objectName: "field-view-preview-panel"
    required property var model
    required property var selection
    property bool showHelp: true
    signal fullscreenToggled()

    radius: 12
    color: Theme.surfaceContainer
    border.width: 1
    border.color: Theme.outline
    clip: true
    focus: visible

    readonly property bool hasCamera: selection.hasCamera
    readonly property rect boardRect: {
        const w = Math.min(width, height * 16 / 9)
        const h = w * 9 / 16
        return Qt.rect((width - w) / 2, (height - h) / 2, w, h)
    }

    Keys.onPressed: event => {
        if (panel.model.previewKey(event.key, event.isAutoRepeat)) event.accepted = true
    }

    FieldPreview {
        anchors.fill: parent
        visible: !panel.hasCamera
        sportId: panel.selection.sportId
        cameraConfig: panel.selection.cameraConfig
    }

    LetterboxedPitchBoard {
        id: board
        objectName: "field-view-preview-board"
        anchors.fill: parent
        visible: panel.hasCamera
        sportId: panel.selection.sportId
        camera: panel.selection.camera
    }

    PitchCameraGestures {
        objectName: "camera-gesture-layer"
        anchors.fill: parent
        visible: panel.hasCamera
        enabled: panel.hasCamera
        sportId: panel.selection.sportId
        camera: panel.selection.camera
        spanPx: Math.min(panel.boardRect.width, panel.boardRect.height)
        onChangeRequested: camera => panel.model.previewCamera(camera)
        onInteractionStarted: panel.forceActiveFocus()
    }

    // The toolbar.
    Rectangle {
        id: toolbar
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 16 }
        width: toolRow.implicitWidth
        // A panel narrower than the tools (a narrow window, longer words) shows them smaller, whole.
        scale: Math.min(1, (panel.width - 24) / Math.max(1, width))
        transformOrigin: Item.Top
        height: 42
        radius: 8
        color: Theme.withOpacity(Theme.surface, 0.82)
        border.width: 1
        border.color: Theme.outlineVariant
        clip: true
        Row {
            id: toolRow
            height: parent.height
            // Each entry carries the panel, so the delegate reaches it through its model.
            Repeater {
                model: [
                    { host: panel, key: "preview-tool-top", label: Catalog.strings.fieldViewsTop, tool: "top" },
                    { host: panel, key: "preview-tool-orbit", label: Catalog.strings.fieldViewsOrbit, tool: "orbit" },
                    { host: panel, key: "preview-reset", label: Catalog.strings.commonReset, tool: "" },
                    { host: panel, key: "save-preview-angle", label: Catalog.strings.fieldViewsSaveThisAngle, tool: "save" }
                ]
                delegate: Item {
                    id: segment
                    required property var modelData
                    readonly property bool selected: modelData.tool === panel.selection.tool
                    objectName: modelData.key
                    visible: modelData.tool !== "save" || panel.selection.offersSaveAngle
                    enabled: modelData.host.hasCamera
                    width: visible ? Math.max(64, segmentLabel.implicitWidth + 24) : 0
                    height: 42
                    Rectangle {
                        anchors.fill: parent
                        color: segment.selected ? Theme.withOpacity(Theme.primary, 0.12) : "transparent"
                    }
                    Label {
                        id: segmentLabel
                        anchors.centerIn: parent
                        text: segment.modelData.label
                        font: Theme.labelLarge.font
                        color: !segment.enabled ? Theme.disabledText : segment.selected ? Theme.primary : Theme.onSurface
                        textFormat: Text.PlainText
                    }
                    TapHandler {
                        onTapped: {
                            if (segment.modelData.tool === "save") panel.model.saveAngle()
                            else if (segment.modelData.tool === "") panel.model.resetPreview()
                            else panel.model.chooseTool(segment.modelData.tool)
                        }
                    }
                }
            }
            ToolIconButton {
                key: "preview-fullscreen"
                icon: "fullscreen"
                label: Catalog.strings.commonFullscreen
                anchors.verticalCenter: parent.verticalCenter
                onActivated: {
                    if (panel.selection.present) panel.model.fullscreen(panel.selection.viewId)
                    panel.fullscreenToggled()
                }
            }
        }
    }

    // The zoom rail: closer at the top. Where the toolbar reaches over to it (a narrow panel) it
    // stands under the toolbar instead, without its slider when the height is short.
    Rectangle {
        id: zoomRail
        objectName: "preview-zoom-rail"
        visible: panel.hasCamera
        readonly property real toolbarRight: (panel.width + toolbar.width * toolbar.scale) / 2
        readonly property real toolbarBottom: toolbar.y + toolbar.height * toolbar.scale
        readonly property bool underToolbar: toolbarRight + 8 > panel.width - 30 - width
        readonly property bool cramped: underToolbar && panel.height - (toolbarBottom + 8) - 48 < 128
        x: panel.width - 30 - width
        y: underToolbar ? toolbarBottom + 8 : (panel.height - height) / 2
        width: 48
        height: cramped ? 80 : 128
        radius: 8
        color: Theme.withOpacity(Theme.surface, 0.82)
        border.width: 1
        border.color: Theme.outlineVariant
        Column {
            anchors.centerIn: parent
            ToolIconButton {
                key: "preview-zoom-in"
                icon: "add"
                label: Catalog.strings.fieldViewsZoomIn
                visualDensity: "compact"
                onActivated: panel.model.zoomStep(-1)
            }
            Slider {
                objectName: "preview-zoom-slider"
                visible: !zoomRail.cramped
                anchors.horizontalCenter: parent.horizontalCenter
                orientation: Qt.Vertical
                height: 48
                from: 0
                to: panel.model.railRange()
                value: panel.selection.hasCamera ? panel.model.railValue() : 0
                onMoved: panel.model.setRailValue(value)
            }
            Label {
                objectName: "preview-zoom-out"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 36
                height: 36
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "\u2212"
                font.pixelSize: 24
                color: Theme.onSurface
                textFormat: Text.PlainText
                ToolTip.visible: zoomOutHover.hovered
                ToolTip.text: Catalog.strings.fieldViewsZoomOut
                HoverHandler { id: zoomOutHover }
                TapHandler { onTapped: panel.model.zoomStep(1) }
            }
        }
    }

    Label {
        objectName: "preview-gesture-help"
        visible: panel.hasCamera && panel.showHelp && panel.selection.showGestureHelp
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 22 }
        text: Catalog.strings.fieldViewsDragToOrbit + "      " + Catalog.strings.fieldViewsPinchToZoom
        font: Theme.bodySmall.font
        color: "#F2F5F8"
        style: Text.Outline
        styleColor: "#80000000"
        textFormat: Text.PlainText
    }
}
