// Loaders and delegates reach this document's ids, and the runtime of this Qt refuses bound
// components built by a loader: each line that reaches one tells the linter so.
import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.FieldViews

// A phone's camera controls over the pitch: closed, only its show button; open, the Position tab
// (minimap, reverse, elevation and its bands) or the Angle tab (azimuth, zoom). Slider and minimap
// drags go to `changed`, the steps, bands and reverse to `committed`; the host owns everything.
Rectangle {
    id: panel
    objectName: "camera-panel"
    property var camera
    property string sportId: "football"
    property bool expanded: false
    property string tab: "position"
    signal toggled()
    signal tabChosen(string tab)
    signal changed(var camera)
    signal committed(var camera)

    CameraControlsRules { id: rules; sportId: panel.sportId }

    radius: 12
    color: Theme.chromeCard
    width: expanded ? 268 : 44
    implicitHeight: expanded ? content.implicitHeight + 16 : 44

    ToolIconButton {
        key: "toggle-camera-panel"
        visible: !panel.expanded
        icon: "tune"
        color: Theme.chromeForeground
        label: Catalog.strings.fieldViewsShowCamera
        onActivated: panel.toggled()
    }

    Column {
        id: content
        visible: panel.expanded
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
        spacing: 8

        Row {
            spacing: 4
            ToolIconButton {
                key: "toggle-camera-panel"
                icon: "chevron-right"
                color: Theme.chromeForeground
                label: Catalog.strings.fieldViewsHideCamera
                onActivated: panel.toggled()
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Catalog.strings.fieldViewsCamera
                font: Theme.titleSmall.font
                color: Theme.chromeForeground
                textFormat: Text.PlainText
            }
        }

        Row {
            width: parent.width
            Repeater {
                // Each entry carries the panel, so the delegate reaches it through its model.
                model: [{ host: panel, tab: "position", label: Catalog.strings.fieldViewsPositionTab }, { host: panel, tab: "angle", label: Catalog.strings.fieldViewsAngleTab }]
                delegate: Item {
                    id: tabButton
                    required property var modelData
                    readonly property PhoneCameraPanel host: modelData.host
                    readonly property bool current: tabButton.host.tab === modelData.tab
                    objectName: "camera-" + modelData.tab + "-tab"
                    width: parent.width / 2
                    height: 44
                    Label {
                        anchors.centerIn: parent
                        text: tabButton.modelData.label
                        font.bold: true
                        color: tabButton.current ? Theme.fieldOverlayAccent : Theme.withOpacity(Theme.chromeForeground, 0.6)
                        textFormat: Text.PlainText
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 2
                        color: tabButton.current ? Theme.fieldOverlayAccent : "transparent"
                    }
                    TapHandler { onTapped: tabButton.host.tabChosen(tabButton.modelData.tab) }
                }
            }
        }

        Column {
            visible: panel.tab === "position"
            width: parent.width
            spacing: 8
            PhoneCameraMinimap {
                objectName: "camera-minimap"
                Accessible.role: Accessible.Graphic
                Accessible.name: Catalog.strings.fieldViewsMinimap
                width: parent.width
                height: 96
                camera: panel.camera
                sportId: panel.sportId
                accent: Theme.fieldOverlayAccent
                targetColor: Theme.warning
                onChangeRequested: camera => panel.changed(camera)
            }
            Row {
                spacing: 8
                ToolIconButton {
                    key: "reverse-camera"
                    icon: "sync"
                    color: Theme.fieldOverlayAccent
                    label: Catalog.strings.fieldViewsReverseCamera
                    onActivated: panel.committed(rules.reversed(panel.camera))
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Catalog.strings.fieldViewsDragCameraOrTarget
                    font: Theme.bodySmall.font
                    color: Theme.withOpacity(Theme.chromeForeground, 0.6)
                    textFormat: Text.PlainText
                }
            }
            PhoneCameraSlider {
                width: parent.width
                label: Catalog.strings.fieldViewsElevation
                valueText: rules.degreesText(panel.camera.elevation)
                value: panel.camera.elevation
                from: 15
                to: 88
                sliderKey: "elevation-slider"
                decreaseKey: "elevation-nudge-down"
                increaseKey: "elevation-nudge-up"
                decreaseTooltip: Catalog.strings.fieldViewsDecreaseControl(Catalog.strings.fieldViewsElevation)
                increaseTooltip: Catalog.strings.fieldViewsIncreaseControl(Catalog.strings.fieldViewsElevation)
                onMoved: value => panel.changed(rules.withElevation(panel.camera, value))
                onDecreased: panel.committed(rules.nudgeElevation(panel.camera, -1))
                onIncreased: panel.committed(rules.nudgeElevation(panel.camera, 1))
            }
            Row {
                width: parent.width
                Repeater {
                    // Each entry carries the panel and its rules, so the delegate reaches them through its model.
                    model: [{ host: panel, rules: rules, band: "low", label: Catalog.strings.fieldViewsElevationLow },
                            { host: panel, rules: rules, band: "standard", label: Catalog.strings.fieldViewsElevationStandard },
                            { host: panel, rules: rules, band: "high", label: Catalog.strings.fieldViewsElevationHigh }]
                    delegate: Button {
                        id: bandButton
                        required property var modelData
                        readonly property bool current: modelData.rules.band(modelData.host.camera) === modelData.band
                        objectName: "elevation-" + modelData.band
                        width: parent.width / 3
                        height: 44
                        variant: "text"
                        // A third of the panel holds "Standard" in bold only with slim padding.
                        leftPadding: 4
                        rightPadding: 4
                        font.bold: current
                        text: modelData.label
                        // The panel is dark in both themes: the current band in the accent, the others in dimmed ink.
                        contentItem: Text { // qmllint disable deferred-property-id
                            text: bandButton.text
                            textFormat: Text.PlainText
                            font: bandButton.font
                            color: bandButton.current ? Theme.fieldOverlayAccent : Theme.withOpacity(Theme.chromeForeground, 0.6)
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                        onClicked: modelData.host.committed(modelData.rules.withBand(modelData.host.camera, modelData.band))
                    }
                }
            }
        }

        Column {
            visible: panel.tab === "angle"
            width: parent.width
            spacing: 16
            PhoneCameraSlider {
                width: parent.width
                label: Catalog.strings.fieldViewsAzimuth
                valueText: rules.degreesText(rules.azimuthValue(panel.camera))
                value: rules.azimuthValue(panel.camera)
                from: 0
                to: 359.9
                sliderKey: "azimuth-slider"
                decreaseKey: "azimuth-nudge-down"
                increaseKey: "azimuth-nudge-up"
                decreaseTooltip: Catalog.strings.fieldViewsDecreaseControl(Catalog.strings.fieldViewsAzimuth)
                increaseTooltip: Catalog.strings.fieldViewsIncreaseControl(Catalog.strings.fieldViewsAzimuth)
                onMoved: value => panel.changed(rules.withAzimuth(panel.camera, value))
                onDecreased: panel.committed(rules.nudgeAzimuth(panel.camera, -1))
                onIncreased: panel.committed(rules.nudgeAzimuth(panel.camera, 1))
            }
            PhoneCameraSlider {
                width: parent.width
                label: Catalog.strings.fieldViewsZoom
                valueText: rules.metresText(panel.camera.distance)
                value: panel.camera.distance
                from: rules.minDistance
                to: rules.maxDistance
                sliderKey: "zoom-slider"
                decreaseKey: "zoom-nudge-down"
                increaseKey: "zoom-nudge-up"
                decreaseTooltip: Catalog.strings.fieldViewsDecreaseControl(Catalog.strings.fieldViewsZoom)
                increaseTooltip: Catalog.strings.fieldViewsIncreaseControl(Catalog.strings.fieldViewsZoom)
                onMoved: value => panel.changed(rules.withDistance(panel.camera, value))
                onDecreased: panel.committed(rules.nudgeDistance(panel.camera, -1))
                onIncreased: panel.committed(rules.nudgeDistance(panel.camera, 1))
            }
        }
    }
}
