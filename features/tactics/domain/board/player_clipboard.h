#pragma once

#include <vector>

#include "core/database/tables/tactic_placements_table.h"
#include "core/geometry/point2.h"

namespace corvane::tactics {

/// Copied player placements of the editor; field objects are never copied.
class PlayerClipboard {
public:
    explicit PlayerClipboard(const std::vector<db::TacticPlacement>& placements);

    const std::vector<db::TacticPlacement>& placements() const { return _placements; }
    bool empty() const { return _placements.empty(); }

    /// The shift of a paste by `step` canonical units per axis: reversed when the group would pass
    /// the far edge, and never carrying a member out of 0..1 (or further out when it already is).
    geometry::Point2 offset(double step) const;

    /// The step of the paste after `pastesSinceCopy` earlier ones: 0.05, 0.10, … 0.30, then again.
    static double pasteStep(int pastesSinceCopy);

private:
    std::vector<db::TacticPlacement> _placements;
};

/// `delta` clamped per axis so that the group of placements stays on the pitch (no reversal).
geometry::Point2 playerGroupDelta(const std::vector<db::TacticPlacement>& placements, geometry::Point2 delta);

}  // namespace corvane::tactics
