// The header's actions are components that the kit's cluster builds in loaders of its own: Qt 6.4
// has no bound components, so each reaches this document through `host`, and the linter is told there.
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Matches.Workspace.Views

// The chrome over the presented board: the header with the way back, the tactic's identity and the
// match actions; the team card, the edge chevrons, the type rail, the hints and the bottom dock.
// Stateless: the workspace passes every value in; an action it does not offer (its `can…` or
// `has…` flag off) is left out, or drawn disabled where the control stays (the dock's and the
// rail's arrows). The layer fades as one and lets touches through wherever it has no control.
Item {
    id: root

    property bool shown: true
    /// An overlay lies over the chrome: it takes no input and shows no tooltips meanwhile, even
    /// under a pointer that has not moved since it opened the overlay.
    property bool covered: false
    property matchPosition position
    property bool showAssignHint: false
    property bool viewOnly: false
    property bool showSwipeHint: false
    property bool showTypeRail: false
    property bool canAddTactics: false
    property bool canRemoveTactic: false
    property bool canDeleteMatch: false
    property bool canExport: false
    property bool canShare: false
    /// Sharing needs the cloud: while it is unavailable the share control is disabled with the reason.
    property bool cloudAvailable: true
    property string cloudReason: ""
    property bool canComment: false
    property int unreadComments: 0
    property bool canShowPreferences: false
    property bool preferencesOpen: false
    property bool hasPreviousTactic: false
    property bool hasNextTactic: false
    property bool hasPreviousType: false
    property bool hasNextType: false
    property bool hasAnimation: false
    property bool playing: false
    property int elapsedMs: 0
    property int totalMs: 0
    property var frameStartsMs: []
    property bool loop: false
    property bool hasOurTeam: false
    property string ourTeamName: ""
    property string ourTeamLogo: ""
    /// What the glass frosts: the board below.
    property Item backdrop: null

    // The layout classes; the window's by default.
    property string widthClass: AppUi.widthClass
    property bool desktopPlatform: AppUi.desktopPlatform
    property bool phoneLandscape: AppUi.usePhoneLandscapeChrome
    property real safeLeft: AppUi.safeAreaLeft
    property real safeRight: AppUi.safeAreaRight
    property real safeTop: 0
    property real safeBottom: 0

    signal back()
    signal overview()
    signal addTactics()
    signal removeTactic()
    signal deleteMatch()
    signal exportTactics()
    signal share()
    signal comments()
    signal hide()
    signal preferences()
    signal previousTactic()
    signal nextTactic()
    signal previousType()
    signal nextType()
    signal selectPlayType(string playType)
    signal dismissSwipeHint()
    signal togglePlay()
    signal stepPrevious()
    signal stepNext()
    signal toggleLoop()
    signal seek(int ms)
    signal snapToFrame(int ms)

    readonly property var parts: MatchViewLabels.chromeParts(widthClass, desktopPlatform, phoneLandscape,
                                                             position.present, hasOurTeam, showTypeRail,
                                                             showSwipeHint, showAssignHint, hasPreviousTactic,
                                                             hasNextTactic)
    readonly property bool phoneChrome: parts.phoneChrome
    // The header takes its phone form in any compact width: the desktop's groups do not fit there.
    readonly property bool phoneHeader: phoneChrome || compactWidth
    readonly property bool compactWidth: widthClass === "compact"
    // Upright, or wherever the buttons leave the card too little room for its whole title (a low
    // desktop window keeps the wide form's labelled groups), it stands on a row of its own below them.
    readonly property bool identityBelow: phoneHeader ? !phoneLandscape
                                                      : identitySlot.width < identity.framedNaturalWidth
    // Where the header ends, its identity row included: what the team card keeps below.
    readonly property real headerBottom: header.y + header.height
                                         + (identityBelow ? identity.height + identityGap : 0)
    readonly property real identityGap: 8
    readonly property real margin: phoneChrome ? 10 : 16
    readonly property real dockExtent: MatchViewLabels.dockExtent(phoneChrome)
    /// How far up from the bottom edge the dock and the hints over it reach, so that a message
    /// shown meanwhile can stand clear of them; 0 while the chrome is hidden.
    readonly property real bottomReach: !shown ? 0
        : Math.max(parts.dock ? safeBottom + dockExtent : 0,
                   swipeHint.visible ? height - swipeHint.y : 0,
                   categoryHintPanel.visible ? height - categoryHintPanel.y : 0,
                   assignHint.visible ? height - assignHint.y : 0)
    readonly property string playType: position.playType

    // The type rail keeps between the header and what stands at the bottom right: centred while it
    // fits there; on a window as low as a phone held sideways it drops its caption and shortens
    // its pills, and the assign hint steps to its left when even that does not fit above the hint.
    readonly property real railGap: 12
    readonly property real railTop: railGap + (identityBelow && header.x + identity.width + railGap > typeRail.x
                                               ? headerBottom : header.y + header.height)
    readonly property real dockTop: height - safeBottom - (parts.dock ? dockExtent : 0)
    readonly property real assignHintRestTop: height - safeBottom - dockExtent - assignHint.height - (phoneChrome ? 8 : 12)
    readonly property bool assignHintBesideRail: parts.typeRail && parts.assignHint
                                                 && assignHintRestTop - railGap - railTop < railShortest
    readonly property real railBottom: (parts.assignHint && !assignHintBesideRail ? assignHint.y : dockTop) - railGap
    // The rail's padding, arrows and spacing; its pills; its caption with the spacing above it.
    readonly property real railFixed: 16 + previousTypeButton.height + nextTypeButton.height + 3 * railColumn.spacing
    readonly property real railShortest: railFixed + 2 * 44
    readonly property real railCaptionExtent: railColumn.spacing + railCaption.implicitWidth
    readonly property bool railCaptionShown: railBottom - railTop >= railFixed + 2 * 56 + railCaptionExtent
    readonly property real railPillHeight: railCaptionShown ? 56
                                           : Math.max(44, Math.min(56, (railBottom - railTop - railFixed) / 2))
    readonly property bool hasSecondGroup: canShare || canComment || canExport
    readonly property var overflowEntries: {
        const entries = []
        if (canAddTactics) entries.push({ value: "add", text: Catalog.strings.matchesAddTactics, key: "match-overflow-add" })
        if (canRemoveTactic) entries.push({ value: "remove", text: Catalog.strings.matchesRemoveFromMatch, key: "match-overflow-remove" })
        if (canExport) entries.push({ value: "export", text: Catalog.strings.matchesExportTactics, key: "match-overflow-export" })
        if (canShowPreferences) entries.push({ value: "preferences", text: Catalog.strings.commonPreferences, key: "match-overflow-preferences" })
        return entries
    }

    objectName: "match-presentation-chrome"
    // An overlay over the chrome fades it out meanwhile, so that none of its texts shows through the
    // overlay's glass; it stays shown, and comes back as the overlay closes.
    opacity: shown && !covered ? 1 : 0
    // Still taking clicks while it fades out: a hide that comes due under a pointer resting on a
    // button with its tooltip up would otherwise hand the click to the board, which only reveals
    // the chrome again.
    enabled: (shown || opacity > 0) && !covered
    Behavior on opacity {
        NumberAnimation { duration: 240; easing.type: Easing.Bezier; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] }
    }

    function pickOverflow(value) {
        if (value === "add") root.addTactics()
        else if (value === "remove") root.removeTactic()
        else if (value === "export") root.exportTactics()
        else if (value === "preferences") root.preferences()
    }

    // The actions of the header's groups, shared by the wide and the phone landscape forms.
    Component {
        id: navigateAction
        ChromeAction {
            id: navigateButton
            // Built by the header's Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property MatchPresentationChrome host: root // qmllint disable unqualified
            key: "match-navigate"; icon: "grid"; label: Catalog.strings.matchesNavigate
            tooltip: Catalog.strings.matchesOverview; showLabel: !navigateButton.host.compactWidth; compact: navigateButton.host.phoneHeader
            onActivated: navigateButton.host.overview()
        }
    }
    Component {
        id: addAction
        ChromeAction {
            id: addButton
            // Built by the header's Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property MatchPresentationChrome host: root // qmllint disable unqualified
            key: "match-add-tactic"; icon: "add"; label: Catalog.strings.commonAdd
            tooltip: Catalog.strings.matchesAddTactics; iconColor: Theme.fieldOverlayAccent
            showLabel: !addButton.host.compactWidth; compact: addButton.host.phoneHeader
            onActivated: addButton.host.addTactics()
        }
    }
    Component {
        id: removeAction
        ChromeAction {
            id: removeButton
            // Built by the header's Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property MatchPresentationChrome host: root // qmllint disable unqualified
            key: "match-remove-tactic"; icon: "delete-outline"; label: Catalog.strings.commonRemove
            tooltip: Catalog.strings.matchesRemoveFromMatch; showLabel: !removeButton.host.compactWidth; compact: removeButton.host.phoneHeader
            onActivated: removeButton.host.removeTactic()
        }
    }
    Component {
        id: shareAction
        ChromeAction {
            id: shareButton
            // Built by the header's Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property MatchPresentationChrome host: root // qmllint disable unqualified
            key: "match-share"; icon: "share"; label: Catalog.strings.commonShare
            actionable: shareButton.host.cloudAvailable; tooltip: shareButton.host.cloudReason
            showLabel: !shareButton.host.compactWidth && !shareButton.host.phoneHeader; compact: shareButton.host.phoneHeader
            onActivated: shareButton.host.share()
        }
    }
    Component {
        id: commentsAction
        ChromeAction {
            id: commentsButton
            // Built by the header's Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property MatchPresentationChrome host: root // qmllint disable unqualified
            key: "match-comments"; icon: "comment"; label: Catalog.strings.commonComments
            badgeCount: commentsButton.host.unreadComments; showLabel: !commentsButton.host.compactWidth && !commentsButton.host.phoneHeader
            compact: commentsButton.host.phoneHeader
            onActivated: commentsButton.host.comments()
        }
    }
    Component {
        id: exportAction
        ChromeAction {
            id: exportButton
            // Built by the header's Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property MatchPresentationChrome host: root // qmllint disable unqualified
            key: "match-export"; icon: "upload"; label: Catalog.strings.commonExport
            tooltip: Catalog.strings.matchesExportTactics; showLabel: !exportButton.host.compactWidth; compact: exportButton.host.phoneHeader
            onActivated: exportButton.host.exportTactics()
        }
    }
    Component {
        id: preferencesAction
        ChromeAction {
            id: preferencesButton
            // Built by the header's Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property MatchPresentationChrome host: root // qmllint disable unqualified
            key: "board-settings"; icon: "tune"; label: Catalog.strings.commonPreferences
            selected: preferencesButton.host.preferencesOpen; showLabel: !preferencesButton.host.compactWidth; compact: preferencesButton.host.phoneHeader
            onActivated: preferencesButton.host.preferences()
        }
    }
    Component {
        id: hideAction
        ChromeAction {
            id: hideButton
            // Built by the header's Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property MatchPresentationChrome host: root // qmllint disable unqualified
            key: "match-hide-ui"; icon: "visibility"; label: Catalog.strings.matchesHideUi
            tooltip: Catalog.strings.matchesHideControls; showLabel: !hideButton.host.compactWidth; compact: hideButton.host.phoneHeader
            onActivated: hideButton.host.hide()
        }
    }
    Component {
        id: identityTrailing
        Row {
            id: identityExtras
            // Built by the header's Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property MatchPresentationChrome host: root // qmllint disable unqualified
            spacing: 2
            KitIcon {
                objectName: "match-view-only"
                visible: identityExtras.host.viewOnly
                anchors.verticalCenter: parent.verticalCenter
                width: visible ? 18 : 0
                height: 18
                size: 18
                name: "visibility"
                color: Theme.withOpacity(Theme.chromeForeground, 0.72)
            }
            AppPopupMenuButton {
                key: visible ? "match-delete-match" : ""
                visible: identityExtras.host.canDeleteMatch
                anchors.verticalCenter: parent.verticalCenter
                iconName: "more-vert"
                rotation: 90
                iconSize: 20
                padding: 6
                iconColor: Theme.chromeForeground
                tooltip: Catalog.strings.matchesMatchOptions
                entries: [{ value: "delete", text: Catalog.strings.matchesDeleteTitle, key: "match-delete-match-entry" }]
                onSelected: value => { if (value === "delete") root.deleteMatch() }
            }
        }
    }

    // 1. The header.
    Row {
        id: header
        objectName: "match-header"
        x: root.safeLeft + root.margin
        y: root.safeTop + (root.phoneHeader ? 8 : 14)
        width: root.width - root.safeLeft - root.safeRight - 2 * root.margin
        height: root.phoneHeader ? 44 : 52
        spacing: root.phoneHeader ? 6 : 10

        readonly property real actionsWidth: groups.implicitWidth

        GlassCircleButton {
            key: "match-back"
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow-back"
            size: root.phoneHeader ? 40 : 44
            tooltip: Catalog.strings.matchesBackToMatches
            backdrop: root.backdrop
            onActivated: root.back()
        }
        Item {
            id: identitySlot
            width: Math.max(0, header.width - x - header.actionsWidth - header.spacing)
            height: header.height
            ChromeIdentityCard {
                id: identity
                objectName: "match-identity"
                x: root.identityBelow ? -identitySlot.x : 0
                y: root.identityBelow ? header.height + root.identityGap : (identitySlot.height - height) / 2
                framed: !root.phoneHeader
                compact: root.phoneHeader
                // On its own row a long title (a long language's hint) takes two lines, not an ellipsis.
                wrapTitle: root.identityBelow
                // The wide form gives the card the free width: it grows past its own 400 as far as
                // its title needs, so "Add a tactic to this match" is read whole.
                expand: true
                // Below the buttons the wide card stops short of the type rail, which keeps the
                // height beside it.
                width: root.phoneHeader ? (root.identityBelow ? header.width : parent.width)
                       : Math.min(Math.max(implicitWidth, framedNaturalWidth),
                                  root.identityBelow ? header.width - (root.parts.typeRail ? typeRail.width + root.railGap : 0)
                                                     : parent.width)
                type: root.playType
                badge: root.position.present ? MatchViewLabels.tacticBadge(Catalog.strings, root.position.categoryId)
                                             : Catalog.strings.matchesNoTactics
                title: root.position.present ? root.position.title : Catalog.strings.matchesAddTacticHint
                pageLabel: root.position.present ? Catalog.strings.matchesPageOf(root.position.index, root.position.total) : ""
                trailing: root.viewOnly || root.canDeleteMatch ? identityTrailing : null
                longPressable: root.canDeleteMatch
                backdrop: root.backdrop
                onLongPressed: root.deleteMatch()
            }
        }
        Row {
            id: groups
            anchors.verticalCenter: parent.verticalCenter
            spacing: root.phoneHeader ? 6 : 10

            // The wide form and phone landscape: the three groups.
            ChromeCluster {
                objectName: "match-actions-main"
                visible: !root.phoneHeader || root.phoneLandscape
                anchors.verticalCenter: parent.verticalCenter
                pill: root.phoneHeader
                backdrop: root.backdrop
                actions: {
                    const list = [navigateAction]
                    if (root.canAddTactics) list.push(addAction)
                    if (root.canRemoveTactic) list.push(removeAction)
                    return list
                }
            }
            ChromeCluster {
                objectName: "match-actions-share"
                visible: root.hasSecondGroup && (!root.phoneHeader || root.phoneLandscape)
                anchors.verticalCenter: parent.verticalCenter
                pill: root.phoneHeader
                backdrop: root.backdrop
                actions: {
                    const list = []
                    if (root.canShare) list.push(shareAction)
                    if (root.canComment) list.push(commentsAction)
                    if (root.canExport) list.push(exportAction)
                    return list
                }
            }
            ChromeCluster {
                objectName: "match-actions-view"
                visible: !root.phoneHeader || root.phoneLandscape
                anchors.verticalCenter: parent.verticalCenter
                pill: root.phoneHeader
                backdrop: root.backdrop
                actions: root.canShowPreferences ? [preferencesAction, hideAction] : [hideAction]
            }

            // The phone form.
            GlassCircleButton {
                key: visible ? "match-navigate" : ""
                visible: root.phoneHeader && !root.phoneLandscape
                anchors.verticalCenter: parent.verticalCenter
                size: 36
                icon: "grid"
                tooltip: Catalog.strings.matchesOverview
                backdrop: root.backdrop
                onActivated: root.overview()
            }
            ChromeCluster {
                objectName: "match-actions-share-phone"
                visible: root.phoneHeader && !root.phoneLandscape && (root.canShare || root.canComment)
                anchors.verticalCenter: parent.verticalCenter
                pill: root.phoneHeader
                backdrop: root.backdrop
                actions: {
                    const list = []
                    if (root.canShare) list.push(shareAction)
                    if (root.canComment) list.push(commentsAction)
                    return list
                }
            }
            GlassCircleMenuButton {
                key: visible ? "match-overflow" : ""
                visible: root.phoneHeader && !root.phoneLandscape && root.overflowEntries.length > 0
                anchors.verticalCenter: parent.verticalCenter
                size: 36
                tooltip: Catalog.strings.commonMore
                entries: root.overflowEntries
                backdrop: root.backdrop
                onSelected: value => root.pickOverflow(value)
            }
            GlassCircleButton {
                key: visible ? "match-hide-ui" : ""
                visible: root.phoneHeader && !root.phoneLandscape
                anchors.verticalCenter: parent.verticalCenter
                size: 36
                icon: "visibility-off"
                tooltip: Catalog.strings.matchesHideControls
                backdrop: root.backdrop
                onActivated: root.hide()
            }
        }
    }

    // 2. The team card.
    MatchTeamCard {
        visible: root.parts.teamCard
        objectName: visible ? "match-team-card" : ""
        x: root.safeLeft + root.margin
        y: root.headerBottom + 12
        teamName: root.ourTeamName
        logoPath: root.ourTeamLogo
        playType: root.playType
        backdrop: root.backdrop
    }

    // 3, 4. The edge chevrons.
    GlassCircleButton {
        key: visible ? "match-edge-previous" : ""
        visible: root.parts.previousChevron
        x: root.safeLeft + root.margin
        anchors.verticalCenter: parent.verticalCenter
        icon: "chevron-right"
        rotation: 180
        size: 48
        opacity: 0.72
        tooltip: Catalog.strings.matchesPreviousTactic
        backdrop: root.backdrop
        onActivated: root.previousTactic()
    }
    GlassCircleButton {
        key: visible ? "match-edge-next" : ""
        visible: root.parts.nextChevron
        x: root.width - root.safeRight - root.margin - width - (root.parts.typeRail ? typeRail.width + 12 : 0)
        anchors.verticalCenter: parent.verticalCenter
        icon: "chevron-right"
        size: 48
        opacity: 0.72
        tooltip: Catalog.strings.matchesNextTactic
        backdrop: root.backdrop
        onActivated: root.nextTactic()
    }

    // 5. The type rail.
    GlassPanel {
        id: typeRail
        visible: root.parts.typeRail
        key: visible ? "match-type-rail" : ""
        tint: Theme.chromeBackground
        backdrop: root.backdrop
        radius: 22
        width: 52
        height: railColumn.implicitHeight + 16
        x: root.width - root.safeRight - root.margin - width
        y: Math.max(root.railTop, Math.min((root.height - height) / 2, root.railBottom - height))

        Column {
            id: railColumn
            anchors.centerIn: parent
            spacing: 6
            ToolIconButton {
                id: previousTypeButton
                key: "match-previous-type"
                anchors.horizontalCenter: parent.horizontalCenter
                icon: "expand-less"
                label: Catalog.strings.matchesPreviousType
                color: Theme.chromeForeground
                visualDensity: "compact"
                actionable: root.hasPreviousType
                onActivated: root.previousType()
            }
            Repeater {
                // Each entry carries the chrome: a delegate has no other typed way to it in Qt 6.4.
                model: [{ type: "attack", host: root }, { type: "defense", host: root }]
                delegate: Item {
                    id: pill
                    required property var modelData
                    readonly property MatchPresentationChrome host: modelData.host
                    readonly property string playType: modelData.type
                    readonly property bool current: pill.host.playType === playType
                    objectName: "match-type-rail-" + playType
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    width: 36
                    height: pill.host.railPillHeight
                    Accessible.role: Accessible.Button
                    Accessible.name: playType === "defense" ? Catalog.strings.tacticTypeDefense
                                                             : Catalog.strings.tacticTypeAttack
                    Rectangle {
                        objectName: "match-type-rail-bar"
                        anchors.centerIn: parent
                        // Only the turn of the current type animates: the pill's own height follows the
                        // window at once (an animation started while the screen is torn down outlives it).
                        property real grown: pill.current ? 1 : 0
                        width: pill.current ? 8 : 6
                        height: 18 + grown * (Math.min(44, pill.height - 4) - 18)
                        radius: width / 2
                        // The chrome is dark in both themes: the dark theme's accent reads on it.
                        color: pill.current ? UiKit.playTypeColor(true, pill.playType, false)
                                            : Theme.withOpacity(Theme.chromeForeground, 0.28)
                        Behavior on grown { NumberAnimation { duration: 120 } }
                        Behavior on color { ColorAnimation { duration: 120 } }
                    }
                    MouseArea {
                        id: pillArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: pill.host.selectPlayType(pill.playType)
                    }
                    ToolTip.visible: pillArea.containsMouse
                    ToolTip.text: Accessible.name
                }
            }
            ToolIconButton {
                id: nextTypeButton
                key: "match-next-type"
                anchors.horizontalCenter: parent.horizontalCenter
                icon: "expand-more"
                label: Catalog.strings.matchesNextType
                color: Theme.chromeForeground
                visualDensity: "compact"
                actionable: root.hasNextType
                onActivated: root.nextType()
            }
            Item {
                visible: root.railCaptionShown
                anchors.horizontalCenter: parent.horizontalCenter
                width: 20
                height: railCaption.implicitWidth
                Text {
                    id: railCaption
                    anchors.centerIn: parent
                    rotation: -90
                    text: Catalog.strings.matchesSwipeType
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 10
                    font.weight: 600
                    color: Theme.withOpacity(Theme.chromeForeground, 0.62)
                }
            }
        }
    }

    // 6. The swipe hints.
    GlassPanel {
        id: swipeHint
        visible: root.parts.swipeHint
        key: visible ? "match-swipe-hint" : ""
        tint: Theme.chromeBackground
        backdrop: root.backdrop
        radius: 16
        x: root.safeLeft + root.margin
        y: root.height - root.safeBottom - root.dockExtent - height - 12
        width: hintRow.implicitWidth + 24
        height: hintRow.implicitHeight + 16
        Row {
            id: hintRow
            anchors.centerIn: parent
            spacing: 10
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    text: Catalog.strings.matchesSwipeNextTactic
                    textFormat: Text.PlainText
                    font: Theme.labelMedium.font
                    color: Theme.chromeForeground
                }
                Text {
                    text: Catalog.strings.matchesSwipeAttackDefense
                    textFormat: Text.PlainText
                    font: Theme.labelMedium.font
                    color: Theme.chromeForeground
                }
            }
            ToolIconButton {
                key: "match-swipe-hint-close"
                anchors.verticalCenter: parent.verticalCenter
                icon: "close"
                label: Catalog.strings.commonDismiss
                color: Theme.chromeForeground
                visualDensity: "compact"
                onActivated: root.dismissSwipeHint()
            }
        }
    }
    GlassPanel {
        id: categoryHintPanel
        visible: root.parts.categorySwipeHint
        key: visible ? "match-category-swipe-hint" : ""
        tint: Theme.chromeBackground
        backdrop: root.backdrop
        radius: 14
        x: root.safeLeft + root.margin
        y: root.height - root.safeBottom - root.dockExtent - height - 8
        width: categoryHint.implicitWidth + 20
        height: 32
        Row {
            id: categoryHint
            anchors.centerIn: parent
            spacing: 6
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 16; height: 16; size: 16
                name: "swap"
                rotation: 90
                color: Theme.chromeForeground
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Catalog.strings.matchesSwipeCategories
                textFormat: Text.PlainText
                font: Theme.labelSmall.font
                color: Theme.chromeForeground
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.dismissSwipeHint()
        }
    }

    // 7. The bottom dock.
    MatchBottomDock {
        visible: root.parts.dock
        objectName: visible ? "match-bottom-dock" : ""
        x: root.safeLeft + root.margin
        y: root.height - root.safeBottom - root.dockExtent
        width: root.width - root.safeLeft - root.safeRight - 2 * root.margin
        position: root.position
        showPager: root.parts.showPager
        phoneChrome: root.phoneChrome
        hasPreviousTactic: root.hasPreviousTactic
        hasNextTactic: root.hasNextTactic
        hasAnimation: root.hasAnimation
        playing: root.playing
        elapsedMs: root.elapsedMs
        totalMs: root.totalMs
        frameStartsMs: root.frameStartsMs
        loop: root.loop
        backdrop: root.backdrop
        onPreviousTactic: root.previousTactic()
        onNextTactic: root.nextTactic()
        onTogglePlay: root.togglePlay()
        onStepPrevious: root.stepPrevious()
        onStepNext: root.stepNext()
        onToggleLoop: root.toggleLoop()
        onSeek: ms => root.seek(ms)
        onSnapToFrame: ms => root.snapToFrame(ms)
    }

    // 8. The assign hint, informative only.
    GlassPanel {
        id: assignHint
        visible: root.parts.assignHint
        key: visible ? "match-assign-hint" : ""
        // Above the swipe hint where the two would overlap (a phone held upright).
        readonly property Item besideHint: swipeHint.visible ? swipeHint : categoryHintPanel.visible ? categoryHintPanel : null
        readonly property bool lifted: besideHint !== null && besideHint.x + besideHint.width + 8 > x
        tint: Theme.chromeBackground
        backdrop: root.backdrop
        radius: 14
        x: root.assignHintBesideRail ? typeRail.x - root.railGap - width
                                     : root.width - root.safeRight - root.margin - width
        y: root.assignHintRestTop - (lifted ? besideHint.height + 8 : 0)
        // A hint wider than the window (a long language's, upright) takes a second line.
        readonly property real widest: root.width - root.safeLeft - root.safeRight - 2 * root.margin
        width: Math.min(assignRow.implicitWidth + 20, widest)
        height: Math.max(root.phoneChrome ? 30 : 34, assignText.height + 12)
        Row {
            id: assignRow
            anchors.centerIn: parent
            spacing: 6
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 16; height: 16; size: 16
                name: "person"
                color: Theme.fieldOverlayAccent
            }
            Text {
                id: assignText
                objectName: "match-assign-hint-text"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, assignHint.widest - 20 - 16 - assignRow.spacing)
                wrapMode: Text.Wrap
                text: root.desktopPlatform ? Catalog.strings.matchesAssignHintPointer : Catalog.strings.matchesAssignHint
                textFormat: Text.PlainText
                font: Theme.labelSmall.font
                color: Theme.chromeForeground
            }
        }
    }
}
