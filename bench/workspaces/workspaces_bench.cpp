// Workspace purges, each figure beside its baseline from the same run:
// - `purgeLocal` of a workspace of 200 tactics × 20 frames × 22 poses and 50 teams × 25 players,
//   beside the same deletes as raw sqlite3 statements in one transaction on an identical copy:
//   target under 1.5 s and under 1.5× the raw statements; the longest hold of the database worker
//   is the longest wait of a probe queued on it every millisecond during the purge;
// - the storage purge of 2,500 team logos against a stand-in of its own, beside the three bare
//   removal requests of the same paths: target under 2× the bare requests.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "bench/support/standin_process.h"
#include "core/backend/backend_client.h"
#include "core/config/app_config.h"
#include "core/database/app_database.h"
#include "core/database/setting_keys.h"
#include "features/workspaces/data/client_workspace_backend.h"
#include "features/workspaces/data/workspace_repository.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using Clock = std::chrono::steady_clock;
using testing::await;

// The sizes multiply: 200 tactics of 20 frames make 4,000 frames, and 22 poses in each make 88,000
// pose rows; 50 teams of 25 make 1,250 players.
constexpr int kTactics = 200;
constexpr int kFrames = 20;
constexpr int kPoses = 22;
constexpr int kTeams = 50;
constexpr int kPlayers = 25;
// At 1,000 paths a request this takes three requests, of 1,000, 1,000 and 500 paths, which is what
// `ThreeBareRemovalsBody` sends.
constexpr int kObjects = 2500;
// Ten minutes, the limit handed to each wait here, far above the times being measured.
constexpr int kLongWaitMs = 600000;
const std::string kWorkspace = "w-bench";

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Turns any sqlite error into an exception, so a failed seed or delete ends the benchmark through
// `guarded` instead of yielding a figure for work that was not done.
void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before the free, because sqlite allocated the message and the exception has to
        // outlive it.
        const std::string message = error != nullptr ? error : "sqlite failed";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

/// The workspace, written once with recursive selects into a file that every iteration copies.
struct SeededFile {
    // Declared before `path`, whose initializer asks this folder for a file name; members are
    // initialized in order of declaration.
    QTemporaryDir folder;
    std::string path = folder.filePath("seed.sqlite").toStdString();

