import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

T.Dialog {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth, implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    padding: 24

    background: Rectangle {
        radius: 14
        color: Theme.surface
    }

    header: Text {
        visible: control.title.length > 0
        text: control.title
        textFormat: Text.PlainText
        font: Theme.titleLarge.font
        color: Theme.onSurface
        padding: 24
        bottomPadding: 0
    }

    T.Overlay.modal: Rectangle {
        color: Theme.scrim
    }
}
