import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Tactics.Photo

// The body once a photo is chosen and not yet analysed: the steps, the photo in its zoom canvas
// with replace and tips, and the action card with the error, the disclosure and the analyze button.
// While busy everything but the zoom is disabled and the scan overlay covers the photo.
Item {
    id: workspace
    objectName: "ai-photo-preview-workspace"
    property var screen
    property bool busy: false
    property bool canReplace: true
    property bool canAnalyze: false
    property string error: ""
    property real aspectRatio: 1.5
    property int revision: 0
    property bool largeText: false
    signal replaceRequested()
    signal analyzeRequested()
    signal tipsRequested()
    signal fullscreenRequested()

    readonly property bool compact: width < 600
    readonly property bool shortSpace: height < 540 || largeText
    readonly property real cardHeight: shortSpace ? Math.max(0.65 * height, 300)
                                       : compact ? Math.max(300, Math.min(600, width / aspectRatio + 136))
                                                 : height - 2 * outer - steps.height - 8 - 12 - actionCard.height
    readonly property real outer: shortSpace ? 12 : compact ? 10 : 16

    Timer {
        id: revealError
        property bool pending: false
        function ask() { pending = true; restart() }
        interval: 0
        onTriggered: {
            if (!previewError.visible) {
                pending = false
                return
            }
            const top = column.y + actionCard.y + 12 + previewError.y
            const bottom = top + previewError.height
            if (top < scroller.contentY)
                scroller.contentY = Math.max(0, top - workspace.outer)
            else if (bottom > scroller.contentY + scroller.height)
                scroller.contentY = Math.max(0, Math.min(bottom + workspace.outer, scroller.contentHeight) - scroller.height)
            // The column may still move it: a later layout asks again, until the coach scrolls.
        }
    }
    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * workspace.outer
        onContentHeightChanged: if (revealError.pending) revealError.restart()
        onMovementStarted: revealError.pending = false
        interactive: workspace.shortSpace || workspace.compact
        clip: true
        Column {
            id: column
            x: workspace.outer
            y: workspace.outer
            width: workspace.width - 2 * workspace.outer
            PhotoStepRow {
                id: steps
                width: parent.width
                connected: false
                phone: true
                current: workspace.busy ? 1 : 0
            }
            Item { width: 1; height: workspace.shortSpace ? 12 : 8 }
            Rectangle {
                id: photoCard
                objectName: "ai-photo-preview-card"
                width: parent.width
                height: workspace.cardHeight
                radius: 18
                color: Theme.surface
                border.width: 1
                border.color: Theme.withOpacity(Theme.outlineVariant, 0.4)
                readonly property real padding: workspace.compact ? 10 : 14
                Row {
                    id: cardHeader
                    x: photoCard.padding
                    y: photoCard.padding
                    width: photoCard.width - 2 * photoCard.padding
                    height: 44
                    spacing: 10
                    Label { width: parent.width - replace.width - tips.width - 20; anchors.verticalCenter: parent.verticalCenter; text: Catalog.strings.commonPreview; textFormat: Text.PlainText; font: Theme.titleLarge.font; color: Theme.onSurface }
                    Item {
                        id: replace
                        width: workspace.compact ? 44 : replaceButton.implicitWidth
                        height: 44
                        ToolIconButton { visible: workspace.compact; key: "ai-photo-replace"; icon: "upload"; label: Catalog.strings.rosterReplacePhoto; actionable: workspace.canReplace; onActivated: workspace.replaceRequested() }
                        Button { id: replaceButton; visible: !workspace.compact; objectName: workspace.compact ? "" : "ai-photo-replace"; height: parent.height; variant: "outlined"; text: Catalog.strings.rosterReplacePhoto; icon.name: "upload"; enabled: workspace.canReplace; onClicked: workspace.replaceRequested() }
                    }
                    ToolIconButton { id: tips; key: "ai-photo-tips"; icon: "error"; label: Catalog.strings.aiPhotoTipsTitle; actionable: !workspace.busy; onActivated: workspace.tipsRequested() }
                }
                PhotoZoomCanvas {
                    objectName: "ai-photo-zoom-canvas"
                    x: photoCard.padding
                    y: cardHeader.y + cardHeader.height + 8
                    width: photoCard.width - 2 * photoCard.padding
                    height: photoCard.height - y - photoCard.padding
                    screen: workspace.screen
                    busy: workspace.busy
                    revision: workspace.revision
                    aspectRatio: workspace.aspectRatio
                    onFullscreenRequested: workspace.fullscreenRequested()
                }
            }
            Item { width: 1; height: 12 }
            Rectangle {
                id: actionCard
                width: parent.width
                height: actionColumn.implicitHeight + 24
                radius: 18
                color: Theme.surface
                border.width: 1
                border.color: Theme.withOpacity(Theme.outlineVariant, 0.4)
                readonly property bool stacked: workspace.compact || workspace.largeText
                Column {
                    id: actionColumn
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 12
                    Label {
                        id: previewError
                        objectName: "ai-photo-preview-error"
                        visible: workspace.error !== ""
                        width: parent.width
                        text: workspace.error
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.error
                        // The reason of a refused replacement scrolls into view where the page scrolls,
                        // once the column has placed it.
                        onVisibleChanged: if (visible) revealError.ask()
                        onTextChanged: if (visible) revealError.ask()
                        onYChanged: if (revealError.pending) revealError.restart()
                    }
                    Item {
                        width: parent.width
                        height: actionCard.stacked ? disclosure.height + 12 + 52 : Math.max(disclosure.height, 52)
                        Row {
                            id: disclosure
                            width: actionCard.stacked ? parent.width : parent.width - analyze.width - 24
                            spacing: 12
                            KitIcon { width: 22; height: 22; size: 22; name: "shield-outline"; color: Theme.primary }
                            Label { width: parent.width - 34; text: Catalog.strings.aiPhotoDisclosure; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; lineHeight: 1.4; color: Theme.mutedText }
                        }
                        Button {
                            id: analyze
                            objectName: "ai-photo-preview-analyze"
                            x: actionCard.stacked ? 0 : parent.width - width
                            y: actionCard.stacked ? disclosure.height + 12 : 0
                            width: actionCard.stacked ? parent.width : Math.max(220, implicitWidth)
                            height: 52
                            highlighted: true
                            enabled: workspace.canAnalyze && !workspace.busy
                            text: workspace.busy ? Catalog.strings.aiPhotoAnalysisStep : Catalog.strings.aiPhotoAnalyze
                            icon.name: workspace.busy ? "" : "sparkles"
                            onClicked: workspace.analyzeRequested()
                            BusyIndicator { visible: workspace.busy; running: visible; width: 18; height: 18; x: 12; anchors.verticalCenter: parent.verticalCenter }
                        }
                    }
                }
            }
        }
    }
}
