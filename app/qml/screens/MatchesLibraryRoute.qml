// The bell's component reaches this document's id; the linter is told instead.
// qmllint disable unqualified
import QtQuick
import Corvane.Matches
import Corvane.Sharing

// The matches library of "/matches" with the notifications bell in its header.
MatchesLibraryScreen {
    id: route
    bell: Component { NotificationsBellButton { buttonSize: route.bellSize } }
    scopeToggle: Component {
        LibraryScopeToggle {
            sharedScope: route.model.showShared
            onChosen: shared => route.model.showShared = shared
        }
    }
    sharedBadge: Component { SharedBadge { compact: true } }
    sharedByLine: Component { SharedByLine {} }
}
