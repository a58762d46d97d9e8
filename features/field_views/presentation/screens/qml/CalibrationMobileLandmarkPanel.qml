// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit

// The phone's landmark panel under the photo (portrait) or beside it (landscape): the count and
// hint, a progress bar, the tabs, the rows of the current tab grouped by pitch area, Validate and
// the line under it.
Rectangle {
    id: panel

    required property var model
    /// "portrait" or "landscape".
    property string layout: "portrait"
    readonly property bool portrait: layout === "portrait"

    objectName: "calibration-mobile-panel-" + layout
    color: Theme.surface
    radius: portrait ? 20 : 0
    // Only the top corners are rounded in portrait: a square strip covers the bottom ones.
    Rectangle {
        visible: panel.portrait
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 20
        color: panel.color
    }
    Rectangle {
        visible: !panel.portrait
        width: 1
        height: parent.height
        color: Theme.divider
    }

    Column {
        id: top
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 16; topMargin: panel.portrait ? 8 : 12 }
        spacing: 0
        Rectangle {
            visible: panel.portrait
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36
            height: 4
            radius: 2
            color: Theme.outlineVariant
        }
        Item { visible: panel.portrait; width: 1; height: 12 }
        Item {
            width: parent.width
            height: heading.implicitHeight
            Text {
                id: heading
                text: Catalog.strings.fieldViewsFieldLandmarks
                font: Theme.titleSmall.font
                color: Theme.onSurface
                textFormat: Text.PlainText
            }
            Text {
                objectName: "calibration-mobile-count"
                anchors.right: parent.right
                text: panel.model.mappedRequired + " / 4"
                font: Theme.labelLarge.font
                color: Theme.primary
                textFormat: Text.PlainText
            }
        }
        Item { width: 1; height: 2 }
        Text {
            width: parent.width
            text: panel.portrait ? Catalog.strings.fieldViewsTapThenPlace : Catalog.strings.fieldViewsSelectThenTapField
            font: Theme.bodySmall.font
            color: Theme.mutedText
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Item { width: 1; height: 8 }
        Rectangle {
            width: parent.width
            height: 3
            radius: 1.5
            color: Theme.withOpacity(Theme.outline, 0.35)
            Rectangle {
                width: parent.width * Math.min(1, panel.model.mappedRequired / 4)
                height: parent.height
                radius: 1.5
                color: Theme.primary
            }
        }
        Item { width: 1; height: 12 }
        Row {
            width: parent.width
            spacing: 12
            Repeater {
                // Each entry carries the panel, so the delegate reaches it through its model.
                model: [{ host: panel, tab: "required", label: Catalog.strings.fieldViewsRequired }, { host: panel, tab: "optional", label: Catalog.strings.fieldViewsOptional }]
                delegate: Rectangle {
                    id: tab
                    required property var modelData
                    readonly property CalibrationMobileLandmarkPanel host: modelData.host
                    readonly property bool selected: tab.host.model.landmarkTab === modelData.tab
                    objectName: "calibration-" + modelData.tab + "-tab"
                    width: tab.host.portrait ? (parent.width - 12) / 2 : tabText.implicitWidth
                    height: tab.host.portrait ? 36 : tabText.implicitHeight + 8
                    radius: tab.host.portrait ? 18 : 0
                    color: tab.host.portrait && selected ? Theme.withOpacity(Theme.primary, 0.12) : "transparent"
                    border.width: tab.host.portrait ? 1 : 0
                    border.color: selected ? Theme.primary : Theme.outlineVariant
                    Text {
                        id: tabText
                        anchors.centerIn: parent
                        text: tab.modelData.label
                        font: Theme.labelLarge.font
                        color: tab.selected ? Theme.primary : Theme.mutedText
                        textFormat: Text.PlainText
                    }
                    Rectangle {
                        visible: !tab.host.portrait
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 2
                        color: tab.selected ? Theme.primary : "transparent"
                    }
                    TapHandler { onTapped: tab.host.model.chooseLandmarkTab(tab.modelData.tab) }
                }
            }
        }
        Item { width: 1; height: 12 }
    }

    ListView {
        id: list
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: footer.top; leftMargin: 16; rightMargin: 16; bottomMargin: 12 }
        clip: true
        spacing: 8
        model: panel.model.landmarks
        section.property: "group"
        section.delegate: Text {
            required property string section
            topPadding: 8
            bottomPadding: 8
            text: section
            font: Theme.labelMedium.font
            color: Theme.mutedText
            textFormat: Text.PlainText
        }
        delegate: Rectangle {
            id: row
            // A delegate: the panel comes only through this.
            readonly property CalibrationMobileLandmarkPanel host: panel // qmllint disable unqualified
            required property var modelData
            readonly property bool placing: modelData.selected && !modelData.mapped
            objectName: "calibration-landmark-" + modelData.code
            width: ListView.view.width
            height: 52
            radius: 8
            color: placing ? Theme.withOpacity(Theme.primary, 0.12) : Theme.surface
            border.width: 1
            border.color: placing ? Theme.primary : Theme.outlineVariant
            Rectangle {
                id: disc
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                width: 24
                height: 24
                radius: 12
                color: row.placing || row.modelData.mapped ? Theme.primary : Theme.surfaceContainerHighest
                Text {
                    anchors.centerIn: parent
                    text: row.modelData.number
                    font: Theme.labelSmall.font
                    color: row.placing || row.modelData.mapped ? Theme.onPrimary : Theme.onSurface
                    textFormat: Text.PlainText
                }
            }
            Column {
                anchors { left: disc.right; leftMargin: 12; right: trailing.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                Text {
                    width: parent.width
                    text: row.modelData.name
                    font: Theme.bodyMedium.font
                    color: Theme.onSurface
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                Text {
                    text: row.modelData.mapped ? Catalog.strings.fieldViewsMapped : row.placing ? Catalog.strings.fieldViewsPlacing : Catalog.strings.fieldViewsNotMapped
                    font: Theme.bodySmall.font
                    color: row.placing ? Theme.primary : Theme.mutedText
                    textFormat: Text.PlainText
                }
            }
            TapHandler { onTapped: row.host.model.selectLandmark(row.modelData.code) }
            Item {
                id: trailing
                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                width: 40
                height: 40
                ToolIconButton {
                    anchors.centerIn: parent
                    visible: row.modelData.mapped
                    key: "calibration-remove-" + row.modelData.code
                    icon: "close"
                    iconSize: 18
                    visualDensity: "compact"
                    label: Catalog.strings.fieldViewsRemovePoint
                    onActivated: row.host.model.unmap(row.modelData.code)
                }
                KitIcon {
                    anchors.centerIn: parent
                    visible: !row.modelData.mapped
                    width: 20
                    height: 20
                    size: 20
                    name: "target"
                    color: row.placing ? Theme.primary : Theme.mutedText
                }
            }
        }
        // Landscape offers the optional landmarks from the end of the required list.
        footer: Item {
            id: landmarkFooter
            // Built by the list as its footer: the panel comes only through this.
            readonly property CalibrationMobileLandmarkPanel host: panel // qmllint disable unqualified
            width: ListView.view.width
            height: more.visible ? more.height + 8 : 0
            Rectangle {
                id: more
                objectName: "calibration-more-landmarks"
                visible: !landmarkFooter.host.portrait && landmarkFooter.host.model.landmarkTab === "required"
                y: 8
                width: parent.width
                height: 44
                radius: 8
                color: Theme.surface
                border.width: 1
                border.color: Theme.outlineVariant
                Text {
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    text: Catalog.strings.fieldViewsMoreLandmarks
                    font: Theme.bodyMedium.font
                    color: Theme.onSurface
                    textFormat: Text.PlainText
                }
                KitIcon {
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    width: 18; height: 18; size: 18
                    name: "chevron-right"
                    color: Theme.mutedText
                }
                TapHandler { onTapped: landmarkFooter.host.model.chooseLandmarkTab("optional") }
            }
        }
    }

    Column {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16; rightMargin: 16; bottomMargin: 12 }
        spacing: 4
        Button {
            objectName: "calibration-validate"
            width: parent.width
            highlighted: true
            enabled: panel.model.canValidate
            text: Catalog.strings.fieldViewsValidate
            onClicked: panel.model.validate()
        }
        Text {
            objectName: "calibration-mobile-status"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: panel.portrait ? panel.model.portraitStatusLine : panel.model.landscapeStatusLine
            font: Theme.bodySmall.font
            color: Theme.mutedText
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }
}
