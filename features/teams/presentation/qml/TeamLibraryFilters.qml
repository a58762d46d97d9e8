// Loaders reach this document's ids; the linter is told instead of the runtime.
import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Teams

// The teams library's filter bar: the search, the own-team chip, the three filter menus, "Clear",
// the sort menu and the layout toggle. Compact, the filters move into the sheet behind one button
// and the active filters follow as removable chips; sideways on a phone the result count takes the
// layout toggle's place. It holds no query of its own: every change goes to the library.
Item {
    id: bar
    objectName: "teams-filter-bar"

    required property TeamsLibraryModel library
    property bool stacked: false
    property bool compact: false
    property bool landscape: false

    signal filtersRequested()

    implicitHeight: filterBar.implicitHeight

    // Menu options from labels: { value: the label's place, label }.
    function optionsOf(labels) {
        return labels.map((label, i) => ({ value: i, label: label }))
    }

    component OwnTeamChip: AbstractButton {
        id: chip
        objectName: "teams-own-filter"
        property bool selected: false
        implicitHeight: 44
        implicitWidth: chipText.implicitWidth + 32
        hoverEnabled: true
        checkable: false
        Accessible.role: Accessible.Button
        Accessible.name: Catalog.strings.teamsFilterYourTeam
        Accessible.checkable: true
        Accessible.checked: selected
        ToolTip.visible: hovered
        ToolTip.text: Catalog.strings.teamsFilterYourTeam
        background: Rectangle {
            radius: height / 2
            color: chip.selected ? Theme.primary : "transparent"
            border.width: 1
            border.color: chip.selected ? Theme.primary : Theme.outline
        }
        contentItem: Text { // qmllint disable deferred-property-id
            id: chipText
            text: Catalog.strings.teamsFilterYourTeam
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Theme.labelLarge.font
            color: chip.selected ? Theme.onPrimary : Theme.mutedText
        }
    }

    // The search field's width that shows its hint whole: the hint, the icon's room and the end's.
    TextMetrics {
        id: hintMetrics
        font: Theme.bodyMedium.font
        text: Catalog.strings.teamsSearchTeamsOrPlayers
    }
    readonly property real searchNeed: Math.ceil(hintMetrics.advanceWidth) + 40 + 14 + 2

    Component {
        id: searchField
        TextField {
            objectName: "teams-search"
            Accessible.name: "teams-search"
            placeholderText: Catalog.strings.teamsSearchTeamsOrPlayers
            leftPadding: 40
            rightPadding: 14
            inputMethodHints: Qt.ImhNoPredictiveText
            EnterKey.type: Qt.EnterKeySearch
            text: bar.library.search // qmllint disable unqualified
            onTextEdited: bar.library.search = text // qmllint disable unqualified
            KitIcon {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                size: 20
                name: "search"
                color: Theme.mutedText
            }
        }
    }

    Component {
        id: ownChip
        OwnTeamChip {
            selected: bar.library.ownOnly // qmllint disable unqualified
            onClicked: bar.library.ownOnly = !selected // qmllint disable unqualified
        }
    }
    Component {
        id: squadMenu
        AppFilterMenu {
            objectName: "teams-filter-squad"
            label: Catalog.strings.teamsSortSquadSize
            valueLabel: bar.library.squadChip // qmllint disable unqualified
            options: bar.optionsOf([Catalog.strings.teamsFilterAnySize, Catalog.strings.teamsFilterSquadThin, // qmllint disable unqualified
                                    Catalog.strings.teamsFilterSquadStandard, Catalog.strings.teamsFilterSquadDeep])
            onSelected: v => bar.library.squadSize = v
        }
    }
    Component {
        id: coverageMenu
        AppFilterMenu {
            objectName: "teams-filter-coverage"
            label: Catalog.strings.teamsFilterCoverage
            valueLabel: bar.library.coverageChip // qmllint disable unqualified
            options: bar.optionsOf([Catalog.strings.teamsFilterAnyCoverage, Catalog.strings.teamsFilterComplete, // qmllint disable unqualified
                                    Catalog.strings.teamsFilterCoverageGaps])
            onSelected: v => bar.library.coverage = v
        }
    }
    Component {
        id: onboardingMenu
        AppFilterMenu {
            objectName: "teams-filter-onboarding"
            label: Catalog.strings.teamsFilterOnboarding
            valueLabel: bar.library.onboardingChip // qmllint disable unqualified
            options: bar.optionsOf([Catalog.strings.teamsFilterAnyOnboarding, Catalog.strings.teamsFilterComplete, // qmllint disable unqualified
                                    Catalog.strings.teamsFilterIncomplete])
            onSelected: v => bar.library.onboarding = v
        }
    }
    Component {
        id: clearButton
        Button {
            objectName: "teams-filter-clear"
            height: 44
            variant: "text"
            text: Catalog.strings.commonClear
            enabled: bar.library.hasActiveFilters // qmllint disable unqualified
            onClicked: bar.library.clearFilters() // qmllint disable unqualified
        }
    }
    Component {
        id: sortMenu
        AppFilterMenu {
            objectName: "teams-sort"
            label: Catalog.strings.matchesFilterRecentlyUpdated
            valueLabel: bar.library.sortLabel // qmllint disable unqualified
            options: bar.optionsOf([Catalog.strings.matchesFilterRecentlyUpdated, Catalog.strings.commonName, // qmllint disable unqualified
                                    Catalog.strings.teamsSortSquadSize])
            onSelected: v => bar.library.sort = v
        }
    }
    Component {
        id: layoutToggle
        LibraryLayoutToggle {
            grid: bar.library.layout === "grid" // qmllint disable unqualified
            onLayoutPicked: grid => bar.library.chooseLayout(grid ? "grid" : "list")
        }
    }
    Component {
        id: resultCount
        Text {
            objectName: "teams-result-count"
            height: 44
            verticalAlignment: Text.AlignVCenter
            text: bar.library.resultLabel // qmllint disable unqualified
            textFormat: Text.PlainText
            font: Theme.bodyMedium.font
            color: Theme.mutedText
        }
    }
    Component {
        id: activeChips
        Flow {
            objectName: "teams-active-chips"
            width: bar.width // qmllint disable unqualified
            spacing: 8
            Repeater {
                model: bar.library.activeChips // qmllint disable unqualified
                AppFilterChip {
                    required property string modelData
                    required property int index
                    key: "teams-chip-" + index
                    label: modelData + "  \u00d7"
                    selected: true
                    onToggled: bar.library.removeChip(index) // qmllint disable unqualified
                }
            }
        }
    }

    LibraryFilterBar {
        id: filterBar
        width: bar.width
        collapsed: bar.compact
        stacked: bar.stacked
        scrolling: !bar.stacked
        opensSheet: false
        leadingNeed: bar.searchNeed
        activeFiltersLabel: bar.landscape ? Catalog.strings.commonFilters : ""
        onFiltersRequested: bar.filtersRequested()
        leading: searchField
        filters: bar.compact ? [] : [ownChip, squadMenu, coverageMenu, onboardingMenu]
        trailing: bar.compact ? (bar.landscape ? [resultCount] : [layoutToggle])
                              : [clearButton, sortMenu, layoutToggle]
        chips: bar.compact && bar.library.activeChips.length > 0 ? [activeChips] : []
    }
}
