import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Orientation
import Corvane.Settings

// The route "/settings/diagnostics": a "Settings" back button, the title, the overflow menu, the view.
Item {
    id: screen
    objectName: "sync-diagnostics-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    Rectangle { anchors.fill: parent; color: Theme.background }

    // On a phone the screen stays upright while shown; elsewhere the lock holds nothing.
    PhonePortraitLock {} // qmllint disable property

    Item {
        id: bar
        width: parent.width
        height: 56
        Button {
            id: back
            objectName: "sync-diagnostics-back"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 168
            variant: "text"
            icon.name: "arrow-back"
            text: Catalog.strings.settingsTitle
            onClicked: SettingsScreens.back("/settings")
        }
        // Centred on the bar while it clears the back button and the menu; on a narrow phone it
        // moves right of the back button and is cut rather than drawn over it.
        Text {
            readonly property real leftLimit: back.x + back.width + 8
            readonly property real rightLimit: bar.width - 56
            x: Math.max(leftLimit, (bar.width - implicitWidth) / 2)
            width: Math.max(0, Math.min(implicitWidth, rightLimit - x))
            anchors.verticalCenter: parent.verticalCenter
            text: Catalog.strings.settingsSyncDiagnostics
            textFormat: Text.PlainText
            font: AppUi.formFactor === "phone" ? Theme.titleMedium.font : Theme.titleLarge.font
            color: Theme.onSurface
            elide: Text.ElideRight
        }
        AppPopupMenuButton {
            key: "sync-diagnostics-overflow"
            visible: diagnostics.model.hasMenu
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            iconName: "more-vert"
            tooltip: Catalog.strings.commonMore
            entries: diagnostics.menuEntries
            onSelected: (value) => diagnostics.menuPicked(value)
        }
    }

    SyncDiagnosticsView {
        id: diagnostics
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        standalone: true
        onSnackbarRequested: (message) => snackbar.show(message)
    }

    KitSnackbarHost { id: snackbar }
}
