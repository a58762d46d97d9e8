#pragma once

// The matches library as a pure model: from the matches, their prep counts, the teams, now and the
// user's query it builds the visible cards, the tab counts, the team filter's teams and the
// featured match. Its texts are fixed English texts. Local time is the C library's zone.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/tables/matches_table.h"
#include "core/database/tables/teams_table.h"
#include "core/time/timestamp.h"

namespace corvane::matches {

/// Per match: its live tactics, and how many of them have at least one assignment.
struct MatchPrepCounts {
    std::int64_t tacticCount = 0;
    std::int64_t lineupCount = 0;
    bool operator==(const MatchPrepCounts&) const = default;
};

enum class MatchLibraryTab { all, inPreparation, ready, completed, archived };
enum class MatchLibraryStatus { draft, inPreparation, ready, completed, archived };
enum class MatchLibraryDateFilter { any, upcoming, thisWeek, past };
enum class MatchLibrarySort { recent, kickoff, name };
enum class MatchLibraryLayout { grid, list };
enum class MatchLibraryScope { all, workspace, shared };

inline constexpr MatchLibraryTab kMatchLibraryTabs[] = {MatchLibraryTab::all, MatchLibraryTab::inPreparation,
                                                        MatchLibraryTab::ready, MatchLibraryTab::completed,
                                                        MatchLibraryTab::archived};

/// "MatchLibraryTab.inPreparation" and the like, for diagnostics.
std::string toString(MatchLibraryTab value);
std::string toString(MatchLibraryStatus value);
std::string toString(MatchLibraryDateFilter value);
std::string toString(MatchLibrarySort value);
std::string toString(MatchLibraryLayout value);
std::string toString(MatchLibraryScope value);

struct MatchLibraryQuery {
    std::string search{};
    std::optional<std::string> teamId{};
    MatchLibraryTab tab = MatchLibraryTab::all;
    MatchLibraryDateFilter date = MatchLibraryDateFilter::any;
    MatchLibrarySort sort = MatchLibrarySort::recent;
    MatchLibraryLayout layout = MatchLibraryLayout::grid;
    MatchLibraryScope scope = MatchLibraryScope::all;

    /// The values of `copyWith`; an absent one keeps the current value.
    struct Changes {
        std::optional<std::string> search{};
        std::optional<std::string> teamId{};
        bool clearTeam = false;
        std::optional<MatchLibraryTab> tab{};
        std::optional<MatchLibraryDateFilter> date{};
        std::optional<MatchLibrarySort> sort{};
        std::optional<MatchLibraryLayout> layout{};
        std::optional<MatchLibraryScope> scope{};
    };
    /// `clearTeam` drops the team whatever `teamId` says.
    MatchLibraryQuery copyWith(const Changes& changes) const;

    bool operator==(const MatchLibraryQuery&) const = default;
};

struct MatchLibraryItem {
    db::Matche match;
    std::optional<db::Team> home{};
    std::optional<db::Team> away{};
    MatchPrepCounts counts{};
    MatchLibraryStatus status = MatchLibraryStatus::draft;
    int readyTasks = 0;
    int totalTasks = 5;

    /// "Home vs Away" with the teams' names.
    std::string title() const;
    std::string homeCode() const;
    std::string awayCode() const;
    /// 1 when the notes hold any non-blank text.
    int noteCount() const;
};

struct MatchLibrarySnapshot {
    MatchLibraryQuery query;
    std::vector<MatchLibraryItem> items;
    std::map<MatchLibraryTab, int> tabCounts;
    std::vector<db::Team> teams;
    std::optional<std::string> featuredId;

    int tabCount(MatchLibraryTab tab) const;
    /// Nothing but archived matches, or none, and no search, team or date filter.
    bool isEmptyLibrary() const;
    bool isEmptyFilter() const;
};

class MatchLibrary {
public:
    MatchLibrary() = delete;

    static constexpr int kTotalTasks = 5;

    static MatchLibrarySnapshot build(const std::map<std::string, MatchPrepCounts>& counts,
                                      const std::vector<db::Matche>& matches, Timestamp now,
                                      const MatchLibraryQuery& query, const std::vector<db::Team>& teams);
    static MatchLibraryStatus statusFor(const db::Matche& match, const MatchPrepCounts& counts,
                                        Timestamp now);
    static int readyTaskCount(const db::Matche& match, const MatchPrepCounts& counts);
    /// "draft" without a kickoff, "upcoming" before it, else "done".
    static std::string restoreStatus(const db::Matche& match, Timestamp now);
    /// "Sat, 7 Mar • 09:05" in local time; "Kickoff TBC" without a kickoff.
    static std::string kickoffLabel(const std::optional<Timestamp>& kickoff);
    /// The competition upper-cased, else "FRIENDLY MATCH".
    static std::string kindLabel(const db::Matche& match);
    /// A suggested team code: the first letters of the first three words of the upper-cased name
    /// (words are runs of A-Z and 0-9, club words such as FC or THE dropped) when two or more words
    /// are left; else the name's first three letters and digits, "TBD" when it has none.
    static std::string abbreviation(std::string_view name);
    /// The team's own short code when it has one, else the abbreviation of the fallback name.
    static std::string codeFor(const std::optional<db::Team>& team, std::string_view fallbackName);
    /// The own matches, then the shared ones not among them.
    static std::vector<db::Matche> merge(const std::vector<db::Matche>& own,
                                         const std::vector<db::Matche>& shared);
    /// One team per id, the first list's row winning.
    static std::vector<db::Team> mergeTeams(const std::vector<db::Team>& first,
                                            const std::vector<db::Team>& second);
    static std::set<std::string> involvedTeamIds(const std::vector<db::Matche>& matches);

    /// Local midnight of the Monday of the week holding `now`, and of the Monday after: calendar
    /// days, so a week with a clock change is an hour shorter or longer than 7 × 24 hours.
    static std::pair<Timestamp, Timestamp> weekBounds(Timestamp now);
};

}  // namespace corvane::matches
