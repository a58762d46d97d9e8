import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Orientation
import Corvane.Workspaces

// Who works in the active workspace: its card with Rename and the delete tile, the members with
// the owner's menu on each other row, and the invitation card for the owner.
Rectangle {
    id: screen
    objectName: "people-settings-screen"
    // What every route screen is made with; this one reads none of it.
    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location
    readonly property var model: WorkspaceScreens.people(screen)
    color: Theme.background

    // On a phone the screen stays upright while shown.
    PhonePortraitLock {} // qmllint disable property

    Rectangle {
        id: bar
        width: parent.width
        height: 56
        color: Theme.surface
        ToolIconButton {
            id: back
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            key: "people-back"
            icon: "arrow-back"
            label: Catalog.strings.commonBack
            onActivated: WorkspaceScreens.back()
        }
        Text {
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: Catalog.strings.settingsPeople
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.titleLarge.size
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }
    }

    Flickable {
        id: list
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: Math.min(720, list.width - 32)
            x: (list.width - width) / 2
            y: 16
            spacing: 12

            Text {
                objectName: "people-offline"
                visible: !screen.model.online
                width: parent.width
                text: Catalog.strings.onlineRequiredMessage
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodyMedium.size
                color: Theme.error
            }

            SectionLabel { width: parent.width; text: Catalog.strings.settingsWorkspace }
            Rectangle {
                width: parent.width
                height: card.implicitHeight + 32
                radius: 16
                color: Theme.surface
                border.width: 1
                border.color: Theme.outlineVariant
                Column {
                    id: card
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12
                    Item {
                        width: parent.width
                        height: Math.max(titles.implicitHeight, renameButton.height)
                        Column {
                            id: titles
                            width: parent.width - renameButton.width - 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text {
                                objectName: "people-workspace-title"
                                width: parent.width
                                text: screen.model.workspaceTitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.titleMedium.size
                                font.weight: Font.DemiBold
                                color: Theme.onSurface
                            }
                            Text {
                                objectName: "people-workspace-subtitle"
                                width: parent.width
                                text: screen.model.workspaceSubtitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.bodySmall.size
                                color: Theme.onSurfaceVariant
                            }
                        }
                        Button {
                            id: renameButton
                            objectName: "rename-workspace"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            variant: "text"
                            text: Catalog.strings.commonRename
                            enabled: screen.model.renameEnabled
                            onClicked: screen.model.tiles.rename()
                            ToolTip.visible: hovered
                            ToolTip.text: screen.model.renameTooltip
                        }
                    }
                    WorkspaceTiles {
                        width: parent.width
                        model: screen.model.tiles
                        show: ["delete"]
                        onSnackbarRequested: (message) => snackbars.show(message)
                    }
                }
            }

            SectionLabel { width: parent.width; text: Catalog.strings.peopleMembers }
            Rectangle {
                width: parent.width
                height: members.implicitHeight + 16
                radius: 16
                color: Theme.surface
                border.width: 1
                border.color: Theme.outlineVariant
                Column {
                    id: members
                    x: 16
                    y: 8
                    width: parent.width - 32
                    Text {
                        objectName: "people-empty"
                        visible: !screen.model.hasWorkspace || screen.model.people.count === 0
                        width: parent.width
                        height: 48
                        verticalAlignment: Text.AlignVCenter
                        text: screen.model.hasWorkspace ? Catalog.strings.peopleOnlyMember : Catalog.strings.peopleNoWorkspaceYet
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.bodyMedium.size
                        color: Theme.onSurfaceVariant
                    }
                    Repeater {
                        model: screen.model.hasWorkspace ? screen.model.people : null
                        delegate: Item {
                            id: row
                            required property string userId
                            required property string title
                            required property string subtitle
                            required property bool hasMenu
                            objectName: "people-member-" + userId
                            width: parent ? parent.width : 0
                            height: 60
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 56
                                spacing: 2
                                Text {
                                    objectName: "people-member-title"
                                    width: parent.width
                                    text: row.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.bodyMedium.size
                                    font.weight: Font.DemiBold
                                    color: Theme.onSurface
                                }
                                Text {
                                    objectName: "people-member-subtitle"
                                    width: parent.width
                                    text: row.subtitle
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.bodySmall.size
                                    color: Theme.onSurfaceVariant
                                }
                            }
                            AppPopupMenuButton {
                                visible: row.hasMenu
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                key: "people-member-menu-" + row.userId
                                entries: [
                                    { value: "editor", text: Catalog.strings.peopleMakeEditor, key: "people-make-editor" },
                                    { value: "viewer", text: Catalog.strings.peopleMakeViewer, key: "people-make-viewer" },
                                    { value: "transfer", text: Catalog.strings.peopleTransferOwnership, key: "people-transfer" },
                                    { value: "revoke", text: Catalog.strings.commonRemove, key: "people-revoke" }
                                ]
                                onSelected: (value) => screen.model.memberAction(row.userId, value)
                            }
                        }
                    }
                }
            }

            SectionLabel {
                visible: screen.model.mayManage
                width: parent.width
                text: Catalog.strings.peopleInvite
            }
            Rectangle {
                objectName: "people-invite-card"
                visible: screen.model.mayManage
                width: parent.width
                height: invite.implicitHeight + 32
                radius: 16
                color: Theme.surface
                border.width: 1
                border.color: Theme.outlineVariant
                Column {
                    id: invite
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12
                    TextField {
                        id: email
                        objectName: "people-invite-email"
                        width: parent.width
                        label: Catalog.strings.commonEmail
                        inputMethodHints: Qt.ImhEmailCharactersOnly
                        enabled: screen.model.online && !screen.model.busy
                    }
                    AppSegmentedControl {
                        key: "people-invite-role"
                        segments: [
                            { value: "editor", label: Catalog.strings.peopleEditor },
                            { value: "viewer", label: Catalog.strings.peopleViewer }
                        ]
                        selected: screen.model.inviteRole
                        actionable: screen.model.online
                        onPicked: (value) => screen.model.setInviteRole(value)
                    }
                    Text {
                        objectName: "people-invite-error"
                        visible: screen.model.error !== ""
                        width: parent.width
                        text: screen.model.error
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.bodySmall.size
                        color: Theme.error
                    }
                    Button {
                        objectName: "people-send-invite"
                        highlighted: true
                        text: Catalog.strings.peopleSendInvite
                        enabled: screen.model.mayManageNow && !screen.model.busy
                        onClicked: screen.model.invite(email.text)
                    }
                }
            }
        }
    }

    Connections {
        target: screen.model
        function onInvited() { email.text = "" }
        function onSnackbar(message) { snackbars.show(message) }
    }

    KitSnackbarHost { id: snackbars }
}
