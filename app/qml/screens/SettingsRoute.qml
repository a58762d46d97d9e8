import QtQuick
import Corvane.Settings
import Corvane.Workspaces

// The settings screen of "/settings" with the workspace pane's switcher and its rename, delete
// and leave tiles, which the workspaces module owns.
SettingsScreen {
    id: route
    workspaceSlot: Component {
        Column {
            spacing: 12
            WorkspaceSwitcher {
                objectName: "settings-workspace-switcher"
                width: parent.width
                rail: false
                onSnackbarRequested: (message) => route.showSnackbar(message)
            }
            WorkspaceTiles {
                width: parent.width
                onSnackbarRequested: (message) => route.showSnackbar(message)
            }
        }
    }
}
