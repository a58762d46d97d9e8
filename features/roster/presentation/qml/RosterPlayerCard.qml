import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.Board

// One player of the roster: the marker with photo (else initials) and number, the name, the meta line and a
// chevron; in selection mode a checkbox in front and the selected tint.
Rectangle {
    id: card

    property string playerId: ""
    property string name: ""
    property string meta: ""
    property int shirtNumber: -1
    property bool selected: false
    property bool selectionMode: false
    /// The player's picture (a local file or a stored path), empty for the initials.
    property string photo: ""
    property bool archived: false

    signal tapped()
    signal longPressed()
    signal selectionToggled()

    objectName: "player-card-" + playerId
    implicitHeight: 72
    radius: 12
    color: selected ? Theme.withOpacity(Theme.secondary, 0.24) : Theme.surface
    border.color: Theme.outlineVariant

    Row {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12

        CheckBox {
            objectName: "player-card-check-" + card.playerId
            anchors.verticalCenter: parent.verticalCenter
            visible: card.selectionMode
            checked: card.selected
            onToggled: card.selectionToggled()
        }
        PlayerMarker {
            id: marker
            anchors.verticalCenter: parent.verticalCenter
            // Room around the 40-pixel circle for the number badge, which reaches 12 pixels past
            // its right and 8 below it: the circle stands in the middle of the box.
            width: 64
            height: 48
            shape: "circle"
            markerSize: 40
            name: card.name
            shirtNumber: card.shirtNumber
            photo: card.photo
            archived: card.archived
            showName: false
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - marker.width - 12 - 24 - 12 - (card.selectionMode ? 52 : 0)
            spacing: 2
            Text {
                objectName: "player-card-name"
                width: parent.width
                text: card.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleMedium.font
                color: Theme.onSurface
            }
            Text {
                objectName: "player-card-meta-" + card.playerId
                width: parent.width
                text: card.meta
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodyMedium.font
                color: Theme.onSurfaceVariant
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: !card.selectionMode
            text: "\u203a"
            textFormat: Text.PlainText
            font.pixelSize: 24
            color: Theme.onSurfaceVariant
        }
    }

    TapHandler {
        onTapped: card.tapped()
        onLongPressed: card.longPressed()
    }
}
