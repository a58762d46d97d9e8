// Components that loaders build reach this document's id: this Qt's loaders refuse bound
// components, so the linter is told on each line that does.
import QtQuick
import Corvane.Matches
import Corvane.Sharing

// The matches library of "/matches" with the notifications bell in its header, the share dialog of
// a card's menu, and the offer of a workspace for a shared match of a sport the user has none of.
MatchesLibraryScreen {
    id: route
    bell: Component { NotificationsBellButton { buttonSize: route.bellSize } } // qmllint disable unqualified
    scopeToggle: Component {
        LibraryScopeToggle {
            sharedScope: route.model.showShared // qmllint disable unqualified
            onChosen: shared => route.model.showShared = shared
        }
    }
    sharedBadge: Component { SharedBadge { compact: true } }
    sharedByLine: Component { SharedByLine {} }
    ContentSharingHost {
        target: route.model
        entityType: "match"
    }

    Connections {
        target: route.model
        function onSportWorkspaceDialogRequested(sportId) {
            sportDialog.active = false
            sportDialog.sportId = sportId
            sportDialog.active = true
        }
    }
    Loader {
        id: sportDialog
        property string sportId
        active: false
        sourceComponent: SharedSportWorkspaceDialog {
            entityType: "match"
            sportId: sportDialog.sportId // qmllint disable unqualified
            Component.onCompleted: open()
            // The library waits for this answer before it opens the match.
            onClosed: route.model.answerSportWorkspace(created) // qmllint disable unqualified
            Component.onDestruction: route.model.answerSportWorkspace(created) // qmllint disable unqualified
        }
    }
}
