import QtQuick
import Corvane.Settings

// Places the board preferences panel at the board's right edge: below the safe-area top plus 76,
// 12 from the right, 12 above the bottom inset, at most 360 wide.
Item {
    id: dock

    property string tacticId: ""
    property bool readOnly: false
    property real bottomInset: 0
    property real safeAreaTop: 0

    signal closeRequested()

    anchors.fill: parent

    BoardAppearancePanel {
        anchors { top: parent.top; topMargin: dock.safeAreaTop + 76; right: parent.right; rightMargin: 12
                  bottom: parent.bottom; bottomMargin: dock.bottomInset + 12 }
        width: Math.max(0, Math.min(dock.width - 32, 360))
        tacticId: dock.tacticId
        readOnly: dock.readOnly
        onCloseRequested: dock.closeRequested()
    }
}
