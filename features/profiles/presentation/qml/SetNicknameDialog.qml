import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n

// Choosing the nickname: the field with its fixed "@", the rules as assistive text and the
// validation error; Continue asks once more, because the nickname is locked for good.
Dialog {
    id: dialog
    objectName: "set-nickname-dialog"

    property var model: null

    signal chosen(string nickname)

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, (parent ? parent.width : 420) - 32)
    title: Catalog.strings.nicknameSetTitle
    onOpened: field.forceActiveFocus()

    Column {
        width: dialog.availableWidth
        spacing: 6
        Row {
            width: parent.width
            spacing: 4
            Text {
                id: at
                // On the typed text's line, under the field's label.
                y: field.topPadding + (field.height - field.topPadding - field.bottomPadding - height) / 2
                text: "@"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 16
                color: Theme.onSurface
            }
            TextField {
                id: field
                objectName: "set-nickname-field"
                width: parent.width - at.width - 4
                label: Catalog.strings.nicknameField
                errorText: dialog.model ? dialog.model.error : ""
                maximumLength: dialog.model ? dialog.model.maxLength : 20
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                text: dialog.model ? dialog.model.text : ""
                onTextEdited: if (dialog.model) dialog.model.text = text
                onAccepted: if (dialog.model) dialog.model.confirm()
            }
        }
        Text {
            objectName: "set-nickname-counter"
            anchors.right: parent.right
            text: field.length + " / " + field.maximumLength
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: Theme.onSurfaceVariant
        }
        Text {
            width: parent.width
            text: Catalog.strings.nicknameHelper
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: Theme.onSurfaceVariant
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        Button {
            objectName: "set-nickname-cancel"
            text: Catalog.strings.commonCancel
            variant: "text"
            onClicked: dialog.reject()
        }
        Button {
            objectName: "set-nickname-continue"
            text: Catalog.strings.commonContinue
            onClicked: if (dialog.model) dialog.model.confirm()
        }
    }

    Connections {
        target: dialog.model
        function onLockRequested(title, body) {
            lock.title = title
            lock.body = body
            lock.open()
        }
        function onAccepted(nickname) {
            dialog.close()
            dialog.chosen(nickname)
        }
    }

    // The confirmation: Cancel (or dismissing it) keeps the first dialog open with its text.
    Dialog {
        id: lock
        objectName: "nickname-lock-dialog"

        property string body: ""

        modal: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: dialog.width
        onRejected: if (dialog.model) dialog.model.answerLock(false)

        contentItem: Text {
            text: lock.body
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: Theme.onSurface
        }
        footer: DialogButtonBox {
            background: Item {}
            Button {
                objectName: "nickname-lock-cancel"
                text: Catalog.strings.commonCancel
                variant: "text"
                onClicked: lock.reject()
            }
            Button {
                objectName: "nickname-lock-confirm"
                text: Catalog.strings.nicknameSetAction
                onClicked: {
                    lock.close()
                    if (dialog.model) dialog.model.answerLock(true)
                }
            }
        }
    }
}
