import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Workspaces

// The rename, delete and leave tiles of the active workspace, in that order; `show` limits them
// (the people screen shows only the delete tile). A tile not shown is not built, so its key names
// nothing. Failures come out through `snackbarRequested` for the hosting screen's snackbar.
Column {
    id: tiles
    property var model: WorkspaceScreens.tiles()
    property var show: ["rename", "delete", "leave"]

    signal snackbarRequested(string message)

    spacing: 8
    width: parent ? parent.width : 360

    /// Ties a loaded tile to the model: whether it acts, its tooltip, and what a press does.
    function attach(button, enabledOf, tooltipOf, act) {
        button.enabled = Qt.binding(enabledOf)
        button.tooltip = Qt.binding(tooltipOf)
        button.clicked.connect(act)
    }

    Loader {
        onLoaded: tiles.attach(item, () => tiles.model.renameEnabled, () => tiles.model.renameTooltip, () => tiles.model.rename())
        active: tiles.show.indexOf("rename") >= 0 && tiles.model.renameVisible
        visible: active
        width: tiles.width
        sourceComponent: Button {
            id: renameButton
            objectName: "rename-workspace"
            property string tooltip
            text: Catalog.strings.peopleRenameWorkspace
            variant: "text"
            background: Rectangle { radius: 12; color: "transparent"; border.width: 1; border.color: Theme.outline }
            ToolTip.visible: hovered
            ToolTip.text: renameButton.tooltip
        }
    }
    Loader {
        onLoaded: tiles.attach(item, () => tiles.model.deleteEnabled, () => tiles.model.deleteTooltip, () => tiles.model.deleteWorkspace())
        active: tiles.show.indexOf("delete") >= 0 && tiles.model.deleteVisible
        visible: active
        width: tiles.width
        sourceComponent: Button {
            id: deleteButton
            objectName: "delete-workspace"
            property string tooltip
            variant: "text"
            contentItem: Text {
                text: Catalog.strings.peopleDeleteWorkspace
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.labelLarge.size
                font.weight: Font.DemiBold
                color: deleteButton.enabled ? Theme.error : Theme.disabledText
            }
            background: Rectangle {
                radius: 12
                color: "transparent"
                border.width: 1
                border.color: deleteButton.enabled ? Theme.error : Theme.outlineVariant
            }
            ToolTip.visible: hovered
            ToolTip.text: deleteButton.tooltip
        }
    }
    Loader {
        onLoaded: tiles.attach(item, () => tiles.model.leaveEnabled, () => tiles.model.leaveTooltip, () => tiles.model.leave())
        active: tiles.show.indexOf("leave") >= 0 && tiles.model.leaveVisible
        visible: active
        width: tiles.width
        sourceComponent: Button {
            id: leaveButton
            objectName: "leave-workspace"
            property string tooltip
            variant: "text"
            contentItem: Item { // qmllint disable deferred-property-id
                implicitHeight: leaveRow.implicitHeight
                Row {
                    id: leaveRow
                    anchors.centerIn: parent
                    spacing: 8
                    KitIcon {
                        width: 18
                        height: 18
                        size: 18
                        rotation: 90
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow-upward"
                        color: leaveButton.enabled ? Theme.error : Theme.disabledText
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Catalog.strings.peopleLeaveCollaboration
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.labelLarge.size
                        font.weight: Font.DemiBold
                        color: leaveButton.enabled ? Theme.error : Theme.disabledText
                    }
                }
            }
            background: Rectangle {
                radius: 12
                color: "transparent"
                border.width: 1
                border.color: leaveButton.enabled ? Theme.error : Theme.outlineVariant
            }
            ToolTip.visible: hovered
            ToolTip.text: leaveButton.tooltip
        }
    }

    Connections {
        target: tiles.model
        function onRenameRequested() {
            renameDialog.model = tiles.model.renameDialog()
            renameDialog.open()
        }
        function onConfirmRequested(action, title, body, confirm) { confirmDialog.ask(action, title, body, confirm) }
        function onSnackbar(message) { tiles.snackbarRequested(message) }
    }

    RenameWorkspaceDialog {
        id: renameDialog
        onChosen: (name) => tiles.model.applyRename(name)
    }
    WorkspaceConfirmDialog {
        id: confirmDialog
        onAnswer: (action, yes) => tiles.model.answer(action, yes)
    }
}
