// The chips' delegates reach this document's ids; the runtime of this Qt refuses bound
// components, so the linter is told instead.
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Roster

// The roster filter sheet's body: Line and Position chips with their counts, the sort, "Clear all"
// and "Reset", and the show button with the count the pending choice would list. With the phone's
// landscape chrome, Line and Sort by stand side by side above Position.
Column {
    id: sheet

    required property RosterFilterSheetModel sheetModel
    property bool landscapeChrome: false

    signal closeRequested()

    objectName: "roster-filters-sheet"
    spacing: 16
    padding: 16

    Row {
        width: sheet.width - 2 * sheet.padding
        spacing: 8
        Text {
            width: parent.width - clearAll.width - close.width - 16
            anchors.verticalCenter: parent.verticalCenter
            text: Catalog.strings.commonFilters
            textFormat: Text.PlainText
            font: Theme.titleMedium.font
            color: Theme.onSurface
        }
        Button {
            id: clearAll
            objectName: "roster-filters-clear"
            flat: true
            text: Catalog.strings.commonClearAll
            onClicked: sheet.sheetModel.clear()
        }
        ToolButton {
            id: close
            text: "\u2715"
            Accessible.name: Catalog.strings.commonClose
            onClicked: sheet.closeRequested()
        }
    }

    Grid {
        objectName: sheet.landscapeChrome ? "roster-filters-landscape" : "roster-filters-sections"
        width: sheet.width - 2 * sheet.padding
        columns: sheet.landscapeChrome ? 2 : 1
        spacing: 16

        Column {
            width: sheet.landscapeChrome ? (parent.width - 16) / 2 : parent.width
            spacing: 8
            SectionLabel { text: Catalog.strings.rosterFilterLine.toUpperCase() }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: sheet.sheetModel.lineChips
                    AppFilterChip {
                        required property var modelData
                        key: modelData.key
                        label: modelData.label
                        selected: modelData.selected
                        onToggled: sheet.sheetModel.tapLine(modelData.code) // qmllint disable unqualified
                    }
                }
            }
        }
        // Beside Line with the landscape chrome; below Position otherwise.
        Loader {
            active: sheet.landscapeChrome
            visible: active
            width: (parent.width - 16) / 2
            sourceComponent: sortSection
        }
    }

    Column {
        width: sheet.width - 2 * sheet.padding
        spacing: 8
        SectionLabel { text: Catalog.strings.rosterPosition.toUpperCase() }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: sheet.sheetModel.positionChips
                AppFilterChip {
                    required property var modelData
                    key: modelData.key
                    label: modelData.label
                    selected: modelData.selected
                    onToggled: sheet.sheetModel.tapPosition(modelData.code) // qmllint disable unqualified
                }
            }
        }
    }

    Loader {
        active: !sheet.landscapeChrome
        visible: active
        width: sheet.width - 2 * sheet.padding
        sourceComponent: sortSection
    }

    Component {
        id: sortSection
        Column {
            spacing: 8
            SectionLabel { text: Catalog.strings.matchesFilterSortBy.toUpperCase() }
            AppSegmentedControl {
                objectName: "roster-filters-sort"
                segments: [{ value: "number", label: Catalog.strings.rosterSortNumber },
                           { value: "name", label: Catalog.strings.commonName },
                           { value: "position", label: Catalog.strings.rosterPosition }]
                selected: sheet.sheetModel.sort // qmllint disable unqualified
                onPicked: (value) => sheet.sheetModel.setSort(value)
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: sheet.padding
        spacing: 8
        Button {
            objectName: "roster-filters-reset"
            text: Catalog.strings.commonReset
            onClicked: sheet.sheetModel.clear()
        }
        Button {
            objectName: "roster-filters-show"
            highlighted: true
            text: sheet.sheetModel.showLabel
            onClicked: sheet.sheetModel.apply()
        }
    }
}
