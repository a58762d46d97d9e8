// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.FieldViews

// Picks one photo of a pitch from this device: the folders and the image files of one folder.
// Answers with the file's path, or an empty path when cancelled.
Dialog {
    id: picker
    objectName: "field-views-image-picker"
    signal answered(string path)
    property bool settled: false

    function pick() {
        settled = false
        visible = true
    }
    function settle(path) {
        if (settled) return
        settled = true
        close()
        answered(path)
    }

    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 560, 560)
    height: Math.min(parent ? parent.height - 32 : 520, 520)
    modal: true
    title: Catalog.strings.fieldViewsImport

    ImageFolderModel { id: folder }

    Column {
        anchors.fill: parent
        spacing: 8
        Row {
            width: parent.width
            spacing: 8
            ToolIconButton {
                key: "field-views-image-picker-up"
                icon: "restart"
                label: Catalog.strings.commonBack
                onActivated: folder.up()
            }
            Label {
                width: parent.width - 52
                anchors.verticalCenter: parent.verticalCenter
                text: folder.folder
                elide: Text.ElideMiddle
                font: Theme.bodySmall.font
                color: Theme.mutedText
                textFormat: Text.PlainText
            }
        }
        ListView {
            width: parent.width
            height: parent.height - 60
            clip: true
            model: folder
            delegate: ItemDelegate {
                id: entry
                required property string name
                required property string path
                required property bool isFolder
                width: ListView.view.width
                text: (isFolder ? "\u25B8 " : "") + name
                onClicked: isFolder ? (folder.folder = path) : picker.settle(path)
            }
        }
    }
    footer: Row {
        spacing: 12
        padding: 12
        layoutDirection: Qt.RightToLeft
        Button {
            flat: true
            text: Catalog.strings.commonCancel
            onClicked: picker.settle("")
        }
    }
    onRejected: settle("")
}
