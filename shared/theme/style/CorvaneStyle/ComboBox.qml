pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Corvane.Theme

// A choice field drawn like the text fields, its list on the menu surface: the base style paints a
// light button and a light list, glaring in the dark theme. A `label` floats above the shown
// choice as a text field's does, and rests inside while nothing is shown.
T.ComboBox {
    id: control

    property string label: ""

    readonly property bool hasLabel: label !== ""
    readonly property bool labelFloats: hasLabel && (displayText !== "" || down || visualFocus)
    readonly property real labelTop: Theme.phone ? 5 : 7

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    // The choice's line sits where a labelled text field's value does (the content pads itself by 6).
    topPadding: hasLabel ? labelTop + Theme.labelMedium.lineHeight - 6 + padding : padding
    bottomPadding: hasLabel ? (Theme.phone ? 8 : 10) - 6 + padding : padding
    leftPadding: padding + (!control.mirrored || !indicator || !indicator.visible ? 0 : indicator.width + spacing)
    rightPadding: padding + (control.mirrored || !indicator || !indicator.visible ? 0 : indicator.width + spacing)
    font: Theme.bodyMedium.font
    Accessible.name: hasLabel ? label : displayText

    Text {
        objectName: "field-label"
        visible: control.hasLabel
        x: control.mirrored ? control.rightPadding + 12 : control.leftPadding + 12
        y: control.labelFloats ? control.labelTop : 0
        width: control.width - control.leftPadding - control.rightPadding - 12
        height: control.labelFloats ? Theme.labelMedium.lineHeight : control.height
        text: control.label
        textFormat: Text.PlainText
        font: control.labelFloats ? Theme.labelMedium.font : control.font
        color: control.labelFloats ? Theme.onSurfaceVariant : Theme.mutedText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    delegate: ItemDelegate {
        required property var model
        required property var modelData
        required property int index
        width: ListView.view.width
        text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole]) : modelData
        font.weight: control.currentIndex === index ? Font.DemiBold : Font.Normal
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
    }

    indicator: ColorImage {
        x: control.mirrored ? control.padding : control.width - width - control.padding
        y: (control.height - height) / 2
        color: Theme.mutedText
        source: "qrc:/qt-project.org/imports/QtQuick/Controls/Basic/images/double-arrow.png"
        opacity: control.enabled ? 1 : 0.3
    }

    contentItem: T.TextField {
        leftPadding: !control.mirrored ? 12 : control.editable && activeFocus ? 3 : 1
        rightPadding: control.mirrored ? 12 : control.editable && activeFocus ? 3 : 1
        topPadding: 6 - control.padding
        bottomPadding: 6 - control.padding
        text: control.editable ? control.editText : control.displayText
        enabled: control.editable
        autoScroll: control.editable
        readOnly: control.down
        inputMethodHints: control.inputMethodHints
        validator: control.validator
        selectByMouse: control.selectTextByMouse
        font: control.font
        color: control.enabled ? Theme.onSurface : Theme.disabledText
        selectionColor: Theme.primary
        selectedTextColor: Theme.onPrimary
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitWidth: 140
        implicitHeight: control.hasLabel ? (Theme.phone ? 48 : 56) : 40
        radius: 8
        color: control.down ? Theme.menuItemOverlay : Theme.withOpacity(Theme.inputFill, 0.65)
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? Theme.focusOutline : Theme.outline
        visible: !control.flat || control.down
    }

    popup: T.Popup {
        y: control.height
        width: control.width
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, control.Window.height - topMargin - bottomMargin)
        topMargin: 6
        bottomMargin: 6
        padding: 4

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
        }

        background: Rectangle {
            radius: 8
            color: Theme.menuSurface
            border.color: Theme.outline
        }
    }
}
