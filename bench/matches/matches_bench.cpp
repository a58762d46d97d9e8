// CPU time of the matches' work. Targets: the library build under 5 ms; the prep counts within 1.5
// times their SQL through raw sqlite3 and under 20 ms; a whole-match substitution over 12 tactics in
// one write under 5 ms; the library screen's card rows of 1,000 matches over 400 teams whose logos
// are on the device within 1.3 times the same rows of teams without logos. The prep counts are read
// on the database worker, so those two compare wall time, with the process's CPU time beside it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include "bench/support/bench_values.h"
#include "bench/support/paired_ratios.h"
#include "core/database/tables/all_tables.h"
#include "features/authentication/data/session_provider.h"
#include "features/matches/data/match_repository.h"
#include "features/matches/presentation/matches_library_model.h"
#include "l10n/app_localizations.h"
#include "features/workspaces/data/workspace_providers.h"
#include "tests/features/matches/shared_with_me.h"
#include "tests/support/qt_wait.h"
#include "tests/support/workspace_values.h"

namespace {

using namespace corvane;
using namespace corvane::matches;
using bench::numbered;

// Builds fixed sets of teams and matches and times the matches code over them, with plain
// baselines for some of the work. The generators derive every field from the row's index and this
// fixed time, so each run measures the same data. The library build works on these rows in memory,
// while the other repository and model benchmarks first write rows to a SQLite file in a temporary
// folder. Those fixtures finish their writes before the timed loop begins. Rows, repositories and
// the model's access all use workspace "w", and the three must stay the same for the rows to be
// found.
const Timestamp kAt = time::fromDatabaseSeconds(1'750'000'000);
constexpr int kMatches = 1000;
constexpr int kTeams = 400;

// Row 0 is the club and the other 399 are opponents. benchMatches refers to these ids, so the two
// functions must keep the same numbering.
std::vector<db::Team> benchTeams() {
    std::vector<db::Team> teams;
    for (int t = 0; t < kTeams; ++t) {
        db::Team team{};
        team.id = numbered("team-", t);
        team.workspaceId = "w";
        team.sportId = "football";
        // Every fourth team gets the first name, 100 of the 400, so the search text "ro" has a
        // clear group to find.
        team.name = numbered(t % 4 == 0 ? "Rovers " : "Athletic Club ", t);
        team.kind = t == 0 ? "club" : "opponent";
        team.kitStyle = "plain";
        team.oppositionKitStyle = "plain";
        team.gkKitStyle = "plain";
        team.createdAt = kAt;
        team.updatedAt = kAt;
        teams.push_back(std::move(team));
    }
    return teams;
}

std::vector<db::Matche> benchMatches() {
    std::vector<db::Matche> matches;
    for (int i = 0; i < kMatches; ++i) {
        db::Matche match{};
        match.id = numbered("match-", i);
        match.workspaceId = "w";
        // The opponent's index runs from 1 to 399 and never reaches 0, so the club cannot meet
        // itself. Match 399 gives 1 + 0, team-1, and match 400 gives 1 + 1, team-2. The club is at
        // home in even matches and away in odd ones.
        match.homeTeamId = i % 2 == 0 ? "team-0" : numbered("team-", 1 + i % (kTeams - 1));
        match.awayTeamId = i % 2 == 0 ? numbered("team-", 1 + i % (kTeams - 1)) : "team-0";
        // Every fifth match, 200 in all, keeps an empty kick-off, so sorting by kick-off also has
        // to place matches without one.
        if (i % 5 != 0) {
            // Lands between 1000 hours before kAt and 999 hours after it, which mixes past and
            // future matches. Match 143 gives 1001 - 1000, one hour after kAt.
            match.kickoffAt = kAt + std::chrono::hours(i * 7 % 2000) - std::chrono::hours(1000);
        }
        match.venue = numbered("Ground ", i % 50);
        if (i % 3 == 0) {
            match.competition = "County League";
        }
        // The archived test comes first: match 44 divides by both 11 and 4 and is archived. That
        // makes 91 archived, 227 upcoming and 682 draft matches.
        match.status = i % 11 == 0 ? "archived" : (i % 4 == 0 ? "upcoming" : "draft");
        match.createdAt = kAt;
        // 37 and 1000 share no factor, so the 1,000 offsets are all different and a sort by update
        // time meets no ties. Match 28 gives 1036 % 1000, 36 seconds after kAt.
        match.updatedAt = kAt + std::chrono::seconds(i * 37 % 1000);
        matches.push_back(std::move(match));
    }
    return matches;
}

std::map<std::string, MatchPrepCounts> benchCounts() {
    std::map<std::string, MatchPrepCounts> counts;
    // Only even matches get an entry, 500 in all, so the build also meets matches that are absent
    // from the map. Match 8 gets {4, 2}.
    for (int i = 0; i < kMatches; i += 2) {
        counts[numbered("match-", i)] = {1 + i % 5, i % 3};
    }
    return counts;
}

// Teams, matches and counts are made once before the loop, so the time covers the build alone. The
// build receives kAt rather than a clock reading, which keeps its result the same whenever the
// benchmark runs.
void MatchLibraryBuildOf1000MatchesAnd400Teams(benchmark::State& state) {
    const std::vector<db::Team> teams = benchTeams();
    const std::vector<db::Matche> matches = benchMatches();
    const auto counts = benchCounts();
    // The club plays in every match: the team filter keeps them all for the search and tab to sift.
    const MatchLibraryQuery query{.search = "ro",
                                  .teamId = std::string("team-0"),
                                  .tab = MatchLibraryTab::inPreparation,
                                  .sort = MatchLibrarySort::kickoff};
    // Kept outside the loop so the last build's size can be reported; a size that changes between
    // runs of the same code would mean the input is no longer fixed.
    std::size_t listed = 0;
    for (auto _ : state) {
        const MatchLibrarySnapshot snapshot = MatchLibrary::build(counts, matches, kAt, query, teams);
        listed = snapshot.items.size();
        benchmark::DoNotOptimize(snapshot.featuredId);
    }
    state.counters["listed"] = static_cast<double>(listed);
}

// A yardstick for the library build: the cost of merely copying and ordering the same 1,000 rows.
void TheMatchRowsCopiedAndSortedByUpdateTime(benchmark::State& state) {
    const std::vector<db::Matche> matches = benchMatches();
    for (auto _ : state) {
        // A fresh copy each time, since sorting in place would leave later iterations with rows
        // already in order.
        std::vector<db::Matche> copy = matches;
        // Newest first. The strict comparison is required by std::sort, which must get false for
        // equal times.
        std::sort(copy.begin(), copy.end(),
                  [](const db::Matche& a, const db::Matche& b) { return a.updatedAt > b.updatedAt; });
        benchmark::DoNotOptimize(copy.data());
    }
}

/// A database file of 1,000 matches of 5 tactics, each tactic with 11 slots and, for three in five
/// tactics, a line-up.
struct MatchesFixture {
    // Declared first, so it is destroyed last: the repository, writer and database members go
    // before the folder and its file are removed.
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;
    std::shared_ptr<MatchRepository> repository;

    MatchesFixture() {
        database = std::make_shared<AppDatabase>(AppDatabase::Options{path()});
        writer = std::make_shared<MutationWriter>(MutationWriter::Options{database, [] {
                                                                          }});
        repository =
            std::make_shared<MatchRepository>(MatchRepository::Options{database, writer, std::string("w")});
        const std::vector<db::Matche> matches = benchMatches();
        // The closure takes its own copy of the rows, so it does not depend on this constructor's
        // local while it runs. Waiting here means that a finished fixture already holds every row.
        testing::await(database->run([matches](db::DatabaseSession& session) {
            // One transaction for 94,000 rows: 1,000 matches, 5,000 tactics, 55,000 slots and
            // 33,000 assignments. Without it SQLite would commit after each insert, and the setup
            // would take far longer.
            session.transaction([&](db::DatabaseSession& s) {
                for (const db::Matche& match : matches) {
                    s.insertRow(match);
                    for (int t = 0; t < 5; ++t) {
                        // Child ids extend the parent's id, so tactics and slots with the same
                        // number stay distinct across matches.
                        const std::string tacticId = match.id + numbered("-t", t);
                        db::MatchTacticsCompanion tactic = db::MatchTacticsCompanion::insert(
                            tacticId, match.id, numbered("Tactic ", t), kAt, kAt);
                        tactic.workspaceId = std::string("w");
                        tactic.sortOrder = t;
                        s.insert(tactic);
                        for (int n = 0; n < 11; ++n) {
                            const std::string slotId = tacticId + numbered("-s", n);
                            s.insert(db::MatchSlotsCompanion::insert(slotId, tacticId, 0.5, 0.5, kAt, kAt));
                            // Tactics 0, 1 and 2 get players and 3 and 4 stay empty, so a match
                            // has 55 slots but 33 assignments.
                            if (t % 5 < 3) {
                                s.insert(db::MatchAssignmentsCompanion::insert(
                                    slotId + "-a", tacticId, slotId, numbered("player-", n), kAt, kAt));
                            }
                        }
                    }
                }
            });
        }));
    }
    // The constructor opens the database here, and the raw SQLite benchmark opens its own
    // connection to the same file.
    std::string path() const { return folder.filePath("bench.sqlite").toStdString(); }
};

void WatchLibraryCountsOf1000MatchesOf5Tactics(benchmark::State& state) {
    MatchesFixture fixture;
    std::size_t counted = 0;
    for (auto _ : state) {
        // The callback writes to these two by reference. They are declared before the subscription
        // and so are destroyed after it.
        MatchPrepCountMap counts;
        // A flag of its own, because an empty map would also be a valid delivery and its size
        // could not end the wait.
        bool delivered = false;
        Subscription subscription =
            fixture.repository->watchLibraryCounts().listen([&](const MatchPrepCountMap& value) {
                counts = value;
                delivered = true;
            });
        // Sleeps until the delivery arrives: a polling wait would spin beside the database worker and
        // measure the scheduler more than the stream.
        while (!delivered) {
            // May return for an event that has nothing to do with the delivery, which is why the
            // flag is checked again around it.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        counted = counts.size();
    }
    state.counters["matches"] = static_cast<double>(counted);
}

// Runs the repository's own SQL text on an identical file, so the difference to the benchmark
// above is what the repository and its stream add.
void TheSameCountsThroughRawSqlite3(benchmark::State& state) {
    MatchesFixture fixture;
    sqlite3* connection = nullptr;
    // Without the create flag a wrong path fails to open instead of producing an empty database.
    sqlite3_open_v2(fixture.path().c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    // Waits up to 15 seconds for a lock held by the fixture's own connection instead of reporting
    // busy at once.
    sqlite3_busy_timeout(connection, 15000);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        // Prepared inside the loop, so compiling the statement is part of each measured read. The
        // -1 makes SQLite read up to the terminating null.
        sqlite3_prepare_v2(connection, MatchRepository::kPrepCountsSql, -1, &statement, nullptr);
        // Parameters count from 1, while the columns read below count from 0. SQLITE_STATIC fits
        // because a literal outlives the statement.
        sqlite3_bind_text(statement, 1, "w", -1, SQLITE_STATIC);
        MatchPrepCountMap counts;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite's text pointer holds only until the next step or finalize, so the key is made
            // from it within the same pass.
            counts[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                MatchPrepCounts{sqlite3_column_int64(statement, 1), sqlite3_column_int64(statement, 2)};
        }
        // Has to come before the close below: sqlite3_close refuses a connection that still has
        // open statements.
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(counts.size());
    }
    sqlite3_close(connection);
}

/// One match of 12 tactics with the same eleven players in each.
struct SubstitutionFixture {
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;
    std::shared_ptr<MatchRepository> repository;

    // Writes one match, 12 tactics, 132 slots and 132 assignments. The benchmark names "t0" and
    // "player-0" by hand, so the ids made here must keep that form.
    SubstitutionFixture() {
        database = std::make_shared<AppDatabase>(
            AppDatabase::Options{folder.filePath("bench.sqlite").toStdString()});
        writer = std::make_shared<MutationWriter>(MutationWriter::Options{database, [] {
                                                                          }});
        repository =
            std::make_shared<MatchRepository>(MatchRepository::Options{database, writer, std::string("w")});
        testing::await(database->run([](db::DatabaseSession& session) {
            session.transaction([&](db::DatabaseSession& s) {
                db::MatchesCompanion match = db::MatchesCompanion::insert("m", "home", "away", kAt, kAt);
                match.workspaceId = std::string("w");
                s.insert(match);
                for (int t = 0; t < 12; ++t) {
                    const std::string tacticId = numbered("t", t);
                    db::MatchTacticsCompanion tactic =
                        db::MatchTacticsCompanion::insert(tacticId, "m", tacticId, kAt, kAt);
                    tactic.workspaceId = std::string("w");
                    s.insert(tactic);
                    for (int n = 0; n < 11; ++n) {
                        const std::string slotId = tacticId + numbered("-s", n);
                        s.insert(db::MatchSlotsCompanion::insert(slotId, tacticId, 0.5, 0.5, kAt, kAt));
                        s.insert(db::MatchAssignmentsCompanion::insert(slotId + "-a", tacticId, slotId,
                                                                       numbered("player-", n), kAt, kAt));
                    }
                }
            });
        }));
    }
};

void AWholeMatchSubstitutionOver12TacticsInOneWrite(benchmark::State& state) {
    SubstitutionFixture fixture;
    bool out = true;
    std::size_t changed = 0;
    for (auto _ : state) {
        // Player 0 goes off and the bench player comes on, then back: every round changes all 12.
        const SubstitutionPlan plan =
            testing::await(out ? fixture.repository->substitutePlayer(true, "bench", "t0", "player-0")
                               : fixture.repository->substitutePlayer(true, "player-0", "t0", "bench"));
        // The next round has to reverse this one, since "player-0" is no longer in the line-ups to
        // be replaced. After two rounds the players are back where they started.
        out = !out;
        changed = plan.changes.size();
    }
    state.counters["tactics"] = static_cast<double>(changed);
}

// Owns the catalog, and the pointer it hands out is valid only as long as this object lives.
struct EnglishTexts : LocalizationScope {
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    const AppLocalizations* localizations() const override { return en.get(); }
};

/// The library screen's model over a database file of the 1,000 matches and 400 teams, each team's
/// logo on the device (a file in the fixture's folder, and its stored path) or none at all.
struct LibraryScene {
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;
    testing::SharedWithMe sharedWithMe;
    std::unique_ptr<ProviderContainer> container;
    EnglishTexts texts;
    // Declared last, so it is destroyed first, while the container and texts it was built from
    // still exist.
    std::unique_ptr<MatchesLibraryModel> model;

    explicit LibraryScene(bool logos) {
        database = std::make_shared<AppDatabase>(
            AppDatabase::Options{folder.filePath("bench.sqlite").toStdString()});
        std::vector<db::Team> teams = benchTeams();
        for (db::Team& team : teams) {
            if (logos) {
                const QString file = folder.filePath(QString::fromStdString(team.id + ".png"));
                // Opening for writing creates an empty file, and the temporary QFile closes it at
                // the end of the statement. It exists on disk but holds no picture, so no image
                // decoding can enter the measurement.
                QFile(file).open(QIODevice::WriteOnly);
                team.localLogoPath = file.toStdString();
                team.logoPath = "w/" + team.id + "/logo_v1.png";
            }
        }
        testing::await(database->run([teams, matches = benchMatches()](db::DatabaseSession& session) {
            session.transaction([&](db::DatabaseSession& s) {
                for (const db::Team& team : teams) {
                    s.insertRow(team);
                }
                for (const db::Matche& match : matches) {
                    s.insertRow(match);
                }
            });
        }));
        std::vector<ProviderOverride> overrides{
            appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }),
            sessionProvider.overrideWith(
                [](ProviderRef&) { return std::make_shared<SessionNotifier>(SessionState::localUser()); }),
            workspaceAccessProvider.overrideWithValue(
                WorkspaceAccessNotifier(testing::workspaceAccessAs(WorkspaceRole::owner, "w"))),
        };
        // Has to happen before the container is made, since the finished list is moved into it.
        for (ProviderOverride& shared : sharedWithMe.overrides()) {
            overrides.push_back(std::move(shared));
        }
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        // Hands scheduled work to the Qt event loop, so it runs once events are processed and not
        // inside the call that scheduled it. It is set before the model is created.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        model = std::make_unique<MatchesLibraryModel>(
            *container, texts, MatchesLibraryModel::repositoryPorts(*container, [](std::string) {}));
        // Waits for both the end of loading and all 1,000 rows; otherwise the timed loop could
        // start on a partly filled list.
        testing::waitUntil(
            [&] { return !model->loading() && model->cards()->rowCount() == kMatches; }, 60000);
    }
};

