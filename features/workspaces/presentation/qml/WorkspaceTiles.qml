// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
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

    Loader {
        active: tiles.show.indexOf("rename") >= 0 && tiles.model.renameVisible
        visible: active
        width: tiles.width
        sourceComponent: Button {
            id: renameButton
            objectName: "rename-workspace"
            enabled: tiles.model.renameEnabled // qmllint disable unqualified
            text: Catalog.strings.peopleRenameWorkspace
            variant: "text"
            background: Rectangle { radius: 12; color: "transparent"; border.width: 1; border.color: Theme.outline }
            onClicked: tiles.model.rename() // qmllint disable unqualified
            ToolTip.visible: hovered
            ToolTip.text: tiles.model.renameTooltip // qmllint disable unqualified
        }
    }
    Loader {
        active: tiles.show.indexOf("delete") >= 0 && tiles.model.deleteVisible
        visible: active
        width: tiles.width
        sourceComponent: Button {
            id: deleteButton
            objectName: "delete-workspace"
            enabled: tiles.model.deleteEnabled // qmllint disable unqualified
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
            onClicked: tiles.model.deleteWorkspace() // qmllint disable unqualified
            ToolTip.visible: hovered
            ToolTip.text: tiles.model.deleteTooltip // qmllint disable unqualified
        }
    }
    Loader {
        active: tiles.show.indexOf("leave") >= 0 && tiles.model.leaveVisible
        visible: active
        width: tiles.width
        sourceComponent: Button {
            id: leaveButton
            objectName: "leave-workspace"
            enabled: tiles.model.leaveEnabled // qmllint disable unqualified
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
            onClicked: tiles.model.leave() // qmllint disable unqualified
            ToolTip.visible: hovered
            ToolTip.text: tiles.model.leaveTooltip // qmllint disable unqualified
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
