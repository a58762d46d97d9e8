import QtQuick
import QtQuick.Controls
import Corvane.Playsage

// What the shown reply offers beyond its message: choices, assumptions, recommendations, the review
// of a proposal with its preview and apply button, a camera suggestion.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Column {
    id: root
    spacing: 10

    property PlaysagePanelModel panel: null
    property string language: "en"

    readonly property color inkColour: "#E3F1EC"
    readonly property color mutedColour: "#9DB5AE"
    readonly property color primaryColour: "#4ADE80"
    readonly property color rowColour: "#1A2C2A"

    function tr(key) { return panel ? panel.text(key, language) : "" }

    Flow {
        objectName: "playsage-choices"
        width: root.width
        spacing: 6
        visible: root.panel !== null && root.panel.choices.length > 0
        Repeater {
            // Each entry carries the sections, so the delegate reaches them through its model.
            model: Array.from(root.panel ? root.panel.choices : [], text => ({ host: root, text: text }))
            delegate: Button {
                id: choiceButton
                required property int index
                required property var modelData
                readonly property PlaysageReplySections host: modelData.host
                objectName: "playsage-choice-" + index
                text: modelData.text
                enabled: choiceButton.host.panel !== null && !choiceButton.host.panel.busy
                onClicked: choiceButton.host.panel.pickChoice(index)
            }
        }
    }

    Column {
        objectName: "playsage-assumptions"
        width: root.width
        spacing: 2
        visible: root.panel !== null && root.panel.assumptions.length > 0
        Text { text: root.tr("assumptions"); textFormat: Text.PlainText; color: root.inkColour; font.bold: true; font.pixelSize: 13 }
        Repeater {
            model: Array.from(root.panel ? root.panel.assumptions : [], text => ({ host: root, text: text }))
            delegate: Text {
                id: suggestion
                required property var modelData
                readonly property PlaysageReplySections host: modelData.host
                width: suggestion.host.width
                text: modelData.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: suggestion.host.mutedColour
                font.pixelSize: 12
            }
        }
    }

    Column {
        objectName: "playsage-recommendations"
        width: root.width
        spacing: 4
        visible: root.panel !== null && root.panel.recommendations.count > 0
        Text { text: root.tr("recommendations"); textFormat: Text.PlainText; color: root.inkColour; font.bold: true; font.pixelSize: 13 }
        Repeater {
            model: root.panel ? root.panel.recommendations : null
            delegate: Column {
                id: recommendation
                // A delegate: the sections come only through this.
                readonly property PlaysageReplySections host: root // qmllint disable unqualified
                required property string title
                required property string detail
                width: recommendation.host.width
                Text { width: parent.width; text: recommendation.title; textFormat: Text.PlainText; elide: Text.ElideRight; color: recommendation.host.inkColour; font.pixelSize: 12 }
                Text { width: parent.width; text: recommendation.detail; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: recommendation.host.mutedColour; font.pixelSize: 11 }
            }
        }
    }

    Column {
        objectName: "playsage-review"
        width: root.width
        spacing: 6
        visible: root.panel !== null && root.panel.hasPlan
        Text { text: root.tr("review"); textFormat: Text.PlainText; color: root.inkColour; font.bold: true; font.pixelSize: 14 }
        Text { width: root.width; text: root.tr("replace"); textFormat: Text.PlainText; wrapMode: Text.Wrap; color: root.mutedColour; font.pixelSize: 11 }

        PlaysagePlanPreview {
            width: root.width
            visible: root.panel !== null && root.panel.hasPreview
            preview: root.panel ? root.panel.preview : null
            panel: root.panel
            language: root.language
        }

        ReviewList {
            objectName: "playsage-review-players"
            host: root
            title: root.panel ? root.panel.playersTitle : ""
            rows: root.panel ? root.panel.reviewPlayers : null
        }
        ReviewList {
            objectName: "playsage-review-actions"
            host: root
            title: root.panel ? root.panel.actionsTitle : ""
            rows: root.panel ? root.panel.reviewActions : null
        }

        Button {
            objectName: "playsage-apply"
            width: root.width
            icon.name: root.panel && root.panel.applied ? "check" : "sparkles"
            text: root.tr(root.panel && root.panel.applied ? "applied" : "apply")
            enabled: root.panel !== null && !root.panel.busy && !root.panel.applied
            onClicked: root.panel.apply()
        }
    }

    Column {
        objectName: "playsage-camera"
        width: root.width
        spacing: 6
        visible: root.panel !== null && root.panel.hasCamera
        Text { text: root.tr("viewChange"); textFormat: Text.PlainText; color: root.inkColour; font.bold: true; font.pixelSize: 13 }
        Text {
            objectName: "playsage-camera-line"
            text: root.panel ? root.panel.cameraLine : ""
            textFormat: Text.PlainText
            color: root.mutedColour
            font.pixelSize: 12
        }
        Button {
            objectName: "playsage-apply-view"
            icon.name: root.panel && root.panel.applied ? "check" : "camera"
            text: root.tr(root.panel && root.panel.applied ? "viewApplied" : "applyView")
            enabled: root.panel !== null && !root.panel.busy && !root.panel.applied
            onClicked: root.panel.apply()
        }
    }

    component ReviewList: Column {
        id: list
        // Set where the list is used: an inline component cannot reach the document's ids.
        property var host: null
        property string title
        property PlaysageRowModel rows: null
        property bool expanded: false
        width: list.host ? list.host.width : 0
        ItemDelegate {
            objectName: list.objectName + "-toggle"
            width: list.width
            onClicked: list.expanded = !list.expanded
            contentItem: Text {
                text: (list.expanded ? "▾  " : "▸  ") + list.title
                textFormat: Text.PlainText
                color: list.host ? list.host.inkColour : "transparent"
                font.pixelSize: 12
                font.bold: true
            }
            background: Rectangle { radius: 8; color: "#162826" }
        }
        Repeater {
            model: list.expanded ? list.rows : null
            delegate: Rectangle {
                id: entry
                // A delegate: the sections come only through this.
                readonly property PlaysageReplySections host: root // qmllint disable unqualified
                required property string title
                required property string detail
                width: list.width // qmllint disable unqualified
                height: rowColumn.implicitHeight + 8
                color: entry.host.rowColour
                radius: 8
                Column {
                    id: rowColumn
                    x: 8; y: 4
                    width: parent.width - 16
                    Text { width: parent.width; text: entry.title; textFormat: Text.PlainText; elide: Text.ElideRight; color: entry.host.inkColour; font.pixelSize: 12 }
                    Text { width: parent.width; text: entry.detail; textFormat: Text.PlainText; elide: Text.ElideRight; color: entry.host.mutedColour; font.pixelSize: 11 }
                }
            }
        }
    }
}
