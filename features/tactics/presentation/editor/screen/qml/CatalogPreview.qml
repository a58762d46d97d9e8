import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.Board

// The small picture of a catalog entry: the kit's shirt, the ball, a note card in its kind's default
// paper, or a swatch of a zone's or an empty headline's colour.
Item {
    id: preview

    property string payload: ""
    property string tint: ""
    readonly property bool shirt: payload.startsWith("slot:")
    readonly property bool ball: payload.startsWith("object:")
    readonly property string noteKind: payload.startsWith("note:") ? payload.substring(5) : ""
    // A headline is its text alone: with none yet it keeps the swatch.
    readonly property bool card: noteKind === "sticky" || noteKind === "callout" || noteKind === "crest"
    readonly property real side: Math.min(width, height)

    PlayerMarker {
        anchors.centerIn: parent
        visible: preview.shirt
        width: implicitWidth
        height: implicitHeight
        shape: "jersey"
        markerSize: preview.side * 0.9
        kitPrimary: preview.tint !== "" ? preview.tint : "transparent"
        showName: false
        showShadow: false
    }
    KitIcon {
        anchors.centerIn: parent
        width: preview.side
        height: width
        size: width
        visible: preview.ball
        name: "sports"
        color: Theme.chromeForeground
    }
    BoardNoteMarker {
        anchors.centerIn: parent
        visible: preview.card
        width: implicitWidth
        height: implicitHeight
        kind: preview.noteKind
        compact: true
        cardWidth: preview.width * 0.85
        cardHeight: preview.height * 0.75
        paperColor: preview.tint !== "" && preview.tint !== "#00000000" ? preview.tint : "transparent"
    }
    Rectangle {
        anchors.centerIn: parent
        width: parent.width * 0.8
        height: parent.height * 0.7
        radius: 4
        visible: !preview.shirt && !preview.ball && !preview.card
        color: preview.tint === "#00000000" ? "transparent" : preview.tint
        border.color: Theme.withOpacity(Theme.chromeForeground, 0.35)
    }
}
