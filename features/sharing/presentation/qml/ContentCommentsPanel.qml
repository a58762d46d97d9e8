import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.Sharing

// A comment thread, oldest first, with the composer for those who may comment.
Item {
    id: panel

    property string entityId
    /// "tactic" or "match".
    property string entityType: "tactic"
    property bool canComment: false
    readonly property CommentsPanelModel model: SharingScreens.commentsPanel(entityId, entityType, canComment)

    objectName: "comments-panel"
    // A low sheet (a phone on its side) sets Send beside the field, so the thread keeps some room.
    readonly property bool compact: height > 0 && height < 320

    Text {
        id: title
        x: 20
        y: panel.compact ? 12 : 16
        text: Catalog.strings.commonComments
        textFormat: Text.PlainText
        font: Theme.titleMedium.font
        color: Theme.onSurface
    }

    ListView {
        id: thread
        objectName: "comments-thread"
        anchors { left: parent.left; right: parent.right; top: title.bottom; topMargin: 12
                  bottom: composer.visible ? composer.top : parent.bottom; bottomMargin: 8
                  leftMargin: 20; rightMargin: 20 }
        clip: true
        spacing: 12
        model: panel.model.comments
        delegate: Column {
            id: entry
            required property string author
            required property string body
            width: ListView.view.width
            spacing: 2
            Text {
                text: entry.author
                textFormat: Text.PlainText
                font: Theme.titleSmall.font
                color: Theme.onSurface
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: entry.body
                textFormat: Text.PlainText
                font: Theme.bodyMedium.font
                color: Theme.onSurfaceVariant
            }
        }
    }

    Text {
        objectName: "comments-empty"
        visible: thread.count === 0
        anchors.centerIn: thread
        text: Catalog.strings.sharingNoComments
        textFormat: Text.PlainText
        font: Theme.bodyMedium.font
        color: Theme.mutedText
    }

    Column {
        id: composer
        visible: panel.canComment
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                  leftMargin: 20; rightMargin: 20; bottomMargin: panel.compact ? 12 : 20 }
        spacing: panel.compact ? 4 : 6
        TextArea {
            id: field
            objectName: "comment-body"
            width: parent.width - (panel.compact ? send.width + 8 : 0)
            height: Math.min(Math.max(implicitHeight, 44), (panel.compact ? 2 : 4) * 22 + 20)
            placeholderText: Catalog.strings.sharingAddComment
            // The style has no text area of its own: its inks follow the theme here.
            color: Theme.onSurface
            placeholderTextColor: Theme.mutedText
            font: Theme.bodyMedium.font
            wrapMode: TextEdit.Wrap
            background: Rectangle {
                radius: 10
                color: Theme.inputFill
                border.width: 1
                border.color: parent.activeFocus ? Theme.primary : Theme.outline
            }
            text: panel.model.body
            onTextChanged: {
                if (length > panel.model.maxLength) remove(panel.model.maxLength, length)
                panel.model.body = text
            }
        }
        Item {
            width: parent.width
            height: Math.max(error.implicitHeight, counterText.implicitHeight)
            Text {
                id: error
                objectName: "comment-error"
                width: parent.width - counterText.width - 8
                wrapMode: Text.Wrap
                text: panel.model.error
                textFormat: Text.PlainText
                font: Theme.bodySmall.font
                color: Theme.error
            }
            Text {
                id: counterText
                anchors.right: parent.right
                text: panel.model.body.length + "/" + panel.model.maxLength
                textFormat: Text.PlainText
                font: Theme.labelSmall.font
                color: Theme.mutedText
            }
        }
        // Why sending waits for the cloud; reading and marking read stay local.
        Text {
            objectName: "comment-offline"
            visible: !SharingScreens.cloudAvailable
            width: parent.width
            wrapMode: Text.Wrap
            text: SharingScreens.cloudReason
            textFormat: Text.PlainText
            font: Theme.bodySmall.font
            color: Theme.mutedText
        }
        // Holds Send's place below the lines unless it stands beside the field.
        Item {
            id: sendSlot
            visible: !panel.compact
            width: parent.width
            height: send.height
        }
    }
    Button {
        id: send
        objectName: "comment-send"
        visible: composer.visible
        anchors.right: composer.right
        y: panel.compact ? composer.y + field.y + (field.height - height) / 2 : composer.y + sendSlot.y
        highlighted: true
        enabled: !panel.model.sending && SharingScreens.cloudAvailable
        text: Catalog.strings.sharingSend
        onClicked: panel.model.send()
    }
}
