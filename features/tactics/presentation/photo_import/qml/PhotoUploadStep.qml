import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Tactics.Photo

// The body before any photo is chosen: the feature's subtitle, the three steps, the upload card with
// its dashed frame and illustration, the tips with the privacy note, and an analyze button that
// stays disabled until there is a photo.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Column {
    id: step
    objectName: "ai-photo-upload-step"
    property bool canChoose: true
    property bool canAnalyze: false
    property bool busy: false
    /// The screen's size decides "phone", not the space given to the view.
    property bool phone: false
    property bool largeText: false
    signal chooseRequested()
    signal analyzeRequested()

    readonly property bool sideBySide: width >= 1000 && !largeText
    readonly property string status: busy ? Catalog.strings.aiPhotoBusy : Catalog.strings.aiPhotoUploadContinue
    spacing: 0

    Label {
        width: parent.width
        text: Catalog.strings.aiPhotoUploadSubtitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 16
        color: Theme.mutedText
    }
    Item { width: 1; height: 30 }
    PhotoStepRow {
        width: parent.width
        current: step.busy ? 1 : 0
        phone: step.phone
        // On a phone the labels stand under the circles: beside them they would be cut to a few letters.
        compact: step.width < 360 || step.largeText || step.phone
    }
    Item { width: 1; height: 32 }

    Flow {
        width: parent.width
        spacing: 20
        // The upload card.
        Rectangle {
            id: uploadCard
            width: step.sideBySide ? (step.width - 20) * 2 / 3 : step.width
            height: uploadColumn.implicitHeight + 2 * padding
            readonly property real padding: step.phone ? 14 : 24
            radius: 18
            color: Theme.surface
            border.width: 1
            border.color: Theme.withOpacity(Theme.outlineVariant, 0.4)
            Column {
                id: uploadColumn
                x: uploadCard.padding
                y: uploadCard.padding
                width: uploadCard.width - 2 * uploadCard.padding
                Item {
                    id: uploadArea
                    width: parent.width
                    height: areaColumn.implicitHeight + 2 * (step.phone ? 24 : 32)
                    PhotoUploadBorder { objectName: "ai-photo-upload-border"; anchors.fill: parent; color: Theme.outlineVariant }
                    Column {
                        id: areaColumn
                        x: step.phone ? 14 : 20
                        y: step.phone ? 24 : 32
                        width: parent.width - 2 * x
                        Item { width: 1; height: 16 }
                        PhotoTacticSketch {
                            objectName: "ai-photo-upload-sketch"
                            width: Math.min(280, parent.width); height: width * 190 / 280
                            anchors.horizontalCenter: parent.horizontalCenter
                            Accessible.ignored: true
                        }
                        Item { width: 1; height: 24 }
                        Label {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: Catalog.strings.aiPhotoUploadHeading
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.headlineSmall.font
                            color: Theme.onSurface
                        }
                        Item { width: 1; height: 12 }
                        Label {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: Catalog.strings.aiPhotoUploadHint
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            lineHeight: 1.5
                            color: Theme.mutedText
                        }
                        Item { width: 1; height: 28 }
                        Button {
                            objectName: "ai-photo-upload-choose"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: step.phone ? parent.width : Math.max(220, Math.min(340, parent.width))
                            height: 54
                            highlighted: true
                            enabled: step.canChoose
                            text: Catalog.strings.aiPhotoChoose
                            icon.name: "photo"
                            onClicked: step.chooseRequested()
                        }
                        Item { width: 1; height: 12 }
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "JPG · PNG"
                            font.pixelSize: 12
                            color: Theme.mutedText
                        }
                    }
                }
                Item { visible: !step.phone; width: 1; height: 20 }
                PhotoAnalyzeRow {
                    visible: !step.phone
                    width: parent.width
                    phone: false
                    busy: step.busy
                    largeText: step.largeText
                    status: step.status
                    canAnalyze: step.canAnalyze
                    onAnalyzeRequested: step.analyzeRequested()
                }
                Item { visible: !step.phone && step.busy; width: 1; height: 16 }
                ProgressBar { objectName: "ai-photo-upload-progress"; visible: !step.phone && step.busy; width: parent.width; indeterminate: true }
            }
        }
        // The tips card.
        Rectangle {
            id: tipsCard
            width: step.sideBySide ? (step.width - 20) / 3 : step.width
            height: tipsColumn.implicitHeight + 2 * padding
            readonly property real padding: step.phone ? 14 : 24
            radius: 18
            color: Theme.surface
            border.width: 1
            border.color: Theme.withOpacity(Theme.outlineVariant, 0.4)
            Column {
                id: tipsColumn
                x: tipsCard.padding
                y: tipsCard.padding
                width: tipsCard.width - 2 * tipsCard.padding
                Label { text: Catalog.strings.aiPhotoTipsTitle; textFormat: Text.PlainText; font: Theme.titleLarge.font; color: Theme.onSurface }
                Item { width: 1; height: 14 }
                Repeater {
                    // Each entry carries the step, so the delegate reaches it through its model.
                    model: Array.from({ length: step.phone ? 2 : 3 }, () => ({ host: step }))
                    delegate: Item {
                        id: tip
                        required property var modelData
                        readonly property PhotoUploadStep host: modelData.host
                        required property int index
                        readonly property var titles: [Catalog.strings.aiPhotoTipPitchTitle, Catalog.strings.aiPhotoTipClearTitle, Catalog.strings.aiPhotoTipReviewTitle]
                        readonly property var bodies: [Catalog.strings.aiPhotoTipPitchBody, Catalog.strings.aiPhotoTipClearBody, Catalog.strings.aiPhotoTipReviewBody]
                        readonly property var icons: ["sports", "photo", "checklist"]
                        objectName: "ai-photo-tip-" + index
                        width: parent ? parent.width : 0
                        height: Math.max(56, tipText.implicitHeight) + 2 * (tip.host.phone ? 12 : 18)
                        Rectangle {
                            id: tipCircle
                            y: tip.host.phone ? 12 : 18
                            width: 56; height: 56; radius: 28
                            color: Theme.withOpacity(Theme.primary, 0.08)
                            KitIcon { anchors.centerIn: parent; width: 29; height: 29; size: 29; name: tip.icons[tip.index]; color: Theme.primary }
                        }
                        Column {
                            id: tipText
                            x: 56 + 18
                            y: tipCircle.y
                            width: parent.width - x
                            spacing: 8
                            Label { width: parent.width; text: tip.titles[tip.index]; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 16; font.bold: true; color: Theme.onSurface }
                            Label { width: parent.width; text: tip.bodies[tip.index]; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 14; lineHeight: 1.5; color: Theme.mutedText }
                        }
                    }
                }
                Item { width: 1; height: 12 }
                Rectangle { objectName: "ai-photo-tips-divider"; visible: !step.phone; width: parent.width; height: 1; color: Theme.outlineVariant }
                Item { width: 1; height: 16 }
                Rectangle {
                    width: parent.width
                    height: privacy.implicitHeight + 32
                    radius: 12
                    color: Theme.withOpacity(Theme.primary, 0.06)
                    KitIcon { id: shield; x: 16; y: 16; width: 22; height: 22; size: 22; name: "shield-outline"; color: Theme.primary }
                    Column {
                        id: privacy
                        x: shield.x + shield.width + 14
                        y: 16
                        width: parent.width - x - 16
                        spacing: 8
                        Label { objectName: "ai-photo-privacy-title"; visible: !step.phone; width: parent.width; text: Catalog.strings.aiPhotoPrivacyTitle; textFormat: Text.PlainText; font.bold: true; color: Theme.onSurface }
                        Label { width: parent.width; text: Catalog.strings.aiPhotoDisclosure; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; lineHeight: 1.5; color: Theme.mutedText }
                    }
                }
                Item { visible: step.phone; width: 1; height: 14 }
                PhotoAnalyzeRow {
                    visible: step.phone
                    width: parent.width
                    phone: true
                    busy: step.busy
                    largeText: step.largeText
                    status: step.status
                    canAnalyze: step.canAnalyze
                    onAnalyzeRequested: step.analyzeRequested()
                }
            }
        }
    }
}
