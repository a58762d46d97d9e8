import QtQuick
import QtQuick.Templates as T

// The button row of a dialog's footer, on the dialog's own surface: the base style paints it in the
// platform's window colour, a light band across a dark dialog.
T.DialogButtonBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            (control.count === 1 ? implicitContentWidth * 2 : implicitContentWidth) + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    contentWidth: buttons.contentWidth

    spacing: 8
    padding: 12
    alignment: count === 1 ? Qt.AlignRight : undefined

    delegate: Button {
        // A lone button takes half the row. The delegate reaches the box's id: Qt's own dialogs build it
        // outside this file, which a bound component refuses.
        width: control.count === 1 ? control.availableWidth / 2 : undefined // qmllint disable unqualified
    }

    contentItem: ListView { // qmllint disable deferred-property-id
        id: buttons
        implicitWidth: contentWidth
        model: control.contentModel
        spacing: control.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        snapMode: ListView.SnapToItem
    }

    background: null
}
