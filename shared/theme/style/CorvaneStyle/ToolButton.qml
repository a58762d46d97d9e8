import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

// The icon button: at least 44 x 44, radius 8; `variant` and `busy` as on Button ("icon" here by
// default, "outlinedIcon" for the square outlined one). A checked one takes the selected fill.
T.ToolButton {
    id: control

    property string variant: "icon"
    property bool busy: false
    readonly property ButtonLook look: ButtonLook { variant: control.variant; enabled: control.enabled }
    /// The label's colour, for content a caller draws itself.
    readonly property color ink: look.ink

    implicitWidth: Math.max(look.minimumWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(look.height, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: look.horizontalPadding
    rightPadding: leftPadding
    topPadding: look.iconOnly ? 10 : 0
    bottomPadding: topPadding
    spacing: 8
    font: Theme.labelLarge.font
    icon.width: look.iconSize
    icon.height: look.iconSize
    icon.color: look.ink

    Keys.onPressed: event => event.accepted = control.busy
    Keys.onReleased: event => event.accepted = control.busy

    contentItem: ButtonContent {
        button: control
        look: control.look
        busy: control.busy
    }

    background: ButtonFrame {
        button: control
        look: control.look
        busy: control.busy
        selected: control.checked
    }
}
