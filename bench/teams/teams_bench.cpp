// CPU time of the teams library's work. Targets: a build under 5 ms; the preview under 1.5 times the
// bare wireframe pitch; the rebuild after one write within 1.3 times the raw sqlite3 read and build;
// the card rows of 200 teams whose logos and avatar photos are on the device within 1.3 times the
// same rows whose files are not there.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QImage>
#include <QPainter>
#include <QFile>
#include <QTemporaryDir>
#include <string_view>
#include <unordered_map>

#include "bench/support/bench_render.h"
#include "bench/support/bench_values.h"
#include "bench/support/paired_ratios.h"
#include "core/database/tables/all_tables.h"
#include "features/teams/data/team_repository.h"
#include "features/teams/domain/team_library.h"
#include "features/teams/presentation/team_library_card_model.h"
#include "features/teams/presentation/widgets/team_library_preview_painter.h"
#include "l10n/app_localizations.h"
#include "tests/support/qt_wait.h"

namespace {

using namespace corvane;
using namespace corvane::teams;
using bench::numbered;

// A fixed instant instead of the clock, so the rows carry the same times on every run.
const Timestamp kAt = time::fromDatabaseSeconds(1'750'000'000);
constexpr const char* kCodes[] = {"GK",  "CB", "CB", "LB", "RB", "CDM", "CM",
                                  "CAM", "LM", "RM", "LW", "RW", "ST",  "CF"};

// Every third team, from 0 to 198, is a Rovers, which makes 67 of them against 133 Athletic. Team
// 0 is the only club, and the update times fall on 17 different seconds.
std::vector<db::Team> benchTeams() {
    std::vector<db::Team> teams;
    for (int t = 0; t < 200; ++t) {
        db::Team team{};
        team.id = numbered("team-", t);
        team.workspaceId = "w";
        team.sportId = "football";
        team.name = numbered(t % 3 == 0 ? "Rovers " : "Athletic ", t);
        team.kind = t == 0 ? "club" : "opponent";
        team.kitStyle = "plain";
        team.oppositionKitStyle = "plain";
        team.gkKitStyle = "plain";
        team.createdAt = kAt;
        team.updatedAt = kAt + std::chrono::seconds(t % 17);
        teams.push_back(std::move(team));
    }
    // Sorted by name, as activeTeams() orders its rows, so the build gets its teams in name order
    // from either source. A team's position therefore says nothing about the number in its id.
    std::sort(teams.begin(), teams.end(),
              [](const db::Team& a, const db::Team& b) { return a.name < b.name; });
    return teams;
}

// Deals 6,000 players over 200 teams, 30 to each. As 7 and 200 share no factor, any 200 players in
// a row reach each team once: players 0, 1 and 2 go to teams 0, 7 and 14.
std::vector<db::Player> benchPlayers() {
    std::vector<db::Player> players;
    for (int i = 0; i < 6000; ++i) {
        db::Player player{};
        player.id = numbered("player-", i);
        player.workspaceId = "w";
        // Spread over the teams so that no team's players are next to each other.
        player.teamId = numbered("team-", (i * 7) % 200);
        player.displayName = numbered("Player Name ", i);
        player.primaryPositionCode = kCodes[i % 14];
        // One player in five, 1,200 in all, has no shirt number. The others get 2 to 40, since i %
        // 40 is never 0 for them.
        if (i % 5 != 0) {
            player.shirtNumber = 1 + i % 40;
        }
        if (i % 3 == 0) {
            player.photoPath = "w/t/p/profile_v1.jpg";
        }
        players.push_back(std::move(player));
    }
    return players;
}

// Thirty players a team make deep squads; a third of the teams are named Rovers, the others are
// searched through their players too.
const TeamLibraryQuery kBenchQuery{.search = "ro",
                                   .squadSize = TeamLibrarySquadSize::deep,
                                   .onboarding = TeamLibraryOnboardingFilter::incomplete};

// The teams and players are made before the loop. The snapshot lives inside it, so the time covers
// freeing the result as well as building it.
void TeamLibraryBuildOf200TeamsAnd6000Players(benchmark::State& state) {
    const std::vector<db::Team> teams = benchTeams();
    const std::vector<db::Player> players = benchPlayers();
    std::size_t listed = 0;
    for (auto _ : state) {
        const TeamLibrarySnapshot snapshot =
            TeamLibrary::build(std::nullopt, players, kBenchQuery, teams, "football");
        // Kept outside the loop for the counter, which shows how many teams passed the query's
        // filters; a change in the data or the filters shows up there next to the time.
        listed = snapshot.items.size();
        benchmark::DoNotOptimize(snapshot.stats.players);
    }
    state.counters["listed"] = static_cast<double>(listed);
    state.counters["teams"] = static_cast<double>(teams.size());
    state.counters["players"] = static_cast<double>(players.size());
}

// A yardstick for the build above: the least work needed to bring the same 6,000 scattered players
// together by team.
void ThePlayersGroupedByTeamInOnePass(benchmark::State& state) {
    const std::vector<db::Player> players = benchPlayers();
    for (auto _ : state) {
        // The keys view each player's teamId and the values point at the players, so no strings or
        // rows are copied. Both hold because players outlives the map and does not change.
        std::unordered_map<std::string_view, std::vector<const db::Player*>> byTeam;
        for (const db::Player& player : players) {
            byTeam[player.teamId].push_back(&player);
        }
        benchmark::DoNotOptimize(byTeam.size());
    }
}

// One image for the preview and its baseline, so that both draw into the same size and format and
// its allocation stays out of the timed work.
QImage& previewImage() {
    static QImage image(236, 136, QImage::Format_ARGB32_Premultiplied);
    return image;
}

template <typename Paint>
void renderPreview(benchmark::State& state, const Paint& paint) {
    bench::renderEachIteration(state, previewImage(), paint);
}

// Players 0 to 10 hold the codes GK to LW in the order of kCodes. The roster only points into the
// local list of players, which has to live until the markers and slots are worked out.
std::vector<TeamPreviewSlot> elevenSlots() {
    const std::vector<db::Player> players = benchPlayers();
    TeamRoster roster;
    for (int i = 0; i < 11; ++i) {
        roster.push_back(&players[static_cast<std::size_t>(i)]);
    }
    return teamPreviewSlotsOf(TeamLibrary::markersFor("4-3-3", 11, roster, "football"));
}

// The painters are made once, as the baseline's is; their plan is measured on its own below.
void TeamLibraryPreviewOf11Slots(benchmark::State& state) {
    const TeamLibraryPreviewPainter preview("football", elevenSlots(), QSizeF(236, 136));
    renderPreview(state, [&](QPainter& canvas) { preview.paint(canvas); });
    // Shows how many tokens the measured time covers.
    state.counters["tokens"] = static_cast<double>(preview.plan().tokens.size());
}

// The preview's share that is not painting: the camera, the projection and the jersey sizes.
void TheTeamPreviewPlanOf11Slots(benchmark::State& state) {
    const std::vector<TeamPreviewSlot> slots = elevenSlots();
    for (auto _ : state) {
        benchmark::DoNotOptimize(planTeamPreview("football", slots, 236, 136).tokens.size());
    }
}

void TheBareWireframePitchOfThePreview(benchmark::State& state) {
    // Made with no slots, only to take the pitch painter and rectangle from it. The baseline thus
    // draws the pitch as the preview lays it out.
    const TeamLibraryPreviewPainter preview("football", {}, QSizeF(236, 136));
    const board::PitchPainter pitch = preview.pitchPainter();
    const QRectF rect = preview.pitchRect();
    renderPreview(state, [&](QPainter& canvas) {
        // The pitch painter is given a size and no position, so the canvas is moved to the
        // rectangle's corner first.
        canvas.translate(rect.topLeft());
        pitch.paint(canvas, rect.size());
    });
}

/// A workspace of 200 teams and 6,000 players in a database file, with the repository over it.
struct LibraryFixture {
    // Declared first and so destroyed last: the fixture lets go of the repository, the writer and
    // the database before the folder with their file is removed.
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;
    std::shared_ptr<TeamRepository> repository;
    // Kept in memory and handed straight to the build. The constructor inserts the teams alone, so
    // neither rebuild benchmark reads players from the database.
    std::vector<db::Player> players = benchPlayers();

    LibraryFixture() {
        database = std::make_shared<AppDatabase>(AppDatabase::Options{path()});
        writer = std::make_shared<MutationWriter>(MutationWriter::Options{database, [] {
                                                                          }});
        repository = std::make_shared<TeamRepository>(
            TeamRepository::Options{database, writer, std::string("coach"), std::string("w"), "football"});
        const std::vector<db::Team> teams = benchTeams();
        // The 200 inserts share one transaction, which spares a commit for each row. The wait
        // makes sure that the rows are there before a benchmark starts.
        testing::await(database->run([teams](db::DatabaseSession& session) {
            session.transaction([&](db::DatabaseSession& s) {
                for (const db::Team& team : teams) {
                    s.insertRow(team);
                }
            });
        }));
    }
    std::string path() const { return folder.filePath("bench.sqlite").toStdString(); }
    /// One identity write, as the team editor's save makes.
    void writeOne(int round) {
        // The round number gives the team a new name each time, so every write changes the row.
        // Team 5 is an Athletic from the start, as 5 % 3 is not 0.
        testing::await(repository->updateIdentity("team-5", numbered("Athletic ", round), "ATH"));
    }
    // The raw benchmark repeats this filter and order as SQL text; change both together or the two
    // times no longer compare the same read.
    db::Query<db::TeamsTable> activeTeams() const {
        db::Query<db::TeamsTable> query;
        query.where(db::TeamsTable::workspaceId.equals("w") && db::TeamsTable::deletedAt.isNull() &&
                    db::TeamsTable::isArchived.equals(false));
        query.orderBy(db::TeamsTable::name.asc());
        return query;
    }
};

void LibraryRebuildAfterOneTeamWrite(benchmark::State& state) {
    LibraryFixture fixture;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The write waits for its result while the clock is paused, so the timed part holds the
        // select and the build and nothing of the write.
        fixture.writeOne(++round);
        state.ResumeTiming();
        const std::vector<db::Team> teams = testing::await(fixture.database->select(fixture.activeTeams()));
        const TeamLibrarySnapshot snapshot =
            TeamLibrary::build(std::nullopt, fixture.players, {}, teams, "football");
        benchmark::DoNotOptimize(snapshot.items.size());
    }
}

// The raw reader fills each field from its column in table order, as the typed layer's own reader
// does, without its statement cache, worker hop or value decoding.
void readRawField(sqlite3_stmt* statement, int column, std::string& field) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // SQLite owns the text only until the statement moves on, so it is copied here. A NULL column
    // gives a null pointer and becomes an empty string.
    field = text ? reinterpret_cast<const char*>(text) : "";
}
void readRawField(sqlite3_stmt* statement, int column, std::int64_t& field) {
    field = sqlite3_column_int64(statement, column);
}
void readRawField(sqlite3_stmt* statement, int column, bool& field) {
    field = sqlite3_column_int64(statement, column) != 0;
}
void readRawField(sqlite3_stmt* statement, int column, Timestamp& field) {
    field = time::fromDatabaseSeconds(sqlite3_column_int64(statement, column));
}
// Has to stay below the plain overloads. The call inside it finds those for strings and integers
// only if they are already declared, because argument-dependent lookup does not search this
// namespace.
template <typename T>
void readRawField(sqlite3_stmt* statement, int column, std::optional<T>& field) {
    // Asked before the value is read, because SQLite returns 0 for a NULL integer and the
    // difference between absent and zero would be lost.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        field.reset();
        return;
    }
    T value{};
    readRawField(statement, column, value);
    field = std::move(value);
}

