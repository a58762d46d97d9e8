// The bell's component reaches this document's id; the linter is told instead.
// qmllint disable unqualified
import QtQuick
import Corvane.Tactics.Library
import Corvane.Sharing

// The tactics library of "/tactics" with the notifications bell in its header and the share dialog
// of a card's menu or of the selection.
TacticsLibraryScreen {
    id: route
    bell: Component { NotificationsBellButton { buttonSize: route.buttonSize } }
    ContentSharingHost {
        target: route.model
    }
}
