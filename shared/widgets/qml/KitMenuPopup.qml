// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// The menu surface shared by the popup menu button and the dropdown. Entries are plain items
// { value, text, caption, enabled, height, key, selected } or dividers { divider: true }; a pick
// closes the menu and reports the value. A caption is a small second line, such as why the entry
// is disabled (a menu entry takes no tooltip).
Popup {
    id: menu

    property var entries: []
    property real menuWidth: -1
    signal picked(var value)

    padding: 6
    // Kept inside the window: a menu of a button near its right or bottom edge opens from the
    // button's other edge (what still does not fit is shifted in), and a long menu (a sport's
    // positions) takes the height there is and scrolls its rows.
    margins: 8
    onAboutToShow: place()
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Wide enough for a caption's usual sentence on one line.
    readonly property bool hasCaption: entries.some(entry => !!entry && !!entry.caption)
    // The rows take the menu's width, so the widest label is measured here: no entry is cut.
    FontMetrics { id: labelMetrics; font: Theme.bodyMedium.font }
    readonly property real widestLabel: entries.reduce((widest, entry) => !entry || entry.divider ? widest
        : Math.max(widest, labelMetrics.advanceWidth(entry.text !== undefined ? entry.text : String(entry.value))), 0)
    width: menuWidth > 0 ? menuWidth
                         : Math.max(hasCaption ? 280 : 160, column.implicitWidth + leftPadding + rightPadding,
                                    Math.ceil(widestLabel) + 32 + leftPadding + rightPadding)
    implicitHeight: column.implicitHeight + topPadding + bottomPadding

    /// Where the menu opens in its parent's coordinates: there, or, where that would run past the
    /// window's right or bottom edge, mirrored across the parent (a menu opening at the parent's top
    /// left then ends at its bottom right).
    property real openX: 0
    property real openY: 0
    // Where the parent stood in the window when the menu opened.
    property point hostAt: Qt.point(0, 0)
    readonly property size room: Overlay.overlay ? Qt.size(Overlay.overlay.width, Overlay.overlay.height) : Qt.size(0, 0)
    readonly property real flippedX: (parent ? parent.width : 0) - openX - width
    readonly property real flippedY: (parent ? parent.height : 0) - openY - height

    x: hostAt.x + openX + width > room.width - margins && hostAt.x + flippedX >= margins ? flippedX : openX
    y: hostAt.y + openY + height > room.height - margins && hostAt.y + flippedY >= margins ? flippedY : openY

    function place() {
        if (parent && Overlay.overlay) hostAt = parent.mapToItem(Overlay.overlay, 0, 0)
    }

    // The theme's surface at its full opacity: at 98 % the form under a dropdown read through the
    // menu's rows. The elevation's shadow parts the menu from a surface of the same colour.
    background: Item {
        readonly property kitShadow shadow: UiKit.shadow(16, Theme.menuRadius, Theme.withOpacity(Theme.shadow, 0.28))
        BorderImage {
            objectName: "menu-shadow"
            x: -parent.shadow.extent
            y: 4 - parent.shadow.extent
            width: parent.width + 2 * parent.shadow.extent
            height: parent.height + 2 * parent.shadow.extent
            source: parent.shadow.source
            border { left: parent.shadow.border; right: parent.shadow.border; top: parent.shadow.border; bottom: parent.shadow.border }
            cache: true
        }
        Rectangle {
            objectName: "menu-surface"
            anchors.fill: parent
            radius: Theme.menuRadius
            color: Qt.rgba(Theme.menuSurface.r, Theme.menuSurface.g, Theme.menuSurface.b, 1)
            border.width: 1
            border.color: Theme.outline
        }
    }

    contentItem: Flickable { // qmllint disable deferred-property-id
        id: scroller
        objectName: "menu-scroller"
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight
        contentWidth: width
        contentHeight: column.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: interactive

        Column {
            id: column
            width: scroller.width
            Repeater {
                model: menu.entries
                delegate: Loader {
                    id: entry
                    required property var modelData
                    required property int index
                    width: column.width // qmllint disable unqualified
                    sourceComponent: modelData.divider ? dividerEntry : plainEntry
                    Component {
                        id: dividerEntry
                        Rectangle {
                            objectName: "menu-divider"
                            width: entry.width // qmllint disable unqualified
                            height: 9
                            color: "transparent"
                            Rectangle { anchors.centerIn: parent; width: parent.width; height: 1; color: Theme.divider }
                        }
                    }
                    Component {
                        id: plainEntry
                        AppMenuItemInk {
                            id: ink
                            objectName: entry.modelData.key ? entry.modelData.key : "menu-item-" + entry.index // qmllint disable unqualified
                            readonly property bool itemEnabled: entry.modelData.enabled !== false // qmllint disable unqualified
                            readonly property string captionText: entry.modelData.caption ? entry.modelData.caption : "" // qmllint disable unqualified
                            width: entry.width // qmllint disable unqualified
                            // A long caption wraps rather than widening the menu past 280.
                            implicitWidth: Math.max(label.implicitWidth, Math.min(caption.implicitWidth, 248)) + 32
                            height: entry.modelData.height ? entry.modelData.height // qmllint disable unqualified
                                    : captionText !== "" ? Math.max(44, texts.implicitHeight + 16) : 44
                            hovered: area.containsMouse && itemEnabled
                            pressed: area.pressed && itemEnabled
                            selected: !!entry.modelData.selected // qmllint disable unqualified
                            Column {
                                id: texts
                                anchors.verticalCenter: parent.verticalCenter
                                x: 16
                                width: parent.width - 32
                                spacing: 2
                                Text {
                                    id: label
                                    width: parent.width
                                    text: entry.modelData.text !== undefined ? entry.modelData.text : String(entry.modelData.value) // qmllint disable unqualified
                                    textFormat: Text.PlainText
                                    font: Theme.bodyMedium.font
                                    elide: Text.ElideRight
                                    color: ink.itemEnabled ? Theme.onSurface : Theme.disabledText
                                }
                                Text {
                                    id: caption
                                    objectName: ink.objectName + "-caption"
                                    visible: ink.captionText !== ""
                                    width: parent.width
                                    text: ink.captionText
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    font: Theme.bodySmall.font
                                    color: Theme.mutedText
                                }
                            }
                            MouseArea {
                                id: area
                                anchors.fill: parent
                                hoverEnabled: true
                                // Takes the clicks of a disabled row too, so that none falls through.
                                onClicked: {
                                    if (!ink.itemEnabled) return
                                    menu.close() // qmllint disable unqualified
                                    menu.picked(entry.modelData.value)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
