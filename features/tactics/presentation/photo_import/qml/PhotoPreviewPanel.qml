// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.Tactics.Photo

// "Pitch position preview": where the included players will stand on the pitch, and the estimate.
Rectangle {
    id: panel
    objectName: "ai-photo-preview-panel"
    property var screen
    height: column.implicitHeight + 28
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: Theme.outlineVariant
    Column {
        id: column
        x: 14; y: 14
        width: parent.width - 28
        spacing: 8
        Label { text: Catalog.strings.aiPhotoPreview; textFormat: Text.PlainText; font.pixelSize: 14; font.bold: true; color: Theme.onSurface }
        PhotoPitchPreview { objectName: "ai-photo-pitch-preview"; width: parent.width; height: 180; screen: panel.screen }
        Label { width: parent.width; text: Catalog.strings.aiPhotoEstimate; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; color: Theme.mutedText }
    }
}
