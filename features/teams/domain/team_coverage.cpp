#include "features/teams/domain/team_coverage.h"

#include <algorithm>
#include <set>

#include "core/database/tables/players_table.h"
#include "core/sports/football_positions.h"
#include "core/sports/sport_registry.h"
#include "core/text/utf16.h"
#include "features/roster/domain/roster_summary.h"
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
    static const std::vector<TeamCoverageNeed> needs = {
        {"gk", "goalkeeper", 2, {"GK"}, std::nullopt},
        {"lb", "left-sided defender", 1, {"LB", "LWB"}, std::nullopt},
        {"cb", "centre back", 2, {"CB"}, std::nullopt},
        {"rb", "right-sided defender", 1, {"RB", "RWB"}, std::nullopt},
        {"mid", "midfielder", 4, {}, FootballLine::midfield},
        {"lw", "left-sided attacker", 1, {"LW", "LM"}, std::nullopt},
        {"st", "forward", 2, {"ST", "CF"}, std::nullopt},
        {"rw", "right-sided attacker", 1, {"RW", "RM"}, std::nullopt},
    };
    return needs;
}

std::int64_t groupSize(const CompositionSpec& composition, std::string_view groupId) {
    return std::count_if(
        composition.positions.begin(), composition.positions.end(),
        [groupId](const sports::SportPositionEntry& entry) { return entry.groupId == groupId; });
}

std::int64_t needCount(const TeamCoverageNeed& need, const TeamRoster& roster, std::string_view sportId) {
    if (need.line) {
        return std::count_if(roster.begin(), roster.end(), [&need](const db::Player* player) {
            return sports::FootballPositions::lineFor(player->primaryPositionCode) == *need.line;
        });
    }
    const sports::SportProfile* sport = sports::SportRegistry::maybe(sportId);
    std::set<std::string, std::less<>> accepted;
    for (const std::string& code : need.codes) {
        accepted.insert(sport ? sport->composition().canonicalCode(code) : text::upperAscii(code));
    }
    return std::count_if(roster.begin(), roster.end(), [&](const db::Player* player) {
        const std::string code = sport ? sport->composition().canonicalCode(player->primaryPositionCode)
                                       : text::upperAscii(text::trim(player->primaryPositionCode));
        return accepted.count(code) != 0;
    });
}

/// A slot's pool member with the forms the four passes compare, worked out once.
struct PoolPlayer {
    const db::Player* row;
    std::string code;
    std::optional<std::string> group;
    FootballLine line;
};

std::optional<std::size_t> slotPick(const std::vector<PoolPlayer>& pool,
                                    const sports::TeamFormationSlot& slot,
                                    const CompositionSpec& composition) {
    std::set<std::string, std::less<>> codes;
    std::set<std::string, std::less<>> groups;
    for (const std::string& code : slot.codes) {
        codes.insert(text::upperAscii(code));
        if (auto group = composition.groupIdFor(code)) {
            groups.insert(std::move(*group));
        }
    }
    const auto first = [&pool](auto matches) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (matches(pool[i])) {
                return i;
            }
        }
        return std::nullopt;
    };
    if (auto exact = first([&codes](const PoolPlayer& p) { return codes.count(p.code) != 0; })) {
        return exact;
    }
    if (auto grouped =
            first([&groups](const PoolPlayer& p) { return p.group && groups.count(*p.group) != 0; })) {
        return grouped;
    }
    if (auto lined = first([&slot](const PoolPlayer& p) { return p.line == slot.line; })) {
        return lined;
    }
    return pool.empty() ? std::nullopt : std::optional<std::size_t>(0);
}

}  // namespace

double TeamLineCoverage::progress() const {
    if (target < 1) {
        return 0;
    }
    return std::clamp(static_cast<double>(count) / static_cast<double>(target), 0.0, 1.0);
}

FootballLine TeamLibrary::lineForGroup(std::string_view groupId) {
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
    for (const sports::SportPositionEntry& entry :
         sports::SportRegistry::require(sportId).composition().positions) {
        needs.push_back({text::lowerAscii(entry.position.code),
                         text::lowerAscii(entry.position.label),
                         1,
                         {entry.position.code},
                         std::nullopt});
    }
    return needs;
}

