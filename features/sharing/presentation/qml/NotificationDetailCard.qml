import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Sharing

// The selected notification: kind, title and sharer, the removed notice, a preview panel and the
// dismiss and open buttons; a menu offers "Remove access" for an item still shared with the user.
Rectangle {
    id: card

    property var detail
    /// A stored tactic's board preview; none shows the empty panel.
    property Component tacticPreview: null
    /// A stored team's crest; none shows the kit's crest image.
    property Component teamCrest: null

    signal dismiss()
    signal open()
    signal removeAccess()

    objectName: "notification-detail"
    radius: 16
    color: Theme.surfaceContainer
    border.width: 1
    border.color: Theme.outline

    /// The least height of the preview; a card too short to give it that (a phone on its side)
    /// scrolls as a whole instead of squeezing the preview into a strip.
    readonly property real minimumPreviewHeight: 200
    // Another notification's card starts at its top.
    readonly property string shownId: detail ? detail.id : ""
    onShownIdChanged: body.contentY = 0

    Flickable {
        id: body
        objectName: "notification-detail-scroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        // The margins: 20 above the head, on each side of the preview and below the buttons.
        contentHeight: Math.max(height, head.height + (pills.visible ? pills.height + 4 : 0) + actions.height
                                        + 80 + card.minimumPreviewHeight)
        // Only a card that overflows takes presses for scrolling, so elsewhere its buttons get them
        // directly.
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator { visible: body.interactive }

        Item {
            id: content
            width: body.width
            height: body.contentHeight

            Column {
                id: head
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
                spacing: 14

                Item {
                    width: parent.width
                    height: titles.implicitHeight
                    Column {
                        id: titles
                        width: parent.width - (more.visible ? more.width + 8 : 0)
                        spacing: 6
                        Text {
                            objectName: "notification-kind"
                            text: card.detail ? card.detail.kindLabel : ""
                            textFormat: Text.PlainText
                            font.family: Theme.labelSmall.font.family
                            font.pixelSize: Theme.labelSmall.font.pixelSize
                            font.bold: true
                            font.letterSpacing: 1.2
                            color: Theme.mutedText
                        }
                        Text {
                            objectName: "notification-title"
                            width: parent.width
                            text: card.detail ? card.detail.title : ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: Theme.headlineSmall.font.family
                            font.pixelSize: Theme.headlineSmall.font.pixelSize
                            font.bold: true
                            color: Theme.onSurface
                        }
                        Row {
                            spacing: 8
                            width: parent.width
                            Rectangle {
                                width: 24
                                height: 24
                                radius: 12
                                color: Theme.withOpacity(Theme.primary, 0.18)
                                Text {
                                    anchors.centerIn: parent
                                    text: card.detail ? card.detail.initials : "?"
                                    textFormat: Text.PlainText
                                    font: Theme.labelSmall.font
                                    color: Theme.primary
                                }
                            }
                            Text {
                                objectName: "notification-shared-by"
                                width: parent.width - 32
                                anchors.verticalCenter: parent.verticalCenter
                                text: card.detail ? card.detail.sharedBy : ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.bodyMedium.font
                                color: Theme.onSurfaceVariant
                            }
                        }
                    }
                    AppPopupMenuButton {
                        id: more
                        objectName: "notification-more"
                        visible: card.detail ? card.detail.canRemoveAccess && !card.detail.removed : false
                        anchors.right: parent.right
                        iconName: "more-vert"
                        // Removing access needs the cloud: the entry waits for it, the button says why.
                        tooltip: SharingScreens.cloudAvailable ? Catalog.strings.commonMore : SharingScreens.cloudReason
                        entries: [{ value: "remove", text: Catalog.strings.sharingRemoveAccess,
                                    key: "notification-remove-access", enabled: SharingScreens.cloudAvailable }]
                        onSelected: card.removeAccess()
                    }
                }

                Rectangle {
                    objectName: "notification-target-removed"
                    visible: card.detail ? card.detail.removed : false
                    width: parent.width
                    height: notice.implicitHeight + 24
                    radius: 12
                    color: Theme.surfaceContainerHighest
                    border.width: 1
                    border.color: Theme.outline
                    KitIcon {
                        id: noticeIcon
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        name: "link-off"
                        color: Theme.onSurfaceVariant
                    }
                    Text {
                        id: notice
                        anchors { left: noticeIcon.right; leftMargin: 10; right: parent.right; rightMargin: 12
                                  verticalCenter: parent.verticalCenter }
                        text: card.detail ? card.detail.removedNotice : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodyMedium.font
                        color: Theme.onSurface
                    }
                }
            }

            // The board or crests come from the modules that own them: the host gives a component for a
            // stored tactic's preview (taking `tacticId`) and one for a team's crest (taking `path`,
            // `initials`, `kitColor` and `size`).
            Rectangle {
                id: preview
                objectName: "notification-preview"
                readonly property string kind: card.detail ? card.detail.preview : ""
                anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: pills.visible ? pills.top : actions.top
                          margins: 20 }
                radius: 12
                clip: true
                color: Theme.surfaceContainerHighest
                KitIcon {
                    visible: preview.kind === "removed"
                    anchors.centerIn: parent
                    width: 40
                    height: 40
                    name: "link-off"
                    color: Theme.mutedText
                }
                Loader {
                    id: board
                    objectName: "notification-tactic-preview"
                    anchors.fill: parent
                    active: preview.kind === "tactic" && card.tacticPreview !== null
                    sourceComponent: card.tacticPreview
                }
                Binding {
                    target: board.item
                    when: board.item !== null
                    property: "tacticId"
                    value: card.detail ? card.detail.entityId : ""
                }
                Row {
                    objectName: "notification-crests"
                    visible: preview.kind === "match"
                    anchors.centerIn: parent
                    spacing: 20
                    NotificationTeamCrest {
                        objectName: "notification-home-crest"
                        crest: card.detail ? card.detail.homeCrest : null
                        component: card.teamCrest
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "vs"
                        textFormat: Text.PlainText
                        font: Theme.titleMedium.font
                        color: Theme.mutedText
                    }
                    NotificationTeamCrest {
                        objectName: "notification-away-crest"
                        crest: card.detail ? card.detail.awayCrest : null
                        component: card.teamCrest
                    }
                }
            }

            // A stored tactic's play type, players and last edit.
            Flow {
                id: pills
                objectName: "notification-pills"
                visible: card.detail ? card.detail.hasPills : false
                anchors { left: parent.left; right: parent.right; bottom: actions.top; leftMargin: 20; rightMargin: 20; bottomMargin: 4 }
                spacing: 8
                Repeater {
                    model: card.detail && card.detail.hasPills
                           ? [{ key: "notification-play-type", icon: "sports", text: card.detail.playTypeLabel,
                                tint: UiKit.playTypeColor(Theme.dark, card.detail.playType, false) },
                              { key: "notification-players", icon: "person", text: card.detail.playersLabel,
                                tint: Theme.onSurfaceVariant },
                              { key: "notification-edited", icon: "edit", text: card.detail.editedLabel,
                                tint: Theme.onSurfaceVariant }].filter(pill => pill.text !== "")
                           : []
                    delegate: Rectangle {
                        id: pill
                        required property var modelData
                        objectName: modelData.key
                        height: 30
                        width: pillRow.implicitWidth + 20
                        radius: 15
                        color: Theme.withOpacity(modelData.tint, 0.12)
                        Row {
                            id: pillRow
                            anchors.centerIn: parent
                            spacing: 6
                            KitIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 16
                                height: 16
                                name: pill.modelData.icon
                                color: pill.modelData.tint
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: pill.modelData.text
                                textFormat: Text.PlainText
                                font: Theme.labelMedium.font
                                color: pill.modelData.tint
                            }
                        }
                    }
                }
            }

            Row {
                id: actions
                anchors { right: parent.right; bottom: parent.bottom; margins: 20 }
                spacing: 10
                Button {
                    objectName: "notifications-dismiss"
                    text: Catalog.strings.commonDismiss
                    variant: "text"
                    onClicked: card.dismiss()
                }
                Button {
                    objectName: "notifications-open"
                    text: card.detail ? card.detail.openLabel : ""
                    highlighted: true
                    enabled: card.detail ? !card.detail.removed : false
                    onClicked: card.open()
                }
            }
        }
    }
}
