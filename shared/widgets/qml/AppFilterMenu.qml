import QtQuick
import Corvane.UiKit

// A filter as a pill that opens a menu of its options (48 high each, the current one unmarked).
AppPopupMenuButton {
    id: root

    /// Each option: { value, label }.
    property var options: []
    property string label: ""
    property string valueLabel: ""

    tooltip: label
    padding: 0
    borderRadius: 999
    entries: options.map(option => ({ value: option.value, text: option.label, height: 48 }))

    AppFilterChip {
        anchors.fill: parent
        label: root.label
        valueLabel: root.valueLabel
        menuTrigger: true
    }
}
