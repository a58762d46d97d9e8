import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Workspaces

// The active workspace (sport, name, shared mark), a menu of all the user's workspaces and the
// create button. `rail` is the side navigation's form (compact when narrow); otherwise the settings
// form. Without an active workspace nothing shows.
Item {
    id: switcher
    property bool rail: true
    property bool compact: false
    readonly property var model: WorkspaceScreens.switcher()
    readonly property bool menuOpen: menu.opened
    readonly property real menuWidth: menu.width

    signal snackbarRequested(string message)

    objectName: rail ? "workspace-switcher-rail" : "workspace-switcher-settings"
    visible: switcher.model.present
    implicitHeight: visible ? column.implicitHeight : 0
    implicitWidth: 205

    Column {
        id: column
        width: switcher.width
        spacing: 8

        SectionLabel {
            objectName: "workspace-switcher-label"
            visible: switcher.rail && !switcher.compact
            width: parent.width
            leftPadding: 4
            text: Catalog.strings.settingsWorkspace
        }

        AbstractButton {
            id: control
            objectName: "workspace-switcher"
            width: parent.width
            height: 52
            Accessible.role: Accessible.Button
            Accessible.name: switcher.model.identity
            hoverEnabled: true
            onClicked: menu.opened ? menu.close() : menu.open()
            ToolTip.visible: switcher.compact && hovered
            ToolTip.text: switcher.model.identity

            background: Rectangle {
                radius: 12
                color: control.hovered ? Theme.withOpacity(Theme.primary, 0.06) : "transparent"
                border.width: switcher.compact ? 0 : 1
                border.color: Theme.outline
            }
            contentItem: Item { // qmllint disable deferred-property-id
                SportMark {
                    id: mark
                    objectName: "workspace-switcher-sport"
                    anchors.verticalCenter: parent.verticalCenter
                    x: switcher.compact ? (parent.width - width) / 2 : 12
                    sportId: switcher.model.sportId
                    sportName: switcher.model.sportName
                    sportColor: switcher.model.sportColor
                }
                Row {
                    visible: !switcher.compact
                    anchors.left: mark.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Text {
                        objectName: "workspace-switcher-name"
                        width: parent.width - arrow.width - 8 - (shared.visible ? shared.width + 8 : 0)
                        anchors.verticalCenter: parent.verticalCenter
                        text: switcher.model.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.titleSmall.size
                        font.weight: Font.DemiBold
                        color: Theme.onSurface
                    }
                    SharedMark {
                        id: shared
                        objectName: "workspace-switcher-shared"
                        visible: switcher.model.shared
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    KitIcon {
                        id: arrow
                        width: 16
                        height: 16
                        size: 16
                        anchors.verticalCenter: parent.verticalCenter
                        name: "expand-more"
                        rotation: switcher.rail ? 180 : 0
                        color: Theme.onSurfaceVariant
                    }
                }
            }
        }

        // Only the form in use exists, so the key names one button.
        Loader {
            width: parent.width
            sourceComponent: switcher.compact ? compactCreate : wideCreate
            onLoaded: switcher.attachCreate(item)
        }
    }

    /// Ties the loaded create button to the model: it acts while creating is possible.
    function attachCreate(button) {
        button.canCreate = Qt.binding(() => switcher.model.canCreate)
        button.createRequested.connect(() => switcher.model.create())
    }

    Component {
        id: wideCreate
        Button {
            id: create
            property bool canCreate: false
            signal createRequested()
            objectName: "create-workspace"
            width: parent ? parent.width : 0
            height: 44
            enabled: create.canCreate
            highlighted: true
            Accessible.name: "create-workspace"
            icon.source: ""
            contentItem: Row {
                spacing: 8
                KitIcon {
                    width: 18
                    height: 18
                    size: 18
                    anchors.verticalCenter: parent.verticalCenter
                    name: "add"
                    color: create.ink
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: create.availableWidth - 26
                    text: Catalog.strings.commonCreate
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.labelLarge.size
                    font.weight: Font.DemiBold
                    color: create.ink
                }
            }
            background: Rectangle {
                radius: 12
                color: create.enabled ? Theme.primary : Theme.withOpacity(Theme.onSurface, 0.12)
            }
            onClicked: create.createRequested()
        }
    }
    Component {
        id: compactCreate
        Item {
            id: compactCreateRoot
            property bool canCreate: false
            signal createRequested()
            width: parent ? parent.width : 0
            implicitHeight: compactButton.implicitHeight
            ToolIconButton {
                id: compactButton
                anchors.horizontalCenter: parent.horizontalCenter
                key: "create-workspace"
                actionable: compactCreateRoot.canCreate
                icon: "add"
                label: Catalog.strings.commonCreate
                onActivated: compactCreateRoot.createRequested()
            }
        }
    }

    Popup {
        id: menu
        objectName: "workspace-switcher-menu"
        width: switcher.model.menuWidth(switcher.width)
        padding: 6
        clip: true
        // Upwards from the rail, which sits at the bottom of the window; downwards in settings.
        y: switcher.rail ? control.y - height - 8 : control.y + control.height
        x: 0
        background: Rectangle {
            radius: 12
            color: Theme.surface
            border.width: 1
            border.color: Theme.outlineVariant
        }
        contentItem: WorkspaceMenuList { // qmllint disable deferred-property-id
            implicitHeight: Math.min(contentHeight, 360)
            onPicked: (index) => {
                menu.close()
                switcher.model.choose(index)
            }
            model: switcher.model.menu
            clip: true
            delegate: ItemDelegate {
                id: item
                required property int index
                required property string workspaceId
                required property string name
                required property string sportId
                required property bool shared
                required property string identity
                required property color sportColor
                objectName: "workspace-menu-item-" + workspaceId
                width: ListView.view.width
                height: 44
                Accessible.name: identity
                onClicked: (item.ListView.view as WorkspaceMenuList).picked(item.index)
                contentItem: Row {
                    spacing: 12
                    SportIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 20
                        sportId: item.sportId
                        color: item.sportColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: item.availableWidth - 32 - (item.shared ? 24 : 0)
                        text: item.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.bodyMedium.size
                        color: Theme.onSurface
                    }
                    SharedMark {
                        visible: item.shared
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }

    Connections {
        target: switcher.model
        function onCreateSheetRequested() { sheet.show("", false) }
        function onSnackbar(message) {
            snackbars.show(message)
            switcher.snackbarRequested(message)
        }
    }

    CreateWorkspaceSheet { id: sheet }
    // The rail has no snackbar of its own: the reason shows at the bottom of the window.
    KitSnackbarHost {
        id: snackbars
        parent: Overlay.overlay
    }
}
