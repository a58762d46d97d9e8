/*
 * Holds the filter sheet's pending filter and sort as copies of its own: taps and clearing replace
 * just these, and chips and the show button's text are computed afresh from them at each call.
 * Chip counts come from the summary given at construction, so they stay put while the filter
 * changes; the result count asks the host's callback with the pending filter.
 */
#include "features/roster/presentation/roster_filter_sheet_draft.h"

#include "core/text/utf16.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::roster {

RosterFilterSheetDraft::RosterFilterSheetDraft(RosterPositionFilter filter, std::string sort,
                                               RosterSummary summary, std::string sportId,
                                               ResultCount resultCountOf)
    : _filter(std::move(filter))
    , _sort(std::move(sort))
    , _summary(std::move(summary))
    , _sportId(std::move(sportId))
    , _resultCountOf(std::move(resultCountOf)) {}

std::vector<RosterFilterSheetDraft::Chip> RosterFilterSheetDraft::lineChips(const AppLocalizations& l) const {
    std::vector<Chip> chips;
    for (const PositionCount& line : _summary.lines) {
        chips.push_back(
            {line.code,
             CatalogLabels::positionAbbreviation(l, line.code, _sportId) + " " + std::to_string(line.count),
             "roster-filters-line-" + line.code, _filter.isLineSelected(line.code)});
    }
    return chips;
}

std::vector<RosterFilterSheetDraft::Chip> RosterFilterSheetDraft::positionChips(
    const AppLocalizations& l) const {
    std::vector<Chip> chips;
    for (const PositionCount& position : _summary.positions) {
        chips.push_back({position.code,
                         CatalogLabels::positionAbbreviation(l, position.code, _sportId) + "  " +
                             std::to_string(position.count),
                         "roster-filters-position-" + position.code,
                         _filter.isPositionSelected(position.code)});
    }
    return chips;
}

std::string RosterFilterSheetDraft::showLabel(const AppLocalizations& l) const {
    // Without a callback the label is made for 0 results; with one it is asked again at each call,
    // so the number follows the latest tap.
    return l.rosterShowResults(_resultCountOf ? _resultCountOf(_filter) : 0);
}

void RosterFilterSheetDraft::tapLine(const std::string& code) {
    _filter = _filter.togglingLine(code);
}

void RosterFilterSheetDraft::tapPosition(const std::string& code) {
    _filter = _filter.togglingPosition(code);
}

void RosterFilterSheetDraft::setSort(std::string sort) {
    _sort = std::move(sort);
}

void RosterFilterSheetDraft::clear() {
    // Clearing goes to fixed values, not back to what the sheet opened with: a sheet opened with
    // another sort ends on "number" too.
    _filter = RosterPositionFilter::empty();
    _sort = "number";
}

}  // namespace corvane::roster
