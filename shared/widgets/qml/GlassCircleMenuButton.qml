import QtQuick
import Corvane.Theme
import Corvane.UiKit

// A popup menu behind a round glass button with the more icon, for the floating chrome.
GlassPanel {
    id: root

    property var entries: []
    property string tooltip: ""
    property real size: 40

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    signal selected(var value)

    radius: 999
    elevation: Theme.elevationFloating

    AppPopupMenuButton {
        objectName: root.key !== "" ? root.key + "-menu" : ""
        width: root.size
        height: root.size
        padding: 0
        borderRadius: 999
        entries: root.entries
        onSelected: value => root.selected(value)
        tooltip: root.tooltip
        iconName: "more-horiz"
        iconSize: 20
        iconColor: Theme.chromeForeground
    }
}
