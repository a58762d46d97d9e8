import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.Sharing

// Shares one or more tactics, or one match, with a user by nickname; for a single item it lists who
// has access with "Remove access". Every action waits while one runs; the field stays editable.
Dialog {
    id: dialog

    property string entityId
    /// "tactic" or "match".
    property string entityType: "tactic"
    property var entityIds: []
    readonly property ShareDialogModel model: SharingScreens.shareDialog(entityId, entityType, entityIds)

    signal toast(string message)

    objectName: "share-dialog"
    modal: true
    title: Catalog.strings.commonShare
    anchors.centerIn: Overlay.overlay
    closePolicy: model.busy ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Connections {
        target: dialog.model
        function onToast(message) { dialog.toast(message) }
    }

    // 360 wide, narrower on a phone so that the dialog keeps a margin.
    contentWidth: Math.min(360, (Overlay.overlay ? Overlay.overlay.width : 408) - 48 - leftPadding - rightPadding)
    Column {
        width: dialog.contentWidth
        spacing: 12

        TextField {
            id: nicknameField
            objectName: "share-nickname"
            width: parent.width
            label: Catalog.strings.sharingRecipientNickname
            errorText: dialog.model.error
            leftPadding: 28
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            text: dialog.model.nickname
            onTextEdited: dialog.model.nickname = text
            Text {
                x: 12
                // Shown with the typed text, not beside the resting label.
                visible: nicknameField.labelFloats
                y: nicknameField.topPadding
                height: nicknameField.height - nicknameField.topPadding - nicknameField.bottomPadding
                verticalAlignment: Text.AlignVCenter
                text: "@"
                textFormat: Text.PlainText
                font: Theme.bodyLarge.font
                color: Theme.mutedText
            }
        }
        // Why finding, sharing and removing access wait for the cloud.
        Text {
            objectName: "share-offline"
            visible: !SharingScreens.cloudAvailable
            width: parent.width
            wrapMode: Text.Wrap
            text: SharingScreens.cloudReason
            textFormat: Text.PlainText
            font: Theme.bodySmall.font
            color: Theme.mutedText
        }
        Text {
            objectName: "share-found"
            visible: dialog.model.found !== ""
            width: parent.width
            elide: Text.ElideRight
            text: dialog.model.found
            textFormat: Text.PlainText
            font: Theme.bodyMedium.font
            color: Theme.onSurface
        }

        Column {
            objectName: "share-access-list"
            visible: !dialog.model.bulk && dialog.model.access.count > 0
            width: parent.width
            spacing: 6
            Text {
                text: Catalog.strings.sharingPeopleWithAccess
                textFormat: Text.PlainText
                font: Theme.titleSmall.font
                color: Theme.onSurface
            }
            Repeater {
                model: dialog.model.access
                // Each row's "Remove access" follows the dialog's state and revokes through it.
                onItemAdded: (index, item) => {
                    item.removable = Qt.binding(() => !dialog.model.busy && SharingScreens.cloudAvailable)
                    item.removeRequested.connect(() => dialog.model.revoke(item.shareId))
                }
                delegate: Item {
                    id: row
                    property bool removable: false
                    signal removeRequested()
                    required property string shareId
                    required property string title
                    required property string subtitle
                    objectName: "share-access-" + shareId
                    width: parent ? parent.width : 0
                    height: 48
                    Column {
                        anchors { left: parent.left; right: remove.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            text: row.title
                            textFormat: Text.PlainText
                            font: Theme.bodyMedium.font
                            color: Theme.onSurface
                        }
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            text: row.subtitle
                            textFormat: Text.PlainText
                            font: Theme.bodySmall.font
                            color: Theme.mutedText
                        }
                    }
                    Button {
                        id: remove
                        objectName: "share-remove-access"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        variant: "text"
                        enabled: row.removable
                        text: Catalog.strings.sharingRemoveAccess
                        onClicked: row.removeRequested()
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        Button {
            objectName: "share-close"
            variant: "text"
            enabled: !dialog.model.busy
            text: Catalog.strings.commonClose
            onClicked: dialog.close()
        }
        Button {
            objectName: "share-find"
            variant: "text"
            enabled: !dialog.model.busy && SharingScreens.cloudAvailable
            text: Catalog.strings.sharingFind
            onClicked: dialog.model.find()
        }
        Button {
            objectName: "share-submit"
            highlighted: true
            enabled: !dialog.model.busy && SharingScreens.cloudAvailable
            text: Catalog.strings.commonShare
            onClicked: dialog.model.share()
        }
    }
}
