pragma ComponentBehavior: Bound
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
    // Kept inside the window and clear of its safe-area insets: a menu of a button near its right
    // or bottom edge opens from the button's other edge (what still does not fit is shifted in),
    // and a long menu (a sport's positions) takes the height there is and scrolls its rows.
    leftMargin: 8 + AppUi.safeAreaLeft
    rightMargin: 8 + AppUi.safeAreaRight
    topMargin: 8 + AppUi.safeAreaTop
    bottomMargin: 8 + AppUi.safeAreaBottom
    onAboutToShow: place()
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Wide enough for a caption's usual sentence on one line.
    readonly property bool hasCaption: entries.some(entry => !!entry && !!entry.caption)
    // As wide as its longest row, within the room the window leaves.
    width: menuWidth > 0 ? menuWidth
           : Math.min(Math.max(hasCaption ? 280 : 160, widest + leftPadding + rightPadding),
                      Math.max(160, room.width - leftMargin - rightMargin))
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

    x: hostAt.x + openX + width > room.width - rightMargin && hostAt.x + flippedX >= leftMargin ? flippedX : openX
    y: hostAt.y + openY + height > room.height - bottomMargin && hostAt.y + flippedY >= topMargin ? flippedY : openY

    function place() {
        if (parent && Overlay.overlay) hostAt = parent.mapToItem(Overlay.overlay, 0, 0)
    }

    // The widest row's own width: the rows fill the menu, so the column's width cannot say it.
    property real widest: 0
    function measure() {
        let most = 0
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAt(i)
            if (row) most = Math.max(most, row.implicitWidth)
        }
        widest = most
    }

    // The theme's surface at its full opacity: at 98 % the form under a dropdown read through the
    // menu's rows. The elevation's shadow parts the menu from a surface of the same colour.
    background: Item {
        MenuShadow { anchors.fill: parent }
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
                id: rows
                model: menu.entries
                onItemAdded: menu.measure()
                onItemRemoved: menu.measure()
                // One delegate for both kinds: a loader's component could not reach this menu.
                delegate: AppMenuItemInk {
                    id: ink
                    required property var modelData
                    required property int index
                    readonly property bool divider: !!modelData.divider
                    objectName: divider ? "menu-divider" : modelData.key ? modelData.key : "menu-item-" + index
                    readonly property bool itemEnabled: !divider && modelData.enabled !== false
                    readonly property string captionText: !divider && modelData.caption ? modelData.caption : ""
                    width: column.width
                    // A long caption wraps rather than widening the menu past 280.
                    implicitWidth: divider ? 0 : Math.max(label.implicitWidth, Math.min(caption.implicitWidth, 248)) + 32
                    onImplicitWidthChanged: menu.measure()
                    height: divider ? 9
                            : modelData.height ? modelData.height
                            : captionText !== "" ? Math.max(44, texts.implicitHeight + 16) : 44
                    hovered: area.containsMouse && itemEnabled
                    pressed: area.pressed && itemEnabled
                    selected: !divider && !!modelData.selected
                    Rectangle {
                        visible: ink.divider
                        anchors.centerIn: parent
                        width: parent.width
                        height: 1
                        color: Theme.divider
                    }
                    Column {
                        id: texts
                        visible: !ink.divider
                        anchors.verticalCenter: parent.verticalCenter
                        x: 16
                        width: parent.width - 32
                        spacing: 2
                        Text {
                            id: label
                            width: parent.width
                            text: ink.divider ? "" : ink.modelData.text !== undefined ? ink.modelData.text : String(ink.modelData.value)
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
                        enabled: !ink.divider
                        hoverEnabled: true
                        // Takes the clicks of a disabled row too, so that none falls through.
                        onClicked: {
                            if (!ink.itemEnabled) return
                            menu.close()
                            menu.picked(ink.modelData.value)
                        }
                    }
                }
            }
        }
    }
}
