import QtQuick
import Corvane.L10n
import Corvane.UiKit
import Corvane.Sharing

// A shared item of a sport that none of the user's workspaces has: the offer to create one.
AppEmptyState {
    id: view

    property string sportId
    /// "tactic" or "match".
    property string entityType: "tactic"
    signal created()

    objectName: "shared-sport-workspace-required"
    icon: SharingScreens.sportIcon(sportId)
    title: SharingScreens.sportWorkspaceTitle(sportId)
    message: SharingScreens.sportWorkspaceMessage(entityType, sportId)
    actionLabel: Catalog.strings.workspaceCreateAction
    actionIcon: "add"
    hasAction: SharingScreens.canCreateWorkspace()
    onActionTriggered: SharingScreens.createWorkspace(entityType, sportId)

    Connections {
        target: SharingScreens
        function onWorkspaceCreated(createdSport) {
            if (createdSport === view.sportId) view.created()
        }
    }
}
