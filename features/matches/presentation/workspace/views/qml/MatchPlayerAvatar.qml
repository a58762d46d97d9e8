// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick
import Corvane.Theme
import Corvane.UiKit

// A player's photo in a circle, or the first character of the name while there is none.
CrestImage {
    id: root

    property string initial: "?"

    circular: true
    path: ""
    placeholderColor: Theme.withOpacity(Theme.fieldOverlayAccent, 0.22)
    placeholder: Component {
        Text {
            text: root.initial // qmllint disable unqualified
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily
            font.pixelSize: Math.round(root.size * 0.42) // qmllint disable unqualified
            font.weight: 800
            color: Theme.chromeForeground
        }
    }
}
