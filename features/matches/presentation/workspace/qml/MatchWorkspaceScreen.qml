import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Canvas
import Corvane.Matches.Workspace
import Corvane.Matches.Workspace.Views
import Corvane.Orientation
import Corvane.Sharing

// The match workspace at "/matches/:id": the gates (loading, unavailable, shared sport), then the board filling
// the screen with the layers over it, bottom to top: chrome, cover, assign drawer, replace overlay,
// overview, catalog picker, board preferences and the export overlay. Every value comes from the
// model; this file only places it.
Item {
    id: screen
    objectName: "match-workspace-screen"
    // Held sideways on a phone, beside the lock of its route.
    PhoneLandscapeLock {} // qmllint disable property

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location
    // The system's insets over the page, handed to the chrome and the overlays over the board.
    readonly property real safeTop: SafeArea.top
    readonly property real safeBottom: SafeArea.bottom
    readonly property real safeLeft: SafeArea.left
    readonly property real safeRight: SafeArea.right

    // Ends with this item, when its page leaves the router's stack.
    readonly property var model: MatchWorkspaceScreens.workspace(inputs && inputs.matchId ? inputs.matchId : "",
                                                                 !!(query && query.comments === "1"), screen)
    readonly property var view: model.view

    // Each new id makes a new model: the board follows the model the screen shows.
    onModelChanged: {
        if (!canvas) return
        screen.model.setBoardSize(board.width, board.height)
        screen.model.attachCanvas(canvas)
    }

    // Escape is the desktop's back: it closes the open overlay first, then the preferences panel,
    // then leaves.
    function goBack() {
        if (screen.view.exportOpen) { if (!screen.view.exporting) screen.model.closeExport(); return }
        if (screen.view.catalogOpen) { screen.model.closeCatalog(); return }
        if (screen.view.overviewOpen) { screen.model.closeOverview(); return }
        if (screen.view.replaceOpen) { screen.model.replaceBack(); return }
        if (screen.view.assignOpen) { screen.model.closeAssignDrawer(); return }
        if (screen.model.allowBack()) screen.model.back()
    }
    focus: true
    Keys.onBackPressed: (event) => { event.accepted = true; screen.goBack() }
    // Whatever holds the focus (a closed menu leaves it nowhere); an open menu or dialog keeps its
    // own Escape, a tooltip does not take it.
    Shortcut {
        readonly property Item layer: screen.Overlay.overlay
        sequence: "Escape"
        // The layer's children and visibility say when to ask again.
        enabled: screen.visible && !(layer && layer.visible && layer.children.length > 0
                                     && MatchViewLabels.popupShown(screen))
        onActivated: screen.goBack()
    }
    // The system's back wherever the focus is (the router's pages hand none to their screens); a
    // dialog or menu that holds the focus keeps its own, a tooltip shown does not count.
    Shortcut {
        sequence: "Back"
        enabled: screen.visible && !screen.focusInPopup(screen.Window.activeFocusItem)
        onActivated: screen.goBack()
    }
    function focusInPopup(item) {
        for (let above = item; above; above = above.parent) {
            if (above === screen.Overlay.overlay) return true
        }
        return false
    }

    Rectangle { anchors.fill: parent; color: Theme.surface }

    // Loading: the match row or the field views are still on their way.
    Item {
        objectName: "match-workspace-loading"
        anchors.fill: parent
        visible: screen.view.page === 0
        BusyIndicator { anchors.centerIn: parent; running: parent.visible }
    }

    // The match was deleted or its share is gone.
    MatchScreenLayer {
        anchors.fill: parent
        owner: screen
        active: screen.view.page === 1 || screen.view.page === 2
        sourceComponent: ContentUnavailablePage {
            id: unavailablePage
            readonly property MatchWorkspaceScreen owner: (unavailablePage.parent as MatchScreenLayer).owner as MatchWorkspaceScreen
            entityType: "match"
            message: unavailablePage.owner.view.page === 2 ? Catalog.strings.tacticsShareUnavailable : ""
            onBack: unavailablePage.owner.model.back()
        }
    }

    // A match of another workspace whose sport the active workspace lacks.
    MatchScreenLayer {
        anchors.fill: parent
        owner: screen
        active: screen.view.page === 3
        sourceComponent: SharedSportWorkspacePage {
            id: sportGate
            readonly property MatchWorkspaceScreen owner: (sportGate.parent as MatchScreenLayer).owner as MatchWorkspaceScreen
            sportId: sportGate.owner.view.gateSportId
            entityType: "match"
            onBack: sportGate.owner.model.back()
        }
    }

    Item {
        id: workspace
        objectName: "match-workspace"
        anchors.fill: parent
        visible: screen.view.page === 4

        // 1. The board inside the swipe detector: taps reveal the chrome; no input while an overlay
        // is open or a capture runs.
        MatchBoardSwipes {
            id: board
            objectName: "match-board"
            anchors.fill: parent
            enabled: !screen.view.inputBlocked
            onWidthChanged: screen.model.setBoardSize(width, height)
            onHeightChanged: screen.model.setBoardSize(width, height)
            onHorizontal: (step) => screen.model.swipeHorizontal(step)
            onVertical: (step) => screen.model.swipeVertical(step)
            // Every tap on the board, also one a player takes, shows the chrome again.
            onTapped: screen.model.revealChrome()

            FieldCanvas {
                id: canvas
                objectName: "match-board-canvas"
                anchors.fill: parent
                Component.onCompleted: {
                    screen.model.setBoardSize(board.width, board.height)
                    screen.model.attachCanvas(canvas)
                }
            }
            // One blurred copy of the board for all the glass over it.
            GlassBackdrop {
                id: frosted
                source: canvas
            }
            // The caption box while a capture prepares a board (the capture paints its own).
            MatchExportCaption {
                anchors.fill: parent
                lines: screen.model.captionLines
                backdrop: frosted
            }
        }

        // 2. The chrome, left out while capturing.
        MatchPresentationChrome {
            id: chrome
            anchors.fill: parent
            // Gone once faded out: hidden buttons show no tooltips and cover nothing.
            visible: !screen.view.capturing && (screen.view.chromeVisible || chrome.opacity > 0)
            shown: screen.view.chromeVisible
            covered: screen.view.inputBlocked
            position: screen.model.position
            showAssignHint: screen.view.canEdit
            viewOnly: screen.view.viewOnly
            showSwipeHint: screen.view.showSwipeHint
            showTypeRail: screen.view.showTypeRail
            canAddTactics: screen.view.canEdit
            canRemoveTactic: screen.view.canEdit && screen.view.hasTactic
            canDeleteMatch: screen.view.canEdit
            canExport: screen.view.tacticCount > 0
            canShare: screen.view.canShare
            cloudAvailable: screen.view.cloudAvailable
            cloudReason: screen.view.cloudReason
            canComment: screen.view.canComment
            unreadComments: screen.view.unreadComments
            canShowPreferences: screen.view.sourceTacticId !== ""
            preferencesOpen: screen.view.preferencesShown
            hasPreviousTactic: screen.view.hasPreviousTactic
            hasNextTactic: screen.view.hasNextTactic
            hasPreviousType: screen.view.hasPreviousType
            hasNextType: screen.view.hasNextType
            hasAnimation: screen.view.hasAnimation
            playing: screen.view.playing
            elapsedMs: screen.view.elapsedMs
            totalMs: screen.view.totalMs
            frameStartsMs: screen.view.frameStartsMs
            loop: screen.view.loop
            hasOurTeam: screen.view.ourTeam !== ""
            ourTeamName: screen.view.ourTeam
            ourTeamLogo: screen.view.ourTeamLogo
            backdrop: frosted
            safeTop: screen.safeTop
            safeBottom: screen.safeBottom
            safeLeft: screen.safeLeft
            safeRight: screen.safeRight
            onBack: screen.model.back()
            onOverview: screen.model.openOverview()
            onAddTactics: screen.model.openCatalog()
            onRemoveTactic: screen.model.removeShownTactic()
            onDeleteMatch: screen.model.deleteMatch()
            onExportTactics: screen.model.openExport()
            onShare: screen.model.share()
            onComments: screen.model.openComments()
            onHide: screen.model.hideChrome()
            onPreferences: screen.model.togglePreferences()
            onPreviousTactic: screen.model.previousTactic()
            onNextTactic: screen.model.nextTactic()
            onPreviousType: screen.model.previousType()
            onNextType: screen.model.nextType()
            onSelectPlayType: (playType) => screen.model.selectPlayType(playType)
            onDismissSwipeHint: screen.model.dismissSwipeHint()
            onTogglePlay: screen.model.togglePlay()
            onStepPrevious: screen.model.stepPrevious()
            onStepNext: screen.model.stepNext()
            onToggleLoop: screen.model.toggleLoop()
            onSeek: (ms) => screen.model.seek(ms)
            onSnapToFrame: (ms) => screen.model.snapToFrame(ms)
        }

        // 3. The cover: takes input only while a label is shown.
        MatchCoverLayer {
            anchors.fill: parent
            label: screen.view.coverLabel
            supporting: screen.view.coverSupporting
            onDismissed: screen.model.dismissCover()
        }

        // 4-9. The overlays, each over the whole screen while open.
        MatchScreenLayer {
            objectName: "match-assign-layer"
            anchors.fill: parent
            owner: screen
            backdrop: frosted
            active: screen.view.assignOpen
            sourceComponent: MatchAssignDrawer {
                id: assignDrawer
                readonly property MatchWorkspaceScreen owner: (assignDrawer.parent as MatchScreenLayer).owner as MatchWorkspaceScreen
                backdrop: (assignDrawer.parent as MatchScreenLayer).backdrop
                squad: assignDrawer.owner.model.squad
                onClosed: assignDrawer.owner.model.closeAssignDrawer()
                onSubmitted: (playerId) => assignDrawer.owner.model.submitAssign(playerId)
            }
        }
        MatchScreenLayer {
            objectName: "match-replace-layer"
            anchors.fill: parent
            owner: screen
            backdrop: frosted
            active: screen.view.replaceOpen
            sourceComponent: MatchReplaceOverlay {
                id: replaceOverlay
                readonly property MatchWorkspaceScreen owner: (replaceOverlay.parent as MatchScreenLayer).owner as MatchWorkspaceScreen
                backdrop: (replaceOverlay.parent as MatchScreenLayer).backdrop
                kind: replaceOverlay.owner.model.replaceKind
                outgoing: replaceOverlay.owner.model.replaceOutgoing
                incoming: replaceOverlay.owner.model.replaceIncoming
                tacticName: replaceOverlay.owner.view.currentTacticLabel
                affectedCount: replaceOverlay.owner.model.replaceAffectedCount
                wholeMatch: replaceOverlay.owner.model.replaceWholeMatch
                onScopeChanged: (wholeMatch) => replaceOverlay.owner.model.setReplaceWholeMatch(wholeMatch)
                onCancelled: replaceOverlay.owner.model.replaceBack()
                onConfirmed: replaceOverlay.owner.model.confirmReplace()
            }
        }
        MatchScreenLayer {
            objectName: "match-overview-layer"
            anchors.fill: parent
            owner: screen
            backdrop: frosted
            active: screen.view.overviewOpen
            sourceComponent: MatchOverviewOverlay {
                id: overviewOverlay
                readonly property MatchWorkspaceScreen owner: (overviewOverlay.parent as MatchScreenLayer).owner as MatchWorkspaceScreen
                safeTop: overviewOverlay.owner.safeTop
                safeBottom: overviewOverlay.owner.safeBottom
                safeLeft: overviewOverlay.owner.safeLeft
                safeRight: overviewOverlay.owner.safeRight
                backdrop: (overviewOverlay.parent as MatchScreenLayer).backdrop
                listing: overviewOverlay.owner.model.listing
                currentTacticId: overviewOverlay.owner.view.tacticId
                onClosed: overviewOverlay.owner.model.closeOverview()
                onSelected: (tacticId) => overviewOverlay.owner.model.selectTactic(tacticId)
            }
        }
        MatchScreenLayer {
            objectName: "match-catalog-layer"
            anchors.fill: parent
            owner: screen
            active: screen.view.catalogOpen
            sourceComponent: MatchCatalogPicker {
                id: catalogPicker
                readonly property MatchWorkspaceScreen owner: (catalogPicker.parent as MatchScreenLayer).owner as MatchWorkspaceScreen
                safeTop: catalogPicker.owner.safeTop
                safeBottom: catalogPicker.owner.safeBottom
                safeLeft: catalogPicker.owner.safeLeft
                safeRight: catalogPicker.owner.safeRight
                source: catalogPicker.owner.model.catalogSource
                onClosed: catalogPicker.owner.model.closeCatalog()
                onAdded: (tacticIds) => catalogPicker.owner.model.addCatalogTactics(tacticIds)
            }
        }

        // The board preferences panel of the shown tactic's library tactic, below the safe-area top
        // plus 76; no overlay for the timer.
        Loader {
            objectName: "match-board-preferences"
            anchors.fill: parent
            active: screen.view.preferencesShown
            source: "qrc:/corvane/qml/Corvane/Settings/BoardAppearancePanelDock.qml"
            onLoaded: {
                item.tacticId = Qt.binding(() => screen.view.sourceTacticId)
                item.readOnly = Qt.binding(() => !screen.view.canEdit)
                item.backdrop = frosted
                item.closeRequested.connect(screen.model.closePreferences)
            }
        }
        MatchScreenLayer {
            objectName: "match-export-layer"
            anchors.fill: parent
            owner: screen
            backdrop: frosted
            active: screen.view.exportOpen
            sourceComponent: MatchExportOverlay {
                id: exportOverlay
                readonly property MatchWorkspaceScreen owner: (exportOverlay.parent as MatchScreenLayer).owner as MatchWorkspaceScreen
                safeTop: exportOverlay.owner.safeTop
                safeBottom: exportOverlay.owner.safeBottom
                safeLeft: exportOverlay.owner.safeLeft
                safeRight: exportOverlay.owner.safeRight
                backdrop: (exportOverlay.parent as MatchScreenLayer).backdrop
                request: exportOverlay.owner.model.exportRequest
                currentTacticLabel: exportOverlay.owner.view.currentTacticLabel
                tacticCount: exportOverlay.owner.view.tacticCount
                categoryCount: exportOverlay.owner.view.categoryCount
                busy: exportOverlay.owner.view.exporting
                progressDone: exportOverlay.owner.view.exportDone
                progressTotal: exportOverlay.owner.view.exportTotal
                onChanged: (request) => exportOverlay.owner.model.changeExportRequest(request)
                onClosed: exportOverlay.owner.model.closeExport()
                onExportRequested: exportOverlay.owner.model.startExport()
            }
        }
    }

    Label {
        id: snack
        objectName: "match-workspace-snackbar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        // Above the dock's clock and the hints over it while the chrome shows them.
        anchors.bottomMargin: Math.max(24, chrome.visible ? chrome.bottomReach + 8 : 0)
        visible: false
        padding: 10
        width: Math.min(implicitWidth, screen.width - 32)
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: Theme.bodyMedium.font
        color: Theme.onSurface
        background: Rectangle { radius: 10; color: Theme.inputFill; border.width: 1; border.color: Theme.controlBorder }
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
