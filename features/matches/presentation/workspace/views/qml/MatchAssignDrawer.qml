import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Matches.Workspace.Views

// The panel in which the coach picks who plays one slot of the shown tactic. It writes nothing:
// `closed` reports the backdrop, the close button and "Cancel"; `submitted` the choice, a player id
// or an empty text to clear the position. The workspace closes it.
Item {
    id: root

    property matchAssignSquad squad
    property string widthClass: AppUi.widthClass
    property bool phoneLandscape: AppUi.usePhoneLandscapeChrome
    /// The board's shared blur: the panel frosts it, so the chrome under the overlay does not
    /// show through the glass.
    property Item backdrop: null

    signal closed()
    /// The chosen player's id; empty: clear the position.
    signal submitted(string playerId)

    readonly property alias model: drawer
    readonly property bool expanded: widthClass === "expanded"
    readonly property bool hasCurrent: squad.hasCurrent
    // The on-screen keyboard pushes the panel up (zero where there is none).
    readonly property var inputMethod: Qt.inputMethod
    readonly property real keyboardInset: inputMethod ? inputMethod.keyboardRectangle.height : 0
    readonly property real inset: phoneLandscape ? 8 : 12
    // A window as low as a phone held sideways takes its form: one column would leave the list no room.
    readonly property bool sideBySide: phoneLandscape || (height < 560 && width >= 600)

    objectName: "match-assign"

    MatchAssignDrawerModel {
        id: drawer
        squad: root.squad
    }

    Rectangle {
        objectName: "match-assign-scrim"
        anchors.fill: parent
        color: Theme.withOpacity("#000000", 0.38)
        MouseArea {
            // Takes the hover too: the chrome under the scrim shows no tooltips.
            hoverEnabled: true
            anchors.fill: parent
            onClicked: root.closed()
        }
    }

    component Header: Row {
        id: header
        required property MatchAssignDrawer host
        height: 52
        spacing: 8
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - closeButton.width - parent.spacing
            Text {
                objectName: "match-assign-title"
                width: parent.width
                text: header.host.squad.opposition ? Catalog.strings.matchesAssignOpponent : Catalog.strings.matchesAssignPlayer
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.titleMedium.size
                font.weight: 700
                color: Theme.chromeForeground
            }
            Text {
                objectName: "match-assign-subtitle"
                width: parent.width
                text: header.host.hasCurrent
                      ? Catalog.strings.matchesAssignCurrently(header.host.squad.current.displayName)
                        + (header.host.squad.current.numbered ? " · #" + header.host.squad.current.shirtNumber : "")
                      : header.host.squad.teamName !== "" ? Catalog.strings.matchesAssignPickFrom(header.host.squad.teamName)
                                                   : Catalog.strings.matchesAssignPickWho
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.labelSmall.font
                color: Theme.withOpacity(Theme.chromeForeground, 0.68)
            }
        }
        ToolIconButton {
            id: closeButton
            key: "match-assign-close"
            anchors.verticalCenter: parent.verticalCenter
            icon: "close"
            label: Catalog.strings.commonClose
            color: Theme.chromeForeground
            visualDensity: "compact"
            onActivated: header.host.closed()
        }
    }

    component StatusChip: Rectangle {
        id: chip
        property string status: "available"
        // The drawer's glass is dark in both themes, so the chips keep the inks made for dark.
        readonly property color ink: status === "current" ? Theme.fieldOverlayAccent
                                     : status === "inAnotherRole" ? "#F5B942" : "#19DF83"
        objectName: "match-assign-status"
        property alias text: chipText.text
        width: chipText.implicitWidth + 14
        height: 22
        radius: 11
        color: Theme.withOpacity(ink, 0.22)
        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.status === "current" ? Catalog.strings.matchesPlayerCurrent
                  : chip.status === "inAnotherRole" ? Catalog.strings.matchesPlayerInAnotherRole
                  : Catalog.strings.matchesPlayerAvailable
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 11
            font.weight: 700
            color: chip.ink
        }
    }

    component CurrentCard: Rectangle {
        id: currentCard
        required property MatchAssignDrawer host
        objectName: visible ? "match-assign-current" : ""
        visible: currentCard.host.hasCurrent
        height: visible ? 60 : 0
        radius: 14
        color: Theme.withOpacity(Theme.fieldOverlayAccent, 0.10)
        border.width: 1
        border.color: Theme.withOpacity(Theme.fieldOverlayAccent, 0.5)
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 10
            width: parent.width - 20
            spacing: 10
            MatchPlayerAvatar {
                anchors.verticalCenter: parent.verticalCenter
                size: 38
                path: currentCard.host.squad.current.photoPath
                initial: currentCard.host.squad.current.initial
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 48 - currentChip.width - 10
                Text {
                    width: parent.width
                    text: currentCard.host.squad.current.displayName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.labelLarge.size
                    font.weight: 700
                    color: Theme.chromeForeground
                }
                Text {
                    objectName: "match-assign-current-caption"
                    width: parent.width
                    text: currentCard.host.model.currentCaption
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.labelSmall.font
                    color: Theme.withOpacity(Theme.chromeForeground, 0.68)
                }
            }
            StatusChip { id: currentChip; anchors.verticalCenter: parent.verticalCenter; status: "current" }
        }
    }

    component SearchField: TextField {
        id: searchField
        required property MatchAssignDrawer host
        objectName: "match-assign-search"
        height: 44
        placeholderText: Catalog.strings.matchesSearchSquad
        leftPadding: 36
        text: searchField.host.model.search
        inputMethodHints: Qt.ImhNoPredictiveText
        onTextEdited: searchField.host.model.search = text
        // The field stands on the dark glass in both themes: the theme's light field would
        // read light on light there.
        color: Theme.chromeForeground
        placeholderTextColor: Theme.withOpacity(Theme.chromeForeground, 0.6)
        selectedTextColor: Theme.chromeForeground
        background: Rectangle {
            objectName: "match-assign-search-field"
            radius: 8
            color: Theme.withOpacity(Theme.chromeForeground, 0.08)
            border.width: searchField.activeFocus ? 2 : 1
            border.color: searchField.activeFocus ? Theme.fieldOverlayAccent : Theme.chromeBorder
        }
        KitIcon {
            objectName: "match-assign-search-icon"
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 18; height: 18; size: 18
            name: "search"
            color: Theme.withOpacity(Theme.chromeForeground, 0.6)
        }
    }

    component FilterTab: Rectangle {
        id: tab
        required property MatchAssignDrawer host
        property string filter: ""
        property string label: ""
        readonly property bool active: tab.host.model.filter === filter
        height: parent ? parent.height : 36
        radius: 10
        color: active ? Theme.withOpacity(Theme.fieldOverlayAccent, 0.18) : "transparent"
        border.width: active ? 1 : 0
        border.color: Theme.fieldOverlayAccent
        Behavior on color { ColorAnimation { duration: 160; easing.type: Easing.OutCubic } }
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.checked: active
        Text {
            anchors.centerIn: parent
            width: parent.width - 6
            horizontalAlignment: Text.AlignHCenter
            text: tab.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelMedium.size
            font.weight: tab.active ? 700 : 500
            color: Theme.chromeForeground
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tab.host.model.filter = tab.filter
        }
    }

    // The three tabs and the position menu on one row; where the tabs could not name their filters
    // whole beside the menu, the menu wraps to a row of its own under them.
    component FilterBar: Item {
        id: bar
        required property MatchAssignDrawer host
        objectName: "match-assign-filters"
        readonly property real widestLabel: Math.max(squadMetrics.advanceWidth, unassignedMetrics.advanceWidth,
                                                     onFieldMetrics.advanceWidth)
        readonly property bool menuBelow: (width - positionMenu.width - 4 * 5) / 3 < widestLabel + 12
        readonly property real tabWidth: ((menuBelow ? width : width - positionMenu.width - 2) - 4 * 4) / 3
        height: menuBelow ? 36 + 4 + positionMenu.height : 36
        TextMetrics { id: squadMetrics; font: bar.tabFont; text: Catalog.strings.matchesFilterSquad }
        TextMetrics { id: unassignedMetrics; font: bar.tabFont; text: Catalog.strings.matchesFilterUnassigned }
        TextMetrics { id: onFieldMetrics; font: bar.tabFont; text: Catalog.strings.matchesFilterOnField }
        // The chosen tab's bold weight is the widest a label gets.
        readonly property font tabFont: Qt.font({ family: Theme.fontFamily, pixelSize: Theme.labelMedium.size, weight: 700 })
        Row {
            id: tabs
            height: 36
            spacing: 2
            FilterTab { host: bar.host; objectName: "match-assign-tab-squad"; width: bar.tabWidth; filter: "squad"; label: Catalog.strings.matchesFilterSquad }
            Rectangle { width: 1; height: 20; anchors.verticalCenter: parent.verticalCenter; color: Theme.chromeBorder }
            FilterTab { host: bar.host; objectName: "match-assign-tab-unassigned"; width: bar.tabWidth; filter: "unassigned"; label: Catalog.strings.matchesFilterUnassigned }
            Rectangle { width: 1; height: 20; anchors.verticalCenter: parent.verticalCenter; color: Theme.chromeBorder }
            FilterTab { host: bar.host; objectName: "match-assign-tab-on-field"; width: bar.tabWidth; filter: "onField"; label: Catalog.strings.matchesFilterOnField }
            Rectangle { visible: !bar.menuBelow; width: 1; height: 20; anchors.verticalCenter: parent.verticalCenter; color: Theme.chromeBorder }
        }
        AppPopupMenuButton {
            id: positionMenu
            key: "match-assign-tab-position"
            x: bar.menuBelow ? 0 : bar.width - width
            y: bar.menuBelow ? 36 + 4 : (36 - height) / 2
            padding: 6
            tooltip: Catalog.strings.tacticsPositionViewOnly
            entries: {
                const list = [{ value: "", text: Catalog.strings.matchesAnyPosition, key: "match-assign-position-any" }]
                for (const code of bar.host.model.positionChoices)
                    list.push({ value: code, text: code, key: "match-assign-position-" + code })
                return list
            }
            onSelected: value => bar.host.model.positionCode = value
            Rectangle {
                implicitWidth: positionRow.implicitWidth + 12
                implicitHeight: 28
                radius: 8
                color: bar.host.model.positionCode !== "" ? Theme.withOpacity(Theme.fieldOverlayAccent, 0.18) : "transparent"
                border.width: bar.host.model.positionCode !== "" ? 1 : 0
                border.color: Theme.fieldOverlayAccent
                Row {
                    id: positionRow
                    anchors.centerIn: parent
                    spacing: 2
                    Text {
                        objectName: "match-assign-position-label"
                        anchors.verticalCenter: parent.verticalCenter
                        text: bar.host.model.positionCode !== "" ? bar.host.model.positionCode : Catalog.strings.tacticsPositionViewOnly
                        textFormat: Text.PlainText
                        font: Theme.labelMedium.font
                        color: Theme.chromeForeground
                    }
                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16; height: 16; size: 16
                        name: "expand-more"
                        color: Theme.chromeForeground
                    }
                }
            }
        }
    }

    component PlayerList: ListView {
        id: list
        required property MatchAssignDrawer host
        objectName: "match-assign-list"
        clip: true
        spacing: 4
        model: list.host.model.rows
        boundsBehavior: Flickable.StopAtBounds
        delegate: Component {
            Rectangle {
                id: row
                required property matchPlayer player
                required property string playerId
                required property string caption
                required property string status
                required property bool selected
                required property bool rowEnabled
                objectName: "match-assign-player-" + playerId
                width: ListView.view ? ListView.view.width : 0
                height: 56
                radius: 12
                opacity: rowEnabled ? 1 : 0.55
                color: selected ? Theme.withOpacity(Theme.fieldOverlayAccent, 0.14) : "transparent"
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    width: parent.width - 16
                    spacing: 10
                    MatchPlayerAvatar {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 36
                        path: row.player.photoPath
                        initial: row.player.initial
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 36 - chip.width - 18 - 3 * parent.spacing
                        Text {
                            width: parent.width
                            text: row.player.displayName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.labelLarge.size
                            font.weight: 600
                            color: Theme.chromeForeground
                        }
                        Text {
                            width: parent.width
                            text: row.caption
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.labelSmall.font
                            color: Theme.withOpacity(Theme.chromeForeground, 0.62)
                        }
                    }
                    StatusChip { id: chip; anchors.verticalCenter: parent.verticalCenter; status: row.status }
                    Rectangle {
                        objectName: "match-assign-radio"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18; height: 18; radius: 9
                        color: "transparent"
                        border.width: 2
                        border.color: row.selected ? Theme.fieldOverlayAccent : Theme.withOpacity(Theme.chromeForeground, 0.45)
                        Rectangle {
                            visible: row.selected
                            anchors.centerIn: parent
                            width: 8; height: 8; radius: 4
                            color: Theme.fieldOverlayAccent
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: row.rowEnabled
                    // A delegate of the list has no typed way back to the drawer in Qt 6.4.
                    onClicked: drawer.select(row.playerId) // qmllint disable unqualified
                }
            }
        }
        Text {
            objectName: visible ? "match-assign-empty" : ""
            visible: list.count === 0
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            text: list.host.squad.size === 0 ? Catalog.strings.rosterNoPlayersYet
                                          : Catalog.strings.matchesNoPlayersMatch
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall.font
            color: Theme.withOpacity(Theme.chromeForeground, 0.6)
        }
    }

    component Footer: Column {
        id: footerBlock
        required property MatchAssignDrawer host
        spacing: 8
        Text {
            objectName: visible ? "match-assign-next-hint" : ""
            visible: footerBlock.host.hasCurrent
            width: parent.width
            text: Catalog.strings.matchesAssignNextHint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.labelSmall.font
            color: Theme.withOpacity(Theme.chromeForeground, 0.62)
        }
        Row {
            width: parent.width
            height: 40
            spacing: 8
            MatchChromeButton {
                id: clearButton
                objectName: visible ? "match-assign-clear" : ""
                visible: footerBlock.host.hasCurrent
                width: visible ? (parent.width - parent.spacing) / 2 : 0
                height: parent.height
                text: Catalog.strings.matchesClearPosition
                ink: Theme.dark ? Theme.error : "#F87171"
                onClicked: footerBlock.host.submitted("")
            }
            MatchChromeButton {
                objectName: "match-assign-cancel"
                width: parent.width - (clearButton.visible ? clearButton.width + parent.spacing : 0)
                height: parent.height
                text: Catalog.strings.commonCancel
                outlined: false
                onClicked: footerBlock.host.closed()
            }
        }
        AppGradientButton {
            key: "match-assign-confirm"
            width: parent.width
            minimumHeight: 44
            color: Theme.fieldOverlayAccent
            foregroundColor: "#091524"
            label: footerBlock.host.hasCurrent ? Catalog.strings.commonContinue : Catalog.strings.commonAssign
            actionable: footerBlock.host.model.canSubmit
            onActivated: footerBlock.host.submitted(footerBlock.host.model.selectedId)
        }
    }

    GlassPanel {
        id: panel
        objectName: "match-assign-panel"
        backdrop: root.backdrop
        tint: Theme.chromeBackground
        radius: 24
        padding: 14
        readonly property real topInset: root.inset
        readonly property real bottomInset: root.inset + root.keyboardInset
        width: root.sideBySide ? Math.max(0, Math.min(720, root.width - 32))
               : root.expanded ? 420 : root.width - 2 * root.inset
        height: root.height - topInset - bottomInset
        x: root.sideBySide ? (root.width - width) / 2 : root.width - width - root.inset - AppUi.safeAreaRight
        y: topInset

        MouseArea { anchors.fill: parent }

        // One column.
        Item {
            visible: !root.sideBySide
            anchors.fill: parent
            Column {
                id: topColumn
                width: parent.width
                spacing: 12
                Header { host: root as MatchAssignDrawer; width: parent.width }
                CurrentCard { host: root as MatchAssignDrawer; width: parent.width }
                SearchField { host: root as MatchAssignDrawer; width: parent.width }
                FilterBar { host: root as MatchAssignDrawer; width: parent.width }
            }
            PlayerList {
                host: root as MatchAssignDrawer
                anchors.top: topColumn.bottom
                anchors.topMargin: 12
                anchors.bottom: footer.top
                anchors.bottomMargin: 12
                width: parent.width
            }
            Footer {
                id: footer
                host: root as MatchAssignDrawer
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }

        // Phone landscape: the controls beside the list.
        Row {
            objectName: visible ? "match-assign-landscape" : ""
            visible: root.sideBySide
            anchors.fill: parent
            spacing: 16
            Flickable {
                width: 280
                height: parent.height
                clip: true
                contentHeight: sideColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: sideColumn
                    width: parent.width
                    spacing: 10
                    Header { host: root as MatchAssignDrawer; width: parent.width }
                    CurrentCard { host: root as MatchAssignDrawer; width: parent.width }
                    SearchField { host: root as MatchAssignDrawer; width: parent.width }
                    FilterBar { host: root as MatchAssignDrawer; width: parent.width }
                    Footer { host: root as MatchAssignDrawer; width: parent.width }
                }
            }
            PlayerList {
                host: root as MatchAssignDrawer
                width: parent.width - 280 - parent.spacing
                height: parent.height
            }
        }
    }
}
