import QtQuick
import Corvane.Theme
import Corvane.L10n

// The view's stored name on one line and, while it is not validated, the draft badge.
Row {
    id: title

    property string title
    property bool draft: false
    /// The room for the name and the badge; the name is cut to fit it.
    property real maxWidth: 100000

    spacing: 8
    Text {
        width: Math.max(0, Math.min(implicitWidth, title.maxWidth - (badge.visible ? badge.width + title.spacing : 0)))
        anchors.verticalCenter: parent.verticalCenter
        text: title.title
        font: Theme.titleMedium.font
        color: Theme.onSurface
        elide: Text.ElideRight
        maximumLineCount: 1
        textFormat: Text.PlainText
    }
    Rectangle {
        id: badge
        objectName: "calibration-draft-badge"
        visible: title.draft
        anchors.verticalCenter: parent.verticalCenter
        width: draftLabel.implicitWidth + 16
        height: draftLabel.implicitHeight + 6
        radius: 8
        color: Theme.surfaceContainerHighest
        border.width: 1
        border.color: Theme.outlineVariant
        Text {
            id: draftLabel
            anchors.centerIn: parent
            text: Catalog.strings.matchesStatusDraft
            font: Theme.labelSmall.font
            color: Theme.mutedText
            textFormat: Text.PlainText
        }
    }
}