    SeededFile() {
        {
            // The inner block lets go of this database before the raw connection below opens the
            // same file.
            auto database = std::make_shared<AppDatabase>(AppDatabase::Options{path, SystemClock::shared()});
            await(database->setting(setting_keys::kActiveWorkspaceId), kLongWaitMs);  // creates the schema
        }
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        const std::string w = kWorkspace;
        // One transaction for the whole seed; without it sqlite would commit each insert on its
        // own.
        exec(db, "BEGIN");
        exec(db, "INSERT INTO workspaces (id, name, created_by, sport_id, created_at, updated_at) VALUES ('" +
                     w + "', 'Bench', 'owner', 'football', 0, 0)");
        exec(
            db,
            "INSERT INTO workspace_members (id, workspace_id, user_id, role, status, created_at, updated_at) "
            "VALUES ('m', '" +
                w + "', 'u-bench', 'editor', 'active', 0, 0)");
        // The head of a counting query, completed by the last index wanted: with 199 appended, `n`
        // yields 0 to 199, so 200 rows. Hence the `- 1` at each use.
        const std::string n = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ";
        exec(db, n + std::to_string(kTactics - 1) +
                     ") INSERT INTO tactics (id, workspace_id, name, created_at, updated_at) "
                     "SELECT 't' || i, '" +
                     w + "', 'T', 0, 0 FROM n");
        // Integer division deals the placements out in runs of 22: p0 to p21 belong to t0, p22
        // starts t1. The pose insert below relies on this numbering.
        exec(db, n + std::to_string(kTactics * kPoses - 1) +
                     ") INSERT INTO tactic_placements (id, tactic_id, canonical_x, canonical_y, created_at, "
                     "updated_at) SELECT 'p' || i, 't' || (i / " +
                     std::to_string(kPoses) + "), 0.5, 0.5, 0, 0 FROM n");
        // The quotient picks the tactic and the remainder the position in it: f25 is frame 5 of
        // t1.
        exec(db, n + std::to_string(kTactics * kFrames - 1) +
                     ") INSERT INTO tactic_frames (id, tactic_id, frame_index, created_at, updated_at) "
                     "SELECT 'f' || i, 't' || (i / " +
                     std::to_string(kFrames) + "), i % " + std::to_string(kFrames) + ", 0, 0 FROM n");
        // A pose must join a frame and a placement of the same tactic. One tactic spans 20 × 22 =
        // 440 poses, so `i / 440` is the tactic and `* 22 + i % 22` its placement. For i = 500 the
        // frame is f22, which is in t1, and the placement is 1 × 22 + 16 = p38, also in t1.
        exec(db, n + std::to_string(kTactics * kFrames * kPoses - 1) +
                     ") INSERT INTO tactic_frame_poses (id, frame_id, placement_id, canonical_x, "
                     "canonical_y, created_at, updated_at) SELECT 'q' || i, 'f' || (i / " +
                     std::to_string(kPoses) + "), 'p' || ((i / " + std::to_string(kFrames * kPoses) + ") * " +
                     std::to_string(kPoses) + " + i % " + std::to_string(kPoses) +
                     "), 0.5, 0.5, 0, 0 FROM n");
        exec(db, n + std::to_string(kTeams - 1) +
                     ") INSERT INTO teams (id, workspace_id, sport_id, name, created_at, updated_at) SELECT "
                     "'team' || i, '" +
                     w + "', 'football', 'T', 0, 0 FROM n");
        // Players go to teams in runs of 25, so pl30 plays in team1.
        exec(db, n + std::to_string(kTeams * kPlayers - 1) +
                     ") INSERT INTO players (id, workspace_id, team_id, display_name, primary_position_code, "
                     "created_at, updated_at) SELECT 'pl' || i, '" +
                     w + "', 'team' || (i / " + std::to_string(kPlayers) + "), 'P', 'CM', 0, 0 FROM n");
        // One outbox row per tactic, so that the purge and the raw deletes have queued changes to
        // clear as well.
        exec(db,
             "INSERT INTO sync_outbox (root_table, root_id, next_attempt_at, created_at, updated_at) SELECT "
             "'tactics', id, 0, 0, 0 FROM tactics");
        exec(db, "COMMIT");
        sqlite3_close(db);
    }

    // Gives an iteration a full workspace again, since the one before emptied its copy. The old
    // target is removed first because `QFile::copy` does not overwrite an existing file.
    std::string copy(const char* name) const {
        const QString target = QString::fromStdString(path).replace("seed.sqlite", name);
        QFile::remove(target);
        QFile::copy(QString::fromStdString(path), target);
        return target.toStdString();
    }
};

SeededFile& seeded() {
    // Built on first use, so a run filtered to the storage benchmarks never pays for the seed. If
    // the constructor throws, the static stays uninitialized and the next call tries again.
    static SeededFile* file = new SeededFile();
    return *file;
}

// Set by `guarded` and turned into the exit code by `main`, so a script sees a failed benchmark
// without reading the report.
bool g_failed = false;

// The body is a template argument, so each instantiation is a plain function of the signature that
// `BENCHMARK` registers. An exception marks that one benchmark as failed and the others still run.
template <void (*Body)(benchmark::State&)>
void guarded(benchmark::State& state) {
    try {
        Body(state);
    } catch (const std::exception& error) {
        g_failed = true;
        state.SkipWithError(error.what());
    }
}

void PurgeLocalBody(benchmark::State& state) {
    // Kept outside the loop: the counter reports the worst wait over all iterations, not an
    // average.
    double longestHoldMs = 0;
    for (auto _ : state) {
        const std::string file = seeded().copy("purge.sqlite");
        auto database = std::make_shared<AppDatabase>(AppDatabase::Options{file, SystemClock::shared()});
        // Waiting for a first read keeps the opening of the copy out of the timed part.
        await(database->setting(setting_keys::kActiveWorkspaceId), kLongWaitMs);
        // The local purge is given no backend, unlike the repository of the storage purge.
        WorkspaceRepository repository({database, nullptr, std::string("u-bench")});
        // A probe on the worker every millisecond: its longest wait is the longest hold.
        QTimer probe;
        probe.setInterval(1);
        // Each tick captures its own `queued` time, so probes that pile up behind one long job are
        // measured separately, and the first of them shows nearly the full hold.
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const auto queued = Clock::now();
            database->run([](db::DatabaseSession&) {}).then([queued, &longestHoldMs] {
                longestHoldMs = std::max(longestHoldMs, millisecondsSince(queued));
            });
        });
        const auto start = Clock::now();
        probe.start();
        await(repository.purgeLocal(kWorkspace), kLongWaitMs);
        // Google Benchmark takes manual times in seconds, hence the division; the copying and
        // opening above are left out of the figure.
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
        probe.stop();
        testing::drainEvents();
    }
    state.counters["longest_hold_ms"] = longestHoldMs;
}

