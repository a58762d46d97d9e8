// Components that loaders build reach this document's id: this Qt's loaders refuse bound
// components, so the linter is told on each line that does.
import QtQuick
import Corvane.Tactics.Library
import Corvane.Sharing

// The tactics library of "/tactics" with the notifications bell and the scope toggle in its header,
// the shared cards' tag and sharer line, and the share dialog of a card's menu or of the selection.
TacticsLibraryScreen {
    id: route
    bell: Component { NotificationsBellButton { buttonSize: route.buttonSize } } // qmllint disable unqualified
    scopeToggle: Component {
        LibraryScopeToggle {
            sharedScope: route.header.sharedScope // qmllint disable unqualified
            onChosen: shared => route.model.setSharedScope(shared)
        }
    }
    sharedTag: Component { SharedPreviewTag {} }
    sharedByLine: Component { SharedByLine {} }
    ContentSharingHost {
        target: route.model
    }
}
