import Corvane.Sharing

// The tactic was deleted, or the share is no longer there.
ContentUnavailablePage {
    required property var editor

    entityType: "tactic"
    message: editor.unavailableMessage
    onBack: editor.leaveToLibrary()
}
