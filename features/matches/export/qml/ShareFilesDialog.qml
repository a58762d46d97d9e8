import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvane.Theme
import Corvane.Matches.Export

// The desktop's share sheet: the exported files and the folder that holds them.
Window {
    id: dialog

    required property ShareFilesDialogModel model

    objectName: "share-files-dialog"
    title: qsTr("Share files")
    width: 440
    height: Math.min(520, 170 + fileList.count * 36)
    minimumWidth: 320
    minimumHeight: 200
    modality: Qt.ApplicationModal
    flags: Qt.Dialog
    color: Theme.surface
    visible: true

    onClosing: dialog.model.close()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: qsTr("The exported files are in this folder:")
            wrapMode: Text.Wrap
            color: Theme.onSurface
            textFormat: Text.PlainText
        }
        Label {
            objectName: "share-files-folder"
            Layout.fillWidth: true
            text: dialog.model.folder
            elide: Text.ElideMiddle
            color: Theme.onSurface
            textFormat: Text.PlainText
        }
        ListView {
            id: fileList

            objectName: "share-files-list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: dialog.model.fileNames
            delegate: Label {
                required property string modelData

                width: ListView.view.width
                height: 36
                verticalAlignment: Text.AlignVCenter
                text: modelData
                elide: Text.ElideMiddle
                color: Theme.onSurface
                textFormat: Text.PlainText
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            Button {
                objectName: "share-files-open-folder"
                text: qsTr("Open folder")
                onClicked: dialog.model.openFolder()
            }
            Button {
                objectName: "share-files-close"
                text: qsTr("Close")
                highlighted: true
                onClicked: dialog.close()
            }
        }
    }
}
