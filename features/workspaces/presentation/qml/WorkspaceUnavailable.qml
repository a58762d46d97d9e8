import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.Workspaces

// What the libraries show while no workspace is active: for a signed-in user a progress indicator
// (the workspace is being prepared), otherwise an empty state asking to sign in.
Item {
    objectName: "workspace-unavailable"

    BusyIndicator {
        objectName: "workspace-unavailable-progress"
        anchors.centerIn: parent
        visible: WorkspaceScreens.signedIn
        running: visible
    }

    Column {
        objectName: "workspace-unavailable-empty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        visible: !WorkspaceScreens.signedIn
        spacing: 10
        SportIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 40
            sportId: "futsal"
            color: Theme.onSurfaceVariant
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Catalog.strings.peopleNoWorkspace
            textFormat: Text.PlainText
            font: Theme.titleMedium.font
            color: Theme.onSurface
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Catalog.strings.workspaceSignInMessage
            textFormat: Text.PlainText
            font: Theme.bodyMedium.font
            color: Theme.onSurfaceVariant
        }
    }
}
