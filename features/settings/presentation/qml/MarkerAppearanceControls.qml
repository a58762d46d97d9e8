import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Board
import Corvane.Settings

// How player markers look: the preview, the display, the three sizes, the number, the three
// switches, the direction indicator's size and "Reset sizes". Every change goes to the model.
Column {
    id: root

    required property BoardAppearanceModel model
    property color ink: Theme.onSurface
    property color muted: Theme.mutedText
    property color accent: Theme.primary
    property color line: Theme.outline

    width: parent ? parent.width : 320
    spacing: 0

    Rectangle {
        width: 132
        height: 132
        radius: 16
        anchors.horizontalCenter: parent.horizontalCenter
        color: "#1F6B3A"
        MarkerAppearancePreview {
            objectName: "marker-appearance-preview"
            anchors.fill: parent
            appearance: root.model.appearance
            kitPrimary: root.model.kitPrimary
        }
    }
    Item { width: 1; height: 16 }

    SectionLabel { text: Catalog.strings.settingsPlayerAppearance }
    AppSegmentedControl {
        key: "player-display-control"
        ink: root.ink
        line: root.line
        accent: root.accent
        segments: [
            { value: "jersey", label: Catalog.strings.settingsDisplayJersey, icon: "shirt" },
            { value: "photo", label: Catalog.strings.settingsDisplayPhoto, icon: "photo" }
        ]
        selected: root.model.photoDisplay ? "photo" : "jersey"
        onPicked: (value) => root.model.setPhotoDisplay(value === "photo")
    }
    Text {
        objectName: "player-display-photo-hint"
        visible: root.model.photoDisplay
        topPadding: 12
        width: parent.width
        text: Catalog.strings.settingsDisplayPhotoHint
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: Theme.bodySmall.font
        color: root.muted
    }
    Item { width: 1; height: 12 }

    BoardScaleSlider {
        key: "jersey-size-slider"
        label: root.model.photoDisplay ? Catalog.strings.settingsPhotoSize : Catalog.strings.settingsShirtSize
        value: root.model.jerseyScale
        from: 0.3
        to: 1.8
        ink: root.ink
        muted: root.muted
        onMoved: (value) => root.model.setScale("jersey", value)
    }
    BoardScaleSlider {
        key: "number-size-slider"
        label: Catalog.strings.settingsNumberSize
        value: root.model.numberScale
        ink: root.ink
        muted: root.muted
        onMoved: (value) => root.model.setScale("number", value)
    }
    BoardScaleSlider {
        key: "name-size-slider"
        label: Catalog.strings.settingsNameTagSize
        value: root.model.nameScale
        ink: root.ink
        muted: root.muted
        onMoved: (value) => root.model.setScale("name", value)
    }
    Item { width: 1; height: 8 }

    SectionLabel {
        text: root.model.photoDisplay ? Catalog.strings.settingsPlayerNumber : Catalog.strings.settingsShirtNumber
    }
    AppSegmentedControl {
        key: "number-placement-control"
        ink: root.ink
        line: root.line
        accent: root.accent
        visible: !root.model.photoDisplay
        segments: [
            { value: "inside", label: Catalog.strings.settingsNumberOnShirt },
            { value: "outside", label: Catalog.strings.settingsNumberBelowShirt }
        ]
        selected: root.model.numberOutside ? "outside" : "inside"
        onPicked: (value) => root.model.setNumberOutside(value === "outside")
    }
    Text {
        objectName: "number-below-photo"
        visible: root.model.photoDisplay
        text: Catalog.strings.settingsNumberBelowPhoto
        textFormat: Text.PlainText
        font: Theme.bodyMedium.font
        color: root.ink
    }
    Item { width: 1; height: 8 }

    BoardSwitchRow {
        key: "show-names-switch"
        title: Catalog.strings.settingsShowNameTags
        hint: Catalog.strings.settingsShowNameTagsHint
        checked: root.model.showNames
        ink: root.ink
        muted: root.muted
        accent: root.accent
        onToggled: (on) => root.model.setMarkerSwitch("names", on)
    }
    BoardSwitchRow {
        key: "show-heights-switch"
        title: Catalog.strings.settingsShowHeights
        hint: Catalog.strings.settingsShowHeightsHint
        checked: root.model.showHeights
        ink: root.ink
        muted: root.muted
        accent: root.accent
        onToggled: (on) => root.model.setMarkerSwitch("heights", on)
    }
    BoardSwitchRow {
        key: "show-direction-indicator-switch"
        title: Catalog.strings.settingsShowDirectionIndicator
        hint: Catalog.strings.settingsShowDirectionIndicatorHint
        checked: root.model.showDirectionIndicator
        ink: root.ink
        muted: root.muted
        accent: root.accent
        onToggled: (on) => root.model.setMarkerSwitch("direction", on)
    }
    BoardScaleSlider {
        key: "direction-indicator-size-slider"
        visible: root.model.showDirectionIndicator
        label: Catalog.strings.settingsDirectionIndicatorSize
        value: root.model.directionIndicatorScale
        from: 0.3
        to: 1.5
        ink: root.ink
        muted: root.muted
        onMoved: (value) => root.model.setScale("direction", value)
    }

    Item {
        width: parent.width
        height: reset.implicitHeight
        Button {
            id: reset
            objectName: "reset-marker-sizes"
            anchors.right: parent.right
            variant: "text"
            enabled: !root.model.isDefaultAppearance
            text: Catalog.strings.settingsResetSizes
            onClicked: root.model.resetSizes()
        }
    }
}
