import QtQuick
import QtQuick.Controls
import Corvane.UiKit
import Corvane.Playsage

// A proposal played out on a flat pitch, stage by stage; the drawing is painted in C++.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Column {
    id: root
    objectName: "playsage-preview"
    spacing: 6

    property PlaysagePlanPreviewModel preview: null
    property PlaysagePanelModel panel: null
    property string language: "en"

    readonly property color inkColour: "#E3F1EC"
    readonly property color mutedColour: "#9DB5AE"

    function tr(key) { return panel ? panel.text(key, language) : "" }

    Text {
        objectName: "playsage-preview-title"
        text: root.preview ? root.preview.title : ""
        textFormat: Text.PlainText
        color: root.inkColour
        font.pixelSize: 13
        font.bold: true
    }
    Text {
        objectName: "playsage-preview-orientation"
        width: root.width
        visible: text.length > 0
        text: root.preview ? root.preview.orientationNote : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: root.mutedColour
        font.pixelSize: 11
    }
    Rectangle {
        width: root.width
        height: stageRow.height + drawing.height + 12
        radius: 14
        color: "#0B1D20"
        Row {
            id: stageRow
            x: 6; y: 4
            spacing: 6
            ToolButton {
                id: previousButton
                objectName: "playsage-preview-previous"
                contentItem: Item {
                    implicitWidth: 20
                    implicitHeight: 20
                    KitIcon {
                        anchors.centerIn: parent
                        width: 20; height: 20; size: 20
                        rotation: 180
                        name: "chevron-right"
                        color: previousButton.enabled ? root.inkColour : root.mutedColour
                    }
                }
                enabled: root.preview !== null && root.preview.canPrevious
                onClicked: root.preview.previous()
                ToolTip.visible: hovered
                ToolTip.text: root.tr("previousStep")
            }
            Text {
                objectName: "playsage-preview-stage"
                anchors.verticalCenter: parent.verticalCenter
                text: root.preview ? root.preview.stageLabel : ""
                textFormat: Text.PlainText
                color: root.inkColour
                font.pixelSize: 12
            }
            ToolButton {
                id: nextButton
                objectName: "playsage-preview-next"
                contentItem: Item {
                    implicitWidth: 20
                    implicitHeight: 20
                    KitIcon {
                        anchors.centerIn: parent
                        width: 20; height: 20; size: 20
                        name: "chevron-right"
                        color: nextButton.enabled ? root.inkColour : root.mutedColour
                    }
                }
                enabled: root.preview !== null && root.preview.canNext
                onClicked: root.preview.next()
                ToolTip.visible: hovered
                ToolTip.text: root.tr("nextStep")
            }
        }
        PlaysagePitch {
            id: drawing
            objectName: "playsage-preview-pitch"
            anchors.top: stageRow.bottom
            width: parent.width
            height: 290
            value: root.preview ? root.preview.value : drawing.value
            Accessible.role: Accessible.Graphic
            Accessible.name: root.preview ? root.preview.description : ""
        }
    }
    Text {
        text: root.preview ? root.preview.legend : ""
        textFormat: Text.PlainText
        color: root.mutedColour
        font.pixelSize: 11
    }
    Flow {
        width: root.width
        spacing: 6
        Repeater {
            model: root.preview ? root.preview.chips : null
            delegate: AbstractButton {
                // A delegate: the preview comes only through this.
                readonly property PlaysagePlanPreview host: root // qmllint disable unqualified
                id: chip
                required property string key
                required property string title
                required property bool opposition
                required property bool selected
                objectName: "playsage-preview-chip-" + key
                checked: selected
                onClicked: chip.host.preview.toggle(key)
                padding: 6
                leftPadding: 10
                rightPadding: 10
                background: Rectangle {
                    radius: height / 2
                    color: chip.selected ? "#2B4F48" : "#182B29"
                    border.color: chip.selected ? "#FFFFFF" : "#35504B"
                    border.width: chip.selected ? 1.5 : 1
                }
                contentItem: Row {
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.opposition ? "◆" : "●"
                        color: chip.opposition ? "#FF917C" : "#4ADE80"
                        font.pixelSize: 11
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.title
                        textFormat: Text.PlainText
                        color: chip.host.inkColour
                        font.pixelSize: 11
                    }
                }
            }
        }
    }
    Text {
        width: root.width
        text: root.tr("previewLegend")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: root.mutedColour
        font.pixelSize: 10
    }
    Repeater {
        model: root.preview ? root.preview.stageLines : null
        delegate: Text {
            id: stageLine
            // A delegate: the preview comes only through this.
            readonly property PlaysagePlanPreview host: root // qmllint disable unqualified
            required property string title
            width: stageLine.host.width
            text: title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: stageLine.host.inkColour
            font.pixelSize: 11
        }
    }
}