// Turns each entry of the teams column list into one read and uses only its field name. It expects
// statement, column and team in scope, and the list must follow the column order of SELECT *,
// since fields are matched by position alone.
#define CORVANE_BENCH_READ_RAW(F, K, P, ...) readRawField(statement, column++, team.F);

// The baseline for LibraryRebuildAfterOneTeamWrite: the same fixture, write and build, with only
// the read replaced.
void TheSameSelectThroughRawSqlite3ThenTheBuild(benchmark::State& state) {
    LibraryFixture fixture;
    sqlite3* connection = nullptr;
    // A second connection to the fixture's file, opened once the fixture has created it; without
    // the create flag SQLite would not make a new one.
    sqlite3_open_v2(fixture.path().c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    // Waits up to 15 seconds for a lock instead of failing at once, as the fixture's own
    // connection writes to the same file.
    sqlite3_busy_timeout(connection, 15000);
    const std::string sql =
        "SELECT * FROM teams WHERE workspace_id = ?1 AND deleted_at IS NULL AND "
        "is_archived = 0 ORDER BY name ASC";
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.writeOne(++round);
        state.ResumeTiming();
        sqlite3_stmt* statement = nullptr;
        // Prepared anew in every iteration, inside the timed part.
        sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr);
        // SQLITE_STATIC tells SQLite not to copy the text, which holds because a literal outlives
        // the statement.
        sqlite3_bind_text(statement, 1, "w", -1, SQLITE_STATIC);
        std::vector<db::Team> teams;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            db::Team team{};
            // Starts at 0 for each row, and the expanded reads below count it up.
            int column = 0;
            CORVANE_DB_TEAMS_COLUMNS(CORVANE_BENCH_READ_RAW)
            teams.push_back(std::move(team));
        }
        // Frees the statement before the next round's write. sqlite3_close would also refuse to
        // close a connection that still has an open statement.
        sqlite3_finalize(statement);
        const TeamLibrarySnapshot snapshot =
            TeamLibrary::build(std::nullopt, fixture.players, {}, teams, "football");
        benchmark::DoNotOptimize(snapshot.items.size());
    }
    sqlite3_close(connection);
}

}  // namespace

