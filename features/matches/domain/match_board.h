#pragma once

// What a match board shows: its tactics grouped by the sport's categories, the placements drawn
// from the match tactic's slots and assignments (with the source tactic's field objects and poses),
// and which look and layer switches of the source tactic apply. Pure value logic.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/database/tables/match_assignments_table.h"
#include "core/database/tables/match_slots_table.h"
#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/database/tables/tactics_table.h"
#include "core/sports/tactic_taxonomy.h"
#include "core/sync_codec/board_layer_visibility.h"
#include "features/tactics/domain/board/board_pose.h"
#include "shared/models/marker_appearance.h"

namespace corvane::matches {

template <typename T>
struct MatchBoardCategory {
    std::string id;
    std::string label;
    /// Never empty in an index built by `MatchBoardIndex::from`.
    std::vector<T> tactics;
};

/// Items grouped by category in the taxonomy's order; an item whose category the taxonomy does not
/// know (after legacy normalisation) stands in the first category.
template <typename T>
class MatchBoardIndex {
public:
    using CategoryOf = std::function<std::optional<std::string>(const T&)>;

    /// `taxonomy` has at least one category.
    static MatchBoardIndex from(const std::vector<T>& items, const CategoryOf& categoryOf,
                                const sports::TacticTaxonomy& taxonomy) {
        MatchBoardIndex index;
        if (taxonomy.categories.empty()) {
            return index;
        }
        std::unordered_map<std::string, std::vector<T>> buckets;
        const std::string& fallback = taxonomy.categories.front().id;
        for (const T& item : items) {
            const std::optional<std::string> category = categoryOf(item);
            std::string id = category ? taxonomy.normalizeCategory(*category) : std::string();
            const bool known =
                std::any_of(taxonomy.categories.begin(), taxonomy.categories.end(),
                            [&](const sports::TacticCatalogOption& option) { return option.id == id; });
            buckets[known ? id : fallback].push_back(item);
        }
        for (const sports::TacticCatalogOption& option : taxonomy.categories) {
            auto found = buckets.find(option.id);
            if (found != buckets.end() && !found->second.empty()) {
                index._categories.push_back({option.id, option.label, std::move(found->second)});
                buckets.erase(found);
            }
        }
        return index;
    }

    const std::vector<MatchBoardCategory<T>>& categories() const { return _categories; }

    int tacticCount() const {
        int count = 0;
        for (const auto& category : _categories) {
            count += static_cast<int>(category.tactics.size());
        }
        return count;
    }
    /// A new list on every call.
    std::vector<T> tacticsInOrder() const {
        std::vector<T> all;
        for (const auto& category : _categories) {
            all.insert(all.end(), category.tactics.begin(), category.tactics.end());
        }
        return all;
    }
    std::optional<T> firstTactic() const {
        if (_categories.empty()) {
            return std::nullopt;
        }
        return _categories.front().tactics.front();
    }
    const MatchBoardCategory<T>* categoryOfTactic(const std::function<bool(const T&)>& test) const {
        for (const auto& category : _categories) {
            if (std::any_of(category.tactics.begin(), category.tactics.end(), test)) {
                return &category;
            }
        }
        return nullptr;
    }
    const MatchBoardCategory<T>* categoryById(std::string_view id) const {
        for (const auto& category : _categories) {
            if (category.id == id) {
                return &category;
            }
        }
        return nullptr;
    }
    /// The item after the first that passes, wrapping from the last to the first; nothing with
    /// fewer than two items.
    std::optional<T> tacticByOffset(const std::function<bool(const T&)>& test) const {
        const std::vector<T> all = tacticsInOrder();
        if (all.size() < 2) {
            return std::nullopt;
        }
        const auto found = std::find_if(all.begin(), all.end(), test);
        if (found == all.end()) {
            return std::nullopt;
        }
        const auto index = static_cast<std::size_t>(found - all.begin());
        return all[(index + 1) % all.size()];
    }

private:
    std::vector<MatchBoardCategory<T>> _categories;
};

namespace MatchBoardContent {

using AssignmentsBySlot = std::unordered_map<std::string, db::MatchAssignment>;

/// One placement per player slot (with its assigned player), then the source tactic's field
/// objects, or the match's own object slots (never with a player) when the source has none.
std::vector<db::TacticPlacement> placements(const AssignmentsBySlot& assignments,
                                            const std::vector<db::MatchSlot>& slots,
                                            const std::vector<db::TacticPlacement>& sourcePlacements);
/// The placements moved to the source playback's poses, keyed by each slot's source placement id.
std::vector<db::TacticPlacement> posed(const AssignmentsBySlot& assignments,
                                       const std::unordered_map<std::string, tactics::BoardPose>& poses,
                                       const std::vector<db::MatchSlot>& slots,
                                       const std::vector<db::TacticPlacement>& sourcePlacements);
/// Source placement id to match slot id; the later slot wins a shared source.
std::map<std::string, std::string> placementAliases(const std::vector<db::MatchSlot>& slots);
/// The arrows without those a match board hides.
std::vector<db::TacticAction> visibleArrows(const std::vector<db::TacticAction>& arrows,
                                            const BoardLayerVisibility& layers);

}  // namespace MatchBoardContent

namespace MatchBoardPrefs {

/// Whether the board-preferences action is offered: the match tactic has a source id.
bool showsPreferences(const std::optional<std::string>& sourceTacticId);
/// The loaded tactic when there is one, else the workspace tactic with the id.
std::optional<db::Tactic> sourceOf(const std::vector<db::Tactic>& workspaceTactics,
                                   const std::optional<std::string>& sourceTacticId,
                                   const std::optional<db::Tactic>& loaded);
/// The source's stored look; without a source the last one decoded, else the default.
models::MarkerAppearance appearanceOf(const std::optional<db::Tactic>& source,
                                      const std::optional<models::MarkerAppearance>& lastKnown);
BoardLayerVisibility layersOf(const std::optional<db::Tactic>& source,
                              const std::optional<BoardLayerVisibility>& lastKnown);

}  // namespace MatchBoardPrefs

namespace MatchBoardSides {
/// The workspace's club plays away, and not against itself.
bool weAreAway(std::string_view awayTeamId, std::string_view homeTeamId,
               const std::optional<std::string>& homeClubId);
}  // namespace MatchBoardSides

}  // namespace corvane::matches
