import QtQuick
import QtQuick.Controls
import Corvane.Theme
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

    AbstractButton {
        id: button
        anchors.fill: parent
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: root.label
        onClicked: {
            root.settingsRequested()
            KitNavigation.openSettings()
        }
        background: Rectangle {
            radius: width / 2
            color: button.down ? Theme.menuItemOverlay : "transparent"
            border.width: 1
            border.color: Theme.controlBorder
        }
        contentItem: Item {
            KitIcon { anchors.centerIn: parent; width: 22; height: 22; name: "settings"; color: Theme.onSurface }
        }
    }
}
