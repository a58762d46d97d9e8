import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n

// The one confirmation pattern: a title, a body, Cancel (no) and the filled action (yes);
// dismissing it counts as no.
Dialog {
    id: dialog
    objectName: "workspace-confirm-dialog"

    property string action: ""
    property string body: ""
    property string confirmText: ""
    property bool answered: false

    signal answer(string action, bool yes)

    function ask(action, title, body, confirmText) {
        dialog.action = action
        dialog.title = title
        dialog.body = body
        dialog.confirmText = confirmText
        dialog.answered = false
        dialog.open()
    }
    function reply(yes) {
        if (dialog.answered) {
            return
        }
        dialog.answered = true
        dialog.close()
        dialog.answer(dialog.action, yes)
    }

    parent: Overlay.overlay
    modal: true
    anchors.centerIn: parent
    width: Math.min(440, (parent ? parent.width : 440) - 32)
    onClosed: reply(false)

    contentItem: Text {
        objectName: "workspace-confirm-body"
        text: dialog.body
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.family: Theme.fontFamily
        font.pixelSize: 14
        color: Theme.onSurface
    }
    footer: DialogButtonBox {
        background: Item {}
        Button {
            objectName: "workspace-confirm-cancel"
            text: Catalog.strings.commonCancel
            variant: "text"
            onClicked: dialog.reply(false)
        }
        Button {
            objectName: "workspace-confirm-yes"
            text: dialog.confirmText
            highlighted: true
            onClicked: dialog.reply(true)
        }
    }
}
