import QtQuick
import Corvane.Theme
import Corvane.L10n
import Corvane.Settings

// The board defaults that new tactics start from, in the settings screen.
Column {
    id: root

    property bool showDescription: true
    readonly property BoardAppearanceModel model: SettingsScreens.boardDefaults()

    objectName: "board-defaults-settings"
    width: parent ? parent.width : 320
    spacing: 0

    Text {
        visible: root.showDescription
        width: parent.width
        bottomPadding: 16
        text: Catalog.strings.settingsBoardPreferencesDescription
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: Theme.bodySmall.font
        color: Theme.mutedText
    }
    MarkerAppearanceControls { model: root.model }
    Item { width: 1; height: 16 }
    BoardLayerVisibilityControls { model: root.model }
}
