import QtQuick
import Corvane.UiKit
import Corvane.UiKit.Overlays
import Corvane.Import

// Shows every picker a flow asks for in the kit's modal sheet (at most 640 wide, 80 % of the window
// high, inside the safe area). A dismissal closes it without items.
Item {
    id: host
    objectName: "sports-catalog-host"

    Connections {
        target: SportsCatalogSheets
        function onPickerRequested(picker) {
            AppSheets.showAppModalSheet(host, host.body, 640, picker).then(() => picker.dismiss())
        }
    }

    readonly property Component body: Component {
        Item {
            id: frame
            objectName: "sports-catalog-sheet"
            /// The kit's sheet around this body; its data is the picker's model.
            property var sheet
            readonly property SportsCatalogPickerModel pickerModel: frame.sheet ? frame.sheet.bodyData : null
            // The picker fills the room the kit's sheet gives its body: 80 % of the window less
            // the handle and, outside the sideways chrome, the bottom inset.
            implicitHeight: frame.sheet ? UiKit.sheetMaxHeight(frame.sheet.parent ? frame.sheet.parent.height : 0)
                                          - (frame.sheet.landscapeChrome ? 20 : 22) - frame.sheet.insetBottom
                                        : 0

            Connections {
                target: frame.pickerModel
                function onFinished() { frame.sheet.done(undefined) }
            }
            // Built once the model is there, with it as its own.
            Repeater {
                model: frame.pickerModel !== null ? [frame.pickerModel] : []
                delegate: SportsCatalogPicker {
                    required property var modelData
                    anchors.fill: parent
                    pickerModel: modelData
                }
            }
        }
    }
}
