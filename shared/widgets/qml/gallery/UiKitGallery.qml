import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// Every kit component on one scrolling page, over a moving backdrop for the glass, in the current
// theme; the switch at the top flips between light and dark.
Rectangle {
    id: gallery
    objectName: "ui-kit-gallery"
    color: Theme.background

    Flickable {
        id: flick
        objectName: "gallery-flick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: sections.implicitHeight + 48
        clip: true

        Column {
            id: sections
            x: 24
            y: 24
            width: flick.width - 48
            spacing: 24

            Row {
                spacing: 16
                AppLogo { logoHeight: 40; wordmark: true }
                AppLogo { logoHeight: 40; wordmark: false }
                Switch {
                    objectName: "gallery-dark"
                    text: "Dark"
                    checked: Theme.dark
                    onToggled: Theme.dark = checked
                }
            }
        }
    }
}
