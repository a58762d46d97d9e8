import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.UiKit
import Corvane.L10n

// The settings button of the phone chrome: an outlined round 44-pixel icon button that asks for
// the settings page.
Item {
    id: root
    readonly property bool tooltipShown: button.hovered && label !== ""
    readonly property string label: Catalog.strings.navSettings
    /// The screen moves to "/settings" (a location change, not a push).
    signal settingsRequested()

    objectName: "nav-settings"
    implicitWidth: 44
    implicitHeight: 44
    ToolTip.visible: tooltipShown
    ToolTip.text: label

    Button {
        id: button
        anchors.fill: parent
        variant: "outlinedIcon"
        icon.name: "settings"
        icon.width: 22
        icon.height: 22
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: root.label
        onClicked: {
            root.settingsRequested()
            KitNavigation.openSettings()
        }
        // The outlined icon button's look on a circle.
        background: ButtonFrame {
            button: button
            look: button.look
            radius: width / 2
        }
    }
}
