#pragma once

// The teams library as one pure computation: every team with its squad judged (coverage, gaps,
// completion, preview markers), then searched, filtered, split by tab and sorted, with figures over
// the whole library. Nothing is cached between builds; the snapshot refers to the rows it was built
// from, which the caller keeps alive while it holds the snapshot. Its own texts are fixed English.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sports/composition.h"
#include "features/teams/domain/team_coverage.h"

namespace corvane::db {
struct Team;
}

namespace corvane::teams {

enum class TeamLibraryTab { all, clubs, opponents };
/// Bands: thin below 18 players, standard 18 to 25, deep 26 and more.
enum class TeamLibrarySquadSize { any, thin, standard, deep };
enum class TeamLibraryCoverageFilter { any, complete, gaps };
enum class TeamLibraryOnboardingFilter { any, complete, incomplete };
enum class TeamLibrarySort { recent, name, squadSize };
enum class TeamLibraryLayout { grid, list };

struct TeamLibraryQueryChanges;

struct TeamLibraryQuery {
    /// Matched after trimming and lower-casing.
    std::string search{};
    TeamLibraryTab tab = TeamLibraryTab::all;
    bool ownOnly = false;
    TeamLibrarySquadSize squadSize = TeamLibrarySquadSize::any;
    TeamLibraryCoverageFilter coverage = TeamLibraryCoverageFilter::any;
    TeamLibraryOnboardingFilter onboarding = TeamLibraryOnboardingFilter::any;
    TeamLibrarySort sort = TeamLibrarySort::recent;
    TeamLibraryLayout layout = TeamLibraryLayout::grid;

    TeamLibraryQuery copyWith(const TeamLibraryQueryChanges& changes) const;
    /// A search, the own-club switch or one of the three filters; tab, sort and layout never count.
    bool hasActiveFilters() const;
    /// Search, own-club switch and filters cleared; tab, sort and layout kept.
    TeamLibraryQuery withoutFilters() const;

    bool operator==(const TeamLibraryQuery&) const = default;
};

struct TeamLibraryQueryChanges {
    std::optional<std::string> search{};
    std::optional<TeamLibraryTab> tab{};
    std::optional<bool> ownOnly{};
    std::optional<TeamLibrarySquadSize> squadSize{};
    std::optional<TeamLibraryCoverageFilter> coverage{};
    std::optional<TeamLibraryOnboardingFilter> onboarding{};
    std::optional<TeamLibrarySort> sort{};
    std::optional<TeamLibraryLayout> layout{};
};

struct TeamLibraryAlert {
    /// "gaps" or "numbers".
    std::string kind;
    /// English fallback for a kind the card has no text for.
    std::string message;

    bool operator==(const TeamLibraryAlert&) const = default;
};

struct TeamLibraryItem {
    const db::Team* team = nullptr;
    /// The sport the squad is judged in.
    std::string sportId;
    /// The team's players in the order given.
    TeamRoster players;
    bool isOwn = false;
    std::vector<TeamLineCoverage> lines;
    /// The unmet needs, in the sport's order.
    std::vector<TeamCoverageNeed> gaps;
    std::vector<TeamLibraryAlert> alerts;
    /// 0 to 1.
    double completion = 0;
    std::vector<TeamLibraryMarker> markers;
    /// The preferred formation resolved in the item's sport (static sport data).
    const sports::TeamFormation* formation = nullptr;

    std::int64_t playerCount() const { return static_cast<std::int64_t>(players.size()); }
    bool hasCoverageGaps() const { return !gaps.empty(); }
    /// At least one player and a completion of at least 0.8.
    bool isOnboarded() const;
};

struct TeamLibraryStats {
    std::int64_t total = 0;
    std::int64_t clubs = 0;
    std::int64_t opponents = 0;
    std::int64_t players = 0;
    std::int64_t gaps = 0;
    /// The items' mean completion; 0 without teams.
    double averageCompletion = 0;

    bool operator==(const TeamLibraryStats&) const = default;
};

struct TeamLibrarySnapshot {
    TeamLibraryQuery query;
    /// Searched, filtered, restricted to the tab and sorted.
    std::vector<TeamLibraryItem> items;
    /// Searched and filtered items per tab, the tab itself ignored.
    std::map<TeamLibraryTab, std::int64_t> tabCounts;
    /// Over every team, before search, filters and tab.
    TeamLibraryStats stats;
    /// The listed item whose first gap the screen announces: the own club's, else the first one's.
    std::optional<TeamLibraryItem> spotlight;

    bool isEmptyLibrary() const;
    bool isEmptyFilter() const;
};

class TeamLibrary {
public:
    TeamLibrary() = delete;

    /// The snapshot of the teams (ordered by name) and the workspace's players (any order) for the
    /// query. `workspaceSportId` is "football" when the workspace names no sport.
    static TeamLibrarySnapshot build(const std::optional<std::string>& homeClubId,
                                     const std::vector<db::Player>& players, const TeamLibraryQuery& query,
                                     const std::vector<db::Team>& teams, std::string_view workspaceSportId);

    /// The home club id when given (listed or not), else the first club's, else none.
    static std::optional<std::string> resolvedOwnTeamId(const std::optional<std::string>& homeClubId,
                                                        const std::vector<db::Team>& teams);
    /// The requested sport trimmed when it names an implemented sport, else the fallback unchanged.
    static std::string resolvedSportId(std::string_view fallbackSportId, std::string_view requestedSportId);
    /// One or two upper-case characters, never splitting one; "?" for a blank name.
    static std::string initials(std::string_view name);

    // Coverage rules, pure over a roster and a sport.

    static std::vector<TeamLineCoverage> linesFor(const TeamRoster& roster, std::string_view sportId);
    static std::vector<TeamCoverageNeed> gapsFor(const TeamRoster& roster, std::string_view sportId);
    static double completionFor(const TeamRoster& roster);
    /// 0 to 3: a shirt number; a photo; a height, birth date or foot, or else a non-blank nickname.
    static int profileScore(const db::Player& player);
    static bool hasPhoto(const db::Player& player);
    /// One marker per slot of the formation's first `playersPerSide` slots, filled greedily in slot
    /// order from the non-token players: exact code, then position group, then line, then anyone.
    static std::vector<TeamLibraryMarker> markersFor(std::string_view formationId, int playersPerSide,
                                                     const TeamRoster& roster, std::string_view sportId);
    /// `linesFor`, `gapsFor`, `completionFor` and `markersFor` at once, each code read once.
    static TeamRosterJudgement judge(const TeamRoster& roster, std::string_view sportId,
                                     std::string_view formationId, int playersPerSide);
    /// The sport's needs in order: football's own table for "football", else one per position.
    static std::vector<TeamCoverageNeed> coverageNeedsFor(std::string_view sportId);
    /// The line a position group stands for (colour only).
    static sports::FootballLine lineForGroup(std::string_view groupId);
};

}  // namespace corvane::teams
