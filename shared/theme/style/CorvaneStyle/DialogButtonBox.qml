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

    // Qt's own dialogs make these buttons outside this file's context, so the delegate is not a
    // bound component and reaches its box through the attached property, not the id.
    delegate: Button {
        id: button
        // A lone button takes half the row.
        readonly property T.DialogButtonBox box: button.T.DialogButtonBox.buttonBox
        width: button.box !== null && button.box.count === 1 ? button.box.availableWidth / 2 : undefined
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
