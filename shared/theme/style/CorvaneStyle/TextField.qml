import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

// The kit's text field. A `label` names the field: inside it in the hint colour while it is empty
// and unfocused, above the value once it holds text or focus, so a field that opens filled still
// says what it holds. `placeholderText` stays the hint, shown while the label is up and nothing is
// typed. A non-empty `errorText` draws the border in the error colour and the text under the box.
T.TextField {
    id: control

    property string label: ""
    property string errorText: ""

    readonly property bool hasLabel: label !== ""
    readonly property bool hasError: errorText !== ""
    readonly property bool labelFloats: hasLabel && (length > 0 || activeFocus || preeditText !== "")
    readonly property real inset: Theme.phone ? 10 : 12
    // The floating label's line inside the box, above the value; it keeps the box's edge clear.
    readonly property real labelTop: Theme.phone ? 5 : 7
    readonly property real labelLine: hasLabel ? Theme.labelMedium.lineHeight : 0
    readonly property real supportHeight: hasError ? support.implicitHeight + 4 : 0
    readonly property real boxHeight: height - supportHeight

    implicitWidth: Math.max(200, contentWidth + leftPadding + rightPadding)
    // A labelled field is as tall as a labelled drop-down beside it.
    implicitHeight: Math.max(hasLabel ? (Theme.phone ? 48 : 56) : 44, contentHeight + topPadding + bottomPadding - supportHeight)
                    + supportHeight
    leftPadding: Theme.phone ? 12 : 14
    rightPadding: leftPadding
    topPadding: hasLabel ? labelTop + labelLine : inset
    bottomPadding: (hasLabel ? inset - 2 : inset) + supportHeight
    font: Theme.bodyMedium.font
    color: Theme.onSurface
    placeholderTextColor: Theme.mutedText
    selectionColor: Theme.withOpacity(Theme.primary, 0.3)
    selectedTextColor: Theme.onSurface
    verticalAlignment: TextInput.AlignVCenter

    Accessible.name: hasLabel ? label : placeholderText
    Accessible.description: errorText

    // The hint: alone without a label, under a raised label otherwise.
    Text {
        objectName: "field-hint"
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        visible: control.length === 0 && !control.preeditText && (!control.hasLabel || control.labelFloats)
        Accessible.ignored: true
    }

    Text {
        objectName: "field-label"
        visible: control.hasLabel
        x: control.leftPadding
        y: control.labelFloats ? control.labelTop : 0
        width: control.width - control.leftPadding - control.rightPadding
        height: control.labelFloats ? control.labelLine : control.boxHeight
        text: control.label
        textFormat: Text.PlainText
        font: control.labelFloats ? Theme.labelMedium.font : control.font
        color: control.hasError ? Theme.error
               : control.labelFloats ? Theme.onSurfaceVariant : control.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    Text {
        id: support
        objectName: "field-error"
        visible: control.hasError
        x: control.leftPadding
        y: control.boxHeight + 4
        width: control.width - control.leftPadding - control.rightPadding
        text: control.errorText
        textFormat: Text.PlainText
        font: Theme.bodySmall.font
        lineHeight: Theme.bodySmall.lineHeight
        lineHeightMode: Text.FixedHeight
        wrapMode: Text.Wrap
        color: Theme.error
        Accessible.ignored: true
    }

    background: Rectangle {
        objectName: "field-box"
        // The supporting text lies under the box, not in it.
        width: control.width
        height: control.boxHeight
        radius: 8
        color: Theme.withOpacity(Theme.inputFill, 0.65)
        border.width: control.activeFocus ? 2 : 1
        border.color: control.hasError ? Theme.error : control.activeFocus ? Theme.focusOutline : Theme.outline
    }
}
