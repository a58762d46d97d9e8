import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n

// One outbox row: its title, why it waits, "Try again", for rejected rows "Discard local copy", and
// the technical details when it carries an error.
Rectangle {
    id: card

    // The list model's roles land here directly: a delegate that declared them again would hide
    // these from the card's own bindings, which then showed empty texts.
    required property string rootId
    required property string title
    required property string summary
    required property string error
    property bool markedFailed: false
    property bool discardable: false
    property bool canRetry: true
    property bool busy: false
    property bool detailsOpen: false

    signal retry()
    signal discard()

    width: parent ? parent.width : 360
    height: content.implicitHeight + 24
    radius: 12
    color: Theme.surfaceContainer
    border.color: Theme.outlineVariant

    Column {
        id: content
        x: 12
        y: 12
        width: card.width - 24
        spacing: 8

        Row {
            spacing: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: card.markedFailed ? Theme.error : Theme.outline
            }
            Text {
                text: card.title
                textFormat: Text.PlainText
                font: Theme.titleSmall.font
                color: Theme.onSurface
            }
            Rectangle {
                visible: card.markedFailed
                anchors.verticalCenter: parent.verticalCenter
                width: pill.implicitWidth + 12
                height: pill.implicitHeight + 4
                radius: height / 2
                color: Theme.withOpacity(Theme.error, 0.14)
                Text {
                    id: pill
                    anchors.centerIn: parent
                    text: Catalog.strings.settingsChangeFailed
                    textFormat: Text.PlainText
                    font: Theme.labelSmall.font
                    color: Theme.error
                }
            }
        }
        Text {
            width: parent.width
            text: card.summary
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.bodySmall.font
            color: Theme.mutedText
        }
        Row {
            spacing: 8
            Button {
                objectName: "retry-" + card.rootId
                variant: "outlined"
                text: Catalog.strings.commonTryAgain
                enabled: card.canRetry && !card.busy
                onClicked: card.retry()
            }
            Button {
                id: discardButton
                objectName: "discard-" + card.rootId
                visible: card.discardable
                variant: "text"
                enabled: !card.busy
                text: Catalog.strings.settingsDiscardLocalCopy
                // The style inks flat buttons in the primary colour; this one warns.
                contentItem: Text {
                    text: discardButton.text
                    font: discardButton.font
                    color: discardButton.enabled ? Theme.error : Theme.disabledText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                }
                onClicked: card.discard()
            }
        }
        Button {
            objectName: "details-" + card.rootId
            visible: card.error !== ""
            variant: "text"
            text: Catalog.strings.settingsTechnicalDetails
            onClicked: card.detailsOpen = !card.detailsOpen
        }
        TextEdit {
            visible: card.detailsOpen && card.error !== ""
            width: parent.width
            readOnly: true
            selectByMouse: true
            text: card.error
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.family: "monospace"
            font.pixelSize: 12
            color: Theme.onSurfaceVariant
        }
    }
}
