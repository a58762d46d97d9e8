import QtQuick
import QtQuick.Controls
import CorvaneStyle
import QtQuick.Dialogs
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Tactics.Photo

// Create from photo with AI: upload, preview and analysis, then the review with its create bar. The
// page closes with the new tactic's id; leaving is refused while the tactic is being created.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Page {
    id: page
    objectName: "tactic-photo-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location
    /// Tests give a model of their own.
    property var model: TacticPhotoScreens.screen(inputs.workspaceId || "", inputs.sportId || "",
                                                  inputs.name || "", inputs.playType || "", page)
    readonly property var view: model.view
    readonly property bool phonePortrait: width < 600 && height > width
    readonly property real gutter: phonePortrait && view.stage !== 2 ? 12 : 20

    Keys.onBackPressed: event => { event.accepted = true; model.back() }

    Connections {
        target: page.model
        function onPickRequested() { fileDialog.open() }
    }
    FileDialog {
        id: fileDialog
        objectName: "ai-photo-file-dialog"
        title: Catalog.strings.aiPhotoChoose
        nameFilters: [TacticPhotoScreens.nameFilter]
        onAccepted: page.model.answerPick(String(selectedFile))
        onRejected: page.model.answerPick("")
    }
    FilePickerTheme { dialog: fileDialog }

    background: Rectangle { color: Theme.background }

    header: ToolBar {
        height: page.phonePortrait && page.view.stage !== 2 ? 80 : 64
        background: Rectangle { color: Theme.surface }
        Row {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 16
            spacing: 8
            ToolIconButton {
                key: "ai-photo-back"
                anchors.verticalCenter: parent.verticalCenter
                icon: "arrow-back"
                label: Catalog.strings.commonBack
                actionable: !page.view.creating
                onActivated: page.model.back()
            }
            Label {
                objectName: "ai-photo-title"
                width: parent.width - 60
                anchors.verticalCenter: parent.verticalCenter
                text: Catalog.strings.aiPhotoTitle
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                maximumLineCount: page.phonePortrait && page.view.stage !== 2 ? 4 : 2
                elide: Text.ElideRight
                color: Theme.onSurface
            }
        }
    }

    // Upload and review scroll; the preview fills the page.
    Flickable {
        id: scroller
        objectName: "ai-photo-scroller"
        visible: page.view.stage !== 1
        anchors.fill: parent
        anchors.bottomMargin: page.view.stage === 2 ? createBar.height : 0
        contentHeight: body.implicitHeight + 2 * page.gutter
        onContentHeightChanged: if (revealError.pending) revealError.restart()
        onMovementStarted: revealError.pending = false
        clip: true
        interactive: !page.view.busy
        Column {
            id: body
            x: Math.max(page.gutter, (scroller.width - 1480) / 2)
            y: page.gutter
            width: Math.min(1480, scroller.width - 2 * page.gutter)
            enabled: !page.view.busy
            PhotoUploadStep {
                visible: page.view.stage === 0
                width: parent.width
                busy: page.view.busy
                canChoose: page.view.canChoose
                canAnalyze: false
                phone: page.phonePortrait
                onChooseRequested: page.model.choose()
            }
            Label {
                id: uploadError
                objectName: "ai-photo-upload-error"
                visible: page.view.stage === 0 && page.view.error !== ""
                width: parent.width
                topPadding: 12
                text: page.view.error
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.error
                // A refused photo must not go unseen under the fold: the page scrolls to its reason
                // once the column has placed it.
                onVisibleChanged: if (visible) revealError.ask()
                onTextChanged: if (visible) revealError.ask()
                onYChanged: if (revealError.pending) revealError.restart()
                onHeightChanged: if (revealError.pending) revealError.restart()
            }
            Loader {
                width: parent.width
                active: page.view.stage === 2
                sourceComponent: PhotoReviewStage {
                    id: reviewStage
                    // Built by a Loader: Qt 6.4 hands such a component no properties before its bindings run.
                    readonly property TacticPhotoScreen host: page // qmllint disable unqualified
                    screen: reviewStage.host.model
                    compactScreen: reviewStage.host.width < 600
                    wideScreen: reviewStage.host.width >= 700
                }
            }
        }
    }
    // Once the error has its place in the laid-out column.
    Timer {
        id: revealError
        property bool pending: false
        function ask() { pending = true; restart() }
        interval: 0
        onTriggered: {
            if (!uploadError.visible) {
                pending = false
                return
            }
            const bottom = body.y + uploadError.y + uploadError.height
            const wanted = Math.min(bottom + page.gutter, scroller.contentHeight) - scroller.height
            if (scroller.contentY < wanted)
                scroller.contentY = wanted
            // The column may still move it (a picture above that loads late): a later layout
            // asks again, until the coach scrolls the page himself.
        }
    }
    PhotoPreviewWorkspace {
        visible: page.view.stage === 1
        anchors.fill: parent
        screen: page.model
        busy: page.view.busy
        canReplace: page.view.canChoose
        canAnalyze: page.view.canAnalyze
        error: page.view.error
        aspectRatio: page.view.photoAspect
        revision: page.view.photoRevision
        onReplaceRequested: page.model.choose()
        onAnalyzeRequested: page.model.analyze()
        onTipsRequested: tipsDialog.open()
        onFullscreenRequested: fullscreenDialog.open()
    }

    Rectangle {
        id: createBar
        objectName: "ai-photo-create-bar"
        visible: page.view.stage === 2
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        readonly property bool inRow: width >= 600
        height: (inRow ? 48 : status.implicitHeight + 8 + 48) + 24
        color: Theme.surface
        Rectangle { width: parent.width; height: 1; color: Theme.outlineVariant }
        Label {
            id: status
            objectName: "ai-photo-create-status"
            x: 20
            y: createBar.inRow ? (createBar.height - height) / 2 : 12
            width: createBar.inRow ? createBar.width - 40 - createButton.width - 12 : createBar.width - 40
            text: page.view.createStatus
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.onSurface
        }
        Button {
            id: createButton
            objectName: "ai-photo-create"
            x: createBar.inRow ? createBar.width - 20 - width : 20
            y: createBar.inRow ? 12 : status.y + status.height + 8
            width: createBar.inRow ? Math.max(220, implicitWidth) : createBar.width - 40
            height: 48
            highlighted: true
            enabled: page.view.canCreate
            text: Catalog.strings.aiPhotoCreate
            icon.name: "check"
            onClicked: page.model.create()
        }
    }

    Dialog {
        id: tipsDialog
        objectName: "ai-photo-tips-dialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        modal: true
        title: Catalog.strings.aiPhotoTipsTitle
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: Catalog.strings.aiPhotoTipPitchTitle + "\n" + Catalog.strings.aiPhotoTipPitchBody + "\n\n"
                  + Catalog.strings.aiPhotoTipClearTitle + "\n" + Catalog.strings.aiPhotoTipClearBody + "\n\n"
                  + Catalog.strings.aiPhotoTipReviewTitle + "\n" + Catalog.strings.aiPhotoTipReviewBody
        }
        footer: DialogButtonBox {
            Button { objectName: "ai-photo-tips-close"; text: Catalog.strings.commonClose; onClicked: tipsDialog.close() }
        }
    }
    Popup {
        id: fullscreenDialog
        objectName: "ai-photo-fullscreen-dialog"
        parent: Overlay.overlay
        width: parent ? parent.width : 800
        height: parent ? parent.height : 600
        modal: true
        padding: 12
        background: Rectangle { color: Theme.background }
        Column {
            anchors.fill: parent
            Row {
                height: 56
                spacing: 8
                ToolIconButton { key: "ai-photo-fullscreen-close"; icon: "close"; label: Catalog.strings.commonClose; onActivated: fullscreenDialog.close() }
                Label { anchors.verticalCenter: parent.verticalCenter; text: Catalog.strings.commonPreview; font: Theme.titleLarge.font; color: Theme.onSurface }
            }
            Loader {
                // Its own zoom, starting at fit each time it opens.
                width: parent.width
                height: parent.height - 56
                active: fullscreenDialog.visible
                sourceComponent: PhotoZoomCanvas {
                    id: zoomCanvas
                    // Built by a Loader: Qt 6.4 hands such a component no properties before its bindings run.
                    readonly property TacticPhotoScreen host: page // qmllint disable unqualified
                    screen: zoomCanvas.host.model
                    busy: zoomCanvas.host.view.busy
                    fullscreen: true
                    aspectRatio: zoomCanvas.host.view.photoAspect
                }
            }
        }
    }
}
