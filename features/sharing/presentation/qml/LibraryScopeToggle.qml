import QtQuick
import Corvane.Theme
import Corvane.L10n

// The workspace's own library or what is shared with the user. A tap reports the option's value,
// also when it is already selected.
Rectangle {
    id: toggle

    /// True: shared with me.
    property bool sharedScope: false
    signal chosen(bool sharedScope)

    objectName: "library-scope"
    implicitWidth: options.implicitWidth + 8
    implicitHeight: AppUi.widthClass === "expanded" ? 52 : 44
    radius: 8
    color: Theme.surface
    border.width: 1
    border.color: Theme.outline

    Row {
        id: options
        anchors.centerIn: parent
        height: parent.height - 8
        Repeater {
            // Each option reports its tap through the toggle's signal.
            onItemAdded: (index, item) => item.picked.connect(toggle.chosen)
            model: [{ value: false, label: Catalog.strings.sharingScopeWorkspace },
                    { value: true, label: Catalog.strings.sharingSharedWithMe }]
            delegate: Rectangle {
                id: option
                required property var modelData
                readonly property bool selected: modelData.value === toggle.sharedScope
                signal picked(bool value)
                objectName: "library-scope-" + (modelData.value ? "shared" : "workspace")
                width: label.implicitWidth + 28
                height: parent.height
                radius: 6
                // The theme sets no secondary container of its own: the secondary fill holds that
                // place, with the ink the theme gives for it.
                color: selected ? Theme.secondary : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                Accessible.checked: selected
                Text {
                    id: label
                    objectName: option.objectName + "-label"
                    anchors.centerIn: parent
                    text: option.modelData.label
                    textFormat: Text.PlainText
                    font.family: Theme.labelLarge.font.family
                    font.pixelSize: Theme.labelLarge.font.pixelSize
                    font.weight: option.selected ? Font.DemiBold : Font.Medium
                    color: option.selected ? Theme.onSecondary : Theme.onSurface
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: option.picked(option.modelData.value)
                }
            }
        }
    }
}
