import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The full-width band telling the user that the workspace can only be viewed.
Rectangle {
    id: root
    objectName: "view-only-banner"
    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 16
    color: Theme.surfaceContainerHighest

    Row {
        id: row
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        KitIcon { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; name: "visibility"; color: Theme.primary }
        Text {
            objectName: "view-only-text"
            anchors.verticalCenter: parent.verticalCenter
            text: Catalog.strings.commonViewOnly
            textFormat: Text.PlainText
            font: Theme.labelLarge.font
            color: Theme.onSurface
        }
    }
}
