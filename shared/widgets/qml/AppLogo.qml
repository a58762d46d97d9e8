import QtQuick
import Corvane.Theme
import Corvane.UiKit

// The product logo: the wordmark (135/44 as wide as high) or the square icon, its ink substituted
// into the artwork (the theme's on-surface colour by default).
AppLogoArt {
    id: logo
    property real logoHeight: 40
    /// Absent: the theme's on-surface colour.
    property var inkColor: null

    objectName: "app-logo"
    implicitHeight: logoHeight
    implicitWidth: UiKit.appLogoWidth(logoHeight, wordmark)
    width: implicitWidth
    height: implicitHeight
    color: inkColor ? inkColor : Theme.onSurface
    Accessible.role: Accessible.Graphic
    Accessible.name: "Corvane"
}
