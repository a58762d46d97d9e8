import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit

// The desktop calibration editor's landmark panel: the title, the progress ring of the required
// landmarks, the status, the Required and Optional tabs, the grouped landmark rows with "More
// landmarks" under the required ones, and the placement tip. It shows the editor's state and
// reports every choice to the editor's model.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Rectangle {
    id: panel
    objectName: "calibration-landmark-panel"
    required property var model
    readonly property int requiredCount: 4

    color: Theme.surface
    Rectangle { width: 1; height: parent.height; color: Theme.divider }

    Column {
        id: head
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 24; rightMargin: 24; topMargin: 16 }
        Label {
            width: parent.width
            text: Catalog.strings.fieldViewsMapLandmarks
            font: Theme.titleLarge.font
            color: Theme.onSurface
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Item { width: 1; height: 8 }
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: Catalog.strings.fieldViewsSelectThenClick
            font: Theme.bodySmall.font
            color: Theme.mutedText
            textFormat: Text.PlainText
        }
        Item { width: 1; height: 24 }
        // The ring: mapped ÷ required over a faint track.
        Item {
            id: ring
            objectName: "calibration-required-progress"
            readonly property real value: panel.requiredCount > 0 ? Math.min(1, panel.model.mappedRequired / panel.requiredCount) : 0
            readonly property string text: progressLabel.text
            anchors.horizontalCenter: parent.horizontalCenter
            width: 112
            height: 112
            Canvas {
                id: ringCanvas
                anchors.fill: parent
                readonly property real value: ring.value
                readonly property color track: Theme.withOpacity(Theme.outline, 0.35)
                readonly property color ink: Theme.primary
                onValueChanged: requestPaint()
                onTrackChanged: requestPaint()
                onInkChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.lineWidth = 6
                    ctx.strokeStyle = ringCanvas.track
                    ctx.beginPath()
                    ctx.arc(56, 56, 53, 0, 2 * Math.PI)
                    ctx.stroke()
                    if (ringCanvas.value > 0) {
                        ctx.strokeStyle = ringCanvas.ink
                        ctx.lineCap = "round"
                        ctx.beginPath()
                        ctx.arc(56, 56, 53, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * ringCanvas.value)
                        ctx.stroke()
                    }
                }
            }
            Label {
                id: progressLabel
                anchors.centerIn: parent
                width: 84
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Catalog.strings.fieldViewsRequiredMapped(panel.model.mappedRequired, panel.requiredCount)
                font: Theme.labelLarge.font
                color: Theme.onSurface
                textFormat: Text.PlainText
            }
        }
        Item { width: 1; height: 12 }
        Label {
            objectName: "calibration-status"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: panel.model.statusLine
            font: Theme.bodySmall.font
            color: panel.model.statusIsError ? Theme.error : Theme.mutedText
            textFormat: Text.PlainText
        }
        Item { width: 1; height: 24 }
        Row {
            spacing: 24
            Repeater {
                // Each entry carries the panel, so the delegate reaches it through its model.
                model: [{ host: panel, tab: "required", label: Catalog.strings.fieldViewsRequired }, { host: panel, tab: "optional", label: Catalog.strings.fieldViewsOptional }]
                delegate: Item {
                    id: tab
                    required property var modelData
                    readonly property CalibrationLandmarkPanel host: modelData.host
                    readonly property bool selected: tab.host.model.landmarkTab === modelData.tab
                    objectName: "calibration-" + modelData.tab + "-tab"
                    width: tabLabel.implicitWidth
                    height: Math.max(36, tabLabel.implicitHeight + 10)
                    Label {
                        id: tabLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: tab.modelData.label
                        font: Theme.labelLarge.font
                        color: tab.selected ? Theme.primary : Theme.mutedText
                        textFormat: Text.PlainText
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 2
                        color: tab.selected ? Theme.primary : "transparent"
                    }
                    TapHandler { onTapped: tab.host.model.chooseLandmarkTab(tab.modelData.tab) }
                }
            }
        }
    }

    ListView {
        id: rows
        anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: tip.top; topMargin: 12; bottomMargin: 12; leftMargin: 24; rightMargin: 24 }
        clip: true
        spacing: 8
        model: panel.model.landmarks
        section.property: "group"
        delegate: Rectangle {
            id: row
            // A delegate: the panel comes only through this.
            readonly property CalibrationLandmarkPanel host: panel // qmllint disable unqualified
            required property var modelData
            objectName: "calibration-landmark-" + modelData.code
            width: ListView.view.width
            height: 52
            radius: 8
            color: modelData.selected ? Theme.withOpacity(Theme.primary, 0.08) : Theme.surface
            border.width: 1
            border.color: modelData.selected ? Theme.primary : Theme.outlineVariant
            Rectangle {
                id: disc
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                width: 24
                height: 24
                radius: 12
                color: row.modelData.selected || row.modelData.mapped ? Theme.primary : Theme.surfaceContainerHighest
                Label {
                    anchors.centerIn: parent
                    text: row.modelData.number
                    font: Theme.labelSmall.font
                    color: row.modelData.selected || row.modelData.mapped ? Theme.onPrimary : Theme.onSurface
                    textFormat: Text.PlainText
                }
            }
            Column {
                anchors { left: disc.right; leftMargin: 12; right: removeButton.left; verticalCenter: parent.verticalCenter }
                Label {
                    width: parent.width
                    text: row.modelData.name
                    font: Theme.bodyMedium.font
                    color: Theme.onSurface
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                Label {
                    text: row.modelData.mapped ? Catalog.strings.fieldViewsMapped : row.modelData.selected ? Catalog.strings.fieldViewsPlaceOnImage : Catalog.strings.fieldViewsNotMapped
                    font: Theme.bodySmall.font
                    color: row.modelData.selected && !row.modelData.mapped ? Theme.primary : Theme.mutedText
                    textFormat: Text.PlainText
                }
            }
            TapHandler { onTapped: row.host.model.selectLandmark(row.modelData.code) }
            ToolIconButton {
                id: removeButton
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                visible: row.modelData.mapped
                key: "calibration-remove-" + row.modelData.code
                icon: "close"
                iconSize: 18
                visualDensity: "compact"
                label: Catalog.strings.fieldViewsRemovePoint
                onActivated: row.host.model.unmap(row.modelData.code)
            }
        }
        section.delegate: Label {
            required property string section
            topPadding: 8
            bottomPadding: 8
            text: section
            font: Theme.labelMedium.font
            color: Theme.mutedText
            textFormat: Text.PlainText
        }
        // Under the required ones, the way to the optional landmarks.
        footer: Item {
            id: landmarkFooter
            // Built by the list as its footer: the panel comes only through this.
            readonly property CalibrationLandmarkPanel host: panel // qmllint disable unqualified
            width: ListView.view.width
            height: more.visible ? more.height + 8 : 0
            Rectangle {
                id: more
                objectName: "calibration-more-landmarks"
                visible: landmarkFooter.host.model.landmarkTab === "required" && landmarkFooter.host.model.hasOptionalLandmarks
                y: 8
                width: parent.width
                height: moreText.implicitHeight + 20
                radius: 8
                color: Theme.surface
                border.width: 1
                border.color: Theme.outlineVariant
                Column {
                    id: moreText
                    anchors { left: parent.left; right: chevron.left; leftMargin: 12; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Label {
                        width: parent.width
                        text: Catalog.strings.fieldViewsMoreLandmarks
                        font: Theme.bodyMedium.font
                        color: Theme.onSurface
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                    Label {
                        width: parent.width
                        text: Catalog.strings.fieldViewsMoreLandmarksHint
                        font: Theme.bodySmall.font
                        color: Theme.mutedText
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                }
                KitIcon {
                    id: chevron
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    width: 18; height: 18; size: 18
                    name: "chevron-right"
                    color: Theme.mutedText
                }
                TapHandler { onTapped: landmarkFooter.host.model.chooseLandmarkTab("optional") }
            }
        }
    }

    // The placement tip.
    Row {
        id: tip
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 24; rightMargin: 24; bottomMargin: 16 }
        spacing: 10
        KitIcon {
            width: 18; height: 18; size: 18
            name: "target"
            color: Theme.mutedText
        }
        Column {
            width: parent.width - 28
            Label {
                width: parent.width
                wrapMode: Text.Wrap
                text: Catalog.strings.fieldViewsClickExactTitle
                font: Theme.bodySmall.font
                color: Theme.onSurface
                textFormat: Text.PlainText
            }
            Label {
                width: parent.width
                wrapMode: Text.Wrap
                text: Catalog.strings.fieldViewsClickExactMessage
                font: Theme.bodySmall.font
                color: Theme.mutedText
                textFormat: Text.PlainText
            }
        }
    }
}
