import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Sharing

// The notifications screen: the list pane with its filter and, on desktop and tablet, the detail
// pane beside it; on a phone the selected notification's card replaces the list.
Page {
    id: screen
    objectName: "notifications-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location
    /// The board preview of a stored tactic and a team's crest, given by the app from the modules
    /// that own them (see NotificationDetailCard).
    property Component tacticPreview: null
    property Component teamCrest: null

    readonly property NotificationsScreenModel model: SharingScreens.notificationsScreen(screen)
    readonly property bool split: AppUi.formFactor !== "phone"
    readonly property bool showingDetail: !split && model.hasSelection

    /// Leaving the screen: the page that holds it goes back to the one below.
    signal leaveRequested()

    // Every back (the button, Escape, the system's and the mouse's) first closes a phone's
    // detail, then leaves.
    function goBack() {
        if (showingDetail) screen.model.clearSelection()
        else screen.leaveRequested()
    }
    // Wherever the focus is; a dialog or menu that holds it keeps its own keys.
    Shortcut {
        sequence: "Escape"
        enabled: screen.visible && !screen.focusInPopup(screen.Window.activeFocusItem)
        onActivated: screen.goBack()
    }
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

    background: Rectangle { color: Theme.background }

    // The system's insets: the header's bar stands below the top one, the content within the rest.
    readonly property real safeTop: SafeArea.top
    readonly property real safeLeft: SafeArea.left
    readonly property real safeRight: SafeArea.right
    readonly property real safeBottom: SafeArea.bottom
    leftPadding: screen.safeLeft
    rightPadding: screen.safeRight
    bottomPadding: screen.safeBottom

    header: Item {
        implicitHeight: 56 + screen.safeTop
        Item {
            anchors { fill: parent; topMargin: screen.safeTop; leftMargin: screen.safeLeft; rightMargin: screen.safeRight }
            ToolButton {
                id: back
                objectName: "notifications-back"
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                width: 44
                height: 44
                contentItem: KitIcon { name: "arrow-back"; color: Theme.onSurface }
                ToolTip.text: Catalog.strings.commonBack
                ToolTip.visible: hovered
                onClicked: screen.goBack()
            }
            Text {
                objectName: "notifications-title"
                anchors { left: back.right; leftMargin: 4
                          right: markAll.visible ? markAll.left : parent.right; rightMargin: 8
                          verticalCenter: parent.verticalCenter }
                text: Catalog.strings.notificationsTitle
                textFormat: Text.PlainText
                // A long title gives way to the button beside it on a phone.
                elide: Text.ElideRight
                font: Theme.titleLarge.font
                color: Theme.onSurface
            }
            Button {
                id: markAll
                objectName: "notifications-mark-all-read"
                visible: screen.model.unreadCount > 0 && !screen.showingDetail
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                variant: "text"
                text: Catalog.strings.notificationsMarkAllRead
                onClicked: screen.model.markAllRead()
            }
        }
    }

    Text {
        objectName: "notifications-empty"
        visible: screen.model.inboxEmpty
        anchors.centerIn: parent
        text: Catalog.strings.notificationsEmpty
        textFormat: Text.PlainText
        font: Theme.bodyLarge.font
        color: Theme.mutedText
    }

    Item {
        id: panes
        anchors.fill: parent
        visible: !screen.model.inboxEmpty

        Item {
            id: listPane
            objectName: "notifications-list-pane"
            visible: !screen.showingDetail
            width: screen.split ? 360 : panes.width
            anchors { top: parent.top; bottom: parent.bottom }

            Column {
                id: paneHeader
                x: 16
                width: parent.width - 32
                spacing: 10
                Row {
                    spacing: 8
                    Text {
                        text: Catalog.strings.notificationsTitle
                        textFormat: Text.PlainText
                        font: Theme.titleMedium.font
                        color: Theme.onSurface
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Rectangle {
                        objectName: "notifications-unread-counter"
                        visible: screen.model.unreadCount > 0
                        width: Math.max(22, counter.implicitWidth + 10)
                        height: 22
                        radius: 11
                        color: Theme.primary
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            id: counter
                            anchors.centerIn: parent
                            text: screen.model.unreadCount
                            textFormat: Text.PlainText
                            font: Theme.labelSmall.font
                            color: Theme.onPrimary
                        }
                    }
                }
                Row {
                    spacing: 8
                    AppFilterChip {
                        key: "notifications-filter-all"
                        label: Catalog.strings.notificationsFilterAll
                        selected: !screen.model.unreadOnly
                        onToggled: screen.model.unreadOnly = false
                    }
                    AppFilterChip {
                        key: "notifications-filter-unread"
                        label: Catalog.strings.notificationsFilterUnread
                        selected: screen.model.unreadOnly
                        onToggled: screen.model.unreadOnly = true
                    }
                }
            }

            NotificationTileList {
                id: list
                objectName: "notifications-list"
                anchors { top: paneHeader.bottom; topMargin: 12; left: parent.left; right: parent.right
                          bottom: parent.bottom; leftMargin: 12; rightMargin: 12 }
                clip: true
                spacing: 8
                model: screen.model.notifications
                onChosen: (notificationId) => screen.model.select(notificationId)
                delegate: NotificationTile {
                    id: entry
                    width: entry.ListView.view.width
                    onTapped: (entry.ListView.view as NotificationTileList).chosen(entry.notificationId)
                }
            }

            Text {
                objectName: "notifications-list-empty"
                visible: list.count === 0
                anchors.centerIn: list
                text: screen.model.listEmptyText
                textFormat: Text.PlainText
                font: Theme.bodyMedium.font
                color: Theme.mutedText
            }
        }

        Rectangle {
            id: divider
            visible: screen.split
            x: listPane.width
            width: 1
            anchors { top: parent.top; bottom: parent.bottom }
            color: Theme.outline
        }

        Item {
            id: detailPane
            objectName: "notifications-detail-pane"
            visible: screen.split || screen.showingDetail
            x: screen.split ? listPane.width + 1 : 0
            width: panes.width - x
            anchors { top: parent.top; bottom: parent.bottom }

            Text {
                objectName: "notifications-select-hint"
                visible: !screen.model.hasSelection
                anchors.centerIn: parent
                text: Catalog.strings.notificationsSelectHint
                textFormat: Text.PlainText
                font: Theme.bodyMedium.font
                color: Theme.mutedText
            }

            NotificationDetailCard {
                visible: screen.model.hasSelection
                anchors { fill: parent; margins: 16 }
                detail: screen.model.detail
                tacticPreview: screen.tacticPreview
                teamCrest: screen.teamCrest
                onDismiss: screen.model.dismiss()
                onOpen: screen.model.open()
                onRemoveAccess: screen.model.removeAccess()
            }
        }
    }

    // Above the content, taking the mouse's back button alone.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: screen.goBack()
    }

    // Opening an item of a sport the user has no workspace of offers one first.
    Connections {
        target: SharingScreens
        function onSportWorkspaceDialogAsked(type, sportId) {
            sportDialog.source = ""
            sportDialog.setSource("SharedSportWorkspaceDialog.qml", { entityType: type, sportId: sportId })
        }
    }
    Loader {
        id: sportDialog
        onLoaded: (sportDialog.item as SharedSportWorkspaceDialog).open()
    }
}
