import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n

// Renaming the workspace: the name field (a longer stored name can still be edited down), the
// too-long hint and the rule's error; Save closes with the trimmed name (`chosen`).
Dialog {
    id: dialog
    objectName: "rename-workspace-dialog"

    property var model: null

    signal chosen(string name)

    parent: Overlay.overlay
    modal: true
    anchors.centerIn: parent
    width: Math.min(420, (parent ? parent.width : 420) - 32)
    title: Catalog.strings.workspaceRename
    onOpened: field.forceActiveFocus()

    Column {
        width: dialog.availableWidth
        spacing: 6
        TextField {
            id: field
            objectName: "rename-workspace-field"
            width: parent.width
            label: Catalog.strings.commonName
            errorText: dialog.model ? dialog.model.error : ""
            maximumLength: dialog.model ? dialog.model.maxLength : 20
            inputMethodHints: Qt.ImhPreferUppercase
            text: dialog.model ? dialog.model.text : ""
            onTextEdited: if (dialog.model) dialog.model.text = text
            onAccepted: if (dialog.model) dialog.model.save()
        }
        Text {
            objectName: "rename-workspace-hint"
            width: parent.width
            visible: dialog.model !== null && dialog.model.hint !== ""
            text: dialog.model ? dialog.model.hint : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: Theme.onSurfaceVariant
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        Button {
            objectName: "rename-workspace-cancel"
            text: Catalog.strings.commonCancel
            variant: "text"
            onClicked: dialog.reject()
        }
        Button {
            objectName: "rename-workspace-save"
            text: Catalog.strings.commonSave
            highlighted: true
            onClicked: if (dialog.model) dialog.model.save()
        }
    }

    Connections {
        target: dialog.model
        function onAccepted(name) {
            dialog.close()
            dialog.chosen(name)
        }
    }
}
