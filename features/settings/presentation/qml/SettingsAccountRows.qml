import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Profiles
import Corvane.Settings

// The account rows of both forms: nickname, who is signed in, sign-out, deletion, the legal links.
Column {
    id: rows

    required property SettingsScreenModel model

    signal snackbarRequested(string message)

    objectName: "settings-account-rows"
    width: parent ? parent.width : 360

    NicknameSettingsTile {
        width: rows.width
        onSnackbarRequested: (message) => rows.snackbarRequested(message)
        onToastRequested: (message) => rows.snackbarRequested(message)
    }
    Rectangle { width: parent.width; height: 1; color: Theme.divider }
    ItemDelegate {
        objectName: "settings-signed-in-as"
        width: rows.width
        contentItem: Column {
            spacing: 2
            Text {
                text: Catalog.strings.settingsSignedInAs
                textFormat: Text.PlainText
                font: Theme.bodyLarge.font
                color: Theme.onSurface
            }
            Text {
                text: rows.model.accountLabel
                textFormat: Text.PlainText
                font: Theme.bodySmall.font
                color: Theme.mutedText
            }
        }
    }
    Rectangle { width: parent.width; height: 1; color: Theme.divider }
    ItemDelegate {
        objectName: "settings-sign-out"
        width: rows.width
        enabled: !rows.model.signingOut
        onClicked: rows.model.signOut()
        contentItem: Item {
            implicitHeight: 24
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Catalog.strings.settingsSignOut
                textFormat: Text.PlainText
                font: Theme.bodyLarge.font
                color: Theme.onSurface
            }
            BusyIndicator {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 18
                height: 18
                visible: rows.model.signingOut
                running: visible
            }
        }
    }
    Rectangle { width: parent.width; height: 1; color: Theme.divider }
    ItemDelegate {
        objectName: "settings-delete-account"
        width: rows.width
        enabled: rows.model.cloudAvailable
        onClicked: deleteDialog.ask(Catalog.strings.settingsDeleteAccountTitle, Catalog.strings.settingsDeleteAccountBody,
                                    Catalog.strings.commonDelete)
        contentItem: Text {
            text: Catalog.strings.settingsDeleteAccount
            textFormat: Text.PlainText
            font: Theme.bodyLarge.font
            color: rows.model.cloudAvailable ? Theme.error : Theme.disabledText
        }
    }
    Item { width: 1; height: 8 }
    LegalPolicyLinks { anchors.horizontalCenter: parent.horizontalCenter }
    Item { width: 1; height: 8 }

    SettingsConfirmDialog {
        id: deleteDialog
        parent: Overlay.overlay
        onAnswered: (yes) => { if (yes) rows.model.deleteAccount() }
    }
    SettingsConfirmDialog {
        id: unsyncedDialog
        objectName: "settings-unsynced-dialog"
        parent: Overlay.overlay
        cancelText: Catalog.strings.settingsStaySignedIn
        onAnswered: (yes) => { if (yes) rows.model.discardAndSignOut() }
    }
    Connections {
        target: rows.model
        function onUnsyncedChangesConfirmation() {
            unsyncedDialog.ask(Catalog.strings.settingsUnsyncedTitle, Catalog.strings.settingsUnsyncedBody,
                               Catalog.strings.settingsDiscardAndSignOut)
        }
    }
}
