/*
 * Turns teams, players and a query into the snapshot a team library shows. `build` groups the
 * players by team, judges every team into an item, takes the overall figures, and then filters,
 * counts per tab, sorts and picks a spotlight. The figures cover all teams, while tab counts and
 * items depend on the filters. Items point to the caller's team and player rows, so those vectors
 * must stay alive and unchanged as long as the snapshot is used.
 */
#include "features/teams/domain/team_library.h"

#include <algorithm>
#include <unordered_map>

#include "core/database/tables/players_table.h"
#include "core/database/tables/teams_table.h"
#include "core/sports/sport_registry.h"
#include "core/text/unicode/unicode_text.h"
#include "core/text/utf16.h"

namespace corvane::teams {

namespace {

constexpr const char* kClubKind = "club";
constexpr const char* kOpponentKind = "opponent";

bool isClub(const db::Team& team) {
    return team.kind == kClubKind;
}

bool isOpponent(const db::Team& team) {
    return team.kind == kOpponentKind;
}

// The bounds belong to the middle band: 17 players are thin, 18 and 25 standard, 26 deep.
TeamLibrarySquadSize squadBand(std::int64_t players) {
    if (players < 18) {
        return TeamLibrarySquadSize::thin;
    }
    return players <= 25 ? TeamLibrarySquadSize::standard : TeamLibrarySquadSize::deep;
}

/// Whether the lower-cased text holds the (lower-cased) needle; ASCII text is compared in place.
bool containsFolded(std::string_view text, const std::string& needle) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Lowering text beyond ASCII can change its length in bytes, so it needs a lowered copy
    // instead of a comparison byte by byte.
    if (!ascii) {
        return text::lowerUnicode(text).find(needle) != std::string::npos;
    }
    const auto folded = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                       [&folded](char a, char b) { return folded(a) == b; }) != text.end();
}

bool containsLowered(const std::optional<std::string>& text, const std::string& needle) {
    return text && containsFolded(*text, needle);
}

// Expects a needle that is already trimmed and lower-cased, as `build` prepares it. One hit in any
// field is enough, and the players are searched last, after the team's own fields.
bool matchesSearch(const TeamLibraryItem& item, const std::string& needle) {
    if (needle.empty()) {
        return true;
    }
    const db::Team& team = *item.team;
    if (text::lowerUnicode(team.name).find(needle) != std::string::npos ||
        containsLowered(team.shortCode, needle) || containsLowered(team.venue, needle)) {
        return true;
    }
    // Fixed English words: a club that is not the own club is searched as an opponent.
    const std::string kindWord = item.isOwn ? "your club" : "opponent";
    // Part of the word is enough: "opp" finds every team that is not the own club.
    if (kindWord.find(needle) != std::string::npos || containsFolded(item.formation->name, needle)) {
        return true;
    }
    return std::any_of(item.players.begin(), item.players.end(), [&needle](const db::Player* player) {
        // The number is searched as text, so "1" also finds 10 and 21. A player without a number
        // yields an empty string, which a non-empty needle never matches.
        const std::string number = player->shirtNumber ? std::to_string(*player->shirtNumber) : std::string();
        return containsFolded(player->displayName, needle) || number.find(needle) != std::string::npos ||
               containsFolded(player->primaryPositionCode, needle);
    });
}

// All conditions must hold together, and a filter left at `any` rejects nothing. The tab is not
// tested here because `build` needs the teams of the other tabs for their counts.
bool passesFilters(const TeamLibraryItem& item, const TeamLibraryQuery& query, const std::string& needle) {
    if (!matchesSearch(item, needle) || (query.ownOnly && !item.isOwn)) {
        return false;
    }
    if (query.squadSize != TeamLibrarySquadSize::any && query.squadSize != squadBand(item.playerCount())) {
        return false;
    }
    if ((query.coverage == TeamLibraryCoverageFilter::complete && item.hasCoverageGaps()) ||
        (query.coverage == TeamLibraryCoverageFilter::gaps && !item.hasCoverageGaps())) {
        return false;
    }
    return !((query.onboarding == TeamLibraryOnboardingFilter::complete && !item.isOnboarded()) ||
             (query.onboarding == TeamLibraryOnboardingFilter::incomplete && item.isOnboarded()));
}

bool listedUnder(TeamLibraryTab tab, const db::Team& team) {
    switch (tab) {
        case TeamLibraryTab::all:
            return true;
        case TeamLibraryTab::clubs:
            return isClub(team);
        case TeamLibraryTab::opponents:
            return isOpponent(team);
    }
    // An enum can hold a value that matches no case, so the function still needs a result after
    // the switch.
    return true;
}

