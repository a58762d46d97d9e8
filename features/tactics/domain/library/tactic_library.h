#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/database/shared_rows.h"
#include "core/database/tables/field_views_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/database/tables/tactics_table.h"
#include "core/sports/tactic_taxonomy.h"
#include "core/time/timestamp.h"
#include "features/tactics/domain/library/tactic_tags.h"

namespace corvane::tactics {

enum class TacticLibrarySort { recent, name, mostUsed };
enum class TacticLibraryUsedFilter { any, used, unused };
enum class TacticLibraryUpdatedFilter { any, thisWeek, thisMonth };
enum class TacticLibraryScope { all, workspace, shared };
enum class TacticLibraryLayout { grid, list };
enum class TacticLibraryChipKind { phaseSide, style, tag, usedIn, updated };

/// "TacticLibrarySort.recent" and so on.
std::string toString(TacticLibrarySort value);
std::string toString(TacticLibraryUsedFilter value);
std::string toString(TacticLibraryUpdatedFilter value);
std::string toString(TacticLibraryScope value);
std::string toString(TacticLibraryLayout value);
std::string toString(TacticLibraryChipKind value);

struct TacticLibraryQueryChanges;

/// What the library shows: search, filters, sort, layout and scope. The default is the screens'
/// starting query (play type "attack", everything else open, newest first, grid, all tactics).
struct TacticLibraryQuery {
    std::string search{};
    std::optional<std::string> playTypeId = std::string("attack");
    std::optional<std::string> phaseSideId{};
    std::optional<std::string> styleId{};
    std::optional<TacticTag> tag{};
    TacticLibraryUsedFilter usedIn = TacticLibraryUsedFilter::any;
    TacticLibraryUpdatedFilter updated = TacticLibraryUpdatedFilter::any;
    TacticLibrarySort sort = TacticLibrarySort::recent;
    TacticLibraryLayout layout = TacticLibraryLayout::grid;
    TacticLibraryScope scope = TacticLibraryScope::all;

    /// A copy with the given fields replaced; a clear flag wins over a value given with it.
    TacticLibraryQuery copyWith(const TacticLibraryQueryChanges& changes) const;
    /// Play type, phase side, style and tag cleared, usage and recency back to any.
    TacticLibraryQuery withoutChips() const;

    friend bool operator==(const TacticLibraryQuery&, const TacticLibraryQuery&) = default;
};

struct TacticLibraryQueryChanges {
    std::optional<std::string> search{};
    std::optional<std::string> playTypeId{};
    std::optional<std::string> phaseSideId{};
    std::optional<std::string> styleId{};
    std::optional<TacticTag> tag{};
    std::optional<TacticLibraryUsedFilter> usedIn{};
    std::optional<TacticLibraryUpdatedFilter> updated{};
    std::optional<TacticLibrarySort> sort{};
    std::optional<TacticLibraryLayout> layout{};
    std::optional<TacticLibraryScope> scope{};
    bool clearPlayType = false;
    bool clearPhaseSide = false;
    bool clearStyle = false;
    bool clearTag = false;
};

/// What the library holds of one tactic: only what its search, filters, sort, counts and card texts
/// read. The board a card's picture draws is read apart, for the cards shown (`TacticLibraryBoard`).
struct TacticLibraryRow {
    std::string id{};
    std::string workspaceId{};
    std::string name{};
    std::string category{};
    std::string playType{};
    std::string phaseSide{};
    std::string style{};
    /// The stored JSON text.
    std::string tags{};
    std::optional<std::string> preferredFieldViewId{};
    Timestamp createdAt{};
    Timestamp updatedAt{};

    TacticLibraryRow() = default;
    // Implicit: a stored row (a shared tactic, a test's row) enters the library as its summary.
    TacticLibraryRow(const db::Tactic& tactic);

    static std::vector<TacticLibraryRow> of(const std::vector<db::Tactic>& tactics);

    friend bool operator==(const TacticLibraryRow&, const TacticLibraryRow&) = default;
};

/// What a card's picture draws of its tactic besides the row: the camera, the markers' look and the
/// placements, in display order.
struct TacticLibraryBoard {
    std::optional<std::string> cameraConfig{};
    std::optional<std::string> markerAppearance{};
    std::vector<db::TacticPlacement> placements{};

    friend bool operator==(const TacticLibraryBoard&, const TacticLibraryBoard&) = default;
};

/// One card of the library. Its texts are the English labels of the catalog and the taxonomy.
struct TacticLibraryItem {
    TacticLibraryRow tactic;
    /// The field view its preview uses, or null; shared by the items of one build.
    std::shared_ptr<const db::FieldView> previewView{};
    std::string sportId{};
    std::vector<TacticTag> tags{};
    std::int64_t usageCount = 0;
    bool isFavorite = false;
    /// Shared by every item of one build.
    std::shared_ptr<const sports::TacticTaxonomy> taxonomy{};

    std::string typeLabel() const;
    std::string categoryLabel() const;
    std::string badgeLabel() const;
    std::string phaseSideLabel() const;
    std::string styleLabel() const;
    /// "Side · …", "Style · …", then each tag's chip label.
    std::vector<std::string> facetLabels() const;
};

struct TacticLibraryChip {
    TacticLibraryChipKind kind;
    std::string label;

