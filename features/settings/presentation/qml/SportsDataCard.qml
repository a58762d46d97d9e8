import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Settings

// The sports-data key: shown or hidden, saved after the length check, cleared without asking.
Item {
    id: root

    property bool prompted: false
    /// Without a card of its own (the phone's section card frames it).
    property bool bare: false
    readonly property SportsDataCardModel model: SettingsScreens.sportsCard()

    signal snackbarRequested(string message)

    objectName: "sports-data-card"
    width: parent ? parent.width : 360
    implicitHeight: content.implicitHeight + (root.bare ? 0 : 32)
    Component.onDestruction: root.model.close()

    Connections {
        target: root.model
        function onSnackbar(message) { root.snackbarRequested(message) }
    }

    Rectangle {
        anchors.fill: parent
        visible: !root.bare
        radius: 16
        color: Theme.surfaceContainer
        border.color: Theme.outlineVariant
    }

    Column {
        id: content
        x: root.bare ? 0 : 16
        y: root.bare ? 0 : 16
        width: root.width - (root.bare ? 0 : 32)
        spacing: 12

        Text {
            objectName: "sports-data-prompt"
            visible: root.prompted
            width: parent.width
            text: Catalog.strings.settingsAddApiKey
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.titleMedium.font
            color: Theme.onSurface
        }
        Text {
            objectName: "sports-data-explanation"
            width: parent.width
            text: root.model.explanation
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.bodySmall.font
            color: Theme.mutedText
        }
        Item {
            width: parent.width
            height: field.implicitHeight
            TextField {
                id: field
                objectName: "sports-data-key"
                anchors { left: parent.left; right: eye.left; rightMargin: 4 }
                enabled: root.model.enabled
                label: Catalog.strings.settingsApiSportsKey
                echoMode: root.model.obscured ? TextInput.Password : TextInput.Normal
                passwordCharacter: "•"
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                text: root.model.key
                onTextEdited: root.model.key = field.text
            }
            ToolButton {
                id: eye
                objectName: "sports-data-eye"
                anchors { right: parent.right; verticalCenter: field.verticalCenter }
                contentItem: KitIcon {
                    width: 22
                    height: 22
                    name: root.model.obscured ? "visibility" : "visibility-off"
                    color: Theme.onSurfaceVariant
                }
                ToolTip.visible: eye.hovered
                ToolTip.text: root.model.eyeTooltip
                onClicked: root.model.toggleObscured()
            }
        }
        Text {
            objectName: "sports-data-error"
            visible: root.model.error !== ""
            width: parent.width
            text: root.model.error
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.bodySmall.font
            color: Theme.error
        }
        Row {
            spacing: 8
            Button {
                objectName: "sports-data-save"
                highlighted: true
                enabled: root.model.enabled
                text: Catalog.strings.commonSave
                onClicked: root.model.save()
            }
            Button {
                objectName: "sports-data-clear"
                variant: "text"
                enabled: root.model.enabled
                text: Catalog.strings.commonClear
                onClicked: root.model.clear()
            }
        }
    }
}
