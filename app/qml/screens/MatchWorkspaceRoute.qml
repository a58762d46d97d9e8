import QtQuick
import Corvane.Matches.Workspace
import Corvane.Sharing

// The match workspace of "/matches/:id" with the sharing module's share dialog and comments sheet,
// opened when the workspace asks for them.
MatchWorkspaceScreen {
    id: route
    ContentSharingHost {
        target: route.model
        entityType: "match"
    }
}