    friend bool operator==(const TacticLibraryChip&, const TacticLibraryChip&) = default;
};

struct TacticLibraryRail {
    std::string categoryId;
    std::string label;
    std::vector<TacticLibraryItem> items;
};

/// A rail whose items are shared, not copied: those of an index or of a build.
struct TacticLibrarySharedRail {
    std::string categoryId;
    std::string label;
    std::vector<std::shared_ptr<const TacticLibraryItem>> items;
};

struct TacticLibraryTypeCounts {
    std::int64_t attack = 0;
    std::int64_t defense = 0;

    std::int64_t of(std::optional<std::string_view> playType) const;
};

struct TacticLibrarySnapshot {
    TacticLibraryQuery query;
    std::vector<TacticLibraryItem> items;
    /// Every distinct tag of all tactics given to the build, before filtering.
    std::vector<TacticTag> tags;
    std::vector<TacticLibraryChip> chips;
    std::int64_t count = 0;

    /// No tactic at all in the scope: nothing listed and no search or filter set (the play type
    /// does not count).
    bool isEmptyLibrary() const;
    /// A search or filter hides every tactic.
    bool isEmptyFilter() const;
};

/// Everything a build reads; the caller has loaded it and applied the scope to `tactics`. The rows
/// are the stream's own, shared: a build does not copy the list.
struct TacticLibraryInput {
    SharedRows<TacticLibraryRow> tactics;
    std::unordered_map<std::string, std::int64_t> usageCounts{};
    std::unordered_set<std::string> favoriteIds{};
    std::vector<db::FieldView> views{};
    sports::TacticTaxonomy taxonomy{};
    std::string workspaceSportId = "football";
};

/// The tactics of one input made into items once, each with its search text, and each sort's order
/// worked out when first asked for: a query then only filters them in memory, and the items it
/// keeps are the index's own, shared. Made from the index before it, an index keeps the items of
/// the tactics whose card reads the same, so a stream's value after one edit makes one new item.
/// Immutable once made (the orders are made once, under a lock): threads read it freely.
class TacticLibraryIndex {
public:
    explicit TacticLibraryIndex(const TacticLibraryInput& input, const TacticLibraryIndex* previous = nullptr);
    TacticLibraryIndex(const TacticLibraryIndex&) = delete;
    TacticLibraryIndex& operator=(const TacticLibraryIndex&) = delete;

    /// What `TacticLibrary::build` keeps of the query, in its order, as the index's items.
    std::vector<std::shared_ptr<const TacticLibraryItem>> select(const TacticLibraryQuery& query,
                                                                 Timestamp now) const;
    /// `TacticLibrary::build`'s snapshot without its items, whose `count` is that of `selected`.
    TacticLibrarySnapshot snapshotOf(const TacticLibraryQuery& query, std::size_t selected) const;
    /// Every distinct tag of the tactics, as a build's snapshot lists them.
    const std::vector<TacticTag>& tags() const { return _tags; }
    std::size_t size() const { return _entries.size(); }

private:
    struct Entry {
        std::shared_ptr<const TacticLibraryItem> item;
        /// Every text the search reads, in lower case, one a line.
        std::string searchText;
    };

    const std::vector<std::uint32_t>& orderOf(TacticLibrarySort sort) const;

    std::vector<Entry> _entries;
    std::vector<TacticTag> _tags;
    sports::TacticTaxonomy _taxonomy;
    mutable std::array<std::once_flag, 3> _sorted;
    /// Per sort, the entries' positions in its order.
    mutable std::array<std::vector<std::uint32_t>, 3> _orders;
};

/// The pure model behind the tactics library and the match catalog picker.
namespace TacticLibrary {

/// Items in the given order, filtered, then sorted by the query's sort. Items that the sort
/// holds equal come in ascending order of tactic id, so that lists do not jump between builds.
TacticLibrarySnapshot build(const TacticLibraryInput& input, const TacticLibraryQuery& query, Timestamp now);
TacticLibraryTypeCounts typeCounts(const std::vector<TacticLibraryItem>& items);
TacticLibraryTypeCounts typeCounts(const std::vector<std::shared_ptr<const TacticLibraryItem>>& items);
/// One rail per taxonomy category that holds items of the play type, in taxonomy order; an
/// unknown category falls into the first category. The taxonomy must have a category.
std::vector<TacticLibraryRail> railsForType(const std::vector<TacticLibraryItem>& items,
                                            std::optional<std::string_view> playType,
                                            const sports::TacticTaxonomy& taxonomy);
/// The same, moving the items of the play type into the rails instead of copying them.
std::vector<TacticLibraryRail> railsForType(std::vector<TacticLibraryItem>&& items,
                                            std::optional<std::string_view> playType,
                                            const sports::TacticTaxonomy& taxonomy);
/// The same over shared items, whose pointers the rails share.
std::vector<TacticLibrarySharedRail> railsForType(const std::vector<std::shared_ptr<const TacticLibraryItem>>& items,
                                                  std::optional<std::string_view> playType,
                                                  const sports::TacticTaxonomy& taxonomy);
/// The own tactics, then each shared one whose id no own tactic has.
std::vector<TacticLibraryRow> merge(const std::vector<TacticLibraryRow>& own,
                                    const std::vector<db::Tactic>& shared);

}  // namespace TacticLibrary

}  // namespace corvane::tactics
