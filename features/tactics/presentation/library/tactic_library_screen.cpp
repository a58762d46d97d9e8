/*
 * Keeps the tactics page's query, scope flag and selection between builds, and turns an input into
 * the view to show. A build picks the rows for the layout, takes or makes an index over them,
 * filters it across both play types and then cuts out the rails of the current tab. The setters
 * change state alone, and the caller has to build again to see the effect. Ticked ids outlive a
 * change of query, so the selection is narrowed to a build's visible writable ids before it is
 * used.
 */
#include "features/tactics/presentation/library/tactic_library_screen.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "features/tactics/domain/library/tactic_catalog.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "shared/l10n/labels/label_tables.h"

namespace corvane::tactics {

namespace detail_library_screen {

// `all` leaves the switch for the merge below. `workspace` hands back the input's list as it is,
// while `shared` makes its rows from the shared tactics on each call.
SharedRows<TacticLibraryRow> scopedTactics(const TacticLibraryScreenInput& input, TacticLibraryScope scope) {
    switch (scope) {
        case TacticLibraryScope::workspace:
            return input.library.tactics;
        case TacticLibraryScope::shared:
            return SharedRows<TacticLibraryRow>(TacticLibraryRow::of(input.sharedTactics));
        case TacticLibraryScope::all:
            break;
    }
    return TacticLibrary::merge(input.library.tactics, input.sharedTactics);
}

// Selections and visible sets run to thousands of ids: looked up by hash, never by scanning.
std::unordered_set<std::string_view> setOf(const std::vector<std::string>& ids) {
    // The views point into `ids`, so the set must not outlive that vector or any change to it.
    return {ids.begin(), ids.end()};
}

}  // namespace detail_library_screen

TacticLibraryScope TacticLibraryScreenState::rowsOf(const TacticLibraryQuery& query,
                                                   const TacticLibraryLayoutClass& layout) {
    // Shared tactics join the list only on phones; elsewhere the inbox pane shows them.
    return layout.phone() ? query.scope : TacticLibraryScope::workspace;
}

std::shared_ptr<const TacticLibraryIndex> TacticLibraryScreenState::indexFor(TacticLibraryScope rows,
                                                                            const TacticLibraryScreenInput& input,
                                                                            const TacticLibraryIndex* previous) {
    if (rows == TacticLibraryScope::workspace) {
        return std::make_shared<const TacticLibraryIndex>(input.library, previous);
    }
    // Only the tactics of this copy are replaced: usage counts, favorites, views and taxonomy are
    // the same whichever rows are listed.
    TacticLibraryInput scoped = input.library;
    scoped.tactics = detail_library_screen::scopedTactics(input, rows);
    return std::make_shared<const TacticLibraryIndex>(scoped, previous);
}

TacticLibraryScreenView TacticLibraryScreenState::build(const TacticLibraryScreenInput& input,
                                                        const TacticLibraryLayoutClass& layout, Timestamp now,
                                                        const TacticLibraryIndex* index) const {
    TacticLibraryScreenView view;
    view.currentType = TacticCatalog::normalizeType(_query.playTypeId);
    // Without a workspace the view carries just the current type; its empty state stays `none`.
    if (!input.hasWorkspace) {
        return view;
    }
    std::shared_ptr<const TacticLibraryIndex> own;
    if (index == nullptr) {
        own = indexFor(rowsOf(_query, layout), input);
        index = own.get();
    }
    // The play type is left out of the filter so that one selection serves both tabs. With 7
    // attack and 5 defense tactics matching, the snapshot counts 12 and the type counts are 7 and
    // 5, and the rails of the attack tab then take their 7 from the same items.
    const TacticLibraryQuery across = _query.copyWith({.clearPlayType = true});
    const std::vector<std::shared_ptr<const TacticLibraryItem>> items = index->select(across, now);
    view.snapshot = index->snapshotOf(across, items.size());
    view.typeCounts = TacticLibrary::typeCounts(items);
    const bool matchesNone = items.empty();
    // The rails hold the tab's items, shared with the index; the others are not kept.
    view.rails = TacticLibrary::railsForType(items, view.currentType, input.library.taxonomy);
    if (!view.rails.empty() && !view.rails.front().items.empty()) {
        view.highlightedId = view.rails.front().items.front()->tactic.id;
    }
    // In the shared scope no id is writable, so the list stays empty. On phones the shared cards
    // sit among the own ones and are skipped one by one.
    if (!_sharedScope) {
        for (const TacticLibraryScreenRail& rail : view.rails) {
            for (const auto& item : rail.items) {
                if (layout.phone() && input.inboxTacticIds.contains(item->tactic.id)) {
                    continue;
                }
                view.visibleWritableIds.push_back(item->tactic.id);
            }
        }
    }
    // Tested first: an empty library matches nothing either and would otherwise read as a failed
    // search.
    if (view.snapshot.isEmptyLibrary()) {
        const bool sharedOnly = _query.scope == TacticLibraryScope::shared;
        view.emptyState =
            sharedOnly ? TacticLibraryEmptyState::nothingShared : TacticLibraryEmptyState::noTactics;
        view.offersCreate = !sharedOnly && input.canWrite;
    } else if (matchesNone || view.rails.empty()) {
        view.emptyState =
            matchesNone ? TacticLibraryEmptyState::noMatch : TacticLibraryEmptyState::noneOfType;
    }
    // Looks at the own tactics before filtering, so a search without matches does not take
    // selection away.
    view.canSelect = input.canWrite && !_sharedScope && !input.library.tactics.empty();
    return view;
}

std::int64_t TacticLibraryScreenState::resultCountOf(const TacticLibraryQuery& draft,
                                                     const TacticLibraryScreenInput& input,
                                                     const TacticLibraryLayoutClass& layout, Timestamp now,
                                                     const TacticLibraryIndex* index) const {
    if (!input.hasWorkspace) {
        return 0;
    }
    std::shared_ptr<const TacticLibraryIndex> own;
    if (index == nullptr) {
        own = indexFor(rowsOf(draft, layout), input);
        index = own.get();
    }
    // The draft's own play type is dropped and the count read for this state's tab. If the draft
    // matches 4 attack and 9 defense tactics, the defense tab gets 9.
    return TacticLibrary::typeCounts(index->select(draft.copyWith({.clearPlayType = true}), now))
        .of(TacticCatalog::normalizeType(_query.playTypeId));
}

void TacticLibraryScreenState::setSearch(std::string search) {
    _query.search = std::move(search);
}

void TacticLibraryScreenState::setPlayType(std::string type) {
    _query.playTypeId = std::move(type);
}

void TacticLibraryScreenState::setSort(TacticLibrarySort sort) {
    _query.sort = sort;
}

bool TacticLibraryScreenState::applyQuery(TacticLibraryQuery query, std::string type) {
    // Worked out before `_query` is replaced, since it compares the two scopes. Workspace to
    // shared or shared to all gives true; all to workspace, or no change of scope, gives false.
    const bool pull = query.scope != _query.scope && query.scope != TacticLibraryScope::workspace;
    query.playTypeId = std::move(type);
    _query = std::move(query);
    return pull;
}

void TacticLibraryScreenState::clearChip(TacticLibraryChipKind kind) {
    TacticLibraryQueryChanges changes;
    switch (kind) {
        case TacticLibraryChipKind::phaseSide:
            changes.clearPhaseSide = true;
            break;
        case TacticLibraryChipKind::style:
            changes.clearStyle = true;
            break;
        case TacticLibraryChipKind::tag:
            changes.clearTag = true;
            break;
        case TacticLibraryChipKind::usedIn:
            changes.usedIn = TacticLibraryUsedFilter::any;
            break;
        case TacticLibraryChipKind::updated:
            changes.updated = TacticLibraryUpdatedFilter::any;
            break;
    }
    _query = _query.copyWith(changes);
}

void TacticLibraryScreenState::clearChips(const std::string& currentType) {
    _query = _query.withoutChips();
    _query.playTypeId = currentType;
}

void TacticLibraryScreenState::clearFilters(const std::string& currentType) {
    // `currentType` is a reference and is read after this line, so it must not refer to the play
    // type inside `_query`.
    _query = TacticLibraryQuery{};
    _query.playTypeId = currentType;
}

bool TacticLibraryScreenState::setSharedScope(bool shared) {
    if (shared == _sharedScope) {
        return false;
    }
    _sharedScope = shared;
    return shared;
}

void TacticLibraryScreenState::select(const std::string& id, bool selected) {
    _selectionMode = true;
    const auto found = std::find(_selectedIds.begin(), _selectedIds.end(), id);
    if (selected && found == _selectedIds.end()) {
        _selectedIds.push_back(id);
    } else if (!selected && found != _selectedIds.end()) {
        _selectedIds.erase(found);
    }
}

void TacticLibraryScreenState::exitSelection() {
    _selectionMode = false;
    _selectedIds.clear();
}

// Ids that a filter hides are kept when selecting and dropped when clearing. With a and x ticked
// and a and b visible, the first call gives a, x, b; the second finds a and b selected and clears
// x as well.
void TacticLibraryScreenState::toggleSelectAll(const std::vector<std::string>& visibleWritable) {
    if (allSelected(visibleWritable)) {
        _selectedIds.clear();
        return;
    }
    std::unordered_set<std::string> selected(_selectedIds.begin(), _selectedIds.end());
    for (const std::string& id : visibleWritable) {
        if (selected.insert(id).second) {
            _selectedIds.push_back(id);
        }
    }
}

std::vector<std::string> TacticLibraryScreenState::selectedVisible(
    const std::vector<std::string>& visibleWritable) const {
    // Leaves the selection itself untouched: an id that a filter hides is missing from the result
    // and returns once it is visible again.
    std::vector<std::string> result;
    if (_selectedIds.empty()) {
        return result;
    }
    const auto visible = detail_library_screen::setOf(visibleWritable);
    for (const std::string& id : _selectedIds) {
        if (visible.contains(id)) {
            result.push_back(id);
        }
    }
    return result;
}

bool TacticLibraryScreenState::allSelected(const std::vector<std::string>& visibleWritable) const {
    // The selection holds each id once, so a shorter one cannot hold every visible id.
    if (visibleWritable.empty() || _selectedIds.size() < visibleWritable.size()) {
        // An empty page counts as not all selected, so `toggleSelectAll` on it keeps the ticks
        // that are there.
        return false;
    }
    const auto selected = detail_library_screen::setOf(_selectedIds);
    return std::all_of(visibleWritable.begin(), visibleWritable.end(),
                       [&](const std::string& id) { return selected.contains(id); });
}

namespace TacticLibraryScreenTexts {

std::string countText(const AppLocalizations& l, std::int64_t count, bool phone) {
    return phone ? l.tacticsCount(count) : l.tacticsCountShowing(count);
}

TacticLibraryEmptyTexts emptyTexts(const AppLocalizations& l, TacticLibraryEmptyState state,
                                   const std::string& type) {
    switch (state) {
        case TacticLibraryEmptyState::noTactics:
            return {std::string(l.tacticsEmptyTitle()), std::string(l.tacticsEmptyMessage())};
        case TacticLibraryEmptyState::nothingShared:
            return {std::string(l.tacticsSharedEmptyTitle()), std::string(l.tacticsSharedEmptyMessage())};
        case TacticLibraryEmptyState::noneOfType: {
            const std::string label = labels::lowerCase(l, CatalogLabels::tacticType(l, type));
            return {l.tacticsEmptyTypeTitle(label), l.tacticsEmptyTypeMessage(label)};
        }
        case TacticLibraryEmptyState::noMatch:
            return {std::string(l.tacticsEmptyFilteredTitle()), std::string(l.tacticsEmptyFilteredMessage())};
        case TacticLibraryEmptyState::none:
            break;
    }
    return {};
}

}  // namespace TacticLibraryScreenTexts

}  // namespace corvane::tactics
