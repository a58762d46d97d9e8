import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

// The card: surface container, radius 10, an outline-coloured side, clipped.
T.Frame {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 12
    clip: true

    background: Rectangle {
        radius: 10
        color: Theme.surfaceContainer
        border.width: 1
        border.color: Theme.outline
    }
}
