import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Tactics.Live

// The chrome over the board: the top bar (desktop or phone form), the tool dock at the left or the
// bottom, the catalog panel beside the rail and the pitch view cluster at the bottom right. Pointer
// input that hits none of its controls reaches the board.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Item {
    id: toolbar

    required property var model
    required property Item canvas
    /// The stage's bottom panel, which the pitch view cluster keeps clear of.
    property Item selectionPanel: null
    /// What the chrome's glass frosts: the stage's blurred copy of the board.
    property Item backdrop: null
    readonly property var chrome: model.chrome
    readonly property var bar: model.toolbar
    readonly property bool phone: chrome.phone
    readonly property real bottomInset: chrome.timelineInset
    readonly property real dockExtent: chrome.dockLeft ? 0 : chrome.dockInset
    /// The right edge of the tool dock, for what stands beside it.
    readonly property real dockRight: dock.x + dock.width
    // Each part below is drawn from its own cached picture on the software renderer (see
    // SoftwareCache), with room for the floating panels' shadows.
    // The system's insets: the bar and what stands under it keep clear of the top one, a phone's
    // bar and dock of the sides' as well, and everything at the bottom of the bottom one.
    readonly property real safeTop: SafeArea.top
    readonly property real safeLeft: SafeArea.left
    readonly property real safeRight: SafeArea.right
    readonly property real safeBottom: SafeArea.bottom
    // Room for the tactic's name: when the desktop bar's controls would leave the identity card less
    // than it needs for its pill, badge and title, the mode labels go first, then the other labels
    // (as in the compact bar). `naturalTrailing` is the controls' width in the bar's own form, worked
    // out from what the bar shows now plus what the squeeze took away.
    readonly property real cardWanted: Math.min(400, 32 + 80 + 25 + badgeMetrics.advanceWidth + 12 + titleMetrics.advanceWidth + 8)
    readonly property real modeLabelSaving: chrome.modeLabels
        ? modeMetrics0.advanceWidth + modeMetrics1.advanceWidth + modeMetrics2.advanceWidth + modeMetrics3.advanceWidth + 4 * 14 : 0
    readonly property real compactSaving: chrome.topBarCompact ? 0
        : (bar.shareOffered ? shareMetrics.advanceWidth + 14 : 0) + (bar.commentsOffered ? commentsMetrics.advanceWidth + 14 : 0)
          + deviceMetrics.advanceWidth + 6
          + (model.live !== null && model.live.statusShown ? liveMetrics.advanceWidth + 6 : 0)
    property real naturalTrailing: 0
    readonly property int squeeze: {
        if (phone) return 0
        const free = topBar.width - 48 - 3 * topBar.spacing
        if (free - naturalTrailing >= cardWanted) return 0
        if (free - naturalTrailing + modeLabelSaving >= cardWanted) return 1
        return 2
    }
    function measureTrailing() {
        toolbar.naturalTrailing = trailing.width + (toolbar.squeeze >= 1 ? toolbar.modeLabelSaving : 0)
                                  + (toolbar.squeeze >= 2 ? toolbar.compactSaving : 0)
    }
    readonly property bool modeLabelsShown: chrome.modeLabels && !phone && squeeze < 1
    readonly property bool barCompact: chrome.topBarCompact || squeeze >= 2
    TextMetrics { id: titleMetrics; text: toolbar.bar.title; font.family: Theme.fontFamily; font.pixelSize: Theme.titleSmall.size; font.weight: 700 }
    TextMetrics { id: badgeMetrics; text: toolbar.bar.badge.toUpperCase(); font.family: Theme.fontFamily; font.pixelSize: Theme.labelSmall.size; font.weight: 700; font.letterSpacing: 0.8 }
    TextMetrics { id: modeMetrics0; text: Catalog.strings.tacticsSelect; font.family: Theme.fontFamily; font.pixelSize: Theme.labelMedium.size; font.weight: 600 }
    TextMetrics { id: modeMetrics1; text: Catalog.strings.tacticsDraw; font: modeMetrics0.font }
    TextMetrics { id: modeMetrics2; text: Catalog.strings.tacticsAnimate; font: modeMetrics0.font }
    TextMetrics { id: modeMetrics3; text: "Playsage"; font: modeMetrics0.font }
    TextMetrics { id: shareMetrics; text: Catalog.strings.commonShare; font: modeMetrics0.font }
    TextMetrics { id: commentsMetrics; text: Catalog.strings.commonComments; font: modeMetrics0.font }
    TextMetrics { id: deviceMetrics; text: deviceStatus.look.label; font: deviceLabelFont.font }
    TextMetrics { id: liveMetrics; text: toolbar.model.live !== null ? toolbar.model.live.statusLabel : ""; font.family: Theme.fontFamily; font.pixelSize: 13; font.weight: 600 }

    /// The mode switch and undo/redo stand in the bar: an editor's, but not in a phone's portrait form.
    readonly property bool modesInBar: bar.modeOffered && (!phone || chrome.landscapeChrome)
    readonly property real shadowReach: UiKit.shadow(Theme.elevationFloating.blur, 0, "black").extent
                                        + Theme.elevationFloating.offsetY

    // The top bar.
    Row {
        id: topBar
        objectName: toolbar.phone ? "editor-phone-bar" : "editor-desktop-bar"
        // A phone held sideways keeps its bar clear of the cutout's side as well.
        x: 12 + (toolbar.phone ? toolbar.safeLeft : 0)
        y: 12 + toolbar.safeTop
        width: toolbar.width - 24 - (toolbar.phone ? toolbar.safeLeft + toolbar.safeRight : 0)
        height: toolbar.phone ? 48 : 52
        spacing: 8
        layoutDirection: Qt.LeftToRight

        GlassCircleButton {
            key: "editor-back"
            backdrop: toolbar.backdrop
            anchors.verticalCenter: parent.verticalCenter
            size: toolbar.phone ? 40 : 44
            icon: "arrow-back"
            tooltip: Catalog.strings.commonBack
            onActivated: toolbar.model.back()
        }
        Item { width: toolbar.phone ? 0 : 4; height: 1 }
        ChromeIdentityCard {
            key: "editor-identity"
            backdrop: toolbar.backdrop
            anchors.verticalCenter: parent.verticalCenter
            // The card takes what the controls leave, so the bar never runs off the screen.
            width: Math.max(40, topBar.width - trailing.width - (toolbar.phone ? 40 : 48) - 3 * topBar.spacing)
            type: toolbar.bar.playType
            badge: toolbar.bar.badge
            title: toolbar.bar.title
            // The phone's compact glass card; the frame needs the desktop's width.
            compact: toolbar.phone
            framed: !toolbar.phone
            titleFirst: true
        }
        Row {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            onWidthChanged: toolbar.measureTrailing()

            // On phones the live session comes first, before the mode switch.
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                active: toolbar.phone
                visible: active
                Component.onCompleted: setSource("EditorLiveSlot.qml", { host: toolbar })
            }
            // The mode switch with undo and redo, only for an editor (in the phone's portrait form the
            // switch stands in a row of its own under the bar).
            Loader {
                id: barModes
                anchors.verticalCenter: parent.verticalCenter
                active: toolbar.modesInBar
                visible: active
                Component.onCompleted: setSource("EditorModeSegment.qml", { host: toolbar })
            }
            Binding { target: barModes.item; property: "backdrop"; value: toolbar.backdrop; when: barModes.item !== null }
            GlassPanel {
                key: "editor-history"
                backdrop: toolbar.backdrop
                visible: toolbar.modesInBar
                radius: 16
                width: historyRow.implicitWidth + 8
                height: historyRow.implicitHeight + 8
                Row {
                    id: historyRow
                    x: 4
                    y: 4
                    spacing: 2
                    ChromeAction {
                        key: "editor-undo"
                        icon: "undo"
                        label: Catalog.strings.commonUndo
                        compact: toolbar.phone
                        actionable: toolbar.bar.canUndo
                        onActivated: toolbar.model.undo()
                    }
                    ChromeAction {
                        key: "editor-redo"
                        icon: "redo"
                        label: Catalog.strings.commonRedo
                        compact: toolbar.phone
                        actionable: toolbar.bar.canRedo
                        onActivated: toolbar.model.redo()
                    }
                }
            }
            // On desktops the live session follows undo and redo.
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                active: !toolbar.phone
                visible: active
                Component.onCompleted: setSource("EditorLiveSlot.qml", { host: toolbar })
            }
            GlassPanel {
                id: deviceStatus
                key: "device-status"
                backdrop: toolbar.backdrop
                visible: !toolbar.phone
                radius: 16
                width: statusRow.implicitWidth + 20
                height: 40
                readonly property var looks: [
                    { icon: "cloud-off", color: Theme.onSurfaceVariant, label: Catalog.strings.commonOffline },
                    { icon: "devices", color: Theme.tertiary, label: Catalog.strings.syncOnDevice },
                    { icon: "sync", color: Theme.primary, label: Catalog.strings.commonSyncing },
                    { icon: "cloud-done", color: Theme.success, label: Catalog.strings.syncDeviceSynced },
                    { icon: "error", color: Theme.error, label: Catalog.strings.syncFailed },
                    { icon: "warning", color: Theme.error, label: Catalog.strings.syncConflict }
                ]
                readonly property var look: looks[Math.max(0, Math.min(5, toolbar.bar.syncStatus))]
                ToolTip.visible: statusHover.hovered
                ToolTip.text: look.label
                HoverHandler { id: statusHover }
                Row {
                    id: statusRow
                    anchors.centerIn: parent
                    spacing: 6
                    KitIcon { objectName: "device-status-icon"; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; size: 16; name: deviceStatus.look.icon; color: Theme.chromeForeground }
                    // The status dot with a soft glow of its colour.
                    Item {
                        objectName: "device-status-dot"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 7; height: 7
                        SoftShadow { anchors.fill: parent; radius: 3.5; blur: 6; color: Theme.withOpacity(deviceStatus.look.color, 0.6) }
                        Rectangle { anchors.fill: parent; radius: 3.5; color: deviceStatus.look.color }
                    }
                    Label {
                        id: deviceLabelFont
                        objectName: "device-status-label"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !toolbar.barCompact
                        text: deviceStatus.look.label
                        color: Theme.chromeForeground
                    }
                    // A text button on the chrome's glass: its ink is the chrome's, over a tint of
                    // the failure's colour, so it reads in both themes.
                    ToolButton {
                        id: syncRetry
                        objectName: "device-status-retry"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: toolbar.bar.syncStatus === 4
                        text: Catalog.strings.commonRetry
                        implicitHeight: 26
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 4
                        bottomPadding: 4
                        Accessible.name: text
                        onClicked: toolbar.model.retrySync()
                        contentItem: Text {
                            objectName: "device-status-retry-label"
                            text: syncRetry.text
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: 13
                            font.weight: 700
                            color: Theme.chromeForeground
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Rectangle {
                            radius: height / 2
                            color: Theme.withOpacity(Theme.error, syncRetry.down ? 0.34 : syncRetry.hovered ? 0.26 : 0.18)
                            border.width: 1
                            border.color: Theme.withOpacity(Theme.error, 0.7)
                        }
                    }
                }
            }
            ChromeAction {
                key: "tactic-share"
                visible: toolbar.bar.shareOffered && !toolbar.phone
                actionable: toolbar.bar.cloudAvailable
                tooltip: toolbar.bar.cloudReason
                icon: "share"
                label: Catalog.strings.commonShare
                horizontal: true
                showLabel: !toolbar.barCompact && !toolbar.phone
                onActivated: toolbar.model.share()
            }
            ChromeAction {
                key: "tactic-comments"
                visible: toolbar.bar.commentsOffered && !toolbar.phone
                icon: "comment"
                label: Catalog.strings.commonComments
                horizontal: true
                showLabel: !toolbar.barCompact && !toolbar.phone
                badgeCount: toolbar.bar.unreadComments
                onActivated: toolbar.model.comments()
            }
            // On phones, share and comments in one compact cluster.
            GlassPanel {
                key: "editor-phone-share-cluster"
                backdrop: toolbar.backdrop
                visible: toolbar.phone && (toolbar.bar.shareOffered || toolbar.bar.commentsOffered)
                anchors.verticalCenter: parent.verticalCenter
                radius: 20
                width: phoneShareRow.implicitWidth + 4
                height: 40
                Row {
                    id: phoneShareRow
                    anchors.centerIn: parent
                    ChromeAction {
                        key: "tactic-share"
                        visible: toolbar.bar.shareOffered
                        actionable: toolbar.bar.cloudAvailable
                        tooltip: toolbar.bar.cloudReason
                        icon: "share"
                        label: Catalog.strings.commonShare
                        compact: true
                        showLabel: false
                        onActivated: toolbar.model.share()
                    }
                    ChromeAction {
                        key: "tactic-comments"
                        visible: toolbar.bar.commentsOffered
                        icon: "comment"
                        label: Catalog.strings.commonComments
                        compact: true
                        showLabel: false
                        badgeCount: toolbar.bar.unreadComments
                        onActivated: toolbar.model.comments()
                    }
                }
            }
            GlassCircleButton {
                key: "hide-controls"
                backdrop: toolbar.backdrop
                visible: toolbar.bar.hideChromeOffered
                anchors.verticalCenter: parent.verticalCenter
                icon: "fullscreen"
                tooltip: Catalog.strings.matchesHideControls
                onActivated: toolbar.model.hideChrome()
            }
            GlassCircleButton {
                key: "board-settings"
                backdrop: toolbar.backdrop
                visible: !toolbar.phone || toolbar.chrome.landscapeChrome
                anchors.verticalCenter: parent.verticalCenter
                size: toolbar.phone ? 40 : 44
                icon: "settings"
                tooltip: Catalog.strings.commonPreferences
                selected: toolbar.chrome.appearanceOpen
                selectedBorderColor: Theme.primary
                onActivated: toolbar.model.toggleAppearance()
            }
            Button {
                id: desktopSave
                objectName: "editor-save"
                visible: toolbar.bar.canEdit && !toolbar.phone
                anchors.verticalCenter: parent.verticalCenter
                height: 44
                width: Math.max(72, Math.min(140, implicitWidth))
                highlighted: true
                enabled: toolbar.bar.hasUnsavedDraft
                text: toolbar.bar.hasUnsavedDraft ? Catalog.strings.commonSave : Catalog.strings.commonSaved
                onClicked: toolbar.model.save()
                // Disabled it keeps the primary fill at 55 % and its text at 70 %, not a grey button.
                background: Rectangle {
                    objectName: "editor-save-fill"
                    radius: 8
                    color: desktopSave.enabled ? Theme.primary : Theme.withOpacity(Theme.primary, 0.55)
                }
                contentItem: Text {
                    objectName: "editor-save-text"
                    text: desktopSave.text
                    textFormat: Text.PlainText
                    font: desktopSave.font
                    color: desktopSave.enabled ? Theme.onPrimary : Theme.withOpacity(Theme.onPrimary, 0.7)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
            // The phone's save: a round button, selected while there is something to save.
            GlassCircleButton {
                key: "editor-save"
                visible: toolbar.bar.canEdit && toolbar.phone
                backdrop: toolbar.backdrop
                anchors.verticalCenter: parent.verticalCenter
                icon: "save"
                tooltip: toolbar.bar.hasUnsavedDraft ? Catalog.strings.commonSave : Catalog.strings.commonSaved
                actionable: toolbar.bar.hasUnsavedDraft
                selected: toolbar.bar.hasUnsavedDraft
                selectedBorderColor: Theme.primary
                onActivated: toolbar.model.save()
            }
            GlassCircleMenuButton {
                id: overflowButton
                key: "editor-overflow"
                backdrop: toolbar.backdrop
                anchors.verticalCenter: parent.verticalCenter
                visible: toolbar.phone
                tooltip: Catalog.strings.commonMore
                entries: toolbar.overflowEntries()
                onSelected: (value) => toolbar.chooseOverflow(value)
            }
        }
    }

    SoftwareCache { objectName: "editor-top-bar-cache"; source: topBar; margin: toolbar.shadowReach }

    /// Where the modes' row under the bar ends (0 without it): the panels at the right stand below it.
    readonly property real modeRowBottom: modeRowLoader.visible ? modeRowLoader.y + modeRowLoader.height : 0
    // A phone upright (a narrow window) has no room in its bar: the modes stand centred under it.
    Loader {
        id: modeRowLoader
        objectName: "editor-mode-row"
        anchors.horizontalCenter: parent.horizontalCenter
        y: topBar.y + topBar.height + 8
        active: toolbar.bar.modeOffered && toolbar.phone && !toolbar.chrome.landscapeChrome
        visible: active
        Component.onCompleted: setSource("EditorModeSegment.qml", { host: toolbar })
    }
    Binding { target: modeRowLoader.item; property: "backdrop"; value: toolbar.backdrop; when: modeRowLoader.item !== null }
    SoftwareCache { source: modeRowLoader; margin: toolbar.shadowReach }

    function overflowEntries() {
        const entries = []
        const views = toolbar.model.views
        for (let i = 0; i < views.count; ++i) {
            entries.push({ value: "view:" + views.idAt(i), text: views.labelAt(i) })
        }
        entries.push({ divider: true })
        if (!toolbar.chrome.landscapeChrome) {
            entries.push({ value: "players", key: "overflow-players", text: Catalog.strings.commonPlayers, enabled: toolbar.bar.paneOffered })
            entries.push({ value: "objects", key: "overflow-objects", text: Catalog.strings.commonObjects, enabled: toolbar.bar.paneOffered })
            entries.push({ value: "camera", text: Catalog.strings.fieldViewsCamera })
            entries.push({ value: "preferences", text: Catalog.strings.commonPreferences })
            entries.push({ value: "redo", text: Catalog.strings.commonRedo, enabled: toolbar.bar.canRedo, height: 48 })
        }
        entries.push({ value: "fit", text: Catalog.strings.tacticsFitViewSentence })
        return entries
    }

    function chooseOverflow(value) {
        if (value.startsWith("view:")) toolbar.model.selectView(value.substring(5))
        else if (value === "players") toolbar.model.togglePane(0)
        else if (value === "objects") toolbar.model.togglePane(1)
        else if (value === "camera") toolbar.model.toggleCamera()
        else if (value === "preferences") toolbar.model.toggleAppearance()
        else if (value === "redo") toolbar.model.redo()
        else if (value === "fit") toolbar.model.fitView()
    }

    // The tool dock.
    // The peers' recent edits, centred below the top bar.
    LiveOpFeed {
        id: opFeed
        anchors.horizontalCenter: parent.horizontalCenter
        y: toolbar.safeTop + (toolbar.phone ? 64 : 68)
        visible: ops !== null && ops.count > 0
        ops: toolbar.model.live ? toolbar.model.live.feed : null
        maxVisible: 3
    }
    SoftwareCache { source: opFeed; margin: toolbar.shadowReach }

    EditorToolDock {
        id: dock
        model: toolbar.model
        canvas: toolbar.canvas
        backdrop: toolbar.backdrop
        maxLength: toolbar.width - 24 - toolbar.safeLeft - toolbar.safeRight
        x: !toolbar.chrome.dockLeft ? (toolbar.width - width) / 2 : toolbar.phone ? 12 + toolbar.safeLeft : 12
        y: toolbar.chrome.dockLeft ? toolbar.safeTop + (toolbar.phone ? Math.max(72, (toolbar.height - toolbar.safeTop - toolbar.safeBottom - height) / 2) : 88)
                                   : toolbar.height - toolbar.safeBottom - toolbar.bottomInset - 12 - height
    }
    SoftwareCache { objectName: "editor-dock-cache"; source: dock; margin: toolbar.shadowReach }

    // The catalog panel beside the rail, or above a bottom dock; on phones the catalog is a menu.
    EditorCatalogPanel {
        id: catalogPanel
        visible: !toolbar.phone && toolbar.chrome.openPane >= 0
        model: toolbar.model
        canvas: toolbar.canvas
        backdrop: toolbar.backdrop
        x: toolbar.chrome.dockLeft ? 82 : 12
        y: toolbar.chrome.dockLeft ? toolbar.safeTop + 88
                                   : toolbar.height - toolbar.safeBottom - toolbar.bottomInset - 12 - toolbar.dockExtent - height
        maxListHeight: Math.min(420, toolbar.height - toolbar.safeTop - toolbar.safeBottom - 88 - 120)
    }
    SoftwareCache { source: catalogPanel; margin: toolbar.shadowReach }

    // The phone's catalog menus pop up from their buttons: in landscape 12 right of the dock's
    // button and 8 above it, in portrait 10 below the overflow button that opened them. A tap
    // outside closes the menu and goes no further.
    MouseArea {
        objectName: "catalog-menu-outside"
        anchors.fill: parent
        visible: catalogMenu.visible
        onPressed: mouse => { mouse.accepted = true; toolbar.model.closePane() }
    }
    EditorCatalogMenu {
        id: catalogMenu
        visible: toolbar.phone && toolbar.chrome.openPane >= 0
        model: toolbar.model
        canvas: toolbar.canvas
        backdrop: toolbar.backdrop
        readonly property Item anchorButton: toolbar.chrome.dockLeft
                                             ? (toolbar.chrome.openPane === 1 ? dock.objectsButton : dock.playersButton)
                                             : overflowButton
        // Mapped again whenever the dock or the bar moves.
        readonly property point anchorAt: {
            if (!anchorButton) return Qt.point(0, 0)
            dock.x; dock.y; dock.width; dock.height; topBar.width; anchorButton.x; anchorButton.y
            return anchorButton.mapToItem(toolbar, 0, 0)
        }
        x: toolbar.chrome.dockLeft
           ? anchorAt.x + (anchorButton ? anchorButton.width : 0) + 12
           : Math.max(12, Math.min(toolbar.width - width - 12, anchorAt.x + (anchorButton ? anchorButton.width : 0) - width))
        y: toolbar.chrome.dockLeft
           ? Math.max(12 + toolbar.safeTop, Math.min(toolbar.height - toolbar.safeBottom - height - 12, anchorAt.y - 8))
           : anchorAt.y + (anchorButton ? anchorButton.height : 0) + 10
    }
    SoftwareCache { source: catalogMenu; margin: toolbar.shadowReach }

    // The pitch view cluster of a 3-D view.
    Column {
        id: pitchCluster
        objectName: "pitch-view-cluster"
        visible: !toolbar.phone && toolbar.bar.procedural
        anchors.right: parent.right
        // A panel at the right edge (camera, note, board preferences) takes the corner: the
        // cluster stands to its left, where it neither covers the panel nor shows through its glass.
        readonly property bool sidePanel: toolbar.chrome.cameraOpen || toolbar.chrome.noteStyleShown || toolbar.chrome.appearanceOpen
        anchors.rightMargin: 12 + toolbar.safeRight + (sidePanel ? toolbar.chrome.panelRight + toolbar.chrome.panelWidth : 0)
        // Beside the selection bar when there is room, else standing on it.
        readonly property bool overSelection: toolbar.selectionPanel !== null && toolbar.selectionPanel.visible
                                              && toolbar.chrome.bottomBar === 1
                                              && toolbar.selectionPanel.x + toolbar.selectionPanel.width + 8 > x
        y: toolbar.height - toolbar.safeBottom - toolbar.bottomInset - 12 - toolbar.dockExtent - height
           - (overSelection ? toolbar.selectionPanel.height + 12 : 0)
        spacing: 8
        GlassPanel {
            anchors.right: parent.right
            radius: 16
            backdrop: toolbar.backdrop
            width: clusterRow.implicitWidth + 8
            height: clusterRow.implicitHeight + 8
            Row {
                id: clusterRow
                x: 4
                y: 4
                spacing: 2
                readonly property bool compact: toolbar.chrome.clusterCompact
                ChromeAction {
                    key: "camera-top"
                    visible: toolbar.bar.topDownOffered
                    icon: "place"
                    label: Catalog.strings.tacticsTop
                    horizontal: true
                    showLabel: !clusterRow.compact
                    onActivated: toolbar.model.topDown()
                }
                ChromeAction {
                    key: "camera-tool"
                    icon: "cube"
                    label: "3D"
                    horizontal: true
                    showLabel: !clusterRow.compact
                    filled: true
                    selected: toolbar.bar.orbitOn
                    onActivated: toolbar.model.toggleOrbit()
                }
                ChromeAction {
                    key: "camera-fit"
                    icon: "fit-screen"
                    label: Catalog.strings.tacticsFitView
                    horizontal: true
                    showLabel: !clusterRow.compact
                    onActivated: toolbar.model.fitView()
                }
                ChromeAction {
                    key: "camera-reset"
                    visible: toolbar.bar.resetOffered
                    icon: "restart"
                    label: Catalog.strings.fieldViewsResetView
                    horizontal: true
                    onActivated: toolbar.model.resetView()
                }
            }
        }
        Label {
            objectName: "camera-orbit-hint"
            anchors.right: parent.right
            visible: toolbar.bar.orbitOn
            text: Catalog.strings.tacticsOrbitHint
            font.pixelSize: 11
            opacity: 0.7
            color: "#F5F8FC"
            style: Text.Raised
            styleColor: "#99000000"
        }
    }
    SoftwareCache { source: pitchCluster; margin: toolbar.shadowReach }
}
