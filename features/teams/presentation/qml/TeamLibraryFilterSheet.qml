// Delegates reach this document's ids; the linter is told instead of the runtime.
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Teams

// The teams library's filter sheet of the compact layouts: team, squad size, coverage, onboarding
// and sort on a draft of the library's query; only the results button hands the draft back.
Dialog {
    id: sheet
    objectName: "team-filters-sheet"

    required property TeamsLibraryModel library
    property bool landscape: false
    property TeamLibraryFilterSheetModel draft: null

    function optionsOf(labels) {
        return labels.map((label, i) => ({ value: i, label: label, height: 48 }))
    }

    function start() {
        draft = library.openFilterSheet()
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
        entries: sheet.optionsOf(labels) // qmllint disable unqualified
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
            objectName: "team-filters-clear"
            flat: true
            text: Catalog.strings.commonClearAll
            onClicked: sheet.draft.reset()
        }
        ToolIconButton {
            id: closeSheet
            key: "team-filters-close"
            label: Catalog.strings.commonClose
            icon: "close"
            onActivated: sheet.close()
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight
        clip: true
        // Upright: one column. Sideways: team, squad size and coverage beside onboarding and sort.
        Item {
            id: body
            objectName: sheet.landscape ? "team-filters-landscape" : "team-filters-column"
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

    footer: Row {
        padding: 16
        spacing: 8
        Button {
            id: resetButton
            objectName: "team-filters-reset"
            height: 44
            text: Catalog.strings.commonReset
            onClicked: sheet.draft.reset()
        }
        Button {
            objectName: "team-filters-show"
            width: sheet.width - 32 - resetButton.width - 8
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
