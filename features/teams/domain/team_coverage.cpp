/*
 * Judges a roster against its sport: the count per line, the unmet position needs, how complete
 * the profiles are, and who stands on each formation slot. `codedRoster` first normalises each
 * player's position code, and the helpers for lines, gaps and markers then read that one prepared
 * form. Football has its own fixed needs and targets, while other sports derive theirs from the
 * position catalogue. The prepared roster and the markers point to the caller's player rows, so
 * those rows must outlive both.
 */
#include "features/teams/domain/team_coverage.h"

#include <algorithm>

#include "core/database/tables/players_table.h"
#include "core/sports/football_positions.h"
#include "core/sports/sport_registry.h"
#include "core/text/utf16.h"
#include "features/teams/domain/team_library.h"

namespace corvane::teams {

namespace {

using sports::CompositionSpec;
using sports::FootballLine;

bool isFootball(std::string_view sportId) {
    return sportId == "football";
}

bool hasText(const std::optional<std::string>& text) {
    return text && !text::trim(*text).empty();
}

const std::vector<TeamCoverageNeed>& footballNeeds() {
    // Each row is id, minimum, accepted codes and line. "mid" has no codes because it counts by
    // line, so any midfielder serves. The minimums add up to 14.
    static const std::vector<TeamCoverageNeed> needs = {
        {"gk", 2, {"GK"}, std::nullopt},        {"lb", 1, {"LB", "LWB"}, std::nullopt},
        {"cb", 2, {"CB"}, std::nullopt},        {"rb", 1, {"RB", "RWB"}, std::nullopt},
        {"mid", 4, {}, FootballLine::midfield}, {"lw", 1, {"LW", "LM"}, std::nullopt},
        {"st", 2, {"ST", "CF"}, std::nullopt},  {"rw", 1, {"RW", "RM"}, std::nullopt},
    };
    return needs;
}

// The target of a line outside football: the number of catalogue positions in the group, so a
// group with three positions aims at three players.
std::int64_t groupSize(const CompositionSpec& composition, std::string_view groupId) {
    return std::count_if(
        composition.positions.begin(), composition.positions.end(),
        [groupId](const sports::SportPositionEntry& entry) { return entry.groupId == groupId; });
}

/// A player's code in the forms the rules compare, worked out once per roster.
struct CodedPlayer {
    const db::Player* row;
    /// Trimmed and upper-cased.
    std::string upper;
    /// The sport's canonical form (aliases resolved); `upper` when the id names no sport.
    std::string canonical;
    /// `FootballPositions::lineFor` of the code as stored (upper-cased, not trimmed).
    FootballLine line;
    // None when the composition assigns the code to no group; such a player is passed over in the
    // group step of `slotPick`.
    std::optional<std::string> group;
};

struct CodedRoster {
    // Null when the id names no sport. `composition` is set even then, so code that needs only the
    // composition does not have to check.
    const sports::SportProfile* sport;
    const CompositionSpec* composition;
    std::vector<CodedPlayer> players;
};

CodedRoster codedRoster(const TeamRoster& roster, std::string_view sportId) {
    CodedRoster coded{
        sports::SportRegistry::maybe(sportId), &sports::SportRegistry::require(sportId).composition(), {}};
    coded.players.reserve(roster.size());
    for (const db::Player* player : roster) {
        std::string upper = text::upperAscii(text::trim(player->primaryPositionCode));
        // The canonical form comes from the raw code when the sport is known and from the trimmed
        // upper case otherwise. `needCount` makes the same choice for the codes of a need, so the
        // two sides stay comparable.
        std::string canonical =
            coded.sport ? coded.sport->composition().canonicalCode(player->primaryPositionCode) : upper;
        coded.players.push_back({player, std::move(upper), std::move(canonical),
                                 sports::FootballPositions::lineFor(player->primaryPositionCode),
                                 coded.composition->groupIdFor(player->primaryPositionCode)});
    }
    return coded;
}

bool listed(const std::vector<std::string>& codes, std::string_view code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::int64_t needCount(const TeamCoverageNeed& need, const CodedRoster& roster) {
    // A need with a line ignores its codes and counts by the line of the stored code.
    if (need.line) {
        return std::count_if(roster.players.begin(), roster.players.end(),
                             [&need](const CodedPlayer& p) { return p.line == *need.line; });
    }
    // The need's codes pass through the same alias resolution as the players' codes; without that,
    // a need written with an alias would match nobody.
    std::vector<std::string> accepted;
    for (const std::string& code : need.codes) {
        accepted.push_back(roster.sport ? roster.sport->composition().canonicalCode(code)
                                        : text::upperAscii(code));
    }
    return std::count_if(roster.players.begin(), roster.players.end(),
                         [&accepted](const CodedPlayer& p) { return listed(accepted, p.canonical); });
}

std::vector<TeamCoverageNeed> gapsOf(const CodedRoster& roster, std::string_view sportId) {
    std::vector<TeamCoverageNeed> gaps;
    // `coverageNeedsFor` returns a fresh vector, so moving a need out of it leaves the shared
    // football table intact.
    for (TeamCoverageNeed& need : TeamLibrary::coverageNeedsFor(sportId)) {
        // A football roster with one "GK" has 1 < 2 and reports the "gk" need; an empty roster
        // reports all eight needs.
        if (needCount(need, roster) < need.minimum) {
            gaps.push_back(std::move(need));
        }
    }
    return gaps;
}

std::vector<TeamLineCoverage> linesOf(const CodedRoster& roster, std::string_view sportId) {
    if (isFootball(sportId)) {
        // The roster summary's football count: a blank code counts as "?", which, like every code
        // the lines do not know, is an attacker; so the line of the trimmed code.
        std::int64_t counts[4] = {0, 0, 0, 0};
        for (const CodedPlayer& player : roster.players) {
            // The enum value is the index, so goalkeeper, defence, midfield and attack must keep
            // the values 0 to 3 in that order; the rows below read the counts by the same
            // positions.
            ++counts[static_cast<int>(sports::FootballPositions::lineFor(player.upper))];
        }
        return {{FootballLine::goalkeeper, "GK", counts[0], 3},
                {FootballLine::defence, "DEF", counts[1], 8},
                {FootballLine::midfield, "MID", counts[2], 8},
                {FootballLine::attack, "FWD", counts[3], 5}};
    }
    const CompositionSpec& composition = *roster.composition;
    std::vector<TeamLineCoverage> lines;
    // Lines follow the order of the composition's groups, and a group without players stays in the
    // result with count 0.
    for (const sports::PositionGroup& group : composition.groups) {
        lines.push_back({TeamLibrary::lineForGroup(group.id), group.id, 0, groupSize(composition, group.id)});
    }
    for (const CodedPlayer& player : roster.players) {
        // The player's canonical code found in the catalogue: its group (a blank or unknown code
        // counts nowhere). The catalogue's codes are upper case, so the group lookup agrees.
        // Without a profile the composition is football's, which has no aliases: the canonical form
        // is then the trimmed upper case the coded roster holds.
        const std::string& code = player.canonical;
        if (code.empty()) {
            continue;
        }
        for (const sports::SportPositionEntry& entry : composition.positions) {
            if (text::upperAscii(entry.position.code) == code) {
                for (TeamLineCoverage& line : lines) {
                    line.count += line.label == entry.groupId ? 1 : 0;
                }
                // Stops at the first catalogue entry with this code, so a player is counted for
                // one entry at most.
                break;
            }
        }
    }
    return lines;
}

// Returns the index in the pool of the best player for a slot, trying an exact code, then a shared
// position group, then the same line, and at last whoever comes first. Within a step the earliest
// player in roster order wins, so the order of the steps and of the pool decides the result.
std::optional<std::size_t> slotPick(const std::vector<const CodedPlayer*>& pool,
                                    const sports::TeamFormationSlot& slot,
                                    const CompositionSpec& composition) {
    std::vector<std::string> codes;
    std::vector<std::string> groups;
    for (const std::string& code : slot.codes) {
        codes.push_back(text::upperAscii(code));
        // A slot code without a group adds nothing here, and with no groups at all the second step
        // matches nobody.
        if (auto group = composition.groupIdFor(code)) {
            groups.push_back(std::move(*group));
        }
    }
    const auto first = [&pool](auto matches) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (matches(*pool[i])) {
                return i;
            }
        }
        return std::nullopt;
    };
    // This step compares the trimmed upper-case code, not the canonical one, so an alias matches
    // here only if the slot lists it.
    if (auto exact = first([&codes](const CodedPlayer& p) { return listed(codes, p.upper); })) {
        return exact;
    }
    if (auto grouped =
            first([&groups](const CodedPlayer& p) { return p.group && listed(groups, *p.group); })) {
        return grouped;
    }
    if (auto lined = first([&slot](const CodedPlayer& p) { return p.line == slot.line; })) {
        return lined;
    }
    // Any remaining player fills the slot, so a slot stays empty only when the pool has run out.
    return pool.empty() ? std::nullopt : std::optional<std::size_t>(0);
}

std::vector<TeamLibraryMarker> markersOf(const CodedRoster& roster, std::string_view formationId,
                                         int playersPerSide) {
    std::vector<const CodedPlayer*> pool;
    pool.reserve(roster.players.size());
    for (const CodedPlayer& player : roster.players) {
        // Token rows are never placed on a slot, though they still count in the lines and gaps.
        if (!player.row->isToken) {
            pool.push_back(&player);
        }
    }
    std::vector<TeamLibraryMarker> markers;
    // Slots are filled in the order the composition gives them, and an earlier slot has first
    // choice. With 11 slots and 9 players in the pool, the last two markers keep a null player but
    // still carry their point and line.
    for (const sports::TeamFormationSlot& slot : roster.composition->slotsFor(formationId, playersPerSide)) {
        TeamLibraryMarker marker{nullptr, slot.point, slot.line};
        if (const auto pick = slotPick(pool, slot, *roster.composition)) {
            marker.player = pool[*pick]->row;
            // Removing the pick prevents placing a player twice, and `erase` keeps the others in
            // roster order, on which `slotPick` relies.
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(*pick));
        }
        markers.push_back(marker);
    }
    return markers;
}

}  // namespace

