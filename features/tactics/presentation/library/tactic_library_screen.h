#pragma once

// The state of the tactics library page and what one build of it shows: the snapshot across both
// play types, the rails and counts of the current tab, the ids a selection may hold and the empty
// state. Plain C++ so the page's rules are tested without QML.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/time/timestamp.h"
#include "features/tactics/domain/library/tactic_library.h"
#include "l10n/app_localizations.h"

namespace corvane::tactics {

/// The page's layout class as the app's adapter reports it.
struct TacticLibraryLayoutClass {
    bool phonePortrait = false;
    bool phoneLandscape = false;
    bool narrow = false;

    bool phone() const { return phonePortrait || phoneLandscape; }
};

enum class TacticLibraryEmptyState {
    none,
    /// No tactics at all: "No tactics", with "New tactic" for a writer.
    noTactics,
    /// No tactics at all with the query's scope on shared ones.
    nothingShared,
    /// There are tactics, none of the current type.
    noneOfType,
    /// Search and filters match nothing.
    noMatch,
};

/// Everything one build reads. `library.tactics` holds the own tactics; the page scopes them.
struct TacticLibraryScreenInput {
    TacticLibraryInput library;
    std::vector<db::Tactic> sharedTactics{};
    /// Tactic ids of the inbox entries; only the phone layout shows them among the cards.
    std::unordered_set<std::string> inboxTacticIds{};
    bool hasWorkspace = true;
    bool canWrite = true;
};

/// One rail as the page shows it. Its items are the index's, shared, never copied, by the page, its
/// card models and a later build that shows the same card.
using TacticLibraryScreenRail = TacticLibrarySharedRail;

struct TacticLibraryScreenView {
    /// Its query, tags, chips and count; its items are moved into `rails` (those of the tab) or gone.
    TacticLibrarySnapshot snapshot;
    /// "attack" or "defense".
    std::string currentType;
    std::vector<TacticLibraryScreenRail> rails;
    TacticLibraryTypeCounts typeCounts;
    /// The ids every selection count and bulk action is bounded by, in rail order.
    std::vector<std::string> visibleWritableIds;
    TacticLibraryEmptyState emptyState = TacticLibraryEmptyState::none;
    /// The first item of the first rail, or empty.
    std::string highlightedId;
    /// The empty state offers "New tactic".
    bool offersCreate = false;
    bool canSelect = false;
};

/// What the page's state holds between builds: the query, the desktop scope flag and the selection.
class TacticLibraryScreenState {
public:
    const TacticLibraryQuery& query() const { return _query; }
    bool sharedScope() const { return _sharedScope; }
    bool selectionMode() const { return _selectionMode; }
    /// In the order they were ticked.
    const std::vector<std::string>& selectedIds() const { return _selectedIds; }

    /// `index`, when given, is `indexFor` this state's query: a build then only filters its items.
    TacticLibraryScreenView build(const TacticLibraryScreenInput& input, const TacticLibraryLayoutClass& layout,
                                  Timestamp now, const TacticLibraryIndex* index = nullptr) const;
    /// The number of the draft's items of the current tab's type; 0 without a workspace. `index` as
    /// for `build`, of the draft's scope.
    std::int64_t resultCountOf(const TacticLibraryQuery& draft, const TacticLibraryScreenInput& input,
                               const TacticLibraryLayoutClass& layout, Timestamp now,
                               const TacticLibraryIndex* index = nullptr) const;
    /// Which of the input's tactics a build of `query` lists: the own ones, except on phones, where
    /// the scope also takes in or lists only the shared ones.
    static TacticLibraryScope rowsOf(const TacticLibraryQuery& query, const TacticLibraryLayoutClass& layout);
    /// The index of the tactics that `rows` names, made from `previous` (of the same input's earlier
    /// value) so that it keeps the items of the tactics that stay.
    static std::shared_ptr<const TacticLibraryIndex> indexFor(TacticLibraryScope rows,
                                                              const TacticLibraryScreenInput& input,
                                                              const TacticLibraryIndex* previous = nullptr);

    void setSearch(std::string search);
    void setPlayType(std::string type);
    void setSort(TacticLibrarySort sort);
    /// Takes `query` with `type` as its play type. True when the inbox should be pulled: the scope
    /// changed to one that shows shared tactics.
    bool applyQuery(TacticLibraryQuery query, std::string type);
    void clearChip(TacticLibraryChipKind kind);
    /// Every chip cleared; the current tab stays.
    void clearChips(const std::string& currentType);
    /// The starting query with the current tab: layout, sort and scope return too.
    void clearFilters(const std::string& currentType);
    /// True when the inbox should be pulled.
    bool setSharedScope(bool shared);

    /// Selection mode on with nothing ticked.
    void startSelection() {
        _selectionMode = true;
        _selectedIds.clear();
    }
    /// Ticks or unticks `id` and turns selection mode on.
    void select(const std::string& id, bool selected);
    void exitSelection();
    /// Selects every visible writable id, or clears the selection when all of them are selected.
    void toggleSelectAll(const std::vector<std::string>& visibleWritable);
    /// The selected ids that are visible and writable, in selection order.
    std::vector<std::string> selectedVisible(const std::vector<std::string>& visibleWritable) const;
    bool allSelected(const std::vector<std::string>& visibleWritable) const;

private:
    TacticLibraryQuery _query{};
    bool _sharedScope = false;
    bool _selectionMode = false;
    std::vector<std::string> _selectedIds{};
};

struct TacticLibraryEmptyTexts {
    std::string title;
    std::string message;
};

namespace TacticLibraryScreenTexts {

/// "12 tactics · Showing 1–12", or on phones "12 tactics".
std::string countText(const AppLocalizations& l, std::int64_t count, bool phone);
/// The empty state's title and message; both empty for `none`.
TacticLibraryEmptyTexts emptyTexts(const AppLocalizations& l, TacticLibraryEmptyState state,
                                   const std::string& type);

}  // namespace TacticLibraryScreenTexts

}  // namespace corvane::tactics
