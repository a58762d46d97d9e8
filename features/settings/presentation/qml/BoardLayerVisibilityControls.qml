import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Settings

// The four board layer switches; the match-arrow overrides pass through unchanged.
Column {
    id: root

    required property BoardAppearanceModel model
    property color ink: Theme.onSurface
    property color muted: Theme.mutedText
    property color accent: Theme.primary

    width: parent ? parent.width : 320

    SectionLabel { text: Catalog.strings.boardVisibleObjects }
    BoardSwitchRow {
        key: "show-arrows-switch"
        title: Catalog.strings.boardShowArrows
        hint: Catalog.strings.boardShowArrowsSubtitle
        checked: root.model.showArrows
        ink: root.ink
        muted: root.muted
        accent: root.accent
        onToggled: (on) => root.model.setLayer("arrows", on)
    }
    BoardSwitchRow {
        key: "show-ball-switch"
        title: Catalog.strings.boardShowBall
        hint: Catalog.strings.boardShowBallSubtitle
        checked: root.model.showBall
        ink: root.ink
        muted: root.muted
        accent: root.accent
        onToggled: (on) => root.model.setLayer("ball", on)
    }
    BoardSwitchRow {
        key: "show-notes-switch"
        title: Catalog.strings.boardShowNotes
        hint: Catalog.strings.boardShowNotesSubtitle
        checked: root.model.showNotes
        ink: root.ink
        muted: root.muted
        accent: root.accent
        onToggled: (on) => root.model.setLayer("notes", on)
    }
    BoardSwitchRow {
        key: "show-objects-switch"
        title: Catalog.strings.boardShowObjects
        hint: Catalog.strings.boardShowObjectsSubtitle
        checked: root.model.showObjects
        ink: root.ink
        muted: root.muted
        accent: root.accent
        onToggled: (on) => root.model.setLayer("objects", on)
    }
}
