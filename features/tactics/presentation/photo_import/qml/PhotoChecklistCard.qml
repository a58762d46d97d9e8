import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// What still stops the tactic from being created, or "Ready to create"; flagged landmarks as buttons
// that select them.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Rectangle {
    id: card
    objectName: "ai-photo-checklist"
    property var screen
    readonly property var view: screen ? screen.view : ({})
    height: column.implicitHeight + 28
    radius: 12
    border.width: 1
    border.color: Theme.outlineVariant
    color: view.checklistReady ? Theme.withOpacity(Theme.primary, 0.07) : Theme.surface
    Column {
        id: column
        x: 14; y: 14
        width: parent.width - 28
        spacing: 6
        Row {
            spacing: 8
            KitIcon { width: 20; height: 20; size: 20; name: card.view.checklistReady ? "check-circle" : "checklist"; color: card.view.checklistReady ? Theme.primary : Theme.onSurfaceVariant }
            Label { objectName: "ai-photo-checklist-title"; text: card.view.checklistTitle; textFormat: Text.PlainText; font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.onSurface }
        }
        Label { visible: card.view.mappedLine !== ""; width: parent.width; text: card.view.mappedLine; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; color: Theme.onSurface }
        Repeater {
            // Each entry carries the card, so the delegate reaches it through its model.
            model: card.view.flaggedLabels.map((label, i) => ({ host: card, code: card.view.flaggedCodes[i], label: label }))
            delegate: Button {
                required property var modelData
                objectName: "ai-photo-flagged-" + modelData.code
                variant: "text"
                font.pixelSize: 12
                icon.name: "target"
                icon.width: 16
                icon.height: 16
                text: modelData.label
                onClicked: modelData.host.screen.selectLandmark(modelData.code)
            }
        }
        Label { visible: card.view.flaggedLabels.length > 0; width: parent.width; text: Catalog.strings.aiPhotoMarkerMismatch; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; color: Theme.error }
        Label { visible: card.view.approximateCamera && card.view.hasMapping; width: parent.width; topPadding: 8; text: Catalog.strings.aiPhotoApproximateCamera; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; color: Theme.mutedText }
        Repeater {
            model: card.view.checklistLines
            delegate: Label { required property string modelData; width: parent ? parent.width : 0; text: modelData; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: Theme.onSurface }
        }
        Label { visible: card.view.checkingCamera; width: parent.width; text: Catalog.strings.aiPhotoCameraChecking; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: Theme.mutedText }
    }
}