TeamLibraryItem itemOf(const db::Team& team, TeamRoster players, bool isOwn,
                       std::string_view workspaceSportId) {
    TeamLibraryItem item;
    item.team = &team;
    // The team's own sport is the fallback: the workspace's sport wins whenever it is implemented.
    // Formation, needs and lines below all follow the sport chosen here.
    item.sportId = TeamLibrary::resolvedSportId(team.sportId, workspaceSportId);
    const sports::CompositionSpec& composition = sports::SportRegistry::require(item.sportId).composition();
    // Resolved before judging, because the markers are laid out by the id of the formation found,
    // not by the text in the team row.
    item.formation = &composition.resolveFormation(team.preferredFormation);
    item.players = std::move(players);
    item.isOwn = isOwn;
    // Reads the roster from the item, since `players` has been moved from by now.
    TeamRosterJudgement judged =
        TeamLibrary::judge(item.players, item.sportId, item.formation->id, composition.playersPerSide);
    item.gaps = std::move(judged.gaps);
    item.lines = std::move(judged.lines);
    if (!item.gaps.empty()) {
        const std::size_t count = item.gaps.size();
        item.alerts.push_back(
            {"gaps", count == 1 ? std::string("1 position gap") : std::to_string(count) + " position gaps"});
    }
    // False for an empty roster, so a team without players gets no alert about numbers.
    if (std::any_of(item.players.begin(), item.players.end(),
                    [](const db::Player* player) { return !player->shirtNumber; })) {
        item.alerts.push_back({"numbers", "Missing shirt numbers"});
    }
    item.completion = judged.completion;
    item.markers = std::move(judged.markers);
    return item;
}

