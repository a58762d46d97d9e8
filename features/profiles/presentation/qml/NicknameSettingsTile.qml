import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.Profiles

// The account section's nickname tile: the nickname, or why it cannot be set now. While none is set
// and cloud features are available, a tap opens the dialog; the outcome comes back as a toast or a
// snackbar for the screen's hosts.
ItemDelegate {
    id: tile
    objectName: "nickname-settings"

    readonly property var model: ProfileScreens.nicknameTile()

    signal toastRequested(string message)
    signal snackbarRequested(string message)

    width: parent ? parent.width : 360
    enabled: tile.model.enabled
    onClicked: tile.model.tap()

    contentItem: Column {
        spacing: 2
        Text {
            objectName: "nickname-settings-title"
            text: tile.model.title
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 16
            color: tile.enabled ? Theme.onSurface : Theme.disabledText
        }
        Text {
            objectName: "nickname-settings-subtitle"
            width: tile.availableWidth
            text: tile.model.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: 13
            color: Theme.onSurfaceVariant
        }
    }

    Connections {
        target: tile.model
        function onDialogRequested() {
            dialog.model = tile.model.dialog()
            dialog.open()
        }
        function onToast(message) { tile.toastRequested(message) }
        function onSnackbar(message) { tile.snackbarRequested(message) }
    }

    SetNicknameDialog {
        id: dialog
        onChosen: (nickname) => tile.model.set(nickname)
    }
}
