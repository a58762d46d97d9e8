import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit

// The phone filter sheet: favourites, coverage chip and sort on a pending copy of the query, with
// the live count on the show button; only that button applies them.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Popup {
    id: sheet
    objectName: "field-views-filters-sheet"
    property var model
    property var browse
    property var chips: []
    property bool draftFavorites: false
    property string draftChip: "all"
    property string draftSort: "mostUsed"
    readonly property var favoriteOptions: [{ value: false, label: Catalog.strings.fieldViewsChipAll }, { value: true, label: Catalog.strings.fieldViewsFavorites }]
    readonly property var sortOptions: [{ value: "mostUsed", label: Catalog.strings.fieldViewsSortMostUsed }, { value: "name", label: Catalog.strings.fieldViewsSortName }, { value: "recent", label: Catalog.strings.fieldViewsSortRecent }]

    function reset() {
        draftFavorites = false
        draftChip = "all"
        draftSort = "mostUsed"
    }
    onAboutToShow: {
        draftFavorites = browse.favoritesOnly
        draftChip = browse.chip
        draftSort = browse.sort
    }

    readonly property bool landscape: AppUi.usePhoneLandscapeChrome

    // The sheet's own segments: a 44-px box with one equal segment per option, the chosen one filled.
    component Segments: Rectangle {
        id: segments
        property var options: []
        property var value
        signal picked(var value)
        height: 44
        radius: 10
        color: Theme.surfaceContainerHighest
        Row {
            anchors { fill: parent; margins: 3 }
            Repeater {
                model: segments.options
                delegate: Rectangle {
                    id: segment
                    required property var modelData
                    readonly property bool chosen: segments.value === modelData.value // qmllint disable unqualified
                    width: (segments.width - 6) / Math.max(1, segments.options.length) // qmllint disable unqualified
                    height: parent.height
                    radius: 8
                    color: chosen ? Theme.primary : "transparent"
                    Behavior on color { ColorAnimation { duration: UiKit.animationsEnabled ? 200 : 0 } }
                    Label {
                        anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: segment.modelData.label
                        font.pixelSize: Theme.labelSmall.font.pixelSize
                        font.weight: Font.Bold
                        color: segment.chosen ? Theme.onPrimary : Theme.onSurface
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                    TapHandler { onTapped: segments.picked(segment.modelData.value) } // qmllint disable unqualified
                }
            }
        }
    }

    parent: Overlay.overlay
    modal: true
    width: Math.min(parent ? parent.width : 640, landscape ? 720 : 640)
    height: Math.min(implicitHeight, parent ? parent.height * 0.8 : implicitHeight)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 16
    background: Rectangle { color: Theme.surface; radius: 16 }

    Flickable {
        anchors.fill: parent
        contentHeight: sheetColumn.implicitHeight
        implicitHeight: sheetColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: sheetColumn
            width: sheet.availableWidth
            spacing: 16
            Row {
                width: parent.width
                Label {
                    width: parent.width - clearAll.width - closeButton.width
                    anchors.verticalCenter: parent.verticalCenter
                    text: Catalog.strings.commonFilters
                    font: Theme.titleLarge.font
                    color: Theme.onSurface
                    textFormat: Text.PlainText
                }
                Button {
                    id: clearAll
                    objectName: "field-views-filters-clear"
                    flat: true
                    text: Catalog.strings.commonClearAll
                    onClicked: sheet.reset()
                }
                // Closes without applying anything.
                ToolIconButton {
                    id: closeButton
                    key: "field-views-filters-close"
                    width: 44
                    height: 44
                    icon: "close"
                    label: Catalog.strings.commonClose
                    onActivated: sheet.close()
                }
            }
            // Sideways, favourites and sort stand side by side above the chips.
            Row {
                objectName: "field-views-filters-landscape"
                visible: sheet.landscape
                width: parent.width
                spacing: 32
                Column {
                    width: (parent.width - 32) / 2
                    spacing: 12
                    SectionLabel { text: Catalog.strings.fieldViewsFavorites.toUpperCase() }
                    Segments {
                        width: parent.width
                        options: sheet.favoriteOptions
                        value: sheet.draftFavorites
                        onPicked: value => sheet.draftFavorites = value
                    }
                }
                Column {
                    width: (parent.width - 32) / 2
                    spacing: 12
                    SectionLabel { text: Catalog.strings.matchesFilterSortBy.toUpperCase() }
                    Segments {
                        width: parent.width
                        options: sheet.sortOptions
                        value: sheet.draftSort
                        onPicked: value => sheet.draftSort = value
                    }
                }
            }
            SectionLabel { visible: !sheet.landscape; text: Catalog.strings.fieldViewsFavorites.toUpperCase() }
            Segments {
                visible: !sheet.landscape
                width: parent.width
                options: sheet.favoriteOptions
                value: sheet.draftFavorites
                onPicked: value => sheet.draftFavorites = value
            }
            SectionLabel { text: Catalog.strings.fieldViewsCoverage.toUpperCase() }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: sheet.chips
                    delegate: AppFilterChip {
                        required property string modelData
                        key: "field-views-filters-chip-" + modelData
                        label: sheet.model.chipLabel(modelData) // qmllint disable unqualified
                        selected: sheet.draftChip === modelData // qmllint disable unqualified
                        onToggled: sheet.draftChip = modelData // qmllint disable unqualified
                    }
                }
            }
            SectionLabel { visible: !sheet.landscape; text: Catalog.strings.matchesFilterSortBy.toUpperCase() }
            Segments {
                visible: !sheet.landscape
                width: parent.width
                options: sheet.sortOptions
                value: sheet.draftSort
                onPicked: value => sheet.draftSort = value
            }
            Row {
                width: parent.width
                spacing: 12
                AppOutlinedButton {
                    id: resetButton
                    key: "field-views-filters-reset"
                    label: Catalog.strings.commonReset
                    onActivated: sheet.reset()
                }
                Button {
                    objectName: "field-views-filters-show"
                    width: parent.width - resetButton.width - 12
                    highlighted: true
                    text: Catalog.strings.fieldViewsShowResults(sheet.model.resultCountFor(sheet.draftFavorites, sheet.draftChip, sheet.draftSort))
                    onClicked: {
                        sheet.model.applyFilters(sheet.draftFavorites, sheet.draftChip, sheet.draftSort)
                        sheet.close()
                    }
                }
            }
        }
    }
}
