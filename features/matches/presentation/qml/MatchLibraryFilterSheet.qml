import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Matches

// The filter sheet of the compact layouts: source, team, status, date and sort on a draft of the
// library's query; only the show button hands the draft back.
Dialog {
    id: sheet
    objectName: "match-filters-sheet"

    required property MatchesLibraryModel library
    property bool landscape: false
    property MatchLibraryFilterSheetModel draft: null

    // Menu options from labels: { value: the label's place, label }.
    function optionsOf(labels) {
        const options = []
        for (let i = 0; i < labels.length; ++i)
            options.push({ value: i, label: labels[i] })
        return options
    }

    function start() {
        draft = library.openFilterSheet()
        open()
    }

    modal: true
    padding: 16
    width: Math.min(parent ? parent.width - AppUi.safeAreaLeft - AppUi.safeAreaRight : 640, landscape ? 720 : 640)
    contentHeight: body.implicitHeight
    height: Math.min(parent ? parent.height - 24 : 600, implicitHeight)
    x: ((parent ? parent.width : width) - width) / 2
    y: (parent ? parent.height : height) - height
    onClosed: draft = null

    // A 44-high field with the section's icon, the current choice and a chevron that opens the
    // options; its tooltip is the section's title.
    component Picker: AppPopupMenuButton {
        id: picker
        property string icon
        property string label
        property var labels: []
        height: 44
        padding: 0
        borderRadius: 8
        entries: Array.from(picker.labels).map((label, i) => ({ value: i, label: label, height: 48 }))
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: Theme.surfaceContainerHighest
            KitIcon {
                id: pickerIcon
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                size: 20
                name: picker.icon
                color: Theme.mutedText
            }
            Text {
                anchors { left: pickerIcon.right; leftMargin: 10; right: chevron.left; rightMargin: 8 }
                anchors.verticalCenter: parent.verticalCenter
                text: picker.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.bodyMedium.font
                color: Theme.onSurface
            }
            KitIcon {
                id: chevron
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                width: 20
                height: 20
                size: 20
                name: "expand-more"
                color: Theme.mutedText
            }
        }
    }

    component Section: Column {
        id: section
        property string title
        default property alias control: holder.data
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
            objectName: "match-filters-clear"
            variant: "text"
            text: Catalog.strings.commonClearAll
            onClicked: sheet.draft.reset()
        }
        ToolIconButton {
            id: closeSheet
            key: "match-filters-close"
            label: Catalog.strings.commonClose
            icon: "close"
            onActivated: sheet.close()
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight
        clip: true
        // Portrait: one column, source, team, status, date, sort. Landscape: source and team beside
        // date and sort, the status chips across both below.
        Item {
            id: body
            objectName: sheet.landscape ? "match-filters-landscape" : "match-filters-column"
            width: parent.width
            readonly property real cell: sheet.landscape ? (width - 16) / 2 : width
            implicitHeight: sheet.landscape ? status.y + status.height : right.y + right.height

            Column {
                id: left
                width: body.cell
                spacing: 14
                Section {
                    width: parent.width
                    title: Catalog.strings.matchesFilterSource
                    AppSegmentedControl {
                        width: parent.width
                        height: 44
                        fill: true
                        key: "match-filters-source"
                        segments: [{ value: 0, label: Catalog.strings.matchesTabAll },
                                   { value: 1, label: Catalog.strings.libraryScopeWorkspace },
                                   { value: 2, label: Catalog.strings.sharingSharedWithMe }]
                        selected: sheet.draft ? sheet.draft.scope : 0
                        onPicked: v => sheet.draft.setScope(v)
                    }
                }
                Section {
                    width: parent.width
                    title: Catalog.strings.rosterTeam
                    Picker {
                        key: "match-filters-team"
                        width: parent.width
                        icon: "groups"
                        tooltip: Catalog.strings.rosterTeam
                        label: sheet.draft ? sheet.draft.teamLabel : ""
                        labels: sheet.draft ? sheet.draft.teamOptions : []
                        onSelected: v => sheet.draft.chooseTeam(v)
                    }
                }
            }
            Section {
                id: status
                width: body.width
                y: sheet.landscape ? Math.max(left.height, right.height) + 14 : left.height + 14
                title: Catalog.strings.matchesFilterStatus
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        // Each chip goes with the draft it toggles.
                        model: sheet.draft ? Array.from(sheet.draft.statusChips).map((label, i) => ({ label: label, tab: i + 1, draft: sheet.draft })) : []
                        AppFilterChip {
                            required property var modelData
                            key: "match-filters-tab-" + modelData.tab
                            label: modelData.label
                            selected: modelData.draft.tab === modelData.tab
                            onToggled: modelData.draft.toggleTab(modelData.tab)
                        }
                    }
                }
            }
            Column {
                id: right
                x: sheet.landscape ? body.cell + 16 : 0
                y: sheet.landscape ? 0 : status.y + status.height + 14
                width: body.cell
                spacing: 14
                Section {
                    width: parent.width
                    title: Catalog.strings.matchesFilterDate
                    Picker {
                        key: "match-filters-date"
                        width: parent.width
                        icon: "calendar"
                        tooltip: Catalog.strings.matchesFilterDate
                        label: sheet.draft ? sheet.draft.dateLabel : ""
                        labels: [Catalog.strings.matchesFilterAnyDate, Catalog.strings.matchesFilterUpcoming,
                                 Catalog.strings.matchesFilterThisWeek, Catalog.strings.matchesFilterPast]
                        onSelected: v => sheet.draft.chooseDate(v)
                    }
                }
                Section {
                    width: parent.width
                    title: Catalog.strings.matchesFilterSortBy
                    AppSegmentedControl {
                        width: parent.width
                        height: 44
                        fill: true
                        key: "match-filters-sort"
                        segments: [{ value: 0, label: Catalog.strings.matchesFilterRecentlyUpdated },
                                   { value: 1, label: Catalog.strings.matchesFilterKickoff },
                                   { value: 2, label: Catalog.strings.commonName }]
                        selected: sheet.draft ? sheet.draft.sort : 0
                        onPicked: v => sheet.draft.setSort(v)
                    }
                }
            }
        }
    }

    // Above the system's bottom inset, and above the on-screen keyboard while it is up.
    readonly property var inputMethod: Qt.inputMethod
    readonly property real bottomLift: Math.max(AppUi.safeAreaBottom, inputMethod ? inputMethod.keyboardRectangle.height : 0)

    footer: Row {
        padding: 16
        bottomPadding: 16 + sheet.bottomLift
        spacing: 12
        AppOutlinedButton {
            id: resetButton
            key: "match-filters-reset"
            label: Catalog.strings.commonReset
            minimumHeight: 44
            onActivated: sheet.draft.reset()
        }
        Button {
            objectName: "match-filters-show"
            width: sheet.width - 32 - resetButton.width - 12
            height: 44
            highlighted: true
            text: sheet.draft ? sheet.draft.showLabel : ""
            onClicked: {
                sheet.draft.apply()
                sheet.close()
            }
        }
    }
}
