// The bell's component reaches this document's id; the linter is told instead.
// qmllint disable unqualified
import QtQuick
import Corvane.Tactics.Library
import Corvane.Sharing

// The tactics library of "/tactics" with the notifications bell and the scope toggle in its header,
// the shared cards' tag and sharer line, and the share dialog of a card's menu or of the selection.
TacticsLibraryScreen {
    id: route
    bell: Component { NotificationsBellButton { buttonSize: route.buttonSize } }
    scopeToggle: Component {
        LibraryScopeToggle {
            sharedScope: route.header.sharedScope
            onChosen: shared => route.model.setSharedScope(shared)
        }
    }
    sharedTag: Component { SharedPreviewTag {} }
    sharedByLine: Component { SharedByLine {} }
    ContentSharingHost {
        target: route.model
    }
}
