/*
 * Passes a squad through the assignment filter, the position code and the text search in turn,
 * then sorts what is left by shirt number. The functions keep no state between calls and return
 * new values, so the drawer model can call them on each rebuild and move from the results.
 */
#include "features/matches/presentation/workspace/views/match_assign_rules.h"

#include <algorithm>

#include "core/sports/football_positions.h"
#include "core/text/unicode/unicode_text.h"
#include "core/text/utf16.h"

namespace corvane::matches::MatchAssignRules {

namespace {

constexpr std::int64_t kUnnumbered = 999;

// Expects a query already trimmed and lower-cased; only the player's texts are lowered here. Any
// substring counts, so "1" finds shirt numbers 1, 10 and 21.
bool passesSearch(const db::Player& player, const std::string& query) {
    if (query.empty()) {
        return true;
    }
    const std::string number = player.shirtNumber ? std::to_string(*player.shirtNumber) : std::string();
    for (const std::string& text : {player.displayName, number, player.primaryPositionCode}) {
        if (text::lowerUnicode(text).find(query) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> positionChoices(const std::vector<db::Player>& players) {
    std::set<std::string> codes;
    for (const db::Player& player : players) {
        // Trimming only decides whether the code is blank. It is stored unchanged, because
        // visiblePlayers() compares the chosen code exactly.
        if (!text::trim(player.primaryPositionCode).empty()) {
            codes.insert(player.primaryPositionCode);
        }
    }
    return {codes.begin(), codes.end()};
}

std::vector<db::Player> visiblePlayers(const std::vector<db::Player>& players,
                                       const std::set<std::string>& assignedPlayerIds,
                                       const MatchAssignQuery& query) {
    const std::string search = text::lowerUnicode(text::trim(query.search));
    std::vector<db::Player> visible;
    for (const db::Player& player : players) {
        const bool assigned = assignedPlayerIds.contains(player.id);
        if ((query.filter == MatchSquadFilter::unassigned && assigned) ||
            (query.filter == MatchSquadFilter::onField && !assigned)) {
            continue;
        }
        if (query.positionCode && player.primaryPositionCode != *query.positionCode) {
            continue;
        }
        if (passesSearch(player, search)) {
            visible.push_back(player);
        }
    }
    // Stability keeps players with equal numbers in squad order. Numbers 10, none, 7 come out as
    // 7, 10, none.
    std::stable_sort(visible.begin(), visible.end(), [](const db::Player& a, const db::Player& b) {
        return a.shirtNumber.value_or(kUnnumbered) < b.shirtNumber.value_or(kUnnumbered);
    });
    return visible;
}

bool canSubmit(const std::optional<std::string>& selectedId,
               const std::optional<std::string>& currentPlayerId) {
    // An empty slot is nullopt, which differs from any id, so any selection can then be submitted.
    return selectedId.has_value() && selectedId != currentPlayerId;
}

std::string positionCaption(const std::string& primaryPositionCode) {
    return primaryPositionCode + " · " + sports::FootballPositions::labelFor(primaryPositionCode);
}

}  // namespace corvane::matches::MatchAssignRules
