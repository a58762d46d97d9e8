import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Sharing
import Corvane.Orientation

// In place of a shared item while the active workspace lacks its sport: a progress indicator while
// a workspace of that sport is made active, else the offer to create one.
Page {
    id: page

    property string sportId
    property string entityType: "tactic"
    /// "switching" or "needsWorkspace", as the host computes it.
    property string status: "switching"
    signal back()

    objectName: "shared-sport-workspace-page"
    background: Rectangle { color: Theme.background }
    // On a phone the page is held sideways, like the editor it stands in for.
    PhoneLandscapeLock {} // qmllint disable property
    header: Item {
        implicitHeight: 56
        ToolButton {
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            contentItem: KitIcon { name: "arrow-back"; color: Theme.onSurface }
            ToolTip.text: Catalog.strings.commonBack
            onClicked: page.back()
        }
    }

    SharedSportWorkspaceRequired {
        visible: page.status === "needsWorkspace"
        anchors.fill: parent
        sportId: page.sportId
        entityType: page.entityType
    }
    BusyIndicator {
        visible: page.status !== "needsWorkspace"
        anchors.centerIn: parent
        running: visible
    }
}