// The card rows of 200 teams with three players each: every logo and photo has a local path; with
// `onDisk` the files are there, else the paths name nothing and the stored paths are taken.
struct CardScene {
    // Removes its files when the scene is destroyed, so a scene has to live as long as rows are
    // made from its snapshot.
    QTemporaryDir dir;
    std::vector<db::Team> teams;
    std::vector<db::Player> players;

    explicit CardScene(bool onDisk) {
        // Returns the path in both cases, so the two scenes fill in the same fields and differ in
        // whether the files exist. With files on, that makes 200 logos and 600 photos.
        const auto file = [&](const std::string& name) {
            const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
            if (onDisk) {
                QFile out(QString::fromStdString(path));
                (void)out.open(QIODevice::WriteOnly);
                // Three letters are enough for the file to exist; it is not an image that could be
                // decoded. The file is closed when out leaves the scope.
                out.write("png");
            }
            return path;
        };
        teams = benchTeams();
        for (db::Team& team : teams) {
            team.localLogoPath = file(team.id + ".png");
            team.logoPath = "w/" + team.id + "/logo.png";
            for (int p = 0; p < 3; ++p) {
                db::Player player{};
                player.id = team.id + "-p" + std::to_string(p);
                player.workspaceId = "w";
                player.teamId = team.id;
                player.displayName = numbered("Player ", p);
                player.primaryPositionCode = kCodes[p];
                // Uses the player's id for the file name, so the id must be set before this.
                player.localPhotoPath = file(player.id + ".jpg");
                player.photoPath = "w/" + player.id + "/profile_v1.jpg";
                players.push_back(std::move(player));
            }
        }
    }
    TeamLibrarySnapshot snapshot() const {
        return TeamLibrary::build(std::nullopt, players, TeamLibraryQuery{}, teams, "football");
    }
};

