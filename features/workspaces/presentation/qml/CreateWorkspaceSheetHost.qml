import QtQuick
import Corvane.Workspaces

// Shows the create sheet that another module asks for through `WorkspaceScreens`, and answers with
// the new workspace's id, or with none when the sheet closes without one.
Item {
    id: host

    Connections {
        target: WorkspaceScreens
        function onCreateSheetAsked(initialSportId, lockSport) { sheet.show(initialSportId, lockSport) }
    }
    CreateWorkspaceSheet {
        id: sheet
        onFinished: workspaceId => WorkspaceScreens.answerCreateSheet(workspaceId)
        // `finished` follows the closing: answer "none" only after it had its turn.
        onClosed: closedLater.start()
    }
    Timer {
        id: closedLater
        interval: 0
        onTriggered: WorkspaceScreens.answerCreateSheet("")
    }
}
