import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.UiKit.Overlays
import Corvane.L10n
import Corvane.Matches

// The filter sheet of the compact layouts: source, team, status, date and sort on a draft of the
// library's query; only the show button hands the draft back. `start()` opens it as the kit's
// modal sheet; closing it any other way (the close button, a drag of its handle, a press outside,
// Escape) drops the draft.
Item {
    id: host
    objectName: "match-filters-host"

    required property MatchesLibraryModel library
    property bool landscape: false
    property MatchLibraryFilterSheetModel draft: null

    function start() {
        draft = library.openFilterSheet()
        AppSheets.showAppModalSheet(host, host.sheetBody, landscape ? 720 : 640, draft).then(() => { host.draft = null })
    }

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

    readonly property Component sheetBody: Component {
        Column {
            id: sheet
            objectName: "match-filters-sheet"
            /// The kit's sheet around this body; its data is the draft.
            property var sheet
            readonly property MatchLibraryFilterSheetModel draft: sheet.sheet ? sheet.sheet.bodyData : null
            readonly property bool landscape: AppUi.usePhoneLandscapeChrome
            // The on-screen keyboard lifts the footer (zero where there is none).
            readonly property var inputMethod: Qt.inputMethod
            readonly property kitInsets pad: AppSheets.scrollPaddingOf(inputMethod ? inputMethod.keyboardRectangle.height : 0)
            readonly property real innerWidth: width - leftPadding - rightPadding
            // What the header and footer leave the sections within the sheet's 80 %.
            // The window's height through the kit's sheet: the body has no window before it is shown.
            readonly property real sectionsRoom: (sheet.sheet ? UiKit.sheetMaxHeight(sheet.sheet.parent ? sheet.sheet.parent.height : 0)
                                                                - (sheet.sheet.landscapeChrome ? 20 : 22) - sheet.sheet.insetBottom : 0)
                                                 - topPadding - bottomPadding - headerRow.height - footerRow.height - 16

            width: parent ? parent.width : 0
            leftPadding: pad.left
            rightPadding: pad.right
            topPadding: 4
            bottomPadding: pad.bottom

            Row {
                id: headerRow
                width: sheet.innerWidth
                height: 44
                spacing: 8
                Text {
                    width: parent.width - clearAll.width - closeSheet.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: Catalog.strings.commonFilters
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.titleLarge.font
                    color: Theme.onSurface
                }
                Button {
                    id: clearAll
                    objectName: "match-filters-clear"
                    anchors.verticalCenter: parent.verticalCenter
                    variant: "text"
                    text: Catalog.strings.commonClearAll
                    onClicked: sheet.draft.reset()
                }
                // Closes without applying anything.
                ToolIconButton {
                    id: closeSheet
                    key: "match-filters-close"
                    width: 44
                    height: 44
                    label: Catalog.strings.commonClose
                    icon: "close"
                    onActivated: sheet.sheet.done(undefined)
                }
            }

            Flickable {
                id: sections
                objectName: "match-filters-sections"
                width: sheet.innerWidth
                height: Math.max(0, Math.min(contentHeight, sheet.sectionsRoom))
                contentWidth: width
                contentHeight: body.implicitHeight + 16
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollIndicator.vertical: ScrollIndicator {}
                // Portrait: one column, source, team, status, date, sort. Landscape: source and team
                // beside date and sort, the status chips across both below.
                Item {
                    id: body
                    objectName: sheet.landscape ? "match-filters-landscape" : "match-filters-column"
                    y: 16
                    width: parent.width
                    readonly property real cell: sheet.landscape ? (width - 32) / 2 : width
                    implicitHeight: sheet.landscape ? status.y + status.height : right.y + right.height
                    Column {
                        id: left
                        width: body.cell
                        spacing: 16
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
                        y: sheet.landscape ? Math.max(left.height, right.height) + 16 : left.height + 16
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
                        x: sheet.landscape ? body.cell + 32 : 0
                        y: sheet.landscape ? 0 : status.y + status.height + 16
                        width: body.cell
                        spacing: 16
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

            Item { width: 1; height: 16 }

            Row {
                id: footerRow
                width: sheet.innerWidth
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
                    width: parent.width - resetButton.width - 12
                    height: 44
                    highlighted: true
                    text: sheet.draft ? sheet.draft.showLabel : ""
                    onClicked: {
                        sheet.draft.apply()
                        sheet.sheet.done(true)
                    }
                }
            }
        }
    }
}
