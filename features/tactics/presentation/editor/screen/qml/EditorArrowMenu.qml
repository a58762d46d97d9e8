import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n

// The arrow's menu at the pointer: its kinds with the current one checked, whether it shows in
// matches, and Delete. Dismissing it chooses nothing.
Popup {
    id: menu
    objectName: "arrow-menu"

    required property var model
    readonly property var m: model.arrowMenu
    property bool choosing: false

    // Opened at the pointer in window coordinates; near the window's right or bottom edge it opens
    // to the pointer's left or above it, and what still does not fit is shifted in.
    parent: Overlay.overlay
    readonly property real roomWidth: parent ? parent.width : 0
    readonly property real roomHeight: parent ? parent.height : 0
    x: m.x + width > roomWidth - margins && m.x - width >= margins ? m.x - width : m.x
    y: m.y + height > roomHeight - margins && m.y - height >= margins ? m.y - height : m.y
    margins: 8
    padding: 6
    modal: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    visible: m.open
    onClosed: if (m.open && !choosing) menu.model.dismissArrowMenu()

    function choose(value) { choosing = true; menu.model.chooseArrowMenu(value); choosing = false }

    background: Rectangle { objectName: "arrow-menu-surface"; radius: Theme.menuRadius; color: Theme.menuSurface; border.color: Theme.withOpacity(Theme.outline, 0.35) }

    contentItem: Column {
        width: 240
        Label { height: 32; verticalAlignment: Text.AlignVCenter; leftPadding: 12; text: Catalog.strings.tacticsArrowActions; font.pixelSize: 12; color: Theme.mutedText }
        Repeater {
            // Each kind with its label and whether the arrow has it, so an entry needs nothing else.
            model: menu.m.kinds.map((kind, index) => ({ kind: kind, label: menu.m.labels[index],
                                                        current: kind === menu.m.currentKind }))
            delegate: ItemDelegate {
                required property var modelData
                objectName: "arrow-kind-" + modelData.kind
                width: 240
                height: 48
                text: modelData.label
                icon.source: ""
                // The current kind carries the style's check mark; a click does not toggle it.
                checked: modelData.current
            }
            onItemAdded: (index, item) => {
                const entry = item as ItemDelegate
                const kind = menu.m.kinds[index]
                entry.clicked.connect(() => menu.choose(kind))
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