double TeamLineCoverage::progress() const {
    // Also prevents a division by zero for a group without positions.
    if (target < 1) {
        return 0;
    }
    // 6 of 8 gives 0.75, while 10 of 8 is held at 1.
    return std::clamp(static_cast<double>(count) / static_cast<double>(target), 0.0, 1.0);
}

FootballLine TeamLibrary::lineForGroup(std::string_view groupId) {
    // The football lines' own group ids are tried first, so they take precedence over the fixed
    // ids below; an id found in neither place falls to attack.
    for (const FootballLine line :
         {FootballLine::goalkeeper, FootballLine::defence, FootballLine::midfield, FootballLine::attack}) {
        if (sports::FootballPositions::lineGroupId(line) == groupId) {
            return line;
        }
    }
    if (groupId == "FIX" || groupId == "FR" || groupId == "SR" || groupId == "BR") {
        return FootballLine::defence;
    }
    if (groupId == "W" || groupId == "WNG" || groupId == "HB" || groupId == "G") {
        return FootballLine::midfield;
    }
    return FootballLine::attack;
}

std::vector<TeamCoverageNeed> TeamLibrary::coverageNeedsFor(std::string_view sportId) {
    if (isFootball(sportId)) {
        return footballNeeds();
    }
    std::vector<TeamCoverageNeed> needs;
    // Outside football each catalogue position is a need of its own with a minimum of one player,
    // so every position nobody covers becomes a gap.
    for (const sports::SportPositionEntry& entry :
         sports::SportRegistry::require(sportId).composition().positions) {
        needs.push_back({text::lowerAscii(entry.position.code), 1, {entry.position.code}, std::nullopt});
    }
    return needs;
}