void sortItems(std::vector<TeamLibraryItem>& items, TeamLibrarySort sort) {
    if (sort == TeamLibrarySort::recent) {
        // Newest first; the stable sort leaves teams with equal times in the order they came in.
        std::stable_sort(items.begin(), items.end(), [](const TeamLibraryItem& a, const TeamLibraryItem& b) {
            return b.team->updatedAt < a.team->updatedAt;
        });
        return;
    }
    // Lower-cased names worked out once per item rather than once per comparison.
    struct Keyed {
        std::string name;
        TeamLibraryItem item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    for (TeamLibraryItem& item : items) {
        // Braces evaluate from left to right, so the name is read before the item is moved away.
        keyed.push_back({text::lowerUnicode(item.team->name), std::move(item)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [sort](const Keyed& a, const Keyed& b) {
        // Larger squads come first and equal ones are ordered by name: sizes 20, 25 and 20 put the
        // 25 first, then the two others by name. Any other sort that gets here goes by name alone.
        if (sort == TeamLibrarySort::squadSize && a.item.playerCount() != b.item.playerCount()) {
            return b.item.playerCount() < a.item.playerCount();
        }
        return text::lessByUtf16(a.name, b.name);
    });
    items.clear();
    for (Keyed& entry : keyed) {
        items.push_back(std::move(entry.item));
    }
}

TeamLibraryStats statsOf(const std::vector<TeamLibraryItem>& items) {
    TeamLibraryStats stats;
    double completion = 0;
    for (const TeamLibraryItem& item : items) {
        ++stats.total;
        stats.clubs += isClub(*item.team) ? 1 : 0;
        stats.opponents += isOpponent(*item.team) ? 1 : 0;
        stats.players += item.playerCount();
        stats.gaps += static_cast<std::int64_t>(item.gaps.size());
        completion += item.completion;
    }
    // The mean is taken over teams, not players: completions of 1.0 and 0.5 average 0.75 whatever
    // the squad sizes. An empty library gives 0 instead of dividing by zero.
    stats.averageCompletion = stats.total == 0 ? 0 : completion / static_cast<double>(stats.total);
    return stats;
}

}  // namespace

// The query.

TeamLibraryQuery TeamLibraryQuery::copyWith(const TeamLibraryQueryChanges& changes) const {
    // A change that is absent keeps the current value, so clearing the search takes an empty
    // string, not an absent one.
    return TeamLibraryQuery{.search = changes.search.value_or(search),
                            .tab = changes.tab.value_or(tab),
                            .ownOnly = changes.ownOnly.value_or(ownOnly),
                            .squadSize = changes.squadSize.value_or(squadSize),
                            .coverage = changes.coverage.value_or(coverage),
                            .onboarding = changes.onboarding.value_or(onboarding),
                            .sort = changes.sort.value_or(sort),
                            .layout = changes.layout.value_or(layout)};
}

bool TeamLibraryQuery::hasActiveFilters() const {
    // A search of blanks does not count as a filter, in line with the trimmed needle in `build`.
    // Tab, sort and layout do not count either.
    return !text::trim(search).empty() || ownOnly || squadSize != TeamLibrarySquadSize::any ||
           coverage != TeamLibraryCoverageFilter::any || onboarding != TeamLibraryOnboardingFilter::any;
}

TeamLibraryQuery TeamLibraryQuery::withoutFilters() const {
    // Fields not named here return to their defaults, so a new filter is cleared without a change
    // here, while a new view setting has to be added to be kept.
    return TeamLibraryQuery{.tab = tab, .sort = sort, .layout = layout};
}

// Items, figures and the snapshot.

bool TeamLibraryItem::isOnboarded() const {
    // The limit is inclusive: ten players need 24 of their 30 profile points.
    return !players.empty() && completion >= 0.8;
}

bool TeamLibrarySnapshot::isEmptyLibrary() const {
    // `stats` counts teams before filtering, so a total of 0 means there are no teams at all, not
    // that none matched.
    return stats.total == 0 && !query.hasActiveFilters();
}

bool TeamLibrarySnapshot::isEmptyFilter() const {
    return !isEmptyLibrary() && items.empty();
}

TeamLibrarySnapshot TeamLibrary::build(const std::optional<std::string>& homeClubId,
                                       const std::vector<db::Player>& players, const TeamLibraryQuery& query,
                                       const std::vector<db::Team>& teams,
                                       std::string_view workspaceSportId) {
    // The keys are views of the players' team ids, so the map must not outlive `players`. Rosters
    // keep the order of the players in that vector.
    std::unordered_map<std::string_view, TeamRoster> byTeam;
    byTeam.reserve(teams.size());
    for (const db::Player& player : players) {
        byTeam[player.teamId].push_back(&player);
    }
    const std::optional<std::string> ownId = resolvedOwnTeamId(homeClubId, teams);

    std::vector<TeamLibraryItem> all;
    all.reserve(teams.size());
    for (const db::Team& team : teams) {
        const auto found = byTeam.find(team.id);
        // Takes the roster out of the map instead of copying it. Players whose team is not among
        // `teams` remain in the map and are left out of the figures.
        TeamRoster roster = found == byTeam.end() ? TeamRoster{} : std::move(found->second);
        // The id alone is not enough: if the home club's id names a team of another kind, no item
        // is marked as own.
        const bool own = ownId && *ownId == team.id && isClub(team);
        all.push_back(itemOf(team, std::move(roster), own, workspaceSportId));
    }

    TeamLibrarySnapshot snapshot;
    snapshot.query = query;
    snapshot.tabCounts = {
        {TeamLibraryTab::all, 0}, {TeamLibraryTab::clubs, 0}, {TeamLibraryTab::opponents, 0}};
    // Must come before the loop below, which moves items out of `all`.
    snapshot.stats = statsOf(all);
    const std::string needle = text::lowerUnicode(text::trim(query.search));
    for (TeamLibraryItem& item : all) {
        if (!passesFilters(item, query, needle)) {
            continue;
        }
        // Counts each team that passes the filters under every tab that lists it, whichever tab is
        // open: a club adds one to both `all` and `clubs`. This happens before the item may be
        // moved.
        for (auto& [tab, count] : snapshot.tabCounts) {
            count += listedUnder(tab, *item.team) ? 1 : 0;
        }
        if (listedUnder(query.tab, *item.team)) {
            snapshot.items.push_back(std::move(item));
        }
    }
    sortItems(snapshot.items, query.sort);

    const auto withGaps = [](const TeamLibraryItem& item) {
        return item.hasCoverageGaps();
    };
    // Searched after sorting, so the choice is the first in display order. The own club with gaps
    // has priority, then the first team with gaps; with no gaps in the list the spotlight stays
    // unset.
    auto spotlight =
        std::find_if(snapshot.items.begin(), snapshot.items.end(),
                     [&withGaps](const TeamLibraryItem& item) { return item.isOwn && withGaps(item); });
    if (spotlight == snapshot.items.end()) {
        spotlight = std::find_if(snapshot.items.begin(), snapshot.items.end(), withGaps);
    }
    if (spotlight != snapshot.items.end()) {
        // A copy, since the team also stays in the list.
        snapshot.spotlight = *spotlight;
    }
    return snapshot;
}

std::optional<std::string> TeamLibrary::resolvedOwnTeamId(const std::optional<std::string>& homeClubId,
                                                          const std::vector<db::Team>& teams) {
    // Returned as given, without checking that a team has this id; the first club stands in only
    // when no id is set.
    if (homeClubId) {
        return homeClubId;
    }
    const auto club = std::find_if(teams.begin(), teams.end(), isClub);
    return club == teams.end() ? std::nullopt : std::optional(club->id);
}

std::string TeamLibrary::resolvedSportId(std::string_view fallbackSportId,
                                         std::string_view requestedSportId) {
    const std::string requested = text::trim(requestedSportId);
    // A blank or unimplemented request falls back, and the fallback is returned without the same
    // check.
    if (!requested.empty() && sports::SportRegistry::isImplemented(requested)) {
        return requested;
    }
    return std::string(fallbackSportId);
}

std::string TeamLibrary::initials(std::string_view name) {
    const std::vector<std::string> words = text::splitWords(name);
    if (words.empty()) {
        return "?";
    }
    // Takes a whole grapheme, so a letter keeps its combining accents. "North Park Rovers" gives
    // "NR", as only the first and last words count, and "Rovers" alone gives "R".
    std::string out = text::upperUnicode(text::firstGrapheme(words.front()));
    if (words.size() > 1) {
        out += text::upperUnicode(text::firstGrapheme(words.back()));
    }
    return out;
}

}  // namespace corvane::teams
