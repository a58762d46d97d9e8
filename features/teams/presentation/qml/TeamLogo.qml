// The placeholder is a component that reaches the logo's id; the linter is told instead.
// qmllint disable unqualified
import QtQuick
import Corvane.Theme
import Corvane.UiKit

// A team's logo: the picture when there is one, else the team's initials on its kit colour.
CrestImage {
    id: logo
    objectName: "team-logo"

    property string initials
    property string kitColor: "#808080"
    property bool framed: false

    borderRadius: size / 4
    padding: framed ? 4 : 0
    placeholderColor: Theme.withOpacity(kitColor, 0.16)
    placeholder: Component {
        Text {
            text: logo.initials
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(12, logo.size * 0.32)
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
    }
}
