import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.UiKit.Overlays
import Corvane.L10n
import Corvane.Teams

// The teams library's filter sheet of the compact layouts: team, squad size, coverage, onboarding
// and sort on a draft of the library's query; only the results button hands the draft back.
// `start()` opens it as the kit's modal sheet; closing it any other way (the close button, a drag
// of its handle, a press outside, Escape) drops the draft.
Item {
    id: host
    objectName: "team-filters-host"

    required property TeamsLibraryModel library
    property bool landscape: false
    property TeamLibraryFilterSheetModel draft: null

    function optionsOf(labels) {
        return labels.map((label, i) => ({ value: i, label: label, height: 48 }))
    }

    function start() {
        draft = library.openFilterSheet()
        AppSheets.showAppModalSheet(host, sheetBody, landscape ? 720 : 640).then(() => { host.draft = null })
    }

    component Section: Column {
        id: section
        property string title
        default property alias control: holder.data
        spacing: 8
        Text {
            text: section.title.toUpperCase()
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelSmall.size
            font.weight: Font.Bold
            font.letterSpacing: 0.8
            color: Theme.mutedText
        }
        Item {
            id: holder
            width: parent.width
            height: childrenRect.height
        }
    }

    // A 44-high box with the section's icon, the current label and a chevron that opens the options.
    component Picker: AppPopupMenuButton {
        id: picker
        property string icon
        property string label
        property var labels: []
        height: 44
        padding: 0
        borderRadius: 8
        entries: picker.labels.map((label, i) => ({ value: i, label: label, height: 48 }))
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

    readonly property Component sheetBody: Component {
        Column {
            id: sheet
            objectName: "team-filters-sheet"
            /// The kit's sheet around this body.
            property var sheet
            // The kit's sheet hands its body nothing but itself: the draft is reached by id.
            readonly property TeamLibraryFilterSheetModel draft: host.draft // qmllint disable unqualified
            readonly property bool landscape: AppUi.usePhoneLandscapeChrome
            // The on-screen keyboard lifts the footer (zero where there is none).
            readonly property var inputMethod: Qt.inputMethod
            readonly property kitInsets pad: AppSheets.scrollPaddingOf(inputMethod ? inputMethod.keyboardRectangle.height : 0)
            readonly property real innerWidth: width - leftPadding - rightPadding
            // What the header and footer leave the sections within the sheet's 80 %.
            readonly property real sectionsRoom: AppSheets.maxHeightOf(sheet) - 22 - topPadding - bottomPadding
                                                 - headerRow.height - footerRow.height - 16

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
                    objectName: "team-filters-clear"
                    anchors.verticalCenter: parent.verticalCenter
                    variant: "text"
                    text: Catalog.strings.commonClearAll
                    onClicked: sheet.draft.reset()
                }
                // Closes without applying anything.
                ToolIconButton {
                    id: closeSheet
                    key: "team-filters-close"
                    width: 44
                    height: 44
                    label: Catalog.strings.commonClose
                    icon: "close"
                    onActivated: sheet.sheet.done(undefined)
                }
            }

            Flickable {
                id: sections
                objectName: "team-filters-sections"
                width: sheet.innerWidth
                height: Math.max(0, Math.min(contentHeight, sheet.sectionsRoom))
                contentWidth: width
                contentHeight: body.implicitHeight + 16
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollIndicator.vertical: ScrollIndicator {}
                // Upright: one column. Sideways: team, squad size and coverage beside onboarding and sort.
                Item {
                    id: body
                    objectName: sheet.landscape ? "team-filters-landscape" : "team-filters-column"
                    y: 16
                    width: parent.width
                    readonly property real cell: sheet.landscape ? (width - 32) / 2 : width
                    implicitHeight: sheet.landscape ? Math.max(left.height, right.height) : right.y + right.height

                    Column {
                        id: left
                        width: body.cell
                        spacing: 16
                        Section {
                            width: parent.width
                            title: Catalog.strings.rosterTeam
                            AppSegmentedControl {
                                width: parent.width
                                height: 44
                                fill: true
                                key: "team-filters-own"
                                segments: [{ value: false, label: Catalog.strings.matchesTabAll },
                                           { value: true, label: Catalog.strings.teamsFilterYourTeam }]
                                selected: sheet.draft ? sheet.draft.ownOnly : false
                                onPicked: v => sheet.draft.setOwnOnly(v)
                            }
                        }
                        Section {
                            width: parent.width
                            title: Catalog.strings.teamsSortSquadSize
                            Picker {
                                key: "team-filters-squad"
                                width: parent.width
                                tooltip: Catalog.strings.teamsSortSquadSize
                                icon: "people"
                                label: sheet.draft ? sheet.draft.squadLabel : ""
                                labels: [Catalog.strings.teamsFilterAnySize, Catalog.strings.teamsFilterSquadThin,
                                         Catalog.strings.teamsFilterSquadStandard, Catalog.strings.teamsFilterSquadDeep]
                                onSelected: v => sheet.draft.setSquadSize(v)
                            }
                        }
                        Section {
                            width: parent.width
                            title: Catalog.strings.teamsFilterCoverage
                            Picker {
                                key: "team-filters-coverage"
                                width: parent.width
                                tooltip: Catalog.strings.teamsFilterCoverage
                                icon: "grid"
                                label: sheet.draft ? sheet.draft.coverageLabel : ""
                                labels: [Catalog.strings.teamsFilterAnyCoverage, Catalog.strings.teamsFilterComplete,
                                         Catalog.strings.teamsFilterCoverageGaps]
                                onSelected: v => sheet.draft.setCoverage(v)
                            }
                        }
                    }
                    Column {
                        id: right
                        x: sheet.landscape ? body.cell + 32 : 0
                        y: sheet.landscape ? 0 : left.height + 16
                        width: body.cell
                        spacing: 16
                        Section {
                            width: parent.width
                            title: Catalog.strings.teamsFilterOnboarding
                            Picker {
                                key: "team-filters-onboarding"
                                width: parent.width
                                tooltip: Catalog.strings.teamsFilterOnboarding
                                icon: "checklist"
                                label: sheet.draft ? sheet.draft.onboardingLabel : ""
                                labels: [Catalog.strings.teamsFilterAnyOnboarding, Catalog.strings.teamsFilterComplete,
                                         Catalog.strings.teamsFilterIncomplete]
                                onSelected: v => sheet.draft.setOnboarding(v)
                            }
                        }
                        Section {
                            width: parent.width
                            title: Catalog.strings.matchesFilterSortBy
                            AppSegmentedControl {
                                width: parent.width
                                height: 44
                                fill: true
                                key: "team-filters-sort"
                                segments: [{ value: 0, label: Catalog.strings.matchesFilterRecentlyUpdated },
                                           { value: 1, label: Catalog.strings.commonName },
                                           { value: 2, label: Catalog.strings.teamsSortSquadSize }]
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
                    key: "team-filters-reset"
                    label: Catalog.strings.commonReset
                    minimumHeight: 44
                    onActivated: sheet.draft.reset()
                }
                Button {
                    objectName: "team-filters-show"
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
