import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.UiKit.Overlays
import Corvane.Roster

// One team's squad: the title row, the toolbar (search, sort, add) and the players as cards, or the
// empty state that says what to do next. Every decision is the screen model's; this lays it out.
Rectangle {
    id: screen

    required property RosterScreenModel rosterModel
    /// A compact width on a platform that is not a desktop one.
    property bool phone: false
    /// The phone held sideways: two columns of cards.
    property bool landscape: false
    /// The compact width class: the desktop toolbar stacks its search, sort and actions.
    property bool compact: AppUi.widthClass === "compact"

    signal addPlayer()
    signal importSquad()
    signal openPlayer(string playerId)
    signal back()
    signal editTeam()

    objectName: "roster-screen"
    color: Theme.background

    // The app bar: back (or Cancel while selecting), the title and the team's or the selection's
    // actions. While the team is not found it shows only "Team" above a progress indicator.
    Item {
        id: appBar
        objectName: "roster-app-bar"
        readonly property real sidePadding: screen.phone || screen.landscape ? 16 : 24
        readonly property bool selecting: screen.rosterModel.selecting
        readonly property bool teamActions: screen.rosterModel.teamFound && screen.rosterModel.canWrite && !selecting
        width: parent.width
        height: 56

        Row {
            x: 8
            width: parent.width - 8 - appBar.sidePadding
            height: parent.height
            spacing: 8

            ToolIconButton {
                id: leading
                anchors.verticalCenter: parent.verticalCenter
                key: appBar.selecting ? "roster-cancel-selection" : "roster-back"
                icon: appBar.selecting ? "close" : "arrow-back"
                label: appBar.selecting ? Catalog.strings.commonCancel : Catalog.strings.commonBack
                onActivated: appBar.selecting ? screen.rosterModel.exitSelection() : screen.back()
            }
            Text {
                objectName: "roster-title"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - leading.width - actions.width - 16
                text: screen.rosterModel.teamFound ? screen.rosterModel.title : Catalog.strings.rosterTeam
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleLarge.font
                color: Theme.onSurface
            }
            Row {
                id: actions
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                ToolIconButton {
                    visible: appBar.teamActions
                    key: "team-edit"
                    icon: "edit"
                    label: Catalog.strings.teamsEditTeam
                    onActivated: screen.editTeam()
                }
                ToolIconButton {
                    visible: appBar.teamActions
                    key: "team-archive"
                    icon: "archive-outline"
                    label: Catalog.strings.rosterArchiveTeam
                    onActivated: archiveDialog.open()
                }
                ToolIconButton {
                    visible: appBar.teamActions
                    key: "team-delete"
                    icon: "delete-outline"
                    label: Catalog.strings.rosterDeleteTeam
                    onActivated: deleteTeamDialog.open()
                }
                ToolIconButton {
                    visible: appBar.teamActions && screen.rosterModel.emptyKind === 0
                    key: "roster-select"
                    icon: "checklist"
                    label: Catalog.strings.commonSelect
                    onActivated: screen.rosterModel.startSelection()
                }
                ToolIconButton {
                    visible: appBar.selecting
                    key: "roster-select-all"
                    icon: screen.rosterModel.selectAllLabel === Catalog.strings.commonClearSelection ? "deselect" : "select-all"
                    label: screen.rosterModel.selectAllLabel
                    onActivated: screen.rosterModel.toggleSelectAll()
                }
                ToolIconButton {
                    visible: appBar.selecting
                    key: "roster-delete-selection"
                    icon: "delete-outline"
                    label: Catalog.strings.commonDelete
                    actionable: screen.rosterModel.selectedCount > 0
                    onActivated: removeDialog.open()
                }
            }
        }
    }

    BusyIndicator {
        objectName: "roster-loading"
        anchors.centerIn: parent
        visible: !screen.rosterModel.teamFound
        running: visible
    }

    // One scroll for the hero, the toolbar and the players, so a phone held sideways keeps them all.
    Flickable {
        id: page
        objectName: screen.landscape ? "squad-landscape-scroll" : "squad-scroll"
        visible: screen.rosterModel.teamFound
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        contentWidth: width
        contentHeight: top.y + top.height + 12 + (players.visible ? players.height : empty.height) + 24
        clip: true

        Column {
            id: top
            // At the top centre, at most 1120 wide, with 16 (phones) or 24 at the sides.
            readonly property real sidePadding: screen.phone || screen.landscape ? 16 : 24
            width: Math.min(1120, screen.width - 2 * sidePadding)
            x: (screen.width - width) / 2
            y: 16
            spacing: 12

            TeamHero {
                width: parent.width
                rosterModel: screen.rosterModel
                phoneLike: screen.phone || screen.landscape
                landscape: screen.landscape
                compact: screen.compact
            }

            // Desktop and tablet: search, the "SORT" caption, the sort and the actions in one row,
            // or one under the other in a compact width; phones keep one row with icon actions.
            Rectangle {
                id: toolbar
                objectName: "roster-toolbar"
                readonly property bool panel: !screen.phone && !screen.landscape
                readonly property bool stacked: panel && screen.compact
                width: parent.width
                height: toolbarColumn.implicitHeight + 16
                radius: 12
                color: panel ? Theme.surface : "transparent"
                border.color: panel ? Theme.outlineVariant : "transparent"

                Column {
                    id: toolbarColumn
                    x: 8
                    y: 8
                    width: parent.width - 16
                    spacing: 8

                    Row {
                        id: toolbarRow
                        width: parent.width
                        spacing: 8

                        TextField {
                            id: search
                            objectName: "roster-search"
                            width: toolbar.stacked ? parent.width
                                   : parent.width - (sortSlot.width > 0 ? sortSlot.width + 8 : 0)
                                     - (actionsSlot.width > 0 ? actionsSlot.width + 8 : 0)
                                     - (filtersButton.visible ? filtersButton.width + 8 : 0)
                                     - (filtersLabelled.visible ? filtersLabelled.width + 8 : 0)
                                     - (screen.landscape && importAction.visible ? importAction.width + 8 : 0)
                                     - (overflow.visible ? overflow.width + 8 : 0)
                            placeholderText: Catalog.strings.rosterSearchHint
                            text: screen.rosterModel.query
                            onTextEdited: screen.rosterModel.query = text
                            rightPadding: clear.visible ? 44 : 12
                            leftPadding: 38
                            KitIcon {
                                objectName: "roster-search-icon"
                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                                width: 18; height: 18; size: 18
                                name: "search"
                                color: Theme.mutedText
                            }
                            ToolIconButton {
                                id: clear
                                key: "roster-search-clear"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: search.text !== ""
                                visualDensity: "compact"
                                iconSize: 18
                                icon: "close"
                                label: Catalog.strings.commonClearSearch
                                onActivated: screen.rosterModel.query = ""
                            }
                        }
                        Row {
                            id: sortSlot
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                        }
                        // The phone held sideways names its filters beside the search, before its actions.
                        AppOutlinedButton {
                            id: filtersLabelled
                            key: screen.landscape ? "roster-filters" : ""
                            visible: screen.landscape
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "tune"
                            label: Catalog.strings.commonFilters
                            horizontalPadding: 12
                            onActivated: filterSheet.start()
                        }
                        Row {
                            id: actionsSlot
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                        }
                        // Sideways the import follows the add.
                        Row {
                            id: landscapeTail
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                        }
                        // The upright phone reaches the line, position and sort through the sheet.
                        Button {
                            id: filtersButton
                            objectName: screen.landscape ? "" : "roster-filters"
                            visible: screen.phone && !screen.landscape
                            anchors.verticalCenter: parent.verticalCenter
                            variant: "text"
                            Accessible.name: Catalog.strings.commonFilters
                            ToolTip.visible: hovered
                            ToolTip.text: Catalog.strings.commonFilters
                            onClicked: filterSheet.start()
                            KitIcon {
                                anchors.centerIn: parent
                                width: 22
                                height: 22
                                name: "tune"
                                color: Theme.onSurface
                            }
                        }
                        AppPopupMenuButton {
                            id: overflow
                            key: "roster-overflow"
                            visible: screen.phone
                            anchors.verticalCenter: parent.verticalCenter
                            tooltip: Catalog.strings.commonMore
                            entries: {
                                const entries = [
                                    { value: "number", text: Catalog.strings.rosterSortByNumber, key: "roster-sort-number" },
                                    { value: "name", text: Catalog.strings.rosterSortByName, key: "roster-sort-name" },
                                    { value: "position", text: Catalog.strings.rosterSortByPosition, key: "roster-sort-position" }]
                                if (screen.showImport)
                                    entries.push({ value: "import", text: Catalog.strings.rosterImportSquad,
                                                   enabled: screen.importEnabled, key: "roster-overflow-import" })
                                return entries
                            }
                            onSelected: value => {
                                if (value === "import")
                                    screen.importSquad()
                                else
                                    screen.rosterModel.sort = value
                            }
                        }
                    }
                    // A compact width: the sort scrolls sideways under the search, the actions below.
                    Flickable {
                        objectName: "roster-sort-scroll"
                        visible: toolbar.stacked
                        width: parent.width
                        height: visible ? sortStack.implicitHeight : 0
                        contentWidth: sortStack.implicitWidth
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true
                        Row { id: sortStack; spacing: 8 }
                    }
                    Row {
                        id: actionsStack
                        visible: toolbar.stacked
                        height: visible ? implicitHeight : 0
                        spacing: 8
                    }
                }

                Text {
                    objectName: "roster-sort-heading"
                    parent: toolbar.stacked ? sortStack : sortSlot
                    visible: toolbar.panel && !toolbar.stacked
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    text: Catalog.strings.rosterSortHeading
                    textFormat: Text.PlainText
                    font: Theme.labelSmall.font
                    color: Theme.mutedText
                }
                AppSegmentedControl {
                    id: sort
                    objectName: "roster-sort"
                    parent: toolbar.stacked ? sortStack : sortSlot
                    visible: toolbar.panel
                    segments: [{ value: "number", label: Catalog.strings.rosterSortNumber },
                               { value: "name", label: Catalog.strings.commonName },
                               { value: "position", label: Catalog.strings.rosterPosition }]
                    selected: screen.rosterModel.sort
                    onPicked: (value) => screen.rosterModel.sort = value
                }
                // A disabled button takes no hover: the tooltip that says why listens around it.
                Item {
                    id: importAction
                    parent: toolbar.stacked ? actionsStack : screen.landscape ? landscapeTail : actionsSlot
                    visible: screen.showImport && !screen.phone
                    width: importButton.implicitWidth
                    height: importButton.implicitHeight
                    HoverHandler { id: importHover }
                    ToolTip.visible: importHover.hovered
                    ToolTip.text: screen.importEnabled ? Catalog.strings.rosterImportFromApi
                                                       : Catalog.strings.onlineRequiredMessage
                    AppOutlinedButton {
                        id: importButton
                        key: "roster-import"
                        actionable: screen.importEnabled
                        icon: "download"
                        label: screen.landscape ? "" : Catalog.strings.rosterImportSquad
                        horizontalPadding: screen.landscape ? 12 : 16
                        Accessible.name: Catalog.strings.rosterImportSquad
                        onActivated: screen.importSquad()
                    }
                }
                AppGradientButton {
                    id: add
                    key: "roster-add-player"
                    parent: toolbar.stacked ? actionsStack : actionsSlot
                    visible: screen.rosterModel.canWrite && !screen.rosterModel.selecting
                    icon: toolbar.panel ? "person-add" : "add"
                    label: screen.phone ? "" : Catalog.strings.teamsAddPlayer
                    minimumHeight: 44
                    leftPadding: screen.phone ? 10 : 20
                    rightPadding: leftPadding
                    Accessible.name: Catalog.strings.teamsAddPlayer
                    ToolTip.visible: screen.phone && addHover.hovered
                    ToolTip.text: Catalog.strings.teamsAddPlayer
                    HoverHandler { id: addHover }
                    onActivated: screen.addPlayer()
                }
            }

            // The upright phone names the list and counts it (the whole squad while none shows).
            Row {
                objectName: "roster-players-header"
                visible: screen.phone
                spacing: 12
                Text {
                    anchors.baseline: playersCount.baseline
                    text: Catalog.strings.commonPlayers
                    textFormat: Text.PlainText
                    font: Theme.titleMedium.font
                    color: Theme.onSurface
                }
                Text {
                    id: playersCount
                    objectName: "roster-players-count"
                    text: screen.rosterModel.players.count > 0
                          ? Catalog.strings.rosterPlayersCount(screen.rosterModel.players.count)
                          : screen.rosterModel.squadCountLabel
                    textFormat: Text.PlainText
                    font: Theme.bodySmall.font
                    color: Theme.mutedText
                }
            }

            ProgressBar {
                objectName: "roster-import-progress"
                visible: screen.rosterModel.importing
                width: parent.width
                indeterminate: true
            }
        }

        GridView {
            id: players
            objectName: "roster-players"
            y: top.y + top.height + 12
            x: top.x
            width: top.width
            height: contentHeight
            interactive: false
            visible: screen.rosterModel.emptyKind === 0
            cellWidth: screen.landscape ? width / 2 : width
            cellHeight: screen.landscape ? 84 : 80
            model: screen.rosterModel.players
            // What the rows reach through their attached view.
            readonly property var host: screen
            delegate: Item {
                id: cell
                readonly property var view: GridView.view
                readonly property var host: view ? view.host : null
                required property string playerId
                required property string name
                required property string meta
                required property int shirtNumber
                required property bool selected
                required property string photo
                required property bool archived
                width: view ? view.cellWidth : 0
                height: view ? view.cellHeight : 0
                // Towards the start asks to delete; the row leaves only once the archive is stored.
                SwipeToDelete {
                    id: playerSwipe
                    objectName: "player-swipe-" + cell.name + "-" + cell.shirtNumber
                    x: cell.host && cell.host.landscape ? 6 : 0
                    width: parent.width - (cell.host && cell.host.landscape ? 12 : 0)
                    height: playerCard.implicitHeight
                    deletable: cell.host !== null && cell.host.rosterModel.canWrite && !cell.host.rosterModel.selecting
                    onDeleteRequested: cell.host.askDeletePlayer(cell.playerId, cell.name)
                    Connections {
                        target: cell.host
                        function onPlayerDeleteAnswered(playerId, removed) {
                            if (playerId === cell.playerId) playerSwipe.respond(removed)
                        }
                    }
                    RosterPlayerCard {
                        id: playerCard
                        width: parent.width
                        playerId: cell.playerId
                        name: cell.name
                        meta: cell.meta
                        shirtNumber: cell.shirtNumber
                        selected: cell.selected
                        photo: cell.photo
                        archived: cell.archived
                        selectionMode: cell.host !== null && cell.host.rosterModel.selecting
                        onTapped: cell.host.rosterModel.selecting ? cell.host.rosterModel.toggleSelected(cell.playerId)
                                                               : cell.host.openPlayer(cell.playerId)
                        onLongPressed: if (cell.host.rosterModel.canWrite) cell.host.rosterModel.longPress(cell.playerId)
                        onSelectionToggled: cell.host.rosterModel.toggleSelected(cell.playerId)
                    }
                }
            }
        }

        AppEmptyState {
            id: empty
            objectName: "roster-empty"
            y: top.y + top.height + 12
            x: top.x
            width: top.width
            height: Math.max(280, page.height - y - 24)
            visible: screen.rosterModel.emptyKind !== 0
            icon: "groups"
            title: screen.rosterModel.emptyTitle
            message: screen.rosterModel.emptyMessage
            actionLabel: screen.rosterModel.emptyActionLabel
            hasAction: screen.rosterModel.emptyAction !== ""
            onActionTriggered: {
                if (screen.rosterModel.emptyAction === "import") {
                    screen.importSquad()
                } else if (screen.rosterModel.emptyAction === "add") {
                    screen.addPlayer()
                } else {
                    screen.rosterModel.clearFilter()
                }
            }
        }
    }

    // Every removal asks first; a refused write keeps the roster and says why in the snackbar.
    component ConfirmDialog: Dialog {
        id: confirm
        property string message
        property string confirmLabel
        property string confirmKey
        signal confirmed()
        anchors.centerIn: parent
        width: Math.min((parent ? parent.width : 452) - 32, 420)
        modal: true
        Label {
            objectName: confirm.objectName + "-message"
            width: parent.width
            text: confirm.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }
        footer: DialogButtonBox {
            Button {
                objectName: confirm.confirmKey + "-cancel"
                text: Catalog.strings.commonCancel
                onClicked: confirm.reject()
            }
            Button {
                objectName: confirm.confirmKey
                text: confirm.confirmLabel
                highlighted: true
                onClicked: { confirm.close(); confirm.confirmed() }
            }
        }
    }

    ConfirmDialog {
        id: archiveDialog
        objectName: "team-archive-dialog"
        title: Catalog.strings.rosterArchiveTeam
        message: Catalog.strings.rosterArchiveMessage(screen.rosterModel.teamName)
        confirmLabel: Catalog.strings.rosterArchive
        confirmKey: "team-archive-confirm"
        onConfirmed: screen.rosterModel.archiveTeam()
    }
    ConfirmDialog {
        id: deleteTeamDialog
        objectName: "team-delete-dialog"
        title: Catalog.strings.rosterDeleteTeam
        message: Catalog.strings.teamsDeleteMessage(screen.rosterModel.teamName)
        confirmLabel: Catalog.strings.commonDelete
        confirmKey: "team-delete-confirm"
        onConfirmed: screen.rosterModel.deleteTeam()
    }
    readonly property bool showImport: rosterModel.canWrite && rosterModel.linked && !rosterModel.selecting
    readonly property bool importEnabled: rosterModel.online && !rosterModel.importing

    // The phone's filter sheet, the kit's modal sheet: a draft of the line, position and sort that
    // only its show button applies; a drag, a press outside or the close button drops it.
    Item {
        id: filterSheet
        objectName: "roster-filters-host"
        property RosterFilterSheetModel draft: null
        readonly property bool landscape: screen.landscape
        function start() {
            draft = screen.rosterModel.openFilterSheet()
            AppSheets.showAppModalSheet(screen, sheetBody, screen.landscape ? 720 : 640)
                .then(() => { filterSheet.draft = null })
        }
        Component {
            id: sheetBody
            RosterFilterSheet {
                id: filtersBody
                // The kit's sheet hands its body nothing but itself: its host is reached by id.
                readonly property var owner: filterSheet // qmllint disable unqualified
                width: parent ? parent.width : 0
                sheetModel: filtersBody.owner.draft
                landscapeChrome: filtersBody.owner.landscape
            }
        }
    }

    /// One swiped player: the dialog asks, the archive is awaited, the row is told the outcome.
    signal playerDeleteAnswered(string playerId, bool removed)
    function askDeletePlayer(playerId, name) {
        deletePlayerDialog.playerId = playerId
        deletePlayerDialog.playerName = name
        deletePlayerDialog.open()
    }
    Connections {
        target: screen.rosterModel
        function onRemovalFinished(playerId, removed) {
            screen.playerDeleteAnswered(playerId, removed)
        }
    }
    ConfirmDialog {
        id: deletePlayerDialog
        objectName: "roster-delete-player-dialog"
        property string playerId
        property string playerName
        title: Catalog.strings.rosterDeletePlayer
        message: Catalog.strings.rosterRemoveFromSquad(playerName)
        confirmLabel: Catalog.strings.commonDelete
        confirmKey: "roster-delete-player-confirm"
        onConfirmed: screen.rosterModel.removePlayer(playerId)
        // Cancelled or dismissed (both reject), the row slides back.
        onRejected: screen.playerDeleteAnswered(playerId, false)
    }
    ConfirmDialog {
        id: removeDialog
        objectName: "roster-remove-dialog"
        title: screen.rosterModel.removalTitle
        message: screen.rosterModel.removalMessage
        confirmLabel: Catalog.strings.commonDelete
        confirmKey: "roster-remove-confirm"
        onConfirmed: screen.rosterModel.removeSelection()
    }
}
