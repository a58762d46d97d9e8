import QtQuick
import QtQuick.Controls
import Corvane.Theme

// A workspace's sport: its icon in the sport's colour on a rounded square tinted with it; the
// tooltip names the sport.
Rectangle {
    id: mark
    property string sportId: "football"
    property string sportName: ""
    property color sportColor: Theme.onSurfaceVariant

    width: 28
    height: 28
    radius: 8
    color: Theme.withOpacity(mark.sportColor, 0.16)

    SportIcon {
        anchors.centerIn: parent
        size: 16
        sportId: mark.sportId
        color: mark.sportColor
    }
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && mark.sportName !== ""
    ToolTip.text: mark.sportName
}
