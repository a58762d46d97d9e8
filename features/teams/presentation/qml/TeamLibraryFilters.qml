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

    // The bar's pieces are built by its loaders and handed this view as their `host` once built.
    Component {
        id: searchField
        TextField {
            id: searchBox
            property TeamLibraryFilters host: null
            objectName: "teams-search"
            Accessible.name: "teams-search"
            placeholderText: Catalog.strings.teamsSearchTeamsOrPlayers
            leftPadding: 40
            rightPadding: 14
            inputMethodHints: Qt.ImhNoPredictiveText
            EnterKey.type: Qt.EnterKeySearch
            text: searchBox.host ? searchBox.host.library.search : ""
            onTextEdited: if (searchBox.host) searchBox.host.library.search = text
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
            property TeamLibraryFilters host: null
            selected: ownChipItem.host ? ownChipItem.host.library.ownOnly : false
            onClicked: if (ownChipItem.host) ownChipItem.host.library.ownOnly = !selected
        }
    }
    Component {
        id: squadMenu
        AppFilterMenu {
            id: squadFilter
            property TeamLibraryFilters host: null
            objectName: "teams-filter-squad"
            label: Catalog.strings.teamsSortSquadSize
            valueLabel: squadFilter.host ? squadFilter.host.library.squadChip : ""
            options: squadFilter.host ? squadFilter.host.optionsOf([Catalog.strings.teamsFilterAnySize, Catalog.strings.teamsFilterSquadThin,
                                    Catalog.strings.teamsFilterSquadStandard, Catalog.strings.teamsFilterSquadDeep]) : []
            onSelected: v => { if (squadFilter.host) squadFilter.host.library.squadSize = v }
        }
    }
    Component {
        id: coverageMenu
        AppFilterMenu {
            id: coverageFilter
            property TeamLibraryFilters host: null
            objectName: "teams-filter-coverage"
            label: Catalog.strings.teamsFilterCoverage
            valueLabel: coverageFilter.host ? coverageFilter.host.library.coverageChip : ""
            options: coverageFilter.host ? coverageFilter.host.optionsOf([Catalog.strings.teamsFilterAnyCoverage, Catalog.strings.teamsFilterComplete,
                                    Catalog.strings.teamsFilterCoverageGaps]) : []
            onSelected: v => { if (coverageFilter.host) coverageFilter.host.library.coverage = v }
        }
    }
    Component {
        id: onboardingMenu
        AppFilterMenu {
            id: onboardingFilter
            property TeamLibraryFilters host: null
            objectName: "teams-filter-onboarding"
            label: Catalog.strings.teamsFilterOnboarding
            valueLabel: onboardingFilter.host ? onboardingFilter.host.library.onboardingChip : ""
            options: onboardingFilter.host ? onboardingFilter.host.optionsOf([Catalog.strings.teamsFilterAnyOnboarding, Catalog.strings.teamsFilterComplete,
                                    Catalog.strings.teamsFilterIncomplete]) : []
            onSelected: v => { if (onboardingFilter.host) onboardingFilter.host.library.onboarding = v }
        }
    }
    Component {
        id: clearButton
        Button {
            id: clearAction
            property TeamLibraryFilters host: null
            objectName: "teams-filter-clear"
            height: 44
            variant: "text"
            text: Catalog.strings.commonClear
            enabled: clearAction.host ? clearAction.host.library.hasActiveFilters : false
            onClicked: if (clearAction.host) clearAction.host.library.clearFilters()
        }
    }
    Component {
        id: sortMenu
        AppFilterMenu {
            id: sortFilter
            property TeamLibraryFilters host: null
            objectName: "teams-sort"
            label: Catalog.strings.matchesFilterRecentlyUpdated
            valueLabel: sortFilter.host ? sortFilter.host.library.sortLabel : ""
            options: sortFilter.host ? sortFilter.host.optionsOf([Catalog.strings.matchesFilterRecentlyUpdated, Catalog.strings.commonName,
                                    Catalog.strings.teamsSortSquadSize]) : []
            onSelected: v => { if (sortFilter.host) sortFilter.host.library.sort = v }
        }
    }
    Component {
        id: layoutToggle
        LibraryLayoutToggle {
            id: toggle
            property TeamLibraryFilters host: null
            grid: toggle.host ? toggle.host.library.layout === "grid" : false
            onLayoutPicked: grid => { if (toggle.host) toggle.host.library.chooseLayout(grid ? "grid" : "list") }
        }
    }
    Component {
        id: resultCount
        Text {
            id: countText
            property TeamLibraryFilters host: null
            objectName: "teams-result-count"
            height: 44
            verticalAlignment: Text.AlignVCenter
            text: countText.host ? countText.host.library.resultLabel : ""
            textFormat: Text.PlainText
            font: Theme.bodyMedium.font
            color: Theme.mutedText
        }
    }
    Component {
        id: activeChips
        Flow {
            id: chipFlow
            property TeamLibraryFilters host: null
            objectName: "teams-active-chips"
            width: chipFlow.host ? chipFlow.host.width : 0
            spacing: 8
            Repeater {
                model: chipFlow.host ? Array.from(chipFlow.host.library.activeChips).map((label, i) => ({ label: label, index: i, host: chipFlow.host })) : []
                AppFilterChip {
                    required property var modelData
                    key: "teams-chip-" + modelData.index
                    label: modelData.label + "  \u00d7"
                    selected: true
                    onToggled: modelData.host.library.removeChip(modelData.index)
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
        host: bar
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
