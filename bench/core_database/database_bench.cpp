// The local database's figures: a 10,000-row transaction through the typed layer against raw
// sqlite3 prepared statements on the same schema in the same run, the latency from a commit to the
// emissions of 50 watched queries, the cold open of a new file (schema creation, reference data and
// the 24 homography fits included) against an open that creates only the schema, and the upgrade of
// a version-33 file of 10,000 rows against the open of the same rows at version 38.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/database/app_database.h"
#include "core/database/reference_data.h"
#include "core/database/tables/all_tables.h"
#include "core/database/tables/app_schema.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using namespace db;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 10000;
constexpr int kWatchers = 50;

using testing::await;

Timestamp epoch() {
    return Timestamp{};
}

std::string placementId(int number) {
    std::string id = "p";  // appended: GCC 12 warns falsely (-Wrestrict) on "p" + std::to_string(...)
    id.append(std::to_string(number));
    return id;
}

std::shared_ptr<AppDatabase> openWithTactic(const QTemporaryDir& folder, const char* name) {
    auto database = std::make_shared<AppDatabase>(AppDatabase::Options{folder.filePath(name).toStdString()});
    await(database->insert(TacticsCompanion::insert("t", "Tactic", epoch(), epoch())));
    return database;
}

void TypedInsertTenThousandRows(benchmark::State& state) {
    QTemporaryDir folder;
    auto database = openWithTactic(folder, "typed.sqlite");
    for (auto _ : state) {
        await(database->transaction([](DatabaseSession& session) {
            for (int i = 0; i < kRows; ++i) {
                auto placement =
                    TacticPlacementsCompanion::insert(placementId(i), "t", 0.25, 0.5, epoch(), epoch());
                placement.side = "opposition";
                placement.roleCode = std::optional<std::string>("ST");
                placement.displayOrder = i;
                session.insert(placement);
            }
        }));
        state.PauseTiming();
        await(database->customStatement("DELETE FROM tactic_placements", {},
                                        tablesOf<TacticPlacementsTable>()));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void RawSqliteInsertTenThousandRows(benchmark::State& state) {
    QTemporaryDir folder;
    sqlite3* handle = nullptr;
    sqlite3_open(folder.filePath("raw.sqlite").toUtf8().constData(), &handle);
    sqlite3_exec(handle, "PRAGMA busy_timeout = 15000; PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;",
                 nullptr, nullptr, nullptr);
    for (const SchemaEntity& entity : AppSchema::allSchemaEntities()) {
        sqlite3_exec(handle, entity.createStatement.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(handle,
                 "INSERT INTO tactics (id, name, created_at, updated_at) VALUES ('t', 'Tactic', 0, 0)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(handle,
                       "INSERT INTO \"tactic_placements\" (\"id\", \"tactic_id\", \"side\", \"role_code\", "
                       "\"canonical_x\", \"canonical_y\", \"display_order\", \"created_at\", \"updated_at\") "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    for (auto _ : state) {
        sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const std::string id = placementId(i);
            sqlite3_bind_text(insert, 1, id.c_str(), static_cast<int>(id.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, "t", 1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, "opposition", 10, SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, "ST", 2, SQLITE_STATIC);
            sqlite3_bind_double(insert, 5, 0.25);
            sqlite3_bind_double(insert, 6, 0.5);
            sqlite3_bind_int64(insert, 7, i);
            sqlite3_bind_int64(insert, 8, 0);
            sqlite3_bind_int64(insert, 9, 0);
            if (sqlite3_step(insert) != SQLITE_DONE) {
                state.SkipWithError(sqlite3_errmsg(handle));
            }
            sqlite3_reset(insert);
        }
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_exec(handle, "DELETE FROM tactic_placements", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_finalize(insert);
    sqlite3_close(handle);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void CommitToEmissionWithFiftyWatchedQueries(benchmark::State& state) {
    QTemporaryDir folder;
    auto database = openWithTactic(folder, "streams.sqlite");
    // Each query reads the 22 placements of the tactic, as a board would; each commit moves one.
    await(database->transaction([](DatabaseSession& session) {
        for (int i = 0; i < 22; ++i) {
            session.insert(
                TacticPlacementsCompanion::insert(placementId(i), "t", 0.5, 0.5, epoch(), epoch()));
        }
    }));
    std::vector<Clock::time_point> arrivals(kWatchers);
    std::vector<int> counts(kWatchers, 0);
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < kWatchers; ++i) {
        subscriptions.push_back(
            database
                ->watchRows(Query<TacticPlacementsTable>().where(TacticPlacementsTable::tacticId.equals("t")))
                .listen([&arrivals, &counts, i](const std::vector<TacticPlacement>&) {
                    arrivals[static_cast<std::size_t>(i)] = Clock::now();
                    ++counts[static_cast<std::size_t>(i)];
                }));
    }
    const auto allReached = [&](int expected) {
        return std::all_of(counts.begin(), counts.end(), [expected](int count) { return count >= expected; });
    };
    while (!allReached(1)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    std::vector<double> latencies;
    int round = 1;
    for (auto _ : state) {
        ++round;
        auto committed = std::make_shared<std::atomic<std::int64_t>>(0);
        database->run([committed, round](DatabaseSession& session) {
            session.update(TacticPlacementsCompanion{.canonicalX = 0.001 * round},
                           TacticPlacementsTable::id.equals(placementId(round % 22)));
            committed->store(Clock::now().time_since_epoch().count());
        });
        while (!allReached(round)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        const Clock::time_point commit{Clock::duration{committed->load()}};
        for (const Clock::time_point arrival : arrivals) {
            latencies.push_back(std::chrono::duration<double, std::milli>(arrival - commit).count());
        }
    }
    std::sort(latencies.begin(), latencies.end());
    const auto percentile = [&](double p) {
        return latencies.empty()
                   ? 0.0
                   : latencies[static_cast<std::size_t>(p * static_cast<double>(latencies.size() - 1))];
    };
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["max_ms"] = latencies.empty() ? 0.0 : latencies.back();
}

// Times the open of a file up to its first answered query; `prepare` writes the file beforehand,
// untimed (nothing for a new file).
void timeOpens(benchmark::State& state, const char* name,
               const std::function<void(const std::string&)>& prepare,
               std::optional<MigrationStrategy> migration = std::nullopt) {
    QTemporaryDir folder;
    int file = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = folder.filePath(QString("%1-%2.sqlite").arg(name).arg(++file)).toStdString();
        if (prepare) {
            prepare(path);
        }
        state.ResumeTiming();
        auto database =
            std::make_shared<AppDatabase>(AppDatabase::Options{path, SystemClock::shared(), migration});
        await(database->setting("active_workspace_id"));
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
}

// The first open of a new file: schema, reference data (9 sports, the landmarks of five pitches,
// 24 built-in field views, each with its homography fitted from its camera) and the refresh of
// the built-in views. Target: under 300 ms.
void ColdOpenOfANewFile(benchmark::State& state) {
    timeOpens(state, "cold", {});
}

// Baseline of the same run: the open of a new file that creates only the schema.
void ColdOpenWithoutReferenceData(benchmark::State& state) {
    timeOpens(state, "bare", {},
              MigrationStrategy{[](DatabaseSession& session) { AppDatabase::createAll(session); }, {}, {}});
}

// The part of the seeding that is not SQL: the 24 built-in rows with their homography fits.
void TwentyFourBuiltInFieldViewFits(benchmark::State& state) {
    for (auto _ : state) {
        for (const sports::BuiltInFieldView& view : sports::BuiltInFieldViews::all()) {
            benchmark::DoNotOptimize(builtInFieldViewRow(view, epoch()));
        }
    }
}

void execOrFail(sqlite3* handle, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// A file as version 33 left it (no content_thread_reads or content_notifications, no
// tactic_notes.zone_vertices) holding 10,000 rows that the upgrade looks at: 2,500 futsal and
// rugby players, half of them with retired position codes, 2,500 football tactics and 2,500 match
// tactics, half with retired categories, and 2,500 notes. `version` 38 writes the same rows into
// today's schema.
void writeTenThousandRowFile(const std::string& path, int version) {
    sqlite3* handle = nullptr;
    sqlite3_open(path.c_str(), &handle);
    std::string schema;
    for (const SchemaEntity& entity : AppSchema::allSchemaEntities()) {
        schema += entity.createStatement + ";\n";
    }
    for (const IndexInfo& index : AppSchema::externalIdIndexes()) {
        schema += index.createStatement;
    }
    if (version < 38) {
        schema +=
            "ALTER TABLE tactic_notes DROP COLUMN zone_vertices; DROP TABLE content_thread_reads; "
            "DROP TABLE content_notifications;";
    }
    execOrFail(handle, schema);
    execOrFail(
        handle,
        "BEGIN; INSERT INTO workspaces (id, name, created_by, sport_id, created_at, updated_at) VALUES "
        "('w', 'Club', 'u', 'football', 0, 0); INSERT INTO teams (id, sport_id, name, created_at, "
        "updated_at) VALUES ('futsal', 'futsal', 'F', 0, 0), ('rugby', 'rugby', 'R', 0, 0);");
    const char* codes[] = {"WNG", "HK", "LF", "FL", "RF", "GK", "ST", "LW"};
    for (int i = 0; i < 2500; ++i) {
        const std::string n = std::to_string(i);
        const std::string code = codes[i % 8];
        execOrFail(
            handle,
            "INSERT INTO players (id, team_id, display_name, primary_position_code, created_at, "
            "updated_at) VALUES ('p" +
                n + "', '" + (code == "WNG" ? "futsal" : "rugby") + "', 'P', '" + code +
                "', 0, 0);"
                "INSERT INTO tactics (id, workspace_id, name, category, created_at, updated_at) VALUES "
                "('t" +
                n + "', 'w', 'T', '" + (i % 2 == 0 ? "press" : "transition") +
                "', 0, 0);"
                "INSERT INTO match_tactics (id, workspace_id, match_id, name, category, created_at, "
                "updated_at) VALUES ('m" +
                n + "', 'w', 'm', 'M', '" + (i % 2 == 0 ? "transition" : "open_play") +
                "', 0, 0);"
                "INSERT INTO tactic_notes (id, tactic_id, canonical_x, canonical_y, created_at, "
                "updated_at) VALUES ('n" +
                n + "', 't" + n + "', 0.5, 0.5, 0, 0);");
    }
    execOrFail(handle, "COMMIT; PRAGMA user_version = " + std::to_string(version) + ";");
    sqlite3_close(handle);
}

// Target: under 2 s.
void UpgradeFrom33WithTenThousandRows(benchmark::State& state) {
    timeOpens(state, "v33", [](const std::string& path) { writeTenThousandRowFile(path, 33); });
}

// Baseline: the open of the same rows in a file that is already at version 38.
void OpenOfACurrentFileWithTenThousandRows(benchmark::State& state) {
    timeOpens(state, "v38", [](const std::string& path) { writeTenThousandRowFile(path, 38); });
}

BENCHMARK(TypedInsertTenThousandRows)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSqliteInsertTenThousandRows)->Unit(benchmark::kMillisecond);
BENCHMARK(CommitToEmissionWithFiftyWatchedQueries)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(ColdOpenOfANewFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ColdOpenWithoutReferenceData)->Unit(benchmark::kMillisecond);
BENCHMARK(TwentyFourBuiltInFieldViewFits)->Unit(benchmark::kMillisecond);
BENCHMARK(UpgradeFrom33WithTenThousandRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenOfACurrentFileWithTenThousandRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace corvane
