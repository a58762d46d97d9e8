/*
 * Turns a list of position codes, one per player, into counts per line or group and per position.
 * Each code is cleaned first, then counted in a tally that keeps first-met order and, where it has
 * one, under its line or group. The results are read out in a fixed order, lines and groups with
 * their zeros, positions without. Football has its own path; the other sports are driven by the
 * composition of their registry entry, which supplies aliases, positions and groups.
 */
#include "features/roster/domain/roster_summary.h"

#include <algorithm>
#include <map>

#include "core/sports/football_positions.h"
#include "core/sports/sport_registry.h"
#include "core/text/utf16.h"

namespace corvane::roster {

namespace {

using sports::FootballLine;
using sports::FootballPositions::lineFor;
using sports::FootballPositions::lineGroupId;

// Counts per code, in the order codes were first met.
struct CodeTally {
    // Holds each code once, in step with the keys of `counts`.
    std::vector<std::string> order;
    std::map<std::string, int, std::less<>> counts;

    void add(const std::string& code) {
        if (counts[code]++ == 0) {
            order.push_back(code);
        }
    }
    // Looks up without inserting, so asking for a position nobody plays leaves no zero entry
    // behind.
    int of(std::string_view code) const {
        const auto found = counts.find(code);
        return found == counts.end() ? 0 : found->second;
    }
};

// Blank codes share the key "?", so they are still counted and listed: " gk " becomes "GK" and "
// " becomes "?".
std::string countedCode(std::string_view code) {
    const std::string upper = text::upperAscii(text::trim(code));
    return upper.empty() ? "?" : upper;
}

// The catalog's positions in catalog order, then the other counted codes in first-met order,
// each kept when counted; `labelOf` names a counted code.
template <typename LabelOf>
std::vector<PositionCount> countedPositions(const std::vector<sports::SportPosition>& catalog,
                                            const CodeTally& tally, LabelOf labelOf) {
    std::vector<PositionCount> positions;
    for (const sports::SportPosition& position : catalog) {
        if (const int count = tally.of(position.code); count > 0) {
            positions.push_back({position.code, position.label, count});
        }
    }
    // With GK in the catalog and XX not, the codes GK, XX, GK give GK 2 in the loop above and XX 1
    // here; the catalog test keeps GK from being listed twice.
    for (const std::string& code : tally.order) {
        const bool inCatalog = std::any_of(catalog.begin(), catalog.end(),
                                           [&](const sports::SportPosition& p) { return p.code == code; });
        if (!inCatalog) {
            positions.push_back({code, labelOf(code), tally.of(code)});
        }
    }
    return positions;
}

}  // namespace

RosterSummary RosterSummary::fromCodes(const std::vector<std::string>& positionCodes) {
    static const std::vector<std::pair<FootballLine, const char*>> kLines = {
        {FootballLine::goalkeeper, "Goalkeepers"},
        {FootballLine::defence, "Defenders"},
        {FootballLine::midfield, "Midfielders"},
        {FootballLine::attack, "Forwards"}};
    CodeTally tally;
    std::map<FootballLine, int> lineCounts;
    for (const std::string& raw : positionCodes) {
        const std::string code = countedCode(raw);
        tally.add(code);
        ++lineCounts[lineFor(code)];
    }
    RosterSummary summary;
    summary.total = static_cast<int>(positionCodes.size());
    for (const auto& [line, label] : kLines) {
        // Indexing a line no code fell in creates it with 0, which is how empty lines still get a
        // row.
        summary.lines.push_back({std::string(lineGroupId(line)), label, lineCounts[line]});
    }
    summary.positions =
        countedPositions(sports::FootballPositions::catalog(), tally,
                         [](const std::string& code) { return sports::FootballPositions::labelFor(code); });
    return summary;
}

RosterSummary RosterSummary::forSport(std::string_view sportId,
                                      const std::vector<std::string>& positionCodes) {
    if (sportId == "football") {
        return fromCodes(positionCodes);
    }
    const sports::CompositionSpec& composition = sports::SportRegistry::require(sportId).composition();
    const std::vector<sports::SportPosition> catalog = composition.positionCatalog();
    const auto catalogPositionOf = [&](std::string_view code) -> const sports::SportPositionEntry* {
        const std::string canonical = composition.canonicalCode(code);
        for (const sports::SportPositionEntry& entry : composition.positions) {
            if (text::upperAscii(entry.position.code) == canonical) {
                return &entry;
            }
        }
        return nullptr;
    };
    CodeTally tally;
    std::map<std::string, int, std::less<>> groupCounts;
    for (const std::string& raw : positionCodes) {
        std::string code = countedCode(raw);
        // The alias is replaced before the tally, so a code and its alias share one count instead
        // of showing as two positions.
        if (const auto alias = composition.aliases.find(code); alias != composition.aliases.end()) {
            code = alias->second;
        }
        tally.add(code);
        // A code without a catalog entry still counts in the total and the positions, so the
        // groups can add up to less than the total.
        if (const sports::SportPositionEntry* entry = catalogPositionOf(code)) {
            ++groupCounts[entry->groupId];
        }
    }
    RosterSummary summary;
    summary.total = static_cast<int>(positionCodes.size());
    for (const sports::PositionGroup& group : composition.groups) {
        summary.lines.push_back({group.id, group.label, groupCounts[group.id]});
    }
    summary.positions = countedPositions(catalog, tally, [&](const std::string& code) {
        const sports::SportPositionEntry* entry = catalogPositionOf(code);
        return entry ? entry->position.label : code;
    });
    return summary;
}

}  // namespace corvane::roster
