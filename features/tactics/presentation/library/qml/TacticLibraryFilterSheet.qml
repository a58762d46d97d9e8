import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The filter sheet of the phone layouts: a draft of the library's query with pickers and segments,
// its live count on the show button; only that button hands the draft to the page.
Dialog {
    id: sheet
    objectName: "tactic-filters-sheet"

    required property var page
    required property var filters
    property bool landscape: false
    /// The system's bottom inset where the sheet stands on the window's bottom edge: the footer's
    /// buttons stand above it.
    property real safeBottom: 0
    property var draft: null
    readonly property var value: draft ? draft.sheet : null

    function start() {
        draft = page.openFilterSheet()
        open()
    }

    modal: true
    padding: 16
    width: Math.min(parent ? parent.width : 640, landscape ? 720 : 640)
    contentHeight: body.implicitHeight
    height: Math.min(parent ? parent.height - 24 : 600, implicitHeight)
    x: ((parent ? parent.width : width) - width) / 2
    y: (parent ? parent.height : height) - height
    onClosed: draft = null

    component Section: Column {
        id: section
        property string title
        default property alias control: holder.data
        width: parent ? parent.width : 0
        spacing: 6
        Text {
            text: section.title.toUpperCase()
            textFormat: Text.PlainText
            font: Theme.labelMedium.font
            color: Theme.onSurfaceVariant
        }
        Item {
            id: holder
            width: parent.width
            height: childrenRect.height
        }
    }

    component Picker: AppFilterMenu {
        width: parent ? parent.width : 0
    }

    header: Row {
        padding: 16
        spacing: 8
        Text {
            width: sheet.width - 32 - clearAll.width - closeSheet.width - 16
            anchors.verticalCenter: parent.verticalCenter
            text: Catalog.strings.commonFilters
            textFormat: Text.PlainText
            font: Theme.titleLarge.font
            color: Theme.onSurface
        }
        Button {
            id: clearAll
            objectName: "tactic-filters-clear"
            variant: "text"
            text: Catalog.strings.commonClearAll
            onClicked: sheet.draft.reset()
        }
        ToolIconButton {
            id: closeSheet
            key: "tactic-filters-close"
            label: Catalog.strings.commonClose
            icon: "close"
            onActivated: sheet.close()
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight
        clip: true
        Grid {
            id: body
            objectName: sheet.landscape ? "tactic-filters-landscape" : "tactic-filters-column"
            width: parent.width
            columns: sheet.landscape ? 2 : 1
            columnSpacing: 16
            rowSpacing: 14
            flow: Grid.TopToBottom
            rows: sheet.landscape ? 4 : 7
            readonly property real cell: sheet.landscape ? (width - 16) / 2 : width

            Section {
                width: body.cell
                title: Catalog.strings.matchesFilterSource
                AppSegmentedControl {
                    width: parent.width
                    height: 44
                    fill: true
                    key: "tactic-filters-source"
                    segments: [{ value: 0, label: Catalog.strings.matchesTabAll },
                               { value: 1, label: Catalog.strings.libraryScopeWorkspace },
                               { value: 2, label: Catalog.strings.sharingSharedWithMe }]
                    selected: sheet.value ? sheet.value.scope : 0
                    onPicked: v => sheet.draft.setScope(v)
                }
            }
            Section {
                width: body.cell
                title: Catalog.strings.tacticsSide
                Picker {
                    objectName: "tactic-filters-side"
                    label: sheet.value ? sheet.value.sideLabel : ""
                    options: sheet.filters.sideLabels.map((l, i) => ({ value: i, label: l }))
                    onSelected: v => sheet.draft.chooseSide(v)
                }
            }
            Section {
                width: body.cell
                title: Catalog.strings.tacticsStyle
                Picker {
                    objectName: "tactic-filters-style"
                    label: sheet.value ? sheet.value.styleLabel : ""
                    options: sheet.filters.styleLabels.map((l, i) => ({ value: i, label: l }))
                    onSelected: v => sheet.draft.chooseStyle(v)
                }
            }
            Section {
                width: body.cell
                title: Catalog.strings.tacticsTags
                Picker {
                    objectName: "tactic-filters-tags"
                    label: sheet.value ? sheet.value.tagLabel : ""
                    options: sheet.filters.tagLabels.map((l, i) => ({ value: i, label: l }))
                    onSelected: v => sheet.draft.chooseTag(v)
                }
            }
            Section {
                width: body.cell
                title: Catalog.strings.tacticsFilterUsedIn
                Picker {
                    objectName: "tactic-filters-used"
                    label: sheet.value ? sheet.value.usedLabel : ""
                    options: sheet.filters.usedLabels.map((l, i) => ({ value: i, label: l }))
                    onSelected: v => sheet.draft.chooseUsedIn(v)
                }
            }
            Section {
                width: body.cell
                title: Catalog.strings.tacticsFilterUpdated
                Picker {
                    objectName: "tactic-filters-updated"
                    label: sheet.value ? sheet.value.updatedLabel : ""
                    options: sheet.filters.updatedLabels.map((l, i) => ({ value: i, label: l }))
                    onSelected: v => sheet.draft.chooseUpdated(v)
                }
            }
            Section {
                width: body.cell
                title: Catalog.strings.matchesFilterSortBy
                AppSegmentedControl {
                    width: parent.width
                    height: 44
                    fill: true
                    key: "tactic-filters-sort"
                    segments: sheet.filters.sortLabels.map((l, i) => ({ value: i, label: l }))
                    selected: sheet.value ? sheet.value.sort : 0
                    onPicked: v => sheet.draft.setSort(v)
                }
            }
        }
    }

    footer: Row {
        padding: 16
        bottomPadding: 16 + sheet.safeBottom
        spacing: 8
        Button {
            id: resetButton
            objectName: "tactic-filters-reset"
            variant: "outlined"
            text: Catalog.strings.commonReset
            onClicked: sheet.draft.reset()
        }
        Button {
            objectName: "tactic-filters-show"
            width: sheet.width - 32 - resetButton.width - 8
            variant: "filled"
            text: sheet.value ? sheet.value.showLabel : ""
            onClicked: {
                sheet.draft.apply()
                sheet.close()
            }
        }
    }
}
