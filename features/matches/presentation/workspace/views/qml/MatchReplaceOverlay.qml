import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Matches.Workspace.Views

// The confirmation after the assign drawer when the chosen slot is taken: who leaves, who comes,
// and whether the change applies to this tactic or to every tactic of the match. Stateless and
// always enabled: the scope cards report `scopeChanged`, the backdrop, the close button and "Back"
// `cancelled`, the primary button `confirmed`.
Item {
    id: root

    /// "substitution" or "positionChange".
    property string kind: "substitution"
    property matchPlayer outgoing
    property matchPlayer incoming
    property string tacticName: ""
    property int affectedCount: 0
    property bool wholeMatch: false
    property string widthClass: AppUi.widthClass
    property bool phoneLandscape: AppUi.usePhoneLandscapeChrome
    /// The board's shared blur: the panel frosts it, so the chrome under the overlay does not
    /// show through the glass.
    property Item backdrop: null

    signal scopeChanged(bool wholeMatch)
    signal cancelled()
    signal confirmed()

    readonly property bool positionChange: kind === "positionChange"
    readonly property bool phone: widthClass === "compact" || phoneLandscape
    readonly property bool compact: phone
    readonly property real margin: phone ? 12 : 24
    readonly property real gap: phone ? 12 : 24
    // The scheme's primary on the chrome's dark glass: the accent for marks over the pitch.
    readonly property color accent: Theme.fieldOverlayAccent

    objectName: "match-replace"

    Rectangle {
        objectName: "match-replace-scrim"
        anchors.fill: parent
        color: Theme.withOpacity("#000000", 0.45)
        MouseArea {
            // Takes the hover too: the chrome under the scrim shows no tooltips.
            hoverEnabled: true
            anchors.fill: parent
            onClicked: root.cancelled()
        }
    }

    component PlayerCard: Rectangle {
        id: card
        required property MatchReplaceOverlay host
        property matchPlayer player
        height: cardColumn.implicitHeight + 24
        radius: 16
        color: Theme.withOpacity(Theme.chromeForeground, 0.06)
        border.width: 1
        border.color: Theme.chromeBorder
        Column {
            id: cardColumn
            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 6
            MatchPlayerAvatar {
                anchors.horizontalCenter: parent.horizontalCenter
                size: card.host.compact ? 44 : 64
                path: card.player.photoPath
                initial: card.player.initial
            }
            Text {
                objectName: "match-replace-card-name"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: card.player.displayName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.titleSmall.size
                font.weight: 700
                color: Theme.chromeForeground
            }
            Text {
                objectName: "match-replace-card-number"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: card.player.numbered ? "#" + card.player.shirtNumber : ""
                textFormat: Text.PlainText
                font: Theme.labelMedium.font
                color: Theme.withOpacity(Theme.chromeForeground, 0.62)
            }
        }
    }

    component ScopeCard: Rectangle {
        id: scope
        required property MatchReplaceOverlay host
        property string title: ""
        property string line: ""
        property string badge: ""
        property bool chosen: false
        signal tapped()
        height: scopeRow.implicitHeight + 24
        radius: 14
        color: chosen ? Theme.withOpacity(scope.host.accent, 0.12) : Theme.withOpacity(Theme.chromeForeground, 0.05)
        border.width: chosen ? 1.5 : 1
        border.color: chosen ? scope.host.accent : Theme.withOpacity(Theme.chromeForeground, 0.28)
        Accessible.role: Accessible.RadioButton
        Accessible.name: title
        Accessible.checked: chosen
        Row {
            id: scopeRow
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10
            Rectangle {
                width: 18; height: 18; radius: 9
                color: "transparent"
                border.width: 2
                border.color: scope.chosen ? scope.host.accent : Theme.withOpacity(Theme.chromeForeground, 0.45)
                Rectangle {
                    visible: scope.chosen
                    anchors.centerIn: parent
                    width: 8; height: 8; radius: 4
                    color: scope.host.accent
                }
            }
            Column {
                width: parent.width - 28
                spacing: 4
                Text {
                    width: parent.width
                    text: scope.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.labelLarge.size
                    font.weight: 700
                    color: Theme.chromeForeground
                }
                Text {
                    objectName: "match-replace-scope-line"
                    width: parent.width
                    text: scope.line
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: scope.host.compact ? 4 : 6
                    elide: Text.ElideRight
                    font: Theme.labelSmall.font
                    color: Theme.withOpacity(Theme.chromeForeground, 0.7)
                }
                Rectangle {
                    objectName: visible ? "match-replace-affected" : ""
                    visible: scope.badge !== ""
                    width: badgeText.implicitWidth + 16
                    height: 22
                    radius: 11
                    color: Theme.withOpacity(scope.host.accent, 0.22)
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: scope.badge
                        textFormat: Text.PlainText
                        font: Theme.labelSmall.font
                        color: Theme.chromeForeground
                    }
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: scope.tapped()
        }
    }

    component PlayerPair: Row {
        id: playerPair
        required property MatchReplaceOverlay host
        spacing: 8
        PlayerCard {
            host: playerPair.host
            objectName: "match-replace-outgoing"
            width: (parent.width - parent.spacing * 2 - 24) / 2
            anchors.verticalCenter: parent.verticalCenter
            player: playerPair.host.outgoing
        }
        KitIcon {
            objectName: playerPair.host.positionChange ? "match-replace-swap-icon" : "match-replace-forward-icon"
            anchors.verticalCenter: parent.verticalCenter
            width: 24; height: 24; size: 24
            name: playerPair.host.positionChange ? "swap" : "arrow-forward"
            color: Theme.fieldOverlayAccent
        }
        PlayerCard {
            host: playerPair.host
            objectName: "match-replace-incoming"
            width: (parent.width - parent.spacing * 2 - 24) / 2
            anchors.verticalCenter: parent.verticalCenter
            player: playerPair.host.incoming
        }
    }

    component ScopeChoice: Column {
        id: scopeChoice
        required property MatchReplaceOverlay host
        spacing: 8
        Text {
            width: parent.width
            text: Catalog.strings.matchesApplyChangeTo
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelLarge.size
            font.weight: 700
            color: Theme.chromeForeground
        }
        ScopeCard {
            host: scopeChoice.host
            objectName: "match-replace-this-tactic"
            width: parent.width
            title: Catalog.strings.matchesOnlyThisTactic
            line: Catalog.strings.matchesUpdateTacticOnly(scopeChoice.host.tacticName)
            chosen: !scopeChoice.host.wholeMatch
            onTapped: scopeChoice.host.scopeChanged(false)
        }
        ScopeCard {
            host: scopeChoice.host
            objectName: "match-replace-whole-match"
            width: parent.width
            title: Catalog.strings.matchesAllTacticsInMatch
            line: scopeChoice.host.positionChange
                  ? Catalog.strings.matchesSwapEverywhere(scopeChoice.host.outgoing.displayName, scopeChoice.host.incoming.displayName)
                  : Catalog.strings.matchesReplaceEverywhere(scopeChoice.host.outgoing.displayName)
            badge: Catalog.strings.matchesAffectedCount(scopeChoice.host.affectedCount)
            chosen: scopeChoice.host.wholeMatch
            onTapped: scopeChoice.host.scopeChanged(true)
        }
    }

    GlassPanel {
        id: panel
        objectName: "match-replace-panel"
        backdrop: root.backdrop
        tint: Theme.chromeBackground
        radius: 24
        padding: root.phone ? 14 : 20
        width: Math.min(root.phoneLandscape ? 720 : 560, root.width - 2 * root.margin)
        readonly property real maxHeight: root.height - 2 * root.margin
        readonly property real chromeHeight: header.height + 12 + undo.height + 12 + buttons.height
        height: root.phoneLandscape ? maxHeight
                                    : Math.min(maxHeight, topPadding + bottomPadding + chromeHeight + 12
                                               + pairColumn.implicitHeight)
        anchors.centerIn: parent

        MouseArea { anchors.fill: parent }

        Row {
            id: header
            width: parent.width
            height: 48
            spacing: 10
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 22; height: 22; size: 22
                name: "swap"
                color: Theme.fieldOverlayAccent
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: header.width - 22 - closeButton.width - 2 * header.spacing
                Text {
                    objectName: "match-replace-title"
                    width: parent.width
                    text: root.positionChange ? Catalog.strings.matchesChangePositions : Catalog.strings.matchesReplacePlayer
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.titleMedium.size
                    font.weight: 700
                    color: Theme.chromeForeground
                }
                Text {
                    objectName: "match-replace-subtitle"
                    width: parent.width
                    text: root.outgoing.displayName + (root.positionChange ? " ↔ " : " → ") + root.incoming.displayName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.labelMedium.font
                    color: Theme.withOpacity(Theme.chromeForeground, 0.7)
                }
            }
            ToolIconButton {
                id: closeButton
                key: "match-replace-close"
                anchors.verticalCenter: parent.verticalCenter
                icon: "close"
                label: Catalog.strings.commonClose
                color: Theme.chromeForeground
                visualDensity: "compact"
                onActivated: root.cancelled()
            }
        }

        Flickable {
            id: body
            objectName: "match-replace-body"
            visible: !root.phoneLandscape
            y: header.height + 12
            width: parent.width
            height: parent.height - y - 12 - undo.height - 12 - buttons.height
            clip: true
            contentHeight: pairColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: pairColumn
                width: body.width
                spacing: root.gap
                PlayerPair { host: root as MatchReplaceOverlay; width: parent.width }
                ScopeChoice { host: root as MatchReplaceOverlay; width: parent.width }
            }
        }
        Row {
            objectName: "match-replace-columns"
            visible: root.phoneLandscape
            y: header.height + 8
            width: parent.width
            height: body.height
            spacing: 16
            Flickable {
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                clip: true
                contentHeight: leftPair.implicitHeight
                PlayerPair { id: leftPair; host: root as MatchReplaceOverlay; width: parent.width }
            }
            Flickable {
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                clip: true
                contentHeight: rightScope.implicitHeight
                ScopeChoice { id: rightScope; host: root as MatchReplaceOverlay; width: parent.width }
            }
        }

        Row {
            id: undo
            anchors.bottom: buttons.top
            anchors.bottomMargin: 12
            width: parent.width
            height: 20
            spacing: 8
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 16; height: 16; size: 16
                name: "history"
                color: Theme.withOpacity(Theme.chromeForeground, 0.6)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24
                text: Catalog.strings.matchesReplaceUndoHint
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.labelSmall.font
                color: Theme.withOpacity(Theme.chromeForeground, 0.6)
            }
        }
        Row {
            id: buttons
            anchors.bottom: parent.bottom
            width: parent.width
            height: root.phone ? 40 : 48
            spacing: 12
            MatchChromeButton {
                objectName: "match-replace-back"
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                text: Catalog.strings.commonBack
                onClicked: root.cancelled()
            }
            AppGradientButton {
                key: "match-replace-confirm"
                width: (parent.width - parent.spacing) / 2
                minimumHeight: parent.height
                color: root.accent
                foregroundColor: "#091524"
                label: root.positionChange ? Catalog.strings.matchesSwapPositions : Catalog.strings.matchesReplacePlayer
                onActivated: root.confirmed()
            }
        }
    }
}
