import QtQuick
import Corvane.Theme
import Corvane.UiKit

// A popup menu behind a round glass button with the more icon, for the floating chrome.
GlassPanel {
    id: root

    property var itemBuilder: () => []
    property var selectedAction: null
    property string tooltip: ""
    property real size: 40

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    radius: 999
    elevation: Theme.elevationFloating

    AppPopupMenuButton {
        objectName: root.key !== "" ? root.key + "-menu" : ""
        width: root.size
        height: root.size
        padding: 0
        borderRadius: 999
        itemBuilder: root.itemBuilder
        selectedAction: root.selectedAction
        tooltip: root.tooltip
        iconName: "more-horiz"
        iconSize: 20
        iconColor: Theme.chromeForeground
    }
}
