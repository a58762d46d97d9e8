import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.UiKit.Overlays
import Corvane.Roster

// The roster filter sheet's body: Line and Position chips with their counts, the sort, "Clear all"
// and "Reset", and the show button with the count the pending choice would list. With the phone's
// landscape chrome, Line and Sort by stand side by side above Position. In the kit's modal sheet
// (`sheet` set) the sections scroll between the header and the footer, and the sheet closes on
// the show button and on the close button.
Column {
    id: sheet

    required property RosterFilterSheetModel sheetModel
    property bool landscapeChrome: false
    /// The kit's sheet around this body, when it stands in one.
    property var sheet: null

    signal closeRequested()

    // The on-screen keyboard lifts the footer (zero where there is none).
    readonly property var inputMethod: Qt.inputMethod
    readonly property kitInsets pad: AppSheets.scrollPaddingOf(inputMethod ? inputMethod.keyboardRectangle.height : 0)
    readonly property real innerWidth: width - leftPadding - rightPadding
    // What the header and the footer leave the sections within the sheet's 80 %.
    readonly property real sectionsRoom: AppSheets.maxHeightOf(sheet) - 22 - topPadding - bottomPadding
                                         - headerRow.height - footerRow.height - 16

    function close() {
        closeRequested()
        if (sheet.sheet) sheet.sheet.done(undefined)
    }

    objectName: "roster-filters-sheet"
    leftPadding: pad.left
    rightPadding: pad.right
    topPadding: 4
    bottomPadding: pad.bottom

    Connections {
        target: sheet.sheetModel
        function onApplied() { if (sheet.sheet) sheet.sheet.done(true) }
    }

    Row {
        id: headerRow
        width: sheet.innerWidth
        height: 44
        spacing: 8
        Text {
            width: parent.width - clearAll.width - close.width - 16
            anchors.verticalCenter: parent.verticalCenter
            text: Catalog.strings.commonFilters
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.titleLarge.font
            color: Theme.onSurface
        }
        Button {
            id: clearAll
            objectName: "roster-filters-clear"
            anchors.verticalCenter: parent.verticalCenter
            variant: "text"
            text: Catalog.strings.commonClearAll
            onClicked: sheet.sheetModel.clear()
        }
        // Closes without applying anything.
        ToolIconButton {
            id: close
            key: "roster-filters-close"
            width: 44
            height: 44
            icon: "close"
            label: Catalog.strings.commonClose
            onActivated: sheet.close()
        }
    }

    Flickable {
        id: sections
        objectName: "roster-filters-scroll"
        width: sheet.innerWidth
        height: Math.max(0, Math.min(contentHeight, sheet.sectionsRoom))
        contentWidth: width
        contentHeight: sectionsColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: sectionsColumn
            width: sections.width
            topPadding: 16
            spacing: 16

            Grid {
                objectName: sheet.landscapeChrome ? "roster-filters-landscape" : "roster-filters-sections"
                width: parent.width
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
                            // Each chip goes with the draft it changes.
                            model: sheet.sheetModel ? Array.from(sheet.sheetModel.lineChips).map(c => ({ chip: c, draft: sheet.sheetModel })) : []
                            AppFilterChip {
                                required property var modelData
                                key: modelData.chip.key
                                label: modelData.chip.label
                                selected: modelData.chip.selected
                                onToggled: modelData.draft.tapLine(modelData.chip.code)
                            }
                        }
                    }
                }
                // Beside Line with the landscape chrome; below Position otherwise.
                Repeater {
                    model: sheet.landscapeChrome ? [sheet] : []
                    delegate: sortSection
                }
            }

            Column {
                width: parent.width
                spacing: 8
                SectionLabel { text: Catalog.strings.rosterPosition.toUpperCase() }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: sheet.sheetModel ? Array.from(sheet.sheetModel.positionChips).map(c => ({ chip: c, draft: sheet.sheetModel })) : []
                        AppFilterChip {
                            required property var modelData
                            key: modelData.chip.key
                            label: modelData.chip.label
                            selected: modelData.chip.selected
                            onToggled: modelData.draft.tapPosition(modelData.chip.code)
                        }
                    }
                }
            }

            Repeater {
                model: sheet.landscapeChrome ? [] : [sheet]
                delegate: sortSection
            }
        }
    }

    Component {
        id: sortSection
        Column {
            id: sortColumn
            // Built with this sheet as its model: beside Line sideways, else across the body.
            required property var modelData
            readonly property var host: modelData
            width: parent ? (host.landscapeChrome ? (parent.width - 16) / 2 : parent.width) : 0
            spacing: 8
            SectionLabel { text: Catalog.strings.matchesFilterSortBy.toUpperCase() }
            AppSegmentedControl {
                objectName: "roster-filters-sort"
                segments: [{ value: "number", label: Catalog.strings.rosterSortNumber },
                           { value: "name", label: Catalog.strings.commonName },
                           { value: "position", label: Catalog.strings.rosterPosition }]
                selected: sortColumn.host.sheetModel ? sortColumn.host.sheetModel.sort : ""
                onPicked: (value) => sortColumn.host.sheetModel.setSort(value)
            }
        }
    }

    Item { width: 1; height: 16 }

    Row {
        id: footerRow
        width: sheet.innerWidth
        spacing: 12
        AppOutlinedButton {
            id: resetButton
            key: "roster-filters-reset"
            label: Catalog.strings.commonReset
            minimumHeight: 44
            onActivated: sheet.sheetModel.clear()
        }
        Button {
            objectName: "roster-filters-show"
            width: parent.width - resetButton.width - 12
            height: 44
            highlighted: true
            text: sheet.sheetModel ? sheet.sheetModel.showLabel : ""
            onClicked: sheet.sheetModel.apply()
        }
    }
}
