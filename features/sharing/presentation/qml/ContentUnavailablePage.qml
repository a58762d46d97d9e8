import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Orientation

// In place of a tactic or match that was deleted or is no longer shared with the user.
Page {
    id: page

    /// "tactic" or "match".
    property string entityType: "tactic"
    /// Replaces the default message.
    property string message: ""
    signal back()

    objectName: "content-unavailable"
    background: Rectangle { color: Theme.background }
    // On a phone the page is held sideways, like the editor it stands in for.
    PhoneLandscapeLock {} // qmllint disable property
    header: Item {
        implicitHeight: 56
        ToolButton {
            objectName: "content-unavailable-back"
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

    AppEmptyState {
        objectName: "content-unavailable-state"
        anchors.fill: parent
        title: Catalog.strings.contentUnavailableTitle
        message: page.message !== "" ? page.message
                                     : (page.entityType === "match" ? Catalog.strings.contentUnavailableMatchMessage
                                                                    : Catalog.strings.contentUnavailableTacticMessage)
        icon: "link-off"
        actionLabel: Catalog.strings.commonBack
        actionIcon: "arrow-back"
        hasAction: true
        onActionTriggered: page.back()
    }
}