std::vector<TeamLineCoverage> TeamLibrary::linesFor(const TeamRoster& roster, std::string_view sportId) {
    if (isFootball(sportId)) {
        std::vector<std::string> codes;
        codes.reserve(roster.size());
        for (const db::Player* player : roster) {
            codes.push_back(player->primaryPositionCode);
        }
        const roster::RosterSummary summary = roster::RosterSummary::fromCodes(codes);
        const auto countOf = [&summary](FootballLine line) -> std::int64_t {
            const std::string_view id = sports::FootballPositions::lineGroupId(line);
            for (const roster::PositionCount& count : summary.lines) {
                if (count.code == id) {
                    return count.count;
                }
            }
            return 0;
        };
        return {{FootballLine::goalkeeper, "GK", countOf(FootballLine::goalkeeper), 3},
                {FootballLine::defence, "DEF", countOf(FootballLine::defence), 8},
                {FootballLine::midfield, "MID", countOf(FootballLine::midfield), 8},
                {FootballLine::attack, "FWD", countOf(FootballLine::attack), 5}};
    }
    const CompositionSpec& composition = sports::SportRegistry::require(sportId).composition();
    std::map<std::string, std::int64_t, std::less<>> counts;
    for (const db::Player* player : roster) {
        const std::string code = composition.canonicalCode(player->primaryPositionCode);
        if (code.empty()) {
            continue;
        }
        for (const sports::SportPositionEntry& entry : composition.positions) {
            if (text::upperAscii(entry.position.code) == code) {
                ++counts[entry.groupId];
                break;
            }
        }
    }
    std::vector<TeamLineCoverage> lines;
    for (const sports::PositionGroup& group : composition.groups) {
        const auto found = counts.find(group.id);
        lines.push_back({lineForGroup(group.id), group.id, found == counts.end() ? 0 : found->second,
                         groupSize(composition, group.id)});
    }
    return lines;
}

std::vector<TeamCoverageNeed> TeamLibrary::gapsFor(const TeamRoster& roster, std::string_view sportId) {
    std::vector<TeamCoverageNeed> gaps;
    for (TeamCoverageNeed& need : coverageNeedsFor(sportId)) {
        if (needCount(need, roster, sportId) < need.minimum) {
            gaps.push_back(std::move(need));
        }
    }
    return gaps;
}

bool TeamLibrary::hasPhoto(const db::Player& player) {
    return hasText(player.photoPath) || hasText(player.localPhotoPath);
}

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
    return static_cast<double>(sum) / (3.0 * static_cast<double>(roster.size()));
}

std::string TeamLibrary::coverageHeadline(const TeamCoverageNeed& need) {
    static const std::map<std::string, std::string, std::less<>> titles = {
        {"gk", "Goalkeeper"}, {"lb", "Left-back"}, {"cb", "Centre-back"}, {"rb", "Right-back"},
        {"mid", "Midfield"},  {"lw", "Left-wing"}, {"st", "Forward"},     {"rw", "Right-wing"},
    };
    std::string title;
    if (const auto found = titles.find(need.id); found != titles.end()) {
        title = found->second;
    } else if (!need.label.empty()) {
        title = text::upperAscii(need.label.substr(0, 1)) + need.label.substr(1);
    }
    return title + " depth needs attention";
}

std::vector<TeamLibraryMarker> TeamLibrary::markersFor(std::string_view formationId, int playersPerSide,
                                                       const TeamRoster& roster, std::string_view sportId) {
    const CompositionSpec& composition = sports::SportRegistry::require(sportId).composition();
    std::vector<PoolPlayer> pool;
    pool.reserve(roster.size());
    for (const db::Player* player : roster) {
        if (player->isToken) {
            continue;
        }
        pool.push_back({player, text::upperAscii(text::trim(player->primaryPositionCode)),
                        composition.groupIdFor(player->primaryPositionCode),
                        sports::FootballPositions::lineFor(player->primaryPositionCode)});
    }
    std::vector<TeamLibraryMarker> markers;
    for (const sports::TeamFormationSlot& slot : composition.slotsFor(formationId, playersPerSide)) {
        TeamLibraryMarker marker{nullptr, slot.point, slot.line};
        if (const auto pick = slotPick(pool, slot, composition)) {
            marker.player = pool[*pick].row;
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(*pick));
        }
        markers.push_back(marker);
    }
    return markers;
}

}  // namespace corvane::teams
