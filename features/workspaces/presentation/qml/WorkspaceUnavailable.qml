import QtQuick
import QtQuick.Controls
import Corvane.UiKit
import Corvane.L10n
import Corvane.Workspaces

// What the libraries show while no workspace is active: for a signed-in user a progress indicator
// (the workspace is being prepared), otherwise the kit's empty state asking to sign in, no action.
Item {
    objectName: "workspace-unavailable"

    BusyIndicator {
        objectName: "workspace-unavailable-progress"
        anchors.centerIn: parent
        visible: WorkspaceScreens.signedIn
        running: visible
    }

    AppEmptyState {
        objectName: "workspace-unavailable-empty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        unbounded: true
        visible: !WorkspaceScreens.signedIn
        icon: "sports-soccer-outlined"
        title: Catalog.strings.peopleNoWorkspace
        message: Catalog.strings.workspaceSignInMessage
    }
}
