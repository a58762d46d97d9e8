#pragma once

// How many players a roster has per line (football) or position group (the other sports) and per
// position, for the team hero, the toolbar, the filter sheet and the coverage rules.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::roster {

struct PositionCount {
    /// The line or group id, or the position code.
    std::string code;
    /// The catalog's English label, or the code itself when the catalog has none.
    std::string label;
    int count = 0;

    bool operator==(const PositionCount&) const = default;
};

struct RosterSummary {
    /// Codes counted, one per player.
    int total = 0;
    /// Every line or group in the sport's order, zero counts included.
    std::vector<PositionCount> lines;
    /// Every position counted at least once: the catalog's positions in catalog order, then the
    /// other codes in the order first met.
    std::vector<PositionCount> positions;

    bool operator==(const RosterSummary&) const = default;

    /// The football summary: codes trimmed and upper-cased, a blank code counted as "?"; "?" and
    /// unknown codes fall in attack.
    static RosterSummary fromCodes(const std::vector<std::string>& positionCodes);
    /// The summary in the sport's grouping (football's for "football" exactly): an alias counts as
    /// its canonical code, and a code of no catalog position counts for no group.
    static RosterSummary forSport(std::string_view sportId, const std::vector<std::string>& positionCodes);
};

}  // namespace corvane::roster
