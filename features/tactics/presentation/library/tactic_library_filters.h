#pragma once

// The filter bar's menu choices and the filter sheet's draft, as new library queries. The bar's
// menus clear a filter when its current option is chosen again; the sheet's pickers only clear on
// "Any".
#include <optional>
#include <string>

#include "features/tactics/domain/library/tactic_library.h"

namespace corvane::tactics {

/// Keys and values equal ignoring case; false without a first tag.
bool sameLibraryTag(const std::optional<TacticTag>& a, const TacticTag& b);

namespace TacticLibraryFilterMenus {

/// The empty id or the side already set clears it.
TacticLibraryQuery chooseSide(const TacticLibraryQuery& query, const std::string& sideId);
TacticLibraryQuery chooseStyle(const TacticLibraryQuery& query, const std::string& styleId);
/// The empty tag, a blank key or the tag already set (ignoring case) clears it.
TacticLibraryQuery chooseTag(const TacticLibraryQuery& query, const TacticTag& tag);

}  // namespace TacticLibraryFilterMenus

/// The filter sheet's draft: a copy of the library query that reaches the library only on "Show".
class TacticLibraryFilterDraft {
public:
    explicit TacticLibraryFilterDraft(TacticLibraryQuery opened);

    const TacticLibraryQuery& draft() const { return _draft; }
    /// The opened query with scope, usage, recency, sort, side, style and tag back to their
    /// defaults; search, layout and play type stay.
    TacticLibraryQuery cleared() const;

    void setScope(TacticLibraryScope scope);
    /// The empty id clears; choosing the current side keeps it.
    void setSide(const std::string& sideId);
    void setStyle(const std::string& styleId);
    void setTag(const TacticTag& tag);
    void setUsedIn(TacticLibraryUsedFilter usedIn);
    void setUpdated(TacticLibraryUpdatedFilter updated);
    void setSort(TacticLibrarySort sort);
    /// "Clear all" and "Reset".
    void reset() { _draft = cleared(); }

private:
    TacticLibraryQuery _opened;
    TacticLibraryQuery _draft;
};

}  // namespace corvane::tactics
