/*
 * Decides a library card's status key, menu entries and layout from its arguments alone, without
 * any stored state.
 */
#include "features/matches/presentation/match_library_card_rules.h"

namespace corvane::matches {

std::string MatchLibraryCardRules::statusKey(MatchLibraryStatus status) {
    // Keeps what follows the first dot: "a.ready" has it at 1, so the text from 2 on is "ready".
    // Without a dot, `npos + 1` wraps to 0 and the whole text is returned.
    const std::string text = toString(status);
    return text.substr(text.find('.') + 1);
}

std::vector<std::string> MatchLibraryCardRules::menuEntries(const MatchLibraryItem& item, bool editable,
                                                            bool shared, bool canShare) {
    if (shared) {
        return {"remove_access"};
    }
    std::vector<std::string> entries;
    if (canShare) {
        entries.emplace_back("share");
    }
    if (!editable) {
        return entries;
    }
    // This reads the match's stored status, while the checks below read the item's
    // `MatchLibraryStatus`.
    if (item.match.status == "archived") {
        entries.emplace_back("restore");
    } else {
        if (item.status != MatchLibraryStatus::ready) {
            entries.emplace_back("ready");
        }
        if (item.status != MatchLibraryStatus::completed) {
            entries.emplace_back("done");
        }
        entries.emplace_back("archive");
    }
    entries.emplace_back("delete");
    return entries;
}

MatchLibraryLayout MatchLibraryCardRules::effectiveLayout(const MatchLibraryQuery& query, bool layoutChosen,
                                                          bool compactPhone, bool phoneLandscape) {
    if (phoneLandscape) {
        return layoutChosen ? query.layout : MatchLibraryLayout::grid;
    }
    // Only the grid is replaced here; a query that already holds the list falls through and
    // returns the same list.
    if (compactPhone && !layoutChosen && query.layout == MatchLibraryLayout::grid) {
        return MatchLibraryLayout::list;
    }
    return query.layout;
}

}  // namespace corvane::matches
