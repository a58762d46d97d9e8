#pragma once

// A tactic's board layer switches and its per-arrow overrides of what a match's still boards show,
// as the tactic's `layer_visibility` column stores them. The board codec reads and rewrites the
// overrides; the four switches pass through unchanged.
#include <optional>
#include <set>
#include <string>

namespace corvane {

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
};

}  // namespace corvane