void RawSqliteDeletesBody(benchmark::State& state) {
    for (auto _ : state) {
        const std::string file = seeded().copy("raw.sqlite");
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        exec(db, "PRAGMA foreign_keys = ON");
        const std::string w = "'" + kWorkspace + "'";
        // The clock covers `BEGIN` to `COMMIT`, so the cost of committing is part of the baseline.
        const auto start = Clock::now();
        exec(db, "BEGIN");
        // Children go before parents. The nested selects find the rows through `tactic_frames` and
        // `tactics`, so those tables must still be filled when this runs.
        exec(db,
             "DELETE FROM tactic_frame_poses WHERE frame_id IN (SELECT id FROM tactic_frames WHERE tactic_id "
             "IN (SELECT id FROM tactics WHERE workspace_id = " +
                 w + "))");
        exec(db,
             "DELETE FROM tactic_frames WHERE tactic_id IN (SELECT id FROM tactics WHERE workspace_id = " +
                 w + ")");
        // Covers entries for the workspace itself and for its tactics, and has to precede the
        // delete of `tactics`, which the select reads.
        exec(db, "DELETE FROM sync_outbox WHERE root_id = " + w +
                     " OR root_id IN (SELECT id FROM tactics WHERE workspace_id = " + w + ")");
        exec(
            db,
            "DELETE FROM tactic_placements WHERE tactic_id IN (SELECT id FROM tactics WHERE workspace_id = " +
                w + ")");
        exec(db, "DELETE FROM tactics WHERE workspace_id = " + w);
        // Players are found through their team, so this must run before the teams are deleted.
        exec(db,
             "DELETE FROM players WHERE team_id IN (SELECT id FROM teams WHERE workspace_id = " + w + ")");
        exec(db, "DELETE FROM teams WHERE workspace_id = " + w);
        exec(db, "DELETE FROM workspace_members WHERE workspace_id = " + w);
        exec(db, "DELETE FROM workspaces WHERE id = " + w);
        exec(db, "COMMIT");
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
        sqlite3_close(db);
    }
}

/// A stand-in of its own with one owner signed in and a workspace.
struct StorageStandIn {
    // The member order matters: the process must be running before `info` can be read from it, and
    // the constructor body needs both.
    bench::StandInProcess process{CORVANE_BACKEND_PROGRAM};
    nlohmann::json info = process.info();
    QNetworkAccessManager network;
    std::shared_ptr<BackendClient> client;
    std::string userId;
    std::string workspaceId;

