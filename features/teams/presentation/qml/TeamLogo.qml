import QtQuick
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit

// A team's crest: the picture when there is one, else an outlined shield; framed, it sits on a tile
// tinted with the team's main kit colour.
CrestImage {
    id: logo
    objectName: "team-logo"

    property string name
    property string kitColor: "#808080"
    property bool framed: false

    borderRadius: 12
    padding: framed ? 8 : 4
    placeholderColor: "transparent"
    placeholder: shield
    Accessible.name: Catalog.strings.teamsCrestOf(logo.name)

    Rectangle {
        objectName: "team-logo-frame"
        anchors.fill: parent
        z: -1
        visible: logo.framed
        radius: logo.clipRadius
        color: Theme.withOpacity(logo.kitColor, 0.16)
        border.width: 1
        border.color: Theme.withOpacity(Theme.outline, 0.6)
    }

    // The crest's loader builds the shield inside the placeholder's tile, which is the logo's size.
    Component {
        id: shield
        KitIcon {
            objectName: "team-logo-placeholder"
            width: parent && parent.parent ? parent.parent.width * 0.42 : 0
            height: width
            size: width
            name: "shield-outline"
            color: Theme.withOpacity(Theme.onSurface, 0.72)
        }
    }
}
