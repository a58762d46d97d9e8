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
            id: searchBox
            // Built by a Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property TeamLibraryFilters host: bar // qmllint disable unqualified
            objectName: "teams-search"
            Accessible.name: "teams-search"
            placeholderText: Catalog.strings.teamsSearchTeamsOrPlayers
            leftPadding: 40
            rightPadding: 14
            inputMethodHints: Qt.ImhNoPredictiveText
            EnterKey.type: Qt.EnterKeySearch
            text: searchBox.host.library.search
            onTextEdited: searchBox.host.library.search = text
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
            id: ownChipItem
            // Built by a Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property TeamLibraryFilters host: bar // qmllint disable unqualified
            selected: ownChipItem.host.library.ownOnly
            onClicked: ownChipItem.host.library.ownOnly = !selected
        }
    }
    Component {
        id: squadMenu
        AppFilterMenu {
            id: squadFilter
            // Built by a Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property TeamLibraryFilters host: bar // qmllint disable unqualified
            objectName: "teams-filter-squad"
            label: Catalog.strings.teamsSortSquadSize
            valueLabel: squadFilter.host.library.squadChip
            options: squadFilter.host.optionsOf([Catalog.strings.teamsFilterAnySize, Catalog.strings.teamsFilterSquadThin,
                                    Catalog.strings.teamsFilterSquadStandard, Catalog.strings.teamsFilterSquadDeep])
            onSelected: v => bar.library.squadSize = v
        }
    }
    Component {
        id: coverageMenu
        AppFilterMenu {
            id: coverageFilter
            // Built by a Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property TeamLibraryFilters host: bar // qmllint disable unqualified
            objectName: "teams-filter-coverage"
            label: Catalog.strings.teamsFilterCoverage
            valueLabel: coverageFilter.host.library.coverageChip
            options: coverageFilter.host.optionsOf([Catalog.strings.teamsFilterAnyCoverage, Catalog.strings.teamsFilterComplete,
                                    Catalog.strings.teamsFilterCoverageGaps])
            onSelected: v => bar.library.coverage = v
        }
    }
    Component {
        id: onboardingMenu
        AppFilterMenu {
            id: onboardingFilter
            // Built by a Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property TeamLibraryFilters host: bar // qmllint disable unqualified
            objectName: "teams-filter-onboarding"
            label: Catalog.strings.teamsFilterOnboarding
            valueLabel: onboardingFilter.host.library.onboardingChip
            options: onboardingFilter.host.optionsOf([Catalog.strings.teamsFilterAnyOnboarding, Catalog.strings.teamsFilterComplete,
                                    Catalog.strings.teamsFilterIncomplete])
            onSelected: v => bar.library.onboarding = v
        }
    }
    Component {
        id: clearButton
        Button {
            id: clearAction
            // Built by a Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property TeamLibraryFilters host: bar // qmllint disable unqualified
            objectName: "teams-filter-clear"
            height: 44
            variant: "text"
            text: Catalog.strings.commonClear
            enabled: clearAction.host.library.hasActiveFilters
            onClicked: clearAction.host.library.clearFilters()
        }
    }
    Component {
        id: sortMenu
        AppFilterMenu {
            id: sortFilter
            // Built by a Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property TeamLibraryFilters host: bar // qmllint disable unqualified
            objectName: "teams-sort"
            label: Catalog.strings.matchesFilterRecentlyUpdated
            valueLabel: sortFilter.host.library.sortLabel
            options: sortFilter.host.optionsOf([Catalog.strings.matchesFilterRecentlyUpdated, Catalog.strings.commonName,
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
