import QtQuick
import QtQuick.Controls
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
            objectName: "sync-diagnostics-back"
            x: 8
            width: 168
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            text: "\u2190 " + Catalog.strings.settingsTitle
            onClicked: SettingsScreens.back("/settings")
        }
        Text {
            anchors.centerIn: parent
            text: Catalog.strings.settingsSyncDiagnostics
            textFormat: Text.PlainText
            font: Theme.titleLarge.font
            color: Theme.onSurface
        }
        AppPopupMenuButton {
            key: "sync-diagnostics-overflow"
            visible: diagnostics.model.hasMenu
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            iconName: "more-horiz"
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
