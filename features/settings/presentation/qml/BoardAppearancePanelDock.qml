import QtQuick
import Corvane.UiKit
import Corvane.Settings

// Places the board preferences panel at the board's right edge: below the safe-area top plus 76,
// 12 from the right, 12 above the bottom inset (the host's bottom chrome) and the safe area's
// bottom, at most 360 wide. The dock fills the host's board, so its safe-area values are the window's.
Item {
    id: dock

    property string tacticId: ""
    property bool readOnly: false
    /// The height of the host's chrome at the bottom (its tool dock), 0 without one.
    property real bottomInset: 0
    /// The panel's top; a host whose chrome stands lower there (a phone's mode row) passes its own.
    property real topInset: SafeArea.top + 76
    /// What the panel's glass frosts (see `GlassPanel.backdrop`).
    property Item backdrop: null
    readonly property real safeRight: SafeArea.right
    readonly property real safeBottom: SafeArea.bottom

    signal closeRequested()

    anchors.fill: parent

    BoardAppearancePanel {
        anchors { top: parent.top; topMargin: dock.topInset; right: parent.right; rightMargin: 12 + dock.safeRight
                  bottom: parent.bottom; bottomMargin: dock.bottomInset + 12 + dock.safeBottom }
        width: Math.max(0, Math.min(dock.width - 32, 360))
        tacticId: dock.tacticId
        readOnly: dock.readOnly
        backdrop: dock.backdrop
        onCloseRequested: dock.closeRequested()
    }
}
