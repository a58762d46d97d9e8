import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Teams

// One colour from round swatches, the extra ones behind "More colours", and a custom swatch that
// opens the custom colour dialog. A tap reports its colour, the selected one included.
Column {
    id: picker

    property string label
    /// "#RRGGBB".
    property string selected
    property var palette: []
    property var extraColors: []
    /// Makes the custom colour dialog's state.
    property TeamEditorModel editorModel: null
    /// The custom swatch; a host without a custom colour dialog leaves it out.
    property bool customOffered: true

    signal picked(string color)

    readonly property string selectedKey: selected.toUpperCase()
    readonly property bool custom: palette.every(c => c.toUpperCase() !== selectedKey)
                                   && extraColors.every(c => c.toUpperCase() !== selectedKey)
    readonly property bool selectedIsExtra: extraColors.some(c => c.toUpperCase() === selectedKey)
    property bool moreOpen: selectedIsExtra
    // A new selection among the extra colours opens the group; nothing else closes it.
    onSelectedIsExtraChanged: if (selectedIsExtra) moreOpen = true

    spacing: 8

    // A swatch's model entry carries its colour and the picker it reports to.
    component Swatch: AbstractButton {
        id: swatch
        required property var modelData
        readonly property string colour: modelData.colour
        readonly property bool isSelected: colour.toUpperCase() === modelData.picker.selectedKey
        objectName: "kit-swatch-" + colour.slice(-6).toUpperCase()
        width: 44
        height: 44
        Accessible.role: Accessible.Button
        Accessible.checkable: true
        Accessible.checked: isSelected
        Accessible.name: colour
        onClicked: swatch.modelData.picker.picked(swatch.colour)
        background: Rectangle {
            radius: 22
            color: swatch.colour
            border.width: swatch.isSelected ? 3 : 1
            border.color: swatch.isSelected ? Theme.secondary : Theme.outline
        }
        contentItem: Item { // qmllint disable deferred-property-id
            KitIcon {
                objectName: "kit-swatch-tick"
                visible: swatch.isSelected
                anchors.centerIn: parent
                width: 20; height: 20; size: 20
                name: "check"
                color: KitSwatchInk.on(swatch.colour)
            }
        }
    }

    // A host that sets its own heading gives no label.
    SectionLabel { visible: picker.label !== ""; text: picker.label }

    Flow {
        width: picker.width
        spacing: 8
        Repeater { model: picker.palette.map(c => ({ colour: c, picker: picker })); Swatch {} }
        AbstractButton {
            id: customSwatch
            objectName: "kit-custom-color"
            visible: picker.customOffered
            readonly property color fill: picker.custom ? Theme.secondary : Theme.surfaceContainerHighest
            readonly property color ink: Theme.inkOnFill(fill)
            height: 44
            width: customRow.implicitWidth + 28
            Accessible.role: Accessible.Button
            Accessible.checkable: true
            Accessible.checked: picker.custom
            Accessible.name: Catalog.strings.commonCustomColour
            onClicked: customDialog.start(picker.selected)
            background: Rectangle { radius: 22; color: customSwatch.fill }
            contentItem: Item { // qmllint disable deferred-property-id
                Row {
                    id: customRow
                    anchors.centerIn: parent
                    spacing: 8
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22
                        height: 22
                        radius: 11
                        border.width: 1
                        border.color: picker.custom ? Theme.secondary : Theme.outline
                        color: picker.custom ? picker.selected : "transparent"
                        ConicalGradientCircle {
                            visible: !picker.custom
                            anchors.fill: parent
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Catalog.strings.commonCustomColour
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.labelMedium.size
                        font.weight: Font.Bold
                        color: customSwatch.ink
                    }
                    KitIcon {
                        visible: picker.custom
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16; height: 16; size: 16
                        name: "check"
                        color: customSwatch.ink
                    }
                }
            }
        }
    }

    Button {
        objectName: "kit-more-colours"
        visible: picker.extraColors.length > 0
        variant: "text"
        text: Catalog.strings.commonMoreColours
        icon.name: picker.moreOpen ? "expand-less" : "expand-more"
        onClicked: picker.moreOpen = !picker.moreOpen
    }
    Flow {
        objectName: "kit-extra-colours"
        visible: picker.moreOpen && picker.extraColors.length > 0
        width: picker.width
        spacing: 8
        Repeater { model: picker.moreOpen ? picker.extraColors.map(c => ({ colour: c, picker: picker })) : []; Swatch {} }
    }

    CustomColorDialog {
        id: customDialog
        editorModel: picker.editorModel
        onApplied: color => picker.picked(color)
    }

    // The rainbow of the custom swatch while no custom colour is chosen.
    component ConicalGradientCircle: Canvas {
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const g = ctx.createConicalGradient(width / 2, height / 2, 0)
            const stops = ["#FF0000", "#FF00FF", "#0000FF", "#00FFFF", "#00FF00", "#FFFF00", "#FF0000"]
            for (let i = 0; i < stops.length; ++i)
                g.addColorStop(i / (stops.length - 1), stops[i])
            ctx.fillStyle = g
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - 1, 0, 2 * Math.PI)
            ctx.fill()
        }
    }
}
