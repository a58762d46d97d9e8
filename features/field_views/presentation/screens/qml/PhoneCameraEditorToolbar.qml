import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit

// The phone camera editor's bar over the pitch: back, the title, rename, undo, redo, Reset and
// Save, in the overlay colours so the board stays readable behind it. The host owns every value.
Rectangle {
    id: bar
    objectName: "phone-camera-editor-toolbar"
    property string title
    property bool canUndo: false
    property bool canRedo: false
    property bool canRevert: false
    property bool canSave: false
    property bool saving: false
    signal back()
    signal rename()
    signal undo()
    signal redo()
    signal revert()
    signal save()

    height: 48
    color: Theme.chromeCard

    Row {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 8 }
        spacing: 0

        ToolIconButton {
            id: backButton
            key: "phone-camera-editor-back"
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow-back"
            color: Theme.chromeForeground
            label: Catalog.strings.commonBack
            onActivated: bar.back()
        }
        Label {
            objectName: "phone-camera-editor-title"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - backButton.width - tools.width)
            text: bar.title
            font: Theme.titleMedium.font
            color: Theme.chromeForeground
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
        Row {
            id: tools
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            ToolIconButton {
                key: "rename-camera-view"
                anchors.verticalCenter: parent.verticalCenter
                visualDensity: "compact"
                icon: "edit"
                color: Theme.chromeForeground
                label: Catalog.strings.fieldViewsRenameView
                actionable: !bar.saving
                onActivated: bar.rename()
            }
            ToolIconButton {
                key: "undo-camera"
                anchors.verticalCenter: parent.verticalCenter
                visualDensity: "compact"
                icon: "undo"
                color: Theme.chromeForeground
                label: Catalog.strings.commonUndo
                actionable: bar.canUndo
                onActivated: bar.undo()
            }
            ToolIconButton {
                key: "redo-camera"
                anchors.verticalCenter: parent.verticalCenter
                visualDensity: "compact"
                icon: "redo"
                color: Theme.chromeForeground
                label: Catalog.strings.commonRedo
                actionable: bar.canRedo
                onActivated: bar.redo()
            }
            AbstractButton {
                id: resetButton
                // A text button in the overlay ink, which the kit's text variant does not take.
                readonly property string variant: "text"
                objectName: "revert-camera"
                anchors.verticalCenter: parent.verticalCenter
                enabled: bar.canRevert
                implicitWidth: contentItem.implicitWidth + 24
                implicitHeight: 44
                Accessible.role: Accessible.Button
                Accessible.name: Catalog.strings.commonReset
                onClicked: bar.revert()
                contentItem: Label {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: Catalog.strings.commonReset
                    font: Theme.labelLarge.font
                    color: Theme.withOpacity(Theme.chromeForeground, resetButton.enabled ? 1 : 0.38)
                    textFormat: Text.PlainText
                }
                background: Rectangle {
                    radius: 8
                    color: resetButton.down ? Theme.withOpacity(Theme.chromeForeground, 0.12) : "transparent"
                }
            }
            AbstractButton {
                id: saveButton
                // A filled button on the overlay accent, which the kit's filled variant does not take.
                readonly property string variant: "filled"
                objectName: "save-camera"
                anchors.verticalCenter: parent.verticalCenter
                enabled: bar.canSave && !bar.saving
                implicitWidth: Math.max(64, contentItem.implicitWidth + 24)
                implicitHeight: 32
                Accessible.role: Accessible.Button
                Accessible.name: Catalog.strings.commonSave
                onClicked: bar.save()
                contentItem: Label {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: Catalog.strings.commonSave
                    font: Theme.labelLarge.font
                    color: Theme.withOpacity(Theme.onPrimary, saveButton.enabled ? 1 : 0.6)
                    textFormat: Text.PlainText
                }
                background: Rectangle {
                    radius: 8
                    color: Theme.withOpacity(Theme.fieldOverlayAccent, saveButton.enabled ? (saveButton.down ? 0.88 : 1) : 0.38)
                }
            }
        }
    }
}
