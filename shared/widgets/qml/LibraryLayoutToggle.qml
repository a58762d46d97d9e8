pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The grid or list switch of the library screens: two 44-pixel icon buttons in an outlined box.
Rectangle {
    id: root
    property bool grid: true
    signal layoutPicked(bool grid)

    objectName: "library-layout-toggle"
    implicitWidth: 88
    implicitHeight: 44
    radius: 8
    color: "transparent"
    border.width: 1
    border.color: Theme.outline

    Row {
        Repeater {
            model: [
                { name: "grid", tip: Catalog.strings.commonGrid, selected: root.grid, isGrid: true },
                { name: "list", tip: Catalog.strings.commonList, selected: !root.grid, isGrid: false }
            ]
            delegate: AbstractButton {
                id: choice
                required property var modelData
                objectName: "library-layout-" + modelData.name
                width: 44
                height: 44
                checked: modelData.selected
                hoverEnabled: true
                onClicked: root.layoutPicked(modelData.isGrid)
                ToolTip.visible: hovered
                ToolTip.text: modelData.tip
                Accessible.name: modelData.tip
                background: Rectangle {
                    radius: 8
                    color: choice.down ? Theme.menuItemOverlay : "transparent"
                }
                contentItem: Item {
                    KitIcon {
                        objectName: "layout-icon"
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        size: 20
                        name: choice.modelData.name
                        color: choice.modelData.selected ? Theme.primary : Theme.onSurfaceVariant
                    }
                }
            }
        }
    }
}
