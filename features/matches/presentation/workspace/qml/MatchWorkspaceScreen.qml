// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.Canvas
import Corvane.Matches.Workspace

// The match workspace at "/matches/:id": the gates (loading, unavailable), then the board filling
// the screen with the layers over it, bottom to top: chrome, cover, assign drawer, replace overlay,
// overview, catalog picker, board preferences and the export overlay. Every value comes from the
// model; this file only places it.
Item {
    id: screen
    objectName: "match-workspace-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    readonly property var model: MatchWorkspaceScreens.workspace(inputs && inputs.matchId ? inputs.matchId : "",
                                                                 !!(query && query.comments === "1"))
    readonly property var view: model.view

    focus: true
    Keys.onBackPressed: (event) => {
        event.accepted = true
        if (screen.model.allowBack()) screen.model.back()
    }

    Rectangle { anchors.fill: parent; color: Theme.surface }

    // Loading: the match row or the field views are still on their way.
    Item {
        objectName: "match-workspace-loading"
        anchors.fill: parent
        visible: screen.view.page === 0
        BusyIndicator { anchors.centerIn: parent; running: parent.visible }
    }

    // The match was deleted, its share is gone, or its sport has no workspace of the user's.
    Column {
        objectName: "content-unavailable-page"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12
        visible: screen.view.page === 1 || screen.view.page === 2 || screen.view.page === 3
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Catalog.strings.contentUnavailableTitle
            font: Theme.titleLarge.font
            color: Theme.onSurface
        }
        Label {
            objectName: "content-unavailable-message"
            width: parent.width
            visible: screen.view.page === 2
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: Catalog.strings.tacticsShareUnavailable
            color: Theme.onSurfaceVariant
        }
        Button {
            objectName: "content-unavailable-back"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Catalog.strings.commonBack
            onClicked: screen.model.back()
        }
    }

    Item {
        id: workspace
        objectName: "match-workspace"
        anchors.fill: parent
        visible: screen.view.page === 4

        // 1. The board: taps reveal the chrome; no input while an overlay is open or a capture runs.
        Item {
            id: board
            objectName: "match-board"
            anchors.fill: parent
            enabled: !screen.view.inputBlocked
            onWidthChanged: screen.model.setBoardSize(width, height)
            onHeightChanged: screen.model.setBoardSize(width, height)

            FieldCanvas {
                id: canvas
                objectName: "match-board-canvas"
                anchors.fill: parent
                Component.onCompleted: {
                    screen.model.setBoardSize(board.width, board.height)
                    screen.model.attachCanvas(canvas)
                }
            }
            TapHandler {
                onTapped: screen.model.revealChrome()
            }
        }

        // 2. The chrome, left out while capturing.
        Item {
            objectName: "match-chrome"
            anchors.fill: parent
            visible: screen.view.chromeVisible && !screen.view.capturing
            Row {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: 16
                spacing: 12
                Button {
                    objectName: "match-chrome-back"
                    text: Catalog.strings.commonBack
                    onClicked: screen.model.back()
                }
                Label {
                    objectName: "match-chrome-title"
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: screen.view.title
                    color: "white"
                    font: Theme.titleMedium.font
                }
            }
            Button {
                objectName: "match-chrome-export"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                visible: screen.view.tacticCount > 0
                text: Catalog.strings.matchesExportTactics
                onClicked: screen.model.openExport()
            }
        }

        // 3. The cover: takes input only while a label is shown.
        Rectangle {
            objectName: "match-category-cover"
            anchors.fill: parent
            visible: screen.view.coverLabel !== ""
            color: Qt.rgba(0, 0, 0, 0.55)
            Column {
                anchors.centerIn: parent
                spacing: 6
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: screen.view.coverLabel
                    color: "white"
                    font: Theme.headlineMedium.font
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: screen.view.coverSupporting
                    color: "white"
                }
            }
            TapHandler { onTapped: screen.model.dismissCover() }
        }

        // 4-9. The overlays, each over the whole screen while open.
        Item { objectName: "match-assign-drawer"; anchors.fill: parent; visible: screen.view.assignOpen }
        Item { objectName: "match-replace-overlay"; anchors.fill: parent; visible: screen.view.replaceOpen }
        Item { objectName: "match-overview-overlay"; anchors.fill: parent; visible: screen.view.overviewOpen }
        Item { objectName: "match-catalog-picker"; anchors.fill: parent; visible: screen.view.catalogOpen }
        // The board preferences panel of the shown tactic's library tactic; no overlay for the timer.
        Loader {
            objectName: "match-board-preferences"
            anchors.fill: parent
            active: screen.view.preferencesShown
            source: "qrc:/corvane/qml/Corvane/Settings/BoardAppearancePanelDock.qml"
            onLoaded: {
                item.tacticId = Qt.binding(() => screen.view.sourceTacticId)
                item.readOnly = Qt.binding(() => !screen.view.canEdit)
                item.closeRequested.connect(screen.model.closePreferences)
            }
        }
        Rectangle {
            objectName: "match-export-overlay"
            anchors.fill: parent
            visible: screen.view.exportOpen
            color: Qt.rgba(0, 0, 0, 0.4)
            Row {
                anchors.centerIn: parent
                spacing: 12
                Repeater {
                    model: ["png", "pdf", "mp4"]
                    Button {
                        required property string modelData
                        objectName: "match-export-format-" + modelData
                        text: modelData.toUpperCase()
                        checkable: true
                        checked: screen.model.exportFormat === modelData
                        onClicked: screen.model.setExportFormat(modelData)
                    }
                }
                Button {
                    objectName: "match-export-cancel"
                    text: Catalog.strings.commonCancel
                    enabled: !screen.view.exporting
                    onClicked: screen.model.closeExport()
                }
                Button {
                    objectName: "match-export-confirm"
                    enabled: !screen.view.exporting && screen.view.tacticCount > 0
                    text: screen.view.exporting ? Catalog.strings.matchesExporting : Catalog.strings.matchesExportTactics
                    onClicked: screen.model.startExport()
                }
            }
        }
    }

    Label {
        id: snack
        objectName: "match-workspace-snackbar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        visible: false
        padding: 10
        textFormat: Text.PlainText
        color: Theme.onInverseSurface
        background: Rectangle { radius: 10; color: Theme.inverseSurface }
        Timer { id: snackTimer; interval: 3000; onTriggered: snack.visible = false }
    }

    Dialog {
        id: confirmDialog
        objectName: "match-workspace-confirm"
        anchors.centerIn: parent
        modal: true
        property bool answered: false
        property string message
        property string cancelLabel
        property string confirmLabel
        onOpened: answered = false
        onClosed: if (!answered) screen.model.answerConfirm(false)
        Label {
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            width: Math.min(420, screen.width - 80)
            text: confirmDialog.message
        }
        footer: DialogButtonBox {
            Button {
                objectName: "match-workspace-confirm-no"
                text: confirmDialog.cancelLabel
                onClicked: { confirmDialog.answered = true; screen.model.answerConfirm(false); confirmDialog.close() }
            }
            Button {
                objectName: "match-workspace-confirm-yes"
                text: confirmDialog.confirmLabel
                highlighted: true
                onClicked: { confirmDialog.answered = true; screen.model.answerConfirm(true); confirmDialog.close() }
            }
        }
    }

    Connections {
        target: screen.model
        function onNotified(text) { snack.text = text; snack.visible = text !== ""; snackTimer.restart() }
        function onConfirmRequested(title, message, cancelLabel, confirmLabel) {
            confirmDialog.title = title
            confirmDialog.message = message
            confirmDialog.cancelLabel = cancelLabel
            confirmDialog.confirmLabel = confirmLabel
            confirmDialog.open()
        }
    }
}
