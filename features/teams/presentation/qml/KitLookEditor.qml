import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Board
import Corvane.Teams

// One kit's look: its pattern as five chips, then the shirt colour, the second colour (not for a
// plain kit) and the two number colours. Every choice is written at once by the team editor.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Column {
    id: editor

    required property TeamEditorModel model
    /// "main", "goalkeeper" or "opposition".
    required property string kit
    property string title
    property string hint
    /// A default look while the editor has no team.
    property teamKitLookValue blank
    /// The stored names of the chips' styles, in the order of `KitStyle`.
    readonly property var styleNames: ["plain", "stripes", "hoops", "halves", "sash"]
    readonly property teamKitLookValue look: !model ? blank
                                             : kit === "goalkeeper" ? model.goalkeeperLook
                                             : kit === "opposition" ? model.oppositionLook : model.mainLook

    spacing: 12

    SectionLabel { text: editor.title }
    Text {
        visible: editor.hint !== ""
        width: editor.width
        text: editor.hint
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: Theme.bodySmall.font
        color: Theme.mutedText
    }

    Flow {
        objectName: "kit-styles-" + editor.kit
        width: editor.width
        spacing: 8
        Repeater {
            // Each style's name with the editor it sets.
            model: [{ name: Catalog.strings.kitStylePlain, host: editor }, { name: Catalog.strings.kitStyleStripes, host: editor },
                    { name: Catalog.strings.kitStyleHoops, host: editor }, { name: Catalog.strings.kitStyleHalves, host: editor },
                    { name: Catalog.strings.kitStyleSash, host: editor }]
            AbstractButton {
                id: chip
                required property var modelData
                required property int index
                readonly property var host: modelData.host
                readonly property string styleName: modelData.name
                readonly property bool isSelected: chip.host.look.style === index
                objectName: "kit-style-" + index
                height: 76
                width: Math.max(chipName.implicitWidth, 36) + 24
                Accessible.role: Accessible.Button
                Accessible.checkable: true
                Accessible.checked: isSelected
                Accessible.name: chip.styleName
                onClicked: chip.host.model.chooseKitStyle(chip.host.kit, index)
                background: Rectangle {
                    radius: 14
                    color: chip.isSelected ? Theme.secondary : Theme.surfaceContainerHighest
                }
                // The editor's look in this chip's style, over the style's name.
                contentItem: Item { // qmllint disable deferred-property-id
                    PlayerJersey {
                        objectName: "kit-style-jersey-" + chip.index
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 2
                        width: 36
                        height: 36
                        kitStyle: chip.host.styleNames[chip.index]
                        kitPrimary: chip.host.look.primary
                        kitSecondary: chip.host.look.secondary
                        longSleeves: chip.host.kit === "goalkeeper"
                    }
                    Text {
                        id: chipName
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 2
                        text: chip.styleName
                        textFormat: Text.PlainText
                        font: Theme.labelMedium.font
                        color: chip.isSelected ? Theme.onSecondary : Theme.onSurface
                    }
                }
                topPadding: 6
                bottomPadding: 6
            }
        }
    }

    KitColorPicker {
        objectName: "kit-shirt-" + editor.kit
        width: editor.width
        label: Catalog.strings.teamsShirtColour
        selected: editor.look.primary
        palette: editor.model ? editor.model.swatches : []
        extraColors: editor.model ? editor.model.extraSwatches : []
        editorModel: editor.model
        onPicked: color => editor.model.chooseKitChannel(editor.kit, "primary", color)
    }
    KitColorPicker {
        objectName: "kit-second-" + editor.kit
        visible: editor.look.style !== 0
        width: editor.width
        label: Catalog.strings.teamsSecondColour
        selected: editor.look.secondary
        palette: editor.model ? editor.model.swatches : []
        extraColors: editor.model ? editor.model.extraSwatches : []
        editorModel: editor.model
        onPicked: color => editor.model.chooseKitChannel(editor.kit, "secondary", color)
    }
    KitColorPicker {
        objectName: "kit-number-" + editor.kit
        width: editor.width
        label: Catalog.strings.teamsNumberOnShirt
        selected: editor.look.number
        palette: editor.model ? editor.model.swatches : []
        extraColors: editor.model ? editor.model.extraSwatches : []
        editorModel: editor.model
        onPicked: color => editor.model.chooseKitChannel(editor.kit, "number", color)
    }
    KitColorPicker {
        objectName: "kit-outside-" + editor.kit
        width: editor.width
        label: Catalog.strings.teamsNumberBelowShirt
        selected: editor.look.outside
        palette: editor.model ? editor.model.swatches : []
        extraColors: editor.model ? editor.model.extraSwatches : []
        editorModel: editor.model
        onPicked: color => editor.model.chooseKitChannel(editor.kit, "outside", color)
    }
}
