import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.Import

// The catalog picker as a modal bottom sheet inside the safe area, at most 640 wide and 80 % of the
// window high: its surface reaches the window's bottom edge, the picker stands above the bottom
// inset and clear of the side ones. It shows every picker a flow asks for. A dismissal closes it
// without items.
Popup {
    id: sheet
    objectName: "sports-catalog-sheet"

    property SportsCatalogPickerModel picker: null

    parent: Overlay.overlay
    modal: true
    padding: 0
    bottomPadding: AppUi.safeAreaBottom
    // The overlay spans the window, so the window's insets are the sheet's.
    readonly property real sideLeft: AppUi.safeAreaLeft
    readonly property real sideRight: AppUi.safeAreaRight
    width: Math.min(640, parent ? parent.width - sideLeft - sideRight : 640)
    height: Math.min((parent ? parent.height : 0) * 0.8, (parent ? parent.height : 0) - AppUi.safeAreaTop)
    x: parent ? sideLeft + (parent.width - sideLeft - sideRight - width) / 2 : 0
    y: parent ? parent.height - height : 0
    background: Rectangle { radius: 20; color: Theme.surface }

    Connections {
        target: SportsCatalogSheets
        function onPickerRequested(picker) {
            sheet.picker = picker
            sheet.open()
        }
    }
    Connections {
        target: sheet.picker
        function onFinished() { sheet.close() }
    }

    onClosed: {
        if (picker !== null) picker.dismiss()
        picker = null
    }

    // The picker of the flow that asked, built with its model as the delegate's.
    contentItem: Item {
        Repeater {
            model: sheet.picker !== null ? [sheet.picker] : []
            delegate: SportsCatalogPicker {
                required property var modelData
                anchors.fill: parent
                pickerModel: modelData
            }
        }
    }
}