// Rows with their files on disk (A) and without (B), one of each per iteration; the counters are the
// median of the per-pair ratios A / B and their range.
void TeamCardRowsWithLogosAndPhotosOnDiskAgainstNoFiles(benchmark::State& state) {
    // Both scenes stay alive through the whole loop, which keeps the first one's files on disk
    // while its rows are made.
    const CardScene withFiles(true);
    const CardScene withoutFiles(false);
    // The snapshots are built once, before the loop, so the timed sections hold only the making of
    // rows.
    const TeamLibrarySnapshot onDisk = withFiles.snapshot();
    const TeamLibrarySnapshot missing = withoutFiles.snapshot();
    const std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    bench::PairedRatios pairs;
    for (auto _ : state) {
        // Each half is timed by hand, because the benchmark's own time covers both together. The
        // ratio comes from the counters, not from the time column.
        double start = bench::threadCpuMs();
        benchmark::DoNotOptimize(TeamLibraryCardModel::rowsOf(onDisk, *en, kAt).size());
        const double a = bench::threadCpuMs() - start;
        // Read again so that B does not include A or the subtraction after it.
        start = bench::threadCpuMs();
        benchmark::DoNotOptimize(TeamLibraryCardModel::rowsOf(missing, *en, kAt).size());
        pairs.add(a, bench::threadCpuMs() - start);
    }
    pairs.report(state, "files", "bare");
    // The number of teams in the snapshot with files, to show how much work one pass covers.
    state.counters["rows"] = static_cast<double>(onDisk.items.size());
}

BENCHMARK(TeamLibraryBuildOf200TeamsAnd6000Players)->Unit(benchmark::kMillisecond);
BENCHMARK(ThePlayersGroupedByTeamInOnePass)->Unit(benchmark::kMillisecond);
// Compare with TheBareWireframePitchOfThePreview, which is reported in the same unit;
// TheTeamPreviewPlanOf11Slots gives the planning cost that this time leaves out.
BENCHMARK(TeamLibraryPreviewOf11Slots)->Unit(benchmark::kMicrosecond);
BENCHMARK(TheTeamPreviewPlanOf11Slots)->Unit(benchmark::kMicrosecond);
BENCHMARK(TheBareWireframePitchOfThePreview)->Unit(benchmark::kMicrosecond);
// Read together with the next line: this time divided by the raw one is the ratio that the target
// of 1.3 limits.
BENCHMARK(LibraryRebuildAfterOneTeamWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(TheSameSelectThroughRawSqlite3ThenTheBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(TeamCardRowsWithLogosAndPhotosOnDiskAgainstNoFiles)->Unit(benchmark::kMillisecond);
