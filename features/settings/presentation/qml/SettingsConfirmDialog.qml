import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.L10n

// The one confirmation: a title, a body, "Cancel" (no) and the filled action (yes); dismissing is no.
Dialog {
    id: dialog

    property string body: ""
    property string confirmText: ""
    property string cancelText: Catalog.strings.commonCancel
    property bool destructive: false

    signal answered(bool yes)

    function ask(titleText, bodyText, confirmLabel) {
        dialog.title = titleText
        dialog.body = bodyText
        dialog.confirmText = confirmLabel
        dialog.open()
    }

    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 440)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onRejected: dialog.answered(false)

    Label {
        width: parent.width
        text: dialog.body
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
    }
    footer: DialogButtonBox {
        Button {
            objectName: "confirm-cancel"
            variant: "text"
            text: dialog.cancelText
            onClicked: dialog.reject()
        }
        Button {
            objectName: "confirm-accept"
            highlighted: true
            text: dialog.confirmText
            onClicked: {
                dialog.close()
                dialog.answered(true)
            }
        }
    }
}
