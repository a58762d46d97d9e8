/*
 * Turns picks of side, style and tag into new library queries, both for menus that toggle and for
 * a draft that is edited step by step. The menu functions leave their input untouched and return a
 * copy in which picking the option already set removes that filter. The draft keeps two queries:
 * the one it was opened with, which its methods never change, and the working one the setters
 * edit. Clearing starts again from the opened query, so edits made to the draft are dropped with
 * it.
 */
#include "features/tactics/presentation/library/tactic_library_filters.h"

#include <algorithm>
#include <utility>

namespace corvane::tactics {

namespace detail_library_filters {

// Folds only A to Z, so "Press" equals "press" while accented letters must match byte for byte.
// The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

}  // namespace detail_library_filters

bool sameLibraryTag(const std::optional<TacticTag>& a, const TacticTag& b) {
    return a.has_value() && detail_library_filters::equalIgnoringCase(a->key, b.key) &&
           detail_library_filters::equalIgnoringCase(a->value, b.value);
}

namespace TacticLibraryFilterMenus {

// Ids are compared exactly, unlike tags. With side "left" set, choosing "left" clears it and
// "right" replaces it.
TacticLibraryQuery chooseSide(const TacticLibraryQuery& query, const std::string& sideId) {
    if (sideId.empty() || query.phaseSideId == sideId) {
        return query.copyWith({.clearPhaseSide = true});
    }
    return query.copyWith({.phaseSideId = sideId});
}

TacticLibraryQuery chooseStyle(const TacticLibraryQuery& query, const std::string& styleId) {
    if (styleId.empty() || query.styleId == styleId) {
        return query.copyWith({.clearStyle = true});
    }
    return query.copyWith({.styleId = styleId});
}

// With "Press"/"High" set, choosing "press"/"high" counts as the same tag and clears it. An empty
// key clears whatever the value holds.
TacticLibraryQuery chooseTag(const TacticLibraryQuery& query, const TacticTag& tag) {
    if (tag.key.empty() || sameLibraryTag(query.tag, tag)) {
        return query.copyWith({.clearTag = true});
    }
    return query.copyWith({.tag = tag});
}

}  // namespace TacticLibraryFilterMenus

// `opened` is copied into the first member and only then moved into the second. Members initialise
// in declaration order, so `_opened` must stay declared before `_draft`.
TacticLibraryFilterDraft::TacticLibraryFilterDraft(TacticLibraryQuery opened)
    : _opened(opened), _draft(std::move(opened)) {}

TacticLibraryQuery TacticLibraryFilterDraft::cleared() const {
    return _opened.copyWith({.usedIn = TacticLibraryUsedFilter::any,
                             .updated = TacticLibraryUpdatedFilter::any,
                             .sort = TacticLibrarySort::recent,
                             .scope = TacticLibraryScope::all,
                             .clearPhaseSide = true,
                             .clearStyle = true,
                             .clearTag = true});
}

void TacticLibraryFilterDraft::setScope(TacticLibraryScope scope) {
    _draft.scope = scope;
}

// Unlike the menu's choice, picking the current side again writes the same id back, so the filter
// stays.
void TacticLibraryFilterDraft::setSide(const std::string& sideId) {
    _draft =
        sideId.empty() ? _draft.copyWith({.clearPhaseSide = true}) : _draft.copyWith({.phaseSideId = sideId});
}

void TacticLibraryFilterDraft::setStyle(const std::string& styleId) {
    _draft = styleId.empty() ? _draft.copyWith({.clearStyle = true}) : _draft.copyWith({.styleId = styleId});
}

void TacticLibraryFilterDraft::setTag(const TacticTag& tag) {
    _draft = tag.key.empty() ? _draft.copyWith({.clearTag = true}) : _draft.copyWith({.tag = tag});
}

void TacticLibraryFilterDraft::setUsedIn(TacticLibraryUsedFilter usedIn) {
    _draft.usedIn = usedIn;
}

void TacticLibraryFilterDraft::setUpdated(TacticLibraryUpdatedFilter updated) {
    _draft.updated = updated;
}

void TacticLibraryFilterDraft::setSort(TacticLibrarySort sort) {
    _draft.sort = sort;
}

}  // namespace corvane::tactics
