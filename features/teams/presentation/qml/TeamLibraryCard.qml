// The crest's placeholder is a component that reaches the card's id; the linter is told instead.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Teams

// One team of the library: crest, name and kind, squad figures, alerts and, in the grid, the
// formation preview with the squad placed on its slots.
Rectangle {
    id: card
    objectName: cardKey

    required property string cardKey
    required property string teamId
    required property string name
    required property string initials
    required property string badge
    required property string playersLabel
    required property string updatedLabel
    required property string completionLabel
    required property var alerts
    required property string formation
    required property string logoSource
    required property string kitColor
    required property bool isOwn
    required property var preview
    property bool listLayout: false
    property bool compact: false
    property bool canWrite: false

    signal editRequested(string teamId)
    signal deleteRequested(string teamId, string name)
    /// The card pressed: the team's roster opens.
    signal openRequested(string teamId)

    radius: 16
    color: Theme.surfaceContainer
    border.color: isOwn ? Theme.withOpacity(Theme.primary, 0.6) : Theme.withOpacity(Theme.outline, 0.4)

    MouseArea {
        objectName: "team-open-" + card.teamId
        anchors.fill: parent
        onClicked: card.openRequested(card.teamId)
    }

    Row {
        id: identity
        x: 16
        y: 16
        spacing: 12
        width: parent.width - 32
        CrestImage {
            size: card.compact ? 36 : 48
            path: card.logoSource
            borderRadius: 12
            padding: 4
            placeholderColor: Theme.withOpacity(card.kitColor, 0.16)
            placeholder: Component {
                Text {
                    text: card.initials
                    textFormat: Text.PlainText
                    font: Theme.titleMedium.font
                    color: Theme.onSurface
                }
            }
        }
        Column {
            width: parent.width - 60
            spacing: 2
            Text {
                width: parent.width
                text: card.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: card.compact ? Theme.titleSmall.font : Theme.titleMedium.font
                color: Theme.onSurface
            }
            Text {
                text: card.badge + " · " + card.playersLabel
                textFormat: Text.PlainText
                font: Theme.labelSmall.font
                color: card.isOwn ? Theme.primary : Theme.mutedText
            }
        }
    }

    Row {
        anchors { right: parent.right; top: parent.top; margins: 12 }
        visible: card.canWrite
        Button {
            objectName: "team-edit-" + card.teamId
            flat: true
            text: Catalog.strings.teamsEditTeam
            onClicked: card.editRequested(card.teamId)
        }
        Button {
            objectName: "team-delete-" + card.teamId
            flat: true
            text: Catalog.strings.commonDelete
            onClicked: card.deleteRequested(card.teamId, card.name)
        }
    }

    TeamLibraryPreview {
        objectName: "team-preview"
        visible: !card.listLayout
        anchors { left: parent.left; right: parent.right; top: identity.bottom; margins: 16 }
        height: visible ? Math.max(0, parent.height - identity.height - (card.compact ? 44 : 100)) : 0
        preview: card.preview
    }

    Column {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        spacing: 4
        visible: !card.compact || card.listLayout
        Text {
            text: card.formation + " · " + card.completionLabel + " · " + card.updatedLabel
            textFormat: Text.PlainText
            elide: Text.ElideRight
            width: parent.width
            font: Theme.bodySmall.font
            color: Theme.mutedText
        }
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: card.alerts
                delegate: Rectangle {
                    required property string modelData
                    radius: 10
                    height: 22
                    width: alertText.implicitWidth + 16
                    color: Theme.withOpacity(Theme.warning, 0.16)
                    Text {
                        id: alertText
                        anchors.centerIn: parent
                        text: parent.modelData
                        textFormat: Text.PlainText
                        font: Theme.labelSmall.font
                        color: Theme.onSurface
                    }
                }
            }
        }
    }
}
