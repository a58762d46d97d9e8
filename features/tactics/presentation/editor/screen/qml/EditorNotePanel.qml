import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Board
import Corvane.Teams

// The note style panel at the right edge, always dark: the note's kind and, expanded, the sheet of
// its style. Every edit goes to the view model at once, which writes the note.
GlassPanel {
    id: panel
    key: "note-style-panel"

    required property var model
    property real maxHeight: 400
    readonly property var n: model.note
    readonly property color ink: "#F5F8FC"
    readonly property color muted: Qt.rgba(0.96, 0.97, 0.99, 0.65)

    radius: 20
    tint: "#E60B1622"
    height: n.collapsed ? header.height + 16 : maxHeight

    function has(section) { return panel.n.sections.indexOf(section) >= 0 }
    // The presets in order; whether a chip is the note's the panel binds as it makes the chip.
    function presetRows() {
        return [{ name: "clean", label: Catalog.strings.tacticsPresetClean },
                { name: "focus", label: Catalog.strings.tacticsPresetFocus },
                { name: "contrast", label: Catalog.strings.tacticsPresetContrast }]
    }

    Item {
        id: header
        x: 16
        y: panel.n.collapsed ? 8 : 12
        width: panel.width - (panel.n.collapsed ? 24 : 28)
        height: panel.n.collapsed ? 36 : 48
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 80
            Label { width: parent.width; elide: Text.ElideRight; text: panel.n.title; font.bold: true; color: panel.ink }
            Label {
                visible: !panel.n.collapsed
                width: parent.width
                elide: Text.ElideRight
                text: Catalog.strings.settingsBoardPreferencesSubtitle
                font.pixelSize: 12
                color: panel.muted
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            ToolIconButton {
                key: panel.n.collapsed ? "note-style-panel-expand" : "note-style-panel-collapse"
                icon: panel.n.collapsed ? "expand-more" : "expand-less"
                iconSize: 18
                color: panel.ink
                label: panel.n.collapsed ? Catalog.strings.tacticsExpandNoteStyle : Catalog.strings.tacticsCollapseNoteStyle
                onActivated: panel.model.toggleNoteCollapsed()
            }
            ToolIconButton {
                key: "note-style-panel-close"
                icon: "close"
                iconSize: 18
                color: panel.ink
                label: Catalog.strings.commonClose
                onActivated: panel.model.closeNote()
            }
        }
    }

    Flickable {
        visible: !panel.n.collapsed
        x: 16
        y: header.y + header.height + 12
        width: panel.width - 28
        height: Math.max(0, panel.height - y - 12)
        clip: true
        contentHeight: sheet.implicitHeight + 16
        // Each section is followed by 24 (the preview by 12; the frame switches by nothing).
        Column {
            id: sheet
            width: parent.width

            // The note as the board will show it; it takes no touches.
            Rectangle {
                id: preview
                objectName: "note-style-preview"
                visible: panel.has("preview")
                width: parent.width
                height: 104
                radius: 12
                color: "#031526"
                border.color: Qt.rgba(1, 1, 1, 0.08)
                clip: true
                BoardNoteMarker {
                    id: previewCard
                    objectName: "note-style-preview-card"
                    anchors.centerIn: parent
                    width: implicitWidth
                    height: implicitHeight
                    scale: Math.min(1, (preview.width - 24) / Math.max(1, implicitWidth),
                                    (preview.height - 24) / Math.max(1, implicitHeight))
                    kind: panel.n.kind
                    body: panel.n.body
                    font: panel.n.fontName
                    noteSize: panel.n.sizeStored
                    orientation: panel.n.orientationName
                    inkColor: panel.n.ink
                    paperColor: panel.n.paper
                    cardWidth: panel.n.previewWidth
                    cardHeight: panel.n.previewHeight
                    kindLabel: panel.n.title
                }
            }
            Gap { shown: preview.visible; height: 12 }

            Flow {
                id: presets
                visible: panel.has("presets")
                width: parent.width
                spacing: 8
                Repeater {
                    // Each preset knows whether it is the note's, so a chip needs nothing else.
                    model: panel.presetRows()
                    delegate: AppFilterChip {
                        required property var modelData
                        key: "note-preset-" + modelData.name
                        label: modelData.label
                    }
                    onItemAdded: (index, item) => {
                        const chip = item as AppFilterChip
                        const name = chip.key.substring("note-preset-".length)
                        chip.selected = Qt.binding(() => panel.n.preset === name)
                        chip.toggled.connect(() => panel.model.chooseNotePreset(name))
                    }
                }
            }
            Gap { shown: presets.visible }
            // The body's label stays above it, typed into or not.
            Label {
                objectName: "note-body-label"
                visible: body.visible
                width: parent.width
                bottomPadding: 4
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: panel.n.bodyLabel
                font.pixelSize: 12
                color: panel.muted
            }
            TextArea {
                id: body
                objectName: "note-body-field"
                visible: panel.has("body")
                width: parent.width
                Accessible.name: panel.n.bodyLabel
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                // A zone's label takes 1 to 2 lines, any other body 2 to 5; beyond, it scrolls.
                readonly property bool zone: panel.n.kind === "space" || panel.n.kind === "blocked"
                readonly property real lineHeight: bodyMetrics.lineSpacing
                readonly property real chrome: topPadding + bottomPadding
                height: Math.max((zone ? 1 : 2) * lineHeight + chrome,
                                 Math.min((zone ? 2 : 5) * lineHeight + chrome, implicitHeight))
                FontMetrics { id: bodyMetrics; font: body.font }
                color: panel.ink
                // A field's box on the dark glass, so the text reads as editable.
                leftPadding: 12
                rightPadding: 12
                topPadding: 8
                bottomPadding: 8
                background: Rectangle {
                    radius: 8
                    color: Qt.rgba(1, 1, 1, 0.06)
                    border.width: body.activeFocus ? 2 : 1
                    border.color: body.activeFocus ? Theme.accent : Qt.rgba(1, 1, 1, 0.18)
                }
                // The model takes outside changes over; while typing, the field's text stands.
                Binding on text { value: panel.n.body; when: !body.activeFocus }
                onTextChanged: if (activeFocus) panel.model.setNoteBody(text, true)
            }
            Gap { shown: body.visible }
            Column {
                id: fontSection
                visible: panel.has("font")
                width: parent.width
                spacing: 6
                Label { text: Catalog.strings.tacticsFont; color: panel.muted }
                AppSegmentedControl {
                    key: "note-font-control"
                    // The panel is dark in both themes.
                    ink: Theme.chromeForeground
                    line: Theme.chromeBorder
                    accent: Theme.accent
                    width: parent.width
                    segments: [{ value: 0, label: Catalog.strings.noteFontSans }, { value: 1, label: Catalog.strings.noteFontSerif },
                               { value: 2, label: Catalog.strings.noteFontMarker }]
                    selected: panel.n.font
                    onPicked: (value) => panel.model.setNoteFont(value)
                }
            }
            Gap { shown: fontSection.visible }
            Column {
                id: sizeSection
                visible: panel.has("size")
                width: parent.width
                Row {
                    width: parent.width
                    Label { width: parent.width - 40; text: Catalog.strings.tacticsSize; color: panel.muted }
                    Label { objectName: "note-font-size-value"; text: panel.n.sizePoints; color: panel.ink }
                }
                Slider {
                    objectName: "note-font-size-slider"
                    width: parent.width
                    from: 0.5
                    to: 3.0
                    stepSize: 0.05
                    value: panel.n.sizeFactor
                    onMoved: panel.model.setNoteSize(value)
                }
            }
            Gap { shown: sizeSection.visible }
            Column {
                id: orientationSection
                visible: panel.has("orientation")
                width: parent.width
                spacing: 6
                Label { text: Catalog.strings.tacticsOrientation; color: panel.muted }
                AppSegmentedControl {
                    key: "note-orientation-control"
                    // The panel is dark in both themes.
                    ink: Theme.chromeForeground
                    line: Theme.chromeBorder
                    accent: Theme.accent
                    width: parent.width
                    fill: true
                    segments: [{ value: 0, icon: "arrow-upward", label: Catalog.strings.noteOrientUpright },
                               { value: 1, icon: "arrow-forward", label: Catalog.strings.noteOrientRight },
                               { value: 2, icon: "arrow-downward", label: Catalog.strings.noteOrientDown },
                               { value: 3, icon: "arrow-back", label: Catalog.strings.noteOrientLeft }]
                    selected: panel.n.orientation
                    onPicked: (value) => panel.model.setNoteOrientation(value)
                }
            }
            Gap { shown: orientationSection.visible }
            // The kind's own swatches, no more colours and no custom one.
            Column {
                id: paperSection
                visible: panel.has("paper")
                width: parent.width
                spacing: 6
                Label { text: panel.n.paperLabel; color: panel.muted }
                KitColorPicker {
                    objectName: "note-fill-picker"
                    width: parent.width
                    selected: panel.n.paper
                    palette: panel.n.paperSwatches
                    customOffered: false
                    onPicked: color => panel.model.setNotePaper(color)
                }
            }
            Gap { shown: paperSection.visible }
            Column {
                id: inkSection
                visible: panel.has("ink")
                width: parent.width
                spacing: 6
                Label { text: Catalog.strings.tacticsInk; color: panel.muted }
                KitColorPicker {
                    objectName: "note-ink-picker"
                    width: parent.width
                    selected: panel.n.ink
                    palette: panel.n.inkSwatches
                    customOffered: false
                    onPicked: color => panel.model.setNoteInk(color)
                }
            }
            Gap { shown: inkSection.visible }
            Column {
                id: extentSection
                visible: panel.has("widthHeight")
                width: parent.width
                Label { text: Catalog.strings.tacticsWidth; color: panel.muted }
                Slider {
                    objectName: "note-width-slider"
                    width: parent.width
                    from: 0.08
                    to: panel.n.widthMax
                    value: panel.n.width
                    onMoved: panel.model.setNoteWidth(value)
                }
                Label { text: Catalog.strings.tacticsHeight; color: panel.muted }
                Slider {
                    objectName: "note-height-slider"
                    width: parent.width
                    from: 0.06
                    to: 0.35
                    value: panel.n.height
                    onMoved: panel.model.setNoteHeight(value)
                }
            }
            Gap { shown: extentSection.visible }
            Switch {
                objectName: "note-this-frame-switch"
                visible: panel.has("thisFrame")
                text: Catalog.strings.tacticsNoteThisFrame
                checked: panel.n.thisFrameOn
                onToggled: panel.model.setNoteThisFrame(checked)
            }
            Switch {
                objectName: "note-show-on-first-frame-switch"
                visible: panel.has("firstFrame")
                text: checked ? Catalog.strings.tacticsHideOnTactic : Catalog.strings.tacticsShowOnTactic
                checked: panel.n.firstFrameOn
                onToggled: panel.model.toggleNoteFirstFrame()
            }
        }
    }

    component Gap: Item {
        property bool shown: true
        visible: shown
        width: 1
        height: 24
    }
}
