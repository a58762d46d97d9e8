// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit

// The phone filter sheet: favourites, coverage chip and sort on a pending copy of the query, with
// the live count on the show button; only that button applies them.
Popup {
    id: sheet
    objectName: "field-views-filters-sheet"
    property var model
    property var browse
    property var chips: []
    property bool draftFavorites: false
    property string draftChip: "all"
    property string draftSort: "mostUsed"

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

    parent: Overlay.overlay
    modal: true
    width: Math.min(parent ? parent.width : 640, 640)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 16
    background: Rectangle { color: Theme.surface; radius: 16 }

    Column {
        width: sheet.availableWidth
        spacing: 16
        Row {
            width: parent.width
            Label {
                width: parent.width - clearAll.width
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
        }
        SectionLabel { text: Catalog.strings.fieldViewsFavorites.toUpperCase() }
        AppSegmentedControl {
            width: parent.width
            segments: [{ value: false, label: Catalog.strings.fieldViewsChipAll }, { value: true, label: Catalog.strings.fieldViewsFavorites }]
            selected: sheet.draftFavorites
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
                    label: sheet.model.chipLabel(modelData)
                    selected: sheet.draftChip === modelData
                    onToggled: sheet.draftChip = modelData
                }
            }
        }
        SectionLabel { text: Catalog.strings.matchesFilterSortBy.toUpperCase() }
        AppSegmentedControl {
            width: parent.width
            segments: [{ value: "mostUsed", label: Catalog.strings.fieldViewsSortMostUsed }, { value: "name", label: Catalog.strings.fieldViewsSortName }, { value: "recent", label: Catalog.strings.fieldViewsSortRecent }]
            selected: sheet.draftSort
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
