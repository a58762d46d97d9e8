import Corvane.Sharing

// The gate of a tactic of another workspace whose sport the active workspace lacks.
SharedSportWorkspacePage {
    required property var editor

    sportId: editor.gateSportId
    entityType: "tactic"
    onBack: editor.leaveToLibrary()
}
