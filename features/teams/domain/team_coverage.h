#pragma once

// What a squad covers: players per line or position group against a target, the position needs it
// does not meet, and the players placed on the slots of its formation for the card's preview.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/geometry/point2.h"
#include "core/sports/composition.h"

namespace corvane::db {
struct Player;
}

namespace corvane::teams {

/// A roster as the rules read it: rows owned by the caller, in the caller's order.
using TeamRoster = std::vector<const db::Player*>;

struct TeamLineCoverage {
    /// Also chooses the row's colour on the card.
    sports::FootballLine line = sports::FootballLine::attack;
    /// "GK", "DEF", "MID", "FWD" in football; the position group's id in the other sports.
    std::string label;
    std::int64_t count = 0;
    std::int64_t target = 0;

    /// The count over the target, clamped to 0..1; 0 for a target below 1.
    double progress() const;

    bool operator==(const TeamLineCoverage&) const = default;
};

/// One position need of a sport.
struct TeamCoverageNeed {
    /// Short lower-case id: a football need's ("gk"), else the position code in lower case; the
    /// screens word it in the coach's language.
    std::string id;
    std::int64_t minimum = 0;
    /// Codes that satisfy the need; unused when `line` is set.
    std::vector<std::string> codes;
    /// When set, any player of that football line satisfies the need.
    std::optional<sports::FootballLine> line{};

    bool operator==(const TeamCoverageNeed&) const = default;
};

/// One slot of the formation preview.
struct TeamLibraryMarker {
    /// The row placed on the slot (owned by the caller of the rules), or none.
    const db::Player* player = nullptr;
    /// Canonical pitch coordinates.
    geometry::Point2 point;
    sports::FootballLine line = sports::FootballLine::attack;

    bool operator==(const TeamLibraryMarker&) const = default;
};

/// Everything the rules say of one roster, from one pass over its codes.
struct TeamRosterJudgement {
    std::vector<TeamLineCoverage> lines;
    std::vector<TeamCoverageNeed> gaps;
    double completion = 0;
    std::vector<TeamLibraryMarker> markers;
};

}  // namespace corvane::teams