    StorageStandIn() {
        // Taken from the clock, so that it differs from run to run; it is used for creating the
        // user and for signing in just below.
        const std::string password = "bench-" + std::to_string(Clock::now().time_since_epoch().count());
        userId = admin("users", {{"email", "purge-bench@corvane.test"}, {"password", password}})["id"];
        client = std::make_shared<BackendClient>(BackendClient::Options{AppConfig::fromValues(
            info["url"].get<std::string>(), info["publishable_key"].get<std::string>())});
        await(client->signInWithPassword("purge-bench@corvane.test", password), kLongWaitMs);
        workspaceId = admin("workspaces", {{"owner", userId}})["id"];
    }
    // Posts to an admin route and blocks until the reply is finished.
    nlohmann::json admin(const std::string& route, const nlohmann::json& body) {
        QNetworkRequest request(
            QUrl(QString::fromStdString(info["url"].get<std::string>() + "/admin/" + route)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("x-admin-token",
                             QByteArray::fromStdString(info["admin_token"].get<std::string>()));
        QNetworkReply* reply = network.post(request, QByteArray::fromStdString(body.dump()));
        testing::waitUntil([&] { return reply->isFinished(); }, kLongWaitMs);
        // Parsing without exceptions gives a discarded value for a body that is not JSON. The
        // callers that read `["id"]` as a string then throw, which `guarded` reports.
        const nlohmann::json out = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        return out;
    }
    /// The rows name every object: the listing reads only a first page.
    void makeObjects() {
        admin("objects",
              {{"bucket", "team-logos"}, {"prefix", workspaceId + "/team/logo_v"}, {"count", kObjects}});
    }
    // Paths count from 1: `object(0)` ends in logo_v1.png and `object(2499)` in logo_v2500.png,
    // under the same prefix that `makeObjects` sends.
    std::string object(int i) const { return workspaceId + "/team/logo_v" + std::to_string(i + 1) + ".png"; }
};

// A global rather than a local static, so that `main` can delete it while the application object
// still exists.
StorageStandIn* g_standIn = nullptr;
StorageStandIn& standIn() {
    if (!g_standIn) {
        g_standIn = new StorageStandIn();
    }
    return *g_standIn;
}

void RemotePurgeOf2500ObjectsBody(benchmark::State& state) {
    StorageStandIn& s = standIn();
    for (auto _ : state) {
        // Made anew for each iteration, because the purge removes them, and before the clock
        // starts.
        s.makeObjects();
        QTemporaryDir folder;
        auto database = std::make_shared<AppDatabase>(
            AppDatabase::Options{folder.filePath("d.sqlite").toStdString(), SystemClock::shared()});
        // One team row per object, each naming its path in `logo_path`, in a fresh database for
        // each iteration.
        await(database->transaction([&s](db::DatabaseSession& session) {
            for (int i = 0; i < kObjects; ++i) {
                session.customStatement(
                    "INSERT INTO teams (id, workspace_id, sport_id, name, logo_path, created_at, "
                    "updated_at) VALUES (?, ?, 'football', 'T', ?, 0, 0)",
                    {"t" + std::to_string(i), s.workspaceId, s.object(i)}, {"teams"});
            }
        }),
              kLongWaitMs);
        WorkspaceRepository repository(
            {database, std::make_shared<ClientWorkspaceBackend>(s.client), s.userId});
        const auto start = Clock::now();
        await(repository.purgeRemoteStorage(s.workspaceId), kLongWaitMs);
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
    }
}

void ThreeBareRemovalsBody(benchmark::State& state) {
    StorageStandIn& s = standIn();
    for (auto _ : state) {
        s.makeObjects();
        const auto start = Clock::now();
        // Starts at 0, 1000 and 2000; in the last round `std::min` cuts the end from 3000 to 2500,
        // leaving 500 paths.
        for (int first = 0; first < kObjects; first += 1000) {
            std::vector<std::string> batch;
            for (int i = first; i < std::min(kObjects, first + 1000); ++i) {
                batch.push_back(s.object(i));
            }
            // Each request is awaited before the next is sent, so the baseline is the sum of three
            // requests in sequence.
            await(s.client->removeObjects("team-logos", std::move(batch)), kLongWaitMs);
        }
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
    }
}

// Manual time leaves the set-up inside each iteration uncounted, and the fixed count of three
// bounds how often that costly set-up is repeated.
BENCHMARK(guarded<PurgeLocalBody>)
    ->Name("PurgeLocalOfALargeWorkspace")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(guarded<RawSqliteDeletesBody>)
    ->Name("RawSqliteDeletesInOneTransaction")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(guarded<RemotePurgeOf2500ObjectsBody>)
    ->Name("RemotePurgeOf2500Objects")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(guarded<ThreeBareRemovalsBody>)
    ->Name("ThreeBareRemovalRequests")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
}  // namespace corvane

// The stand-in (and its cluster) is stopped before the application goes.
int main(int argc, char** argv) {
    // Timers and network access need an application object, so it exists before any benchmark
    // runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Still null when no storage benchmark ran, in which case the delete does nothing.
    delete corvane::g_standIn;
    return corvane::g_failed ? 1 : 0;
}