// A rebuild of the card rows with every logo on disk (A), then one without logos (B), per iteration;
// each rebuild looks at each team's file once. The counters are the median of the per-pair ratios
// A / B and their range, in the calling thread's CPU time (the rebuild runs on it alone).
void MatchCardRowsWithLogosOnDiskAgainstNoLogos(benchmark::State& state) {
    // Both scenes stay alive together, so each iteration can measure them back to back and a slow
    // drift of the machine affects both halves of a pair.
    LibraryScene withLogos(true);
    LibraryScene withoutLogos(false);
    // The constructor has waited for the rows, so a first card exists. If it shows no logo, the
    // ratio would compare two equal scenes, and the run stops with an error.
    if (withLogos.model->cards()->cards().front().homeLogo.isEmpty()) {
        state.SkipWithError("the cards show no logo");
        return;
    }
    bench::PairedRatios pairs;
    for (auto _ : state) {
        double start = bench::threadCpuMs();
        withLogos.model->resetQuery();
        // Taken before the start is read again, so the first rebuild's time holds nothing of the
        // second.
        const double a = bench::threadCpuMs() - start;
        start = bench::threadCpuMs();
        withoutLogos.model->resetQuery();
        pairs.add(a, bench::threadCpuMs() - start);
    }
    pairs.report(state, "logos", "bare");
    state.counters["rows"] = static_cast<double>(withLogos.model->cards()->rowCount());
}

}  // namespace

BENCHMARK(MatchLibraryBuildOf1000MatchesAnd400Teams)->Unit(benchmark::kMillisecond);
BENCHMARK(TheMatchRowsCopiedAndSortedByUpdateTime)->Unit(benchmark::kMillisecond);
// The main thread sleeps while the worker reads, so its own CPU time would say little. Wall time
// also decides how many iterations are run.
BENCHMARK(WatchLibraryCountsOf1000MatchesOf5Tactics)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
// Uses the same clocks as the stream benchmark above, so the two results can be compared directly.
BENCHMARK(TheSameCountsThroughRawSqlite3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(AWholeMatchSubstitutionOver12TacticsInOneWrite)->Unit(benchmark::kMillisecond);
// A fixed count gives 200 pairs in every run, so the median always rests on the same number of
// samples.
BENCHMARK(MatchCardRowsWithLogosOnDiskAgainstNoLogos)->Unit(benchmark::kMillisecond)->Iterations(200);
