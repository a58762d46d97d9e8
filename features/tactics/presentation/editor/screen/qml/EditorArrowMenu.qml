import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n

// The arrow's menu at the pointer: its kinds with the current one checked, whether it shows in
// matches, and Delete. Dismissing it chooses nothing.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Popup {
    id: menu
    objectName: "arrow-menu"

    required property var model
    readonly property var m: model.arrowMenu
    property bool choosing: false

    x: m.x
    y: m.y
    padding: 6
    modal: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    visible: m.open
    onClosed: if (m.open && !choosing) menu.model.dismissArrowMenu()

    function choose(value) { choosing = true; menu.model.chooseArrowMenu(value); choosing = false }

    background: Rectangle { radius: Theme.menuRadius; color: Theme.menuSurface; border.color: Theme.withOpacity(Theme.outline, 0.35) }

    contentItem: Column {
        width: 240
        Label { height: 32; verticalAlignment: Text.AlignVCenter; leftPadding: 12; text: Catalog.strings.tacticsArrowActions; font.pixelSize: 12; color: Theme.mutedText }
        Repeater {
            model: menu.m.kinds
            delegate: ItemDelegate {
                required property string modelData
                required property int index
                objectName: "arrow-kind-" + modelData
                width: 240
                height: 48
                text: menu.m.labels[index] // qmllint disable unqualified
                icon.source: ""
                checkable: true
                checked: menu.m.currentKind === modelData // qmllint disable unqualified
                onClicked: menu.choose(modelData) // qmllint disable unqualified
            }
        }
        Rectangle { width: 240; height: 16; color: "transparent"; Rectangle { anchors.centerIn: parent; width: parent.width; height: 1; color: Theme.divider } }
        Label { height: 32; verticalAlignment: Text.AlignVCenter; leftPadding: 12; text: Catalog.strings.tacticsArrowVisibility; font.pixelSize: 12; color: Theme.mutedText }
        ItemDelegate {
            objectName: "arrow-show-in-matches"
            width: 240
            height: 48
            text: Catalog.strings.tacticsShowInMatches
            onClicked: menu.choose("showInMatches")
            Switch {
                objectName: "arrow-show-in-matches-switch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: menu.m.showsInMatches
                onToggled: menu.choose("showInMatches")
            }
        }
        Rectangle { width: 240; height: 16; color: "transparent"; Rectangle { anchors.centerIn: parent; width: parent.width; height: 1; color: Theme.divider } }
        ItemDelegate {
            objectName: "arrow-delete"
            width: 240
            height: 48
            text: Catalog.strings.commonDelete
            onClicked: menu.choose("delete")
        }
    }
}
