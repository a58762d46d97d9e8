import QtQuick
import Corvane.Theme

// A section heading of the workspace's dark panels: small bold capitals in the chrome's ink.
Text {
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font.family: Theme.fontFamily
    font.pixelSize: Theme.labelSmall.size
    font.weight: 800
    font.letterSpacing: 0.8
    font.capitalization: Font.AllUppercase
    color: Theme.withOpacity(Theme.chromeForeground, 0.64)
}
