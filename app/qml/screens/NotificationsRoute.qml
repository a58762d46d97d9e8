import QtQuick
import Corvane.Routing
import Corvane.Sharing
import Corvane.Tactics.Library
import Corvane.Teams

// The notifications screen of "/notifications" with the previews other modules own: the tactics
// library's board of a stored tactic and the teams' logo for a match's crests.
NotificationsScreen {
    // Opened on its own (a link, a message), there is nothing below to go back to.
    onLeaveRequested: if (!Router.pop()) Router.go("/matches")
    tacticPreview: Component { StoredTacticPreview {} }
    teamCrest: Component { TeamLogo { framed: true } }
}
