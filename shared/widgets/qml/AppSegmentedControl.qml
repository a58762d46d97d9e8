pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// A single-choice segmented button without check marks. A tap on another segment reports its value;
// without an action the segments are disabled.
Row {
    id: root

    /// Each segment: { value, label, icon }.
    property var segments: []
    property var selected
    /// Off draws the control disabled; on, a tap on another segment emits `picked`.
    property bool actionable: true
    property string key: ""
    /// On, the segments share the control's width equally (labels up to two lines).
    property bool fill: false
    /// The unselected labels and the lines; panels that are dark in both themes pass their own.
    property color ink: Theme.onSurface
    property color line: Theme.outline
    property color accent: Theme.primary

    signal picked(var value)

    objectName: key
    spacing: 0
    // The theme's segmented button: at least 48 wide and 42 high, padded 18 x 8.
    height: 42

    Repeater {
        model: root.segments
        delegate: AbstractButton {
            id: segment
            required property var modelData
            required property int index
            readonly property bool isSelected: modelData.value === root.selected
            readonly property bool first: index === 0
            readonly property bool last: index === root.segments.length - 1

            objectName: root.key !== "" ? root.key + "-" + index : ""
            enabled: root.actionable
            height: root.height
            leftPadding: 18
            rightPadding: 18
            topPadding: 8
            bottomPadding: 8
            implicitWidth: Math.max(48, contentItem.implicitWidth + leftPadding + rightPadding)
            implicitHeight: Math.max(42, contentItem.implicitHeight + topPadding + bottomPadding)
            width: root.fill && root.segments.length > 0 ? root.width / root.segments.length : implicitWidth
            checkable: false
            Accessible.role: Accessible.RadioButton
            Accessible.checked: isSelected
            Accessible.name: modelData.label || ""
            onClicked: if (!isSelected && root.actionable) root.picked(modelData.value)

            background: Item {
                clip: true
                Rectangle {
                    // Rounded only on the outer ends of the group.
                    x: segment.first ? 0 : -20
                    width: parent.width + (segment.first ? 0 : 20) + (segment.last ? 0 : 20)
                    height: parent.height
                    radius: 8
                    color: segment.isSelected ? Theme.withOpacity(root.accent, 0.12) : "transparent"
                    border.width: 1
                    border.color: root.line
                    opacity: root.actionable ? 1 : 0.5
                }
                // Hover and press overlay.
                Rectangle {
                    objectName: "segment-overlay"
                    anchors.fill: parent
                    visible: segment.enabled && (segment.hovered || segment.pressed)
                    color: Theme.withOpacity(root.accent, 0.08)
                }
                Rectangle {
                    visible: !segment.first
                    width: 1
                    height: parent.height
                    color: root.line
                }
            }
            contentItem: Item { // qmllint disable deferred-property-id
                implicitWidth: content.implicitWidth
                implicitHeight: content.implicitHeight
                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: segment.modelData.icon && segment.modelData.label ? 6 : 0
                    KitIcon {
                        id: segmentIcon
                        visible: !!segment.modelData.icon
                        anchors.verticalCenter: parent.verticalCenter
                        width: visible ? 18 : 0
                        height: 18
                        size: 18
                        name: segment.modelData.icon || ""
                        color: segment.isSelected ? root.accent : root.ink
                    }
                    Text {
                        visible: !!segment.modelData.label
                        anchors.verticalCenter: parent.verticalCenter
                        width: root.fill ? Math.min(implicitWidth, segment.availableWidth - segmentIcon.width - content.spacing)
                                         : implicitWidth
                        text: segment.modelData.label || ""
                        textFormat: Text.PlainText
                        wrapMode: root.fill ? Text.WordWrap : Text.NoWrap
                        maximumLineCount: 2
                        horizontalAlignment: Text.AlignHCenter
                        font.family: Theme.labelMedium.font.family
                        font.pixelSize: Theme.labelMedium.font.pixelSize
                        font.letterSpacing: Theme.labelMedium.font.letterSpacing
                        font.weight: Font.DemiBold
                        color: !root.actionable ? Theme.disabledText : segment.isSelected ? root.accent : root.ink
                    }
                }
            }
        }
    }
}
