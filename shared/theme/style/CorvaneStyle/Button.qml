import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

// Every button of the app, its look chosen by `variant` (see ButtonLook): "filled" by default,
// "tonal", "outlined", "text", "muted", "error", "icon" or "outlinedIcon". The icon is a kit icon by
// `icon.name`, tinted by the variant unless `icon.color` is set. `busy` shows a turning ring where
// the icon stands and takes no clicks. Screens import CorvaneStyle after QtQuick.Controls, so that
// the linter sees `variant` and `busy`.
T.Button {
    id: control

    property string variant: "filled"
    property bool busy: false
    readonly property ButtonLook look: ButtonLook { variant: control.variant; enabled: control.enabled }
    /// The label's colour, for content a caller draws itself.
    readonly property color ink: look.ink

    implicitWidth: Math.max(look.minimumWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: look.iconOnly ? Math.max(look.height, implicitContentHeight + topPadding + bottomPadding) : look.height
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