std::vector<TeamLineCoverage> TeamLibrary::linesFor(const TeamRoster& roster, std::string_view sportId) {
    return linesOf(codedRoster(roster, sportId), sportId);
}

std::vector<TeamCoverageNeed> TeamLibrary::gapsFor(const TeamRoster& roster, std::string_view sportId) {
    return gapsOf(codedRoster(roster, sportId), sportId);
}

bool TeamLibrary::hasPhoto(const db::Player& player) {
    return hasText(player.photoPath) || hasText(player.localPhotoPath);
}

// From 0 to 3: one point for a shirt number, one for a photo, and one shared by height, birth
// date, preferred foot and nickname. Having several of the last four still gives a single point.
int TeamLibrary::profileScore(const db::Player& player) {
    int score = 0;
    score += player.shirtNumber ? 1 : 0;
    score += hasPhoto(player) ? 1 : 0;
    const bool physical = player.heightCm || player.dateOfBirth || player.preferredFoot;
    score += physical || hasText(player.nickname) ? 1 : 0;
    return score;
}

double TeamLibrary::completionFor(const TeamRoster& roster) {
    if (roster.empty()) {
        return 0;
    }
    std::int64_t sum = 0;
    for (const db::Player* player : roster) {
        sum += profileScore(*player);
    }
    // The 3.0 is the highest `profileScore`, and the two must change together to keep the result
    // within 0..1. Scores of 3 and 1 for two players give 4 / 6, about 0.67.
    return static_cast<double>(sum) / (3.0 * static_cast<double>(roster.size()));
}

std::vector<TeamLibraryMarker> TeamLibrary::markersFor(std::string_view formationId, int playersPerSide,
                                                       const TeamRoster& roster, std::string_view sportId) {
    return markersOf(codedRoster(roster, sportId), formationId, playersPerSide);
}

// Codes the roster once and shares it between lines, gaps and markers, where calling `linesFor`,
// `gapsFor` and `markersFor` separately would code it three times.
TeamRosterJudgement TeamLibrary::judge(const TeamRoster& roster, std::string_view sportId,
                                       std::string_view formationId, int playersPerSide) {
    const CodedRoster coded = codedRoster(roster, sportId);
    return TeamRosterJudgement{linesOf(coded, sportId), gapsOf(coded, sportId), completionFor(roster),
                               markersOf(coded, formationId, playersPerSide)};
}

}  // namespace corvane::teams
