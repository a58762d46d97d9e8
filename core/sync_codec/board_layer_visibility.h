#pragma once

// A tactic's board layer switches and its per-arrow overrides of what a match's still boards show,
// as the tactic's `layer_visibility` column stores them. The board codec reads and rewrites the
// overrides; the four switches pass through unchanged.
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/json/json_fwd.h"

namespace corvane {

struct BoardLayerVisibilityChanges;

struct BoardLayerVisibility {
    bool showArrows = true;
    bool showBall = true;
    bool showNotes = true;
    bool showObjects = true;
    std::set<std::string> hiddenMatchArrowIds;
    std::set<std::string> shownMatchArrowIds;

    bool operator==(const BoardLayerVisibility&) const = default;

    /// Never fails: an absent, empty, malformed or non-object text gives the default; a switch that
    /// is not a boolean reads true; an id list that is not an array reads empty, non-text ids skipped.
    static BoardLayerVisibility decode(const std::optional<std::string>& text);
    /// Compact JSON: the four switches, then each id list sorted, only when it is not empty.
    std::string encode() const;
    /// The object `encode` writes, keys in the same order.
    OrderedJson toJson() const;

    /// A copy with the given fields; given sets are taken as they are.
    BoardLayerVisibility copyWith(const BoardLayerVisibilityChanges& changes) const;

    /// Whether a placement with this role is drawn: the ball ("object:ball") by `showBall`, any other
    /// "object:" role by `showObjects`; players and an absent role always.
    bool showsPlacement(std::optional<std::string_view> roleCode) const;

    /// Whether a match's still board shows the arrow: never when it is forced hidden, else
    /// `byDefault` (whether it shows without overrides), else only when it is forced shown.
    bool showsArrowInMatch(const std::string& arrowId, bool byDefault = true) const;

    /// The arrow forced shown (in the shown set only) or hidden (in the hidden set only); the
    /// switches are kept.
    BoardLayerVisibility withArrowInMatch(const std::string& arrowId, bool shown) const;
};

/// The fields `BoardLayerVisibility::copyWith` replaces; the ones left empty are kept.
struct BoardLayerVisibilityChanges {
    std::optional<bool> showArrows{};
    std::optional<bool> showBall{};
    std::optional<bool> showNotes{};
    std::optional<bool> showObjects{};
    std::optional<std::set<std::string>> hiddenMatchArrowIds{};
    std::optional<std::set<std::string>> shownMatchArrowIds{};
};

}  // namespace corvane

template <>
struct std::hash<corvane::BoardLayerVisibility> {
    std::size_t operator()(const corvane::BoardLayerVisibility& v) const noexcept {
        // Each set's hash is a sum over its ids, so it does not depend on their order.
        const auto setHash = [](const std::set<std::string>& ids) {
            std::size_t sum = 0;
            for (const std::string& id : ids) {
                sum += std::hash<std::string>{}(id);
            }
            return sum;
        };
        std::size_t seed = (v.showArrows ? 1u : 0u) | (v.showBall ? 2u : 0u) | (v.showNotes ? 4u : 0u) |
                           (v.showObjects ? 8u : 0u);
        for (const std::size_t part : {setHash(v.hiddenMatchArrowIds), setHash(v.shownMatchArrowIds)}) {
            seed ^= part + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
        }
        return seed;
    }
};
