/*
 * Checks the match library's model: the status and task count of a match, its labels and codes,
 * the filtered and sorted snapshot, the week's limits and the merging of own and shared rows. The
 * functions take now as an argument, so results don't depend on when the tests run. Labels and
 * week limits do depend on the process's local time zone, so those tests set it with LocalZone.
 * The snapshot tests share five matches and change just the query or the rows.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "features/matches/domain/match_library.h"

namespace corvane::matches {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

/// Sets the C library's zone for one test.
class LocalZone {
public:
    // Sets the zone and remembers the earlier one. The text is copied, because the pointer from
    // getenv may no longer be valid after setenv.
    explicit LocalZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            _previous = previous;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    // Puts back the earlier zone, or removes the variable if there was none, since an empty TZ is
    // not the same as an unset one. Objects may be nested, as the inner one hands back the outer
    // one's zone.
    ~LocalZone() {
        if (_previous) {
            setenv("TZ", _previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library takes up the changed variable with this call, as in the constructor.
        tzset();
    }
    // A copy would restore the zone a second time, at the end of its own life.
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::optional<std::string> _previous;
};

Timestamp utc(year_month_day day, minutes time = 0min) {
    return Timestamp{sys_days{day} + time};
}

// The week around it runs from Monday 9 March to the start of Monday 16 March, which the date
// filters below rely on.
const Timestamp kNow = utc(2026y / March / 11, 12h);  // a Wednesday

// Builds a match with no venue, competition or notes, so a case has just the facts it adds.
db::Matche matchRow(const std::string& id, const std::string& status = "draft",
                    std::optional<Timestamp> kickoff = std::nullopt) {
    db::Matche row{};
    row.id = id;
    row.workspaceId = "w1";
    row.homeTeamId = "home";
    row.awayTeamId = "away";
    row.kickoffAt = kickoff;
    row.status = status;
    row.createdAt = kNow - 24h;
    row.updatedAt = kNow - 24h;
    return row;
}

db::Team teamRow(const std::string& id, const std::string& name,
                 std::optional<std::string> code = std::nullopt) {
    db::Team row{};
    row.id = id;
    row.name = name;
    row.shortCode = std::move(code);
    row.kind = "club";
    row.sportId = "football";
    return row;
}

std::vector<std::string> idsOf(const MatchLibrarySnapshot& snapshot) {
    std::vector<std::string> ids;
    for (const MatchLibraryItem& item : snapshot.items) {
        ids.push_back(item.match.id);
    }
    return ids;
}

TEST(MatchLibraryStatus, TheFirstRuleThatAppliesDecides) {
    // Works on a copy and returns it, which lets a case alter a row inside the table.
    const auto with = [](db::Matche row, auto change) {
        change(row);
        return row;
    };
    struct Case {
        const char* name;
        db::Matche match;
        MatchPrepCounts counts;
        MatchLibraryStatus status;
        int readyTasks;
    };
    const Timestamp ahead = kNow + 48h;
    // The order of the rules shows where two apply: archived wins over a future kickoff, and done
    // or a kickoff not after now wins over upcoming. The tasks are kickoff, venue, competition, a
    // tactic and a lineup, so a future kickoff with counts {2, 1} gives 1 + 1 + 1 = 3. Notes lift
    // a match out of draft but are no task, and a blank venue counts for neither.
    const Case cases[] = {
        {"archived with a future kickoff",
         matchRow("m", "archived", ahead),
         {1, 1},
         MatchLibraryStatus::archived,
         3},
        {"done ahead of its kickoff", matchRow("m", "done", ahead), {}, MatchLibraryStatus::completed, 1},
        {"kickoff now", matchRow("m", "draft", kNow), {}, MatchLibraryStatus::completed, 1},
        {"upcoming, kickoff passed, no tactics",
         matchRow("m", "upcoming", kNow - 1s),
         {},
         MatchLibraryStatus::completed,
         1},
        {"upcoming with a tactic", matchRow("m", "upcoming"), {1, 0}, MatchLibraryStatus::ready, 1},
        {"future kickoff with a tactic", matchRow("m", "draft", ahead), {2, 1}, MatchLibraryStatus::ready, 3},
        {"future kickoff alone", matchRow("m", "draft", ahead), {}, MatchLibraryStatus::inPreparation, 1},
        {"a venue",
         with(matchRow("m"), [](db::Matche& m) { m.venue = "Park"; }),
         {},
         MatchLibraryStatus::inPreparation,
         1},
        {"a blank venue",
         with(matchRow("m"), [](db::Matche& m) { m.venue = "  "; }),
         {},
         MatchLibraryStatus::draft,
         0},
        {"notes only",
         with(matchRow("m"), [](db::Matche& m) { m.notes = "cones"; }),
         {},
         MatchLibraryStatus::inPreparation,
         0},
        {"draft with one tactic", matchRow("m"), {1, 0}, MatchLibraryStatus::inPreparation, 1},
        {"upcoming without anything", matchRow("m", "upcoming"), {}, MatchLibraryStatus::inPreparation, 0},
        {"all five tasks",
         with(matchRow("m", "draft", ahead),
              [](db::Matche& m) {
                  m.venue = "Park";
                  m.competition = "Cup";
              }),
         {3, 2},
         MatchLibraryStatus::ready,
         5},
        {"nothing", matchRow("m"), {}, MatchLibraryStatus::draft, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as text, so a mismatch prints the names of the statuses.
        EXPECT_EQ(toString(MatchLibrary::statusFor(c.match, c.counts, kNow)), toString(c.status));
        EXPECT_EQ(MatchLibrary::readyTaskCount(c.match, c.counts), c.readyTasks);
    }
}

TEST(MatchLibraryLabels, KickoffKindAndCodes) {
    // The label shows local time, so the zone is fixed for the texts below.
    const LocalZone zone("UTC");
    EXPECT_EQ(MatchLibrary::kickoffLabel(utc(2026y / March / 7, 9h + 5min)), "Sat, 7 Mar \xE2\x80\xA2 09:05");
    EXPECT_EQ(MatchLibrary::kickoffLabel(utc(2026y / December / 31, 23h + 59min)),
              "Thu, 31 Dec \xE2\x80\xA2 23:59");
    EXPECT_EQ(MatchLibrary::kickoffLabel(std::nullopt), "Kickoff TBC");
    {
        // Nested for this block, after which the outer zone is back. Berlin is an hour ahead of
        // UTC in early March, so 23:30 on Saturday becomes 00:30 on Sunday, and weekday and date
        // have to move along with the hour.
        const LocalZone berlin("Europe/Berlin");
        EXPECT_EQ(MatchLibrary::kickoffLabel(utc(2026y / March / 7, 23h + 30min)),
                  "Sun, 8 Mar \xE2\x80\xA2 00:30");
    }

    db::Matche cup = matchRow("m");
    cup.competition = "  league cup ";
    EXPECT_EQ(MatchLibrary::kindLabel(cup), "LEAGUE CUP");
    // A competition of spaces counts as none, like a blank venue.
    cup.competition = "   ";
    EXPECT_EQ(MatchLibrary::kindLabel(cup), "FRIENDLY MATCH");

    // The team's own code is trimmed and put in capitals. If it is blank, the code is made from
    // the name, and without a team from the fallback text.
    EXPECT_EQ(MatchLibrary::codeFor(teamRow("t", "North Shore", " nsh "), "North Shore"), "NSH");
    EXPECT_EQ(MatchLibrary::codeFor(teamRow("t", "North Shore", "  "), "North Shore"), "NS");
    EXPECT_EQ(MatchLibrary::codeFor(std::nullopt, "Home"), "HOM");

    struct Case {
        const char* name;
        const char* code;
    };
    // Several initials are cut at three, as in RCD, and a name with two words may stay at two
    // letters. A name without letters or digits gives TBD. The first literal is split before its
    // last letter because that letter is also a hex digit and would be read as part of the escape.
    const Case abbreviations[] = {
        {"Real Club Deportivo de La Coru\xC3\xB1"
         "a",
         "RCD"},
        {"Manchester United", "MU"},
        {"FC Barcelona", "FCB"},
        {"AC Milan", "ACM"},
        {"1. FC K\xC3\xB6ln", "1KL"},
        {"!?!", "TBD"},
    };
    for (const Case& c : abbreviations) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchLibrary::abbreviation(c.name), c.code);
    }
}

TEST(MatchLibraryItem, TitleCodesAndNotesStandInForWhatIsMissing) {
    // Holds no teams yet, so each side falls back to a general word until a team is set.
    MatchLibraryItem item{matchRow("m")};
    item.away = teamRow("away", "Rivers FC");
    EXPECT_EQ(item.title(), "Home vs Rivers FC");
    EXPECT_EQ(item.homeCode(), "HOM");
    EXPECT_EQ(item.awayCode(), "RIV");
    EXPECT_EQ(item.noteCount(), 0);
    // Notes made of spaces and line breaks count as none, and any real text counts as one note,
    // whatever its length.
    item.match.notes = " \n ";
    EXPECT_EQ(item.noteCount(), 0);
    item.match.notes = "press high";
    EXPECT_EQ(item.noteCount(), 1);
}

// Five matches that each stand for another case, listed from the latest update to the oldest
// except for the archived one at the end.
class MatchLibraryBuild : public ::testing::Test {
protected:
    void SetUp() override {
        db::Matche prep = matchRow("prep", "draft", kNow + 72h);  // Saturday this week
        prep.updatedAt = kNow - 1h;
        prep.venue = "Riverside Park";
        // Has no kickoff, which matters to the date filters and to sorting by kickoff.
        db::Matche ready = matchRow("ready", "upcoming");
        ready.homeTeamId = "rivers";
        ready.updatedAt = kNow - 2h;
        // Still a draft by its status, but its kickoff is ten days past, so it counts as
        // completed.
        db::Matche played = matchRow("played", "draft", kNow - 240h);
        played.awayTeamId = "rivers";
        played.competition = "County Cup";
        played.updatedAt = kNow - 3h;
        db::Matche soon = matchRow("soon", "draft", kNow + 24h);
        soon.updatedAt = kNow - 4h;
        db::Matche archived = matchRow("archived", "archived", kNow + 24h);
        // The most recent update and a kickoff tomorrow would put it at the top and make it
        // featured if archived matches were not kept out.
        archived.updatedAt = kNow;
        matches = {prep, ready, played, soon, archived};
        counts = {{"ready", {1, 0}}};
        // The second team plays in no match and so must not be offered as a filter.
        teams = {teamRow("home", "North Shore"), teamRow("unused", "Nobody"), teamRow("rivers", "Rivers")};
    }

    MatchLibrarySnapshot build(const MatchLibraryQuery& query) const {
        return MatchLibrary::build(counts, matches, kNow, query, teams);
    }

    std::vector<db::Matche> matches;
    std::map<std::string, MatchPrepCounts> counts;
    std::vector<db::Team> teams;
};

TEST_F(MatchLibraryBuild, TabsCountTheFilteredMatchesAndArchivedOnesOnlyUnderArchived) {
    // The case for this week depends on local midnight.
    const LocalZone zone("UTC");
    const MatchLibrarySnapshot all = build({});
    EXPECT_EQ(idsOf(all), (std::vector<std::string>{"prep", "ready", "played", "soon"}));
    // The four visible matches split into 2 in preparation (prep and soon), 1 ready and 1
    // completed, and the archived one is left out of the total.
    EXPECT_EQ(all.tabCounts, (std::map<MatchLibraryTab, int>{{MatchLibraryTab::all, 4},
                                                             {MatchLibraryTab::inPreparation, 2},
                                                             {MatchLibraryTab::ready, 1},
                                                             {MatchLibraryTab::completed, 1},
                                                             {MatchLibraryTab::archived, 1}}));
    // Teams in the given order, only those playing in some match.
    ASSERT_EQ(all.teams.size(), 2U);
    EXPECT_EQ(all.teams[0].id, "home");
    EXPECT_EQ(all.teams[1].id, "rivers");
    EXPECT_EQ(all.featuredId, "soon");  // the earliest future kickoff; archived ones are not visible

    struct Case {
        const char* name;
        MatchLibraryQuery::Changes changes;
        std::vector<std::string> ids;
    };
    // The search ignores case and outer spaces and looks at several fields: RIVERS finds ready and
    // played by team and prep by its venue, Riverside Park. North Shore has no stored code, so its
    // code is NS, which "ns" finds and "nsh" does not. With clearTeam set, the team given beside
    // it is ignored.
    const Case cases[] = {
        {"archived tab", {.tab = MatchLibraryTab::archived}, {"archived"}},
        {"in preparation", {.tab = MatchLibraryTab::inPreparation}, {"prep", "soon"}},
        {"search a team name or venue", {.search = std::string("  RIVERS ")}, {"prep", "ready", "played"}},
        {"search a code", {.search = std::string("nsh")}, {}},
        {"search a home code", {.search = std::string("ns")}, {"prep", "played", "soon"}},
        {"search a venue", {.search = std::string("riverside")}, {"prep"}},
        {"search a competition", {.search = std::string("county")}, {"played"}},
        {"team", {.teamId = std::string("rivers")}, {"ready", "played"}},
        {"team cleared",
         {.teamId = std::string("rivers"), .clearTeam = true},
         {"prep", "ready", "played", "soon"}},
        {"upcoming keeps no kickoff", {.date = MatchLibraryDateFilter::upcoming}, {"prep", "ready", "soon"}},
        {"past", {.date = MatchLibraryDateFilter::past}, {"played"}},
        {"this week", {.date = MatchLibraryDateFilter::thisWeek}, {"prep", "soon"}},
        {"by kickoff, none last", {.sort = MatchLibrarySort::kickoff}, {"played", "soon", "prep", "ready"}},
        {"by title, ties as they came",
         {.sort = MatchLibrarySort::name},
         {"prep", "soon", "played", "ready"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The changes apply to a default query, so each case differs from it in the named fields
        // alone.
        EXPECT_EQ(idsOf(build(MatchLibraryQuery{}.copyWith(c.changes))), c.ids);
    }
    // The tab counts follow the search, 3 instead of 4, and not just the list.
    EXPECT_EQ(
        build(MatchLibraryQuery{}.copyWith({.search = std::string("rivers")})).tabCount(MatchLibraryTab::all),
        3);
}

TEST_F(MatchLibraryBuild, TheFeaturedMatchFallsBackToTheFirstInPreparation) {
    for (db::Matche& match : matches) {
        if (match.kickoffAt && *match.kickoffAt > kNow) {
            // Moves prep and soon to completed, so neither a future kickoff nor a match in
            // preparation is left among the original rows.
            match.kickoffAt = kNow;  // equal to now is not in the future
        }
    }
    matches.push_back(matchRow("notes", "draft"));
    // Notes put the match in preparation without giving it a kickoff, which makes it the one
    // candidate left.
    matches.back().notes = "cones";
    EXPECT_EQ(build({}).featuredId, "notes");
    // The featured match is chosen from the visible ones, and an archived match does not qualify.
    EXPECT_EQ(build(MatchLibraryQuery{}.copyWith({.tab = MatchLibraryTab::archived})).featuredId,
              std::nullopt);
}

TEST_F(MatchLibraryBuild, EmptyLibraryAndEmptyFilterAreTold) {
    // The last row from SetUp is the archived match.
    std::vector<db::Matche> onlyArchived{matches.back()};
    // With the default query, a library that holds just archived matches is told as empty, though
    // a row exists.
    const MatchLibrarySnapshot archived = MatchLibrary::build({}, onlyArchived, kNow, {}, teams);
    EXPECT_TRUE(archived.isEmptyLibrary());
    EXPECT_FALSE(archived.isEmptyFilter());
    // The same rows with a search are told as an empty filter result, so the two states exclude
    // each other here.
    const MatchLibrarySnapshot searched = MatchLibrary::build(
        {}, onlyArchived, kNow, MatchLibraryQuery{}.copyWith({.search = std::string("zzz")}), teams);
    EXPECT_FALSE(searched.isEmptyLibrary());
    EXPECT_TRUE(searched.isEmptyFilter());
    EXPECT_TRUE(MatchLibrary::build({}, {}, kNow, {}, {}).isEmptyLibrary());
}

TEST(MatchLibraryWeek, ThisWeekEndsAtNextMondaysLocalMidnightAcrossClockChanges) {
    const LocalZone zone("Europe/Berlin");
    struct Case {
        const char* name;
        Timestamp now;
        Timestamp kickoff;
        bool inWeek;
    };
    // In spring the week runs from 23:00 UTC on 22 March to 22:00 UTC on 29 March, 167 hours, and
    // in autumn from 22:00 on 18 October to 23:00 on 25 October, 169 hours. Adding a fixed 168
    // hours to the start would put both cases at 22:30 on the wrong side.
    const Case cases[] = {
        // Summer time starts on Sunday 29 March 2026: next Monday's midnight is 22:00 UTC.
        {"spring, just after next Monday's midnight", utc(2026y / March / 25, 12h),
         utc(2026y / March / 29, 22h + 30min), false},
        {"spring, just before it", utc(2026y / March / 25, 12h), utc(2026y / March / 29, 21h + 59min), true},
        {"spring, this Monday's midnight", utc(2026y / March / 25, 12h), utc(2026y / March / 22, 23h), true},
        {"spring, just before this Monday", utc(2026y / March / 25, 12h),
         utc(2026y / March / 22, 22h + 59min), false},
        // Winter time returns on Sunday 25 October 2026: the week is an hour longer.
        {"autumn, Sunday late evening", utc(2026y / October / 21, 12h),
         utc(2026y / October / 25, 22h + 30min), true},
        {"autumn, next Monday's midnight", utc(2026y / October / 21, 12h), utc(2026y / October / 25, 23h),
         false},
        // Seen from the Sunday after the change, the week still began the Monday before.
        {"autumn, from Sunday", utc(2026y / October / 25, 12h), utc(2026y / October / 18, 22h), true},
        {"a Monday counts as the week's first day", utc(2026y / March / 23, 8h), utc(2026y / March / 22, 23h),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [start, end] = MatchLibrary::weekBounds(c.now);
        // The start belongs to the week and the end does not, so a kickoff at Monday's midnight
        // falls in just one week.
        EXPECT_EQ(c.kickoff >= start && c.kickoff < end, c.inWeek);
        // Goes through the filter as well, so the snapshot must agree with the limits checked
        // above.
        const MatchLibrarySnapshot snapshot =
            MatchLibrary::build({}, {matchRow("m", "draft", c.kickoff)}, c.now,
                                MatchLibraryQuery{}.copyWith({.date = MatchLibraryDateFilter::thisWeek}), {});
        EXPECT_EQ(snapshot.items.size(), c.inWeek ? 1U : 0U);
    }
}

TEST(MatchLibraryMerge, OwnRowsWinAndKeepTheirOrder) {
    const std::vector<db::Matche> own{matchRow("a"), matchRow("b")};
    // Not const, because a team id is changed further down. Row b is in both lists with another
    // status, which shows whose version is kept.
    std::vector<db::Matche> shared{matchRow("b", "done"), matchRow("c")};
    const std::vector<db::Matche> merged = MatchLibrary::merge(own, shared);
    ASSERT_EQ(merged.size(), 3U);
    // The own draft is kept over the shared done row, and new rows follow after the own ones.
    EXPECT_EQ(merged[1].status, "draft");
    EXPECT_EQ(merged[2].id, "c");

    const std::vector<db::Team> teams = MatchLibrary::mergeTeams(
        {teamRow("A", "a"), teamRow("B", "b")}, {teamRow("B", "b prime"), teamRow("C", "c")});
    ASSERT_EQ(teams.size(), 3U);
    // Teams follow the same rule: B keeps the own name, and C is added at the end.
    EXPECT_EQ(teams[1].name, "b");
    EXPECT_EQ(teams[2].id, "C");
    shared[1].homeTeamId = "x";
    // Home and away ids of both rows go into one set, so the teams they share appear once.
    EXPECT_EQ(MatchLibrary::involvedTeamIds(shared), (std::set<std::string>{"home", "away", "x"}));
}

TEST(MatchLibraryQuery, CopyWithKeepsWhatItIsNotGiven) {
    const MatchLibraryQuery start{};
    // The text includes the type's name, so a change to it would break whatever compares or stores
    // the string.
    EXPECT_EQ(toString(start.tab), "MatchLibraryTab.all");
    EXPECT_EQ(toString(MatchLibraryDateFilter::thisWeek), "MatchLibraryDateFilter.thisWeek");
    const MatchLibraryQuery changed = start.copyWith(
        {.search = std::string("x"), .teamId = std::string("t"), .layout = MatchLibraryLayout::list});
    EXPECT_EQ(changed.search, "x");
    EXPECT_EQ(changed.teamId, "t");
    EXPECT_EQ(changed.layout, MatchLibraryLayout::list);
    // Not among the changes, so it keeps its default.
    EXPECT_EQ(changed.sort, MatchLibrarySort::recent);
    EXPECT_EQ(changed.copyWith({.sort = MatchLibrarySort::name}).teamId, "t");
    // An absent teamId means no change, as the line before shows, so removing the team needs this
    // separate flag.
    EXPECT_EQ(changed.copyWith({.clearTeam = true}).teamId, std::nullopt);
}

}  // namespace
}  // namespace corvane::matches
