import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Sharing
import Corvane.Orientation

// In place of an item of another workspace while the active workspace lacks its sport: a progress
// indicator while a workspace of that sport is made active, else the offer to create one.
Page {
    id: page

    property string sportId
    property string entityType: "tactic"
    signal back()

    /// Made anew for each sport; it runs the switch itself once the page has been drawn.
    readonly property var model: SharingScreens.sportWorkspacePage(page.sportId)

    objectName: "shared-sport-workspace-page"
    background: Rectangle { color: Theme.background }
    // On a phone the page is held sideways, like the screen it stands in for.
    PhoneLandscapeLock {} // qmllint disable property
    header: Item {
        implicitHeight: 56
        ToolButton {
            objectName: "shared-sport-workspace-back"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            contentItem: KitIcon { name: "arrow-back"; color: Theme.onSurface }
            ToolTip.text: Catalog.strings.commonBack
            ToolTip.visible: hovered
            onClicked: page.back()
        }
    }

    SharedSportWorkspaceRequired {
        visible: page.model.status === "needsWorkspace"
        anchors.fill: parent
        sportId: page.sportId
        entityType: page.entityType
    }
    BusyIndicator {
        objectName: "shared-sport-workspace-progress"
        visible: page.model.status !== "needsWorkspace"
        anchors.centerIn: parent
        running: visible
    }

    // The switch step waits for the page's first frame.
    property bool drawn: false
    Connections {
        target: page.Window.window
        enabled: !page.drawn
        function onFrameSwapped() {
            page.drawn = true
            page.model.firstFrameShown()
        }
    }
}
