import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Tactics.Photo

// The review: the action row, the progress and error lines, then the photo with its markers beside
// (wide) or above (narrow) the review column of checklist and panels, and the preview of where the
// players will stand. The create bar is the screen's.
Column {
    id: review
    objectName: "ai-photo-review"
    property var screen
    readonly property var view: screen ? screen.view : ({})
    /// The screen is narrower than 600: the inspector's compact form.
    property bool compactScreen: false
    property bool wideScreen: true
    readonly property bool wide: width >= 960
    spacing: 0

    Flow {
        objectName: "ai-photo-actions"
        width: parent.width
        layoutDirection: Qt.RightToLeft
        spacing: 10
        ToolIconButton { key: "ai-photo-disclosure"; icon: "shield-outline"; label: Catalog.strings.aiPhotoDisclosure }
        Button { objectName: "ai-photo-analyze"; highlighted: true; text: Catalog.strings.aiPhotoAnalyze; icon.name: "sparkles"; enabled: review.view.canAnalyze; onClicked: review.screen.analyze() }
        Button { objectName: "ai-photo-choose"; variant: "outlined"; text: Catalog.strings.aiPhotoChoose; icon.name: "photo"; enabled: review.view.canChoose; onClicked: review.screen.choose() }
    }
    Column {
        visible: review.view.busy
        width: parent.width
        topPadding: 12
        spacing: 8
        ProgressBar { objectName: "ai-photo-progress"; width: parent.width; indeterminate: true }
        Label { width: parent.width; text: review.view.creating ? Catalog.strings.aiPhotoCreate : Catalog.strings.aiPhotoBusy; textFormat: Text.PlainText; color: Theme.mutedText }
    }
    Label {
        objectName: "ai-photo-error"
        visible: review.view.error !== ""
        width: parent.width
        topPadding: 12
        bottomPadding: 12
        text: review.view.error
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.error
    }
    Item { width: 1; height: 16 }

    Flow {
        id: layout
        width: parent.width
        spacing: review.wide ? 20 : 14
        Column {
            id: photoColumn
            width: review.wide ? layout.width - 340 - 20 : layout.width
            spacing: 0
            Label { width: parent.width; text: review.view.photoHint; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; color: Theme.mutedText }
            Item { width: 1; height: 10 }
            Item {
                id: photoCanvas
                objectName: "ai-photo-canvas"
                width: parent.width
                height: width / Math.max(0.01, review.view.photoAspect)
                Rectangle { anchors.fill: parent; radius: 12; color: Theme.surfaceContainer }
                PhotoImage { objectName: "ai-photo-review-photo"; anchors.fill: parent; screen: review.screen }
                MouseArea {
                    objectName: "ai-photo-canvas-tap"
                    anchors.fill: parent
                    enabled: !review.view.busy && (review.view.moveMode || review.view.addingPlayer)
                    onClicked: mouse => review.screen.tapPhoto(mouse.x / width, mouse.y / height)
                }
                PhotoMarkerOverlay {
                    anchors.fill: parent
                    screen: review.screen
                    passThrough: review.view.moveMode || review.view.addingPlayer
                }
                PhotoScanOverlay { visible: review.view.scanning; anchors.fill: parent; label: Catalog.strings.aiPhotoBusy; animate: UiKit.animationsEnabled }
            }
            Label { visible: review.view.snapped; width: parent.width; topPadding: 8; text: Catalog.strings.aiPhotoSnapped; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; color: Theme.primary }
            Item { visible: review.wide && review.view.hasMapping; width: 1; height: 14 }
            PhotoPreviewPanel { visible: review.wide && review.view.hasMapping; width: parent.width; screen: review.screen }
        }
        Rectangle {
            id: reviewBox
            width: review.wide ? 340 : layout.width
            height: reviewColumn.implicitHeight + 2 * padding
            readonly property real padding: review.wide ? 0 : 14
            color: review.wide ? "transparent" : Theme.surface
            radius: review.wide ? 0 : 24
            Column {
                id: reviewColumn
                x: reviewBox.padding
                y: reviewBox.padding
                width: reviewBox.width - 2 * reviewBox.padding
                spacing: 10
                Label { width: parent.width; wrapMode: Text.Wrap; text: Catalog.strings.aiPhotoReview; textFormat: Text.PlainText; font.pixelSize: 20; font.bold: true; color: Theme.onSurface }
                PhotoChecklistCard { width: parent.width; screen: review.screen }
                PhotoAlignmentPanel { width: parent.width; screen: review.screen; compact: review.compactScreen }
                PhotoSetupPanels { width: parent.width; screen: review.screen; wideScreen: review.wideScreen }
            }
        }
        PhotoPreviewPanel { visible: !review.wide && review.view.hasMapping; width: layout.width; screen: review.screen }
    }
}
