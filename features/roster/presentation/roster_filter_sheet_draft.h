#pragma once

// The roster filter sheet's pending choice: a filter and a sort taken from the host when the sheet
// opens, changed by its chips, segments and clearing, and handed back only by its show button.
// Closing the sheet any other way drops it. Plain C++: the sheet's QML binds to what it gives.
#include <functional>
#include <string>
#include <vector>

#include "features/roster/domain/roster_position_filter.h"
#include "features/roster/domain/roster_summary.h"

namespace corvane {
class AppLocalizations;
}

namespace corvane::roster {

/// The choice the show button applies.
struct RosterFilterSelection {
    RosterPositionFilter filter;
    std::string sort;
    bool operator==(const RosterFilterSelection&) const = default;
};

class RosterFilterSheetDraft {
public:
    /// One chip of the Line or Position section.
    struct Chip {
        std::string code;
        /// The position abbreviation, then the count (one blank for lines, two for positions).
        std::string label;
        /// "roster-filters-line-<code>" or "roster-filters-position-<code>".
        std::string key;
        bool selected = false;
        bool operator==(const Chip&) const = default;
    };

    using ResultCount = std::function<int(const RosterPositionFilter&)>;

    RosterFilterSheetDraft(RosterPositionFilter filter, std::string sort, RosterSummary summary,
                           std::string sportId, ResultCount resultCountOf);

    const RosterPositionFilter& filter() const { return _filter; }
    const std::string& sort() const { return _sort; }

    /// Every line of the summary, zero counts included, in its order.
    std::vector<Chip> lineChips(const AppLocalizations& l) const;
    /// Every position the summary counted.
    std::vector<Chip> positionChips(const AppLocalizations& l) const;
    /// "Show 3 players" for the pending filter with the host's search.
    std::string showLabel(const AppLocalizations& l) const;

    void tapLine(const std::string& code);
    void tapPosition(const std::string& code);
    void setSort(std::string sort);
    /// "Clear all" and "Reset": the empty filter and the sort by number; nothing is applied.
    void clear();
    RosterFilterSelection selection() const { return {_filter, _sort}; }

private:
    RosterPositionFilter _filter;
    std::string _sort;
    RosterSummary _summary;
    std::string _sportId;
    ResultCount _resultCountOf;
};

}  // namespace corvane::roster
