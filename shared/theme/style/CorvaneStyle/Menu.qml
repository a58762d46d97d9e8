import QtQuick
import QtQuick.Templates as T
import Corvane.Theme
import Corvane.UiKit

// The menu surface: radius 10 with a 1-pixel outline side over the kit menus' soft shadow, kept
// inside the window.
T.Menu {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 0
    // Kept 8 inside the window, flipped or shifted at its edges.
    margins: 8
    overlap: 1

    delegate: MenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: control.currentIndex
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 44
        radius: Theme.menuRadius
        color: Theme.menuSurface
        border.width: 1
        border.color: Theme.outline
        MenuShadow {
            anchors.fill: parent
            z: -1
        }
    }
}
