import QtQuick
import Corvane.Theme
import Corvane.Board
import Corvane.L10n

// The small picture of a catalog entry: the kit's shirt, the sport's field object, or a compact
// note card in its kind's default style (the zones as sticky cards, the club logo with the active
// team's name and picture).
Item {
    id: preview

    property string payload: ""
    property string tint: ""
    property string ink: ""
    property string body: ""
    /// The entry's localized name: what an empty callout or headline reads.
    property string kindLabel: ""
    property string sportId: "football"
    /// The field object drawn for an "object:" entry.
    property string objectId: "ball"
    property string teamName: ""
    property string teamCrest: ""
    readonly property bool shirt: payload.startsWith("slot:")
    readonly property bool fieldObject: payload.startsWith("object:")
    readonly property string noteKind: payload.startsWith("note:") ? payload.substring(5) : ""
    readonly property bool zone: noteKind === "space" || noteKind === "blocked"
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
    FieldObjectMarker {
        objectName: "catalog-preview-object"
        anchors.centerIn: parent
        visible: preview.fieldObject
        width: 28
        height: 28
        markerSize: 28
        sportId: preview.sportId
        objectId: preview.objectId
        // One node for assistive technology: a button named after the ball, never selected.
        Accessible.role: Accessible.Button
        Accessible.name: Catalog.strings.tacticsBall
        Accessible.selected: false
    }
    BoardNoteMarker {
        objectName: "catalog-preview-note"
        anchors.centerIn: parent
        visible: preview.noteKind !== ""
        // Scaled down, never up, to the preview's box.
        scale: implicitWidth > 0 && implicitHeight > 0
               ? Math.min(1, preview.width / implicitWidth, preview.height / implicitHeight) : 1
        width: implicitWidth
        height: implicitHeight
        kind: preview.zone ? "sticky" : preview.noteKind
        compact: true
        body: preview.body
        kindLabel: preview.kindLabel
        // The board's own card size, scaled down to the box, so its text reads as on the board.
        cardWidth: 88
        cardHeight: preview.noteKind === "headline" || preview.noteKind === "callout" ? 56 : 0
        paperColor: preview.tint !== "" ? preview.tint : "transparent"
        inkColor: preview.ink !== "" ? preview.ink : Theme.chromeForeground
        teamName: preview.teamName
        teamCrest: preview.teamCrest
    }
}
