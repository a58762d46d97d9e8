import QtQuick
import Corvane.Theme

// The rounded highlight of a menu row: hover and press tints with radius 10, clipped anti-aliased.
Rectangle {
    id: ink
    property bool hovered: false
    property bool pressed: false
    property bool selected: false
    default property alias content: holder.data

    radius: 10
    antialiasing: true
    clip: true
    color: pressed ? Theme.withOpacity(Theme.onSurface, 0.12)
           : hovered ? Theme.menuItemOverlay
           : selected ? Theme.menuItemSelectedFill : "transparent"

    Item {
        id: holder
        anchors.fill: parent
    }
}
