// The tactic repository's figures, each beside a baseline of the same rows written or read bare:
// adding a frame to a tactic of 23 placements (one write with the arrival bake), applying an undo
// that puts 22 moved players back (one write), and how long the library stream of a workspace of
// 1,000 tactics takes from one edit (its write included) until it delivers again, beside its query
// through the typed layer and through raw sqlite3.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench/support/bench_values.h"
#include "bench/support/blocking_await.h"
#include "bench/support/paired_ratios.h"
#include "core/database/tables/all_tables.h"
#include "features/tactics/data/repository/tactic_repository.h"
#include "features/tactics/domain/editing/board_edit.h"
#include "tests/support/qt_wait.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;

using testing::await;

const Timestamp kAt = time::fromDatabaseSeconds(1'750'000'000);

using bench::numbered;

struct Fixture {
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;
    std::shared_ptr<TacticRepository> repository;

    Fixture() {
        database = std::make_shared<AppDatabase>(
            AppDatabase::Options{folder.filePath("bench.sqlite").toStdString()});
        writer = std::make_shared<MutationWriter>(MutationWriter::Options{database, [] {
                                                                          }});
        repository = TacticRepository::create({database, writer});
        await(database->insert(db::WorkspacesCompanion::insert("w", "Club", "coach", kAt, kAt)));
    }

    void addTactic(const std::string& id) {
        await(database->insert(db::TacticsCompanion{.id = id,
                                                    .workspaceId = std::string("w"),
                                                    .name = std::string("Tactic ").append(id),
                                                    .createdAt = kAt,
                                                    .updatedAt = kAt}));
    }

    /// 1,000 tactics of workspace "w", each with tags and a stored document.
    void addLibrary() {
        await(database->run([](db::DatabaseSession& session) {
            session.transaction([](db::DatabaseSession& s) {
                for (int i = 0; i < 1000; ++i) {
                    s.insert(db::TacticsCompanion{
                        .id = numbered("t", i),
                        .workspaceId = std::string("w"),
                        .name = numbered("Tactic ", i),
                        .tags = std::string(R"([{"key":"shape","value":"4-4-2"}])"),
                        .createdAt = kAt + std::chrono::seconds(i),
                        .updatedAt = kAt + std::chrono::seconds(i),
                        .documentJson = std::optional<std::string>(std::string(600, 'x'))});
                }
            });
        }));
    }

    /// 22 players and the ball of tactic "t".
    std::vector<db::TacticPlacement> addTeam() {
        addTactic("t");
        std::vector<db::TacticPlacement> rows;
        for (int i = 0; i < 22; ++i) {
            rows.push_back({numbered("p", i), "t", std::nullopt, i < 11 ? "own" : "opposition", std::nullopt,
                            0.05 + 0.04 * i, 0.2 + 0.02 * (i % 11), 0.0, i, kAt, kAt});
        }
        rows.push_back(
            {"ball", "t", std::nullopt, "own", std::string("object:ball"), 0.05, 0.2, 0.0, 22, kAt, kAt});
        await(database->run([rows](db::DatabaseSession& session) {
            session.transaction([&](db::DatabaseSession& s) {
                for (const auto& row : rows) {
                    s.insertRow(row);
                }
            });
        }));
        return rows;
    }
};

/// The frame (and its 23 poses) inserted bare in one transaction, then removed again untimed.
double bareFrameInsertMs(Fixture& fixture, const std::vector<db::TacticPlacement>& team, int n) {
    const std::string frameId = numbered("bare-", n);
    const double ms = bench::timedMs([&] {
        bench::awaitBlocking(fixture.database->transaction([&](db::DatabaseSession& session) {
            session.insertRow(db::TacticFrame{frameId, "t", 1, 1800, std::nullopt, kAt, kAt});
            for (const auto& placement : team) {
                session.insertRow(db::TacticFramePose{std::string(frameId).append(placement.id), frameId,
                                                      placement.id, placement.canonicalX, placement.canonicalY,
                                                      0.0, kAt, kAt});
            }
        }));
    });
    await(fixture.database->deleteWhere<db::TacticFramesTable>(db::TacticFramesTable::id.equals(frameId)));
    return ms;
}

// Each iteration adds a frame through the repository (A, the arrival bake included) and inserts the
// same rows bare (B), in alternating order; the frame added is removed again untimed. Both sides
// wait asleep, as the app's event loop does, so that the wait does not compete with the worker.
void AddAFrameToATacticWith23PlacementsAgainstTheRowsInsertedBare(benchmark::State& state) {
    Fixture fixture;
    const auto team = fixture.addTeam();
    await(fixture.repository->addFrame("t", std::nullopt, std::nullopt, "football"));
    const auto frames = await(fixture.repository->liveFrames("t"));
    // Five runs and a pass on the frame that the new frame follows.
    await(fixture.database->run([last = frames.back().id](db::DatabaseSession& session) {
        for (int i = 0; i < 6; ++i) {
            db::TacticAction arrow{};
            arrow.id = numbered("a", i);
            arrow.tacticId = "t";
            arrow.frameId = last;
            arrow.kind = i == 5 ? "pass" : "run";
            arrow.strokeStyle = i == 5 ? "solid" : "dash";
            arrow.strokeWidth = 3.0;
            arrow.strokeColor = 0xFFF5F8FC;
            arrow.startX = 0.05 + 0.04 * i;
            arrow.startY = 0.2 + 0.02 * i;
            arrow.endX = 0.3 + 0.04 * i;
            arrow.endY = 0.6;
            arrow.startPlacementId = numbered("p", i);
            arrow.endPlacementId = i == 5 ? std::optional<std::string>("p6") : std::nullopt;
            arrow.displayOrder = 1;
            arrow.stepT = 0.32;
            arrow.createdAt = kAt;
            arrow.updatedAt = kAt;
            session.insertRow(arrow);
        }
    }));
    bench::PairedRatios pairs;
    int n = 0;
    for (auto _ : state) {
        double addMs = 0;
        double bareMs = 0;
        const auto add = [&] {
            std::vector<db::TacticFrame> after;
            addMs = bench::timedMs([&] {
                after = bench::awaitBlocking(
                    fixture.repository->addFrame("t", std::nullopt, std::nullopt, "football"));
            });
            await(fixture.database->deleteWhere<db::TacticFramesTable>(
                db::TacticFramesTable::id.equals(after.back().id)));
        };
        if (n % 2 == 0) {
            add();
            bareMs = bareFrameInsertMs(fixture, team, ++n);
        } else {
            bareMs = bareFrameInsertMs(fixture, team, ++n);
            add();
        }
        pairs.add(addMs, bareMs);
    }
    pairs.report(state, "add", "bare");
    state.counters["placements"] = static_cast<double>(team.size());
}

void ApplyAnUndoThatRestores22MovedPlayers(benchmark::State& state) {
    Fixture fixture;
    fixture.addTeam();
    await(fixture.repository->addFrame("t", std::nullopt, std::nullopt, "football"));
    const auto before = await(fixture.repository->boardSnapshot("t"));
    std::vector<db::TacticPlacement> players(before.placements.begin(), before.placements.end());
    std::erase_if(players, [](const db::TacticPlacement& p) { return p.roleCode.has_value(); });
    await(fixture.repository->movePlayersOnFrame({0.0, 0.1}, std::nullopt, players));
    const auto edit = BoardEdit::between(before, await(fixture.repository->boardSnapshot("t")));
    if (!edit) {
        state.SkipWithError("the move changed nothing");
        return;
    }
    for (auto _ : state) {
        await(fixture.repository->applyBoardDelta("t", edit->inverse));
        state.PauseTiming();
        await(fixture.repository->applyBoardDelta("t", edit->forward));
        state.ResumeTiming();
    }
    state.counters["moved"] = static_cast<double>(players.size());
}

void The22PlayersAndPosesUpdatedBare(benchmark::State& state) {
    Fixture fixture;
    const auto team = fixture.addTeam();
    double y = 0.0;
    for (auto _ : state) {
        y = y == 0.0 ? 0.1 : 0.0;
        await(fixture.database->transaction([&](db::DatabaseSession& session) {
            for (int i = 0; i < 22; ++i) {
                session.update(db::TacticPlacementsCompanion{.canonicalY = 0.2 + y, .updatedAt = kAt},
                               db::TacticPlacementsTable::id.equals(team[static_cast<std::size_t>(i)].id));
                session.customStatement(
                    "UPDATE tactic_frame_poses SET canonical_y = ? WHERE placement_id = ?",
                    {0.2 + y, team[static_cast<std::size_t>(i)].id}, {"tactic_frame_poses"});
            }
        }));
    }
}

/// The library's query through the typed layer and its worker, as the stream runs it.
double bareLibraryQueryMs(Fixture& fixture) {
    return bench::timedMs([&] {
        benchmark::DoNotOptimize(await(fixture.database->select(
            db::Query<db::TacticsTable>()
                .where(db::TacticsTable::workspaceId.equals("w") && db::TacticsTable::deletedAt.isNull() &&
                       db::TacticsTable::status.notEquals("archived"))
                .orderBy(db::TacticsTable::updatedAt.desc())
                .leaving(db::TacticsTable::documentJson))));
    });
}

/// The same statement through raw sqlite3 on a connection of its own, every column stepped.
double rawLibraryQueryMs(sqlite3* handle) {
    static const std::string sql = [] {
        std::string columns;
        for (const auto& column : db::TacticsTable::info().columns) {
            columns += (columns.empty() ? "" : ", ") +
                       (column.sqlName == db::TacticsTable::documentJson.name() ? std::string("NULL")
                                                                                : '"' + column.sqlName + '"');
        }
        return "SELECT " + columns +
               R"( FROM "tactics" WHERE "tactics"."workspace_id" = ? AND "tactics"."deleted_at" IS NULL)"
               R"( AND "tactics"."status" <> ? ORDER BY "tactics"."updated_at" DESC)";
    }();
    return bench::timedMs([&] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, "w", -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, "archived", -1, SQLITE_STATIC);
        std::size_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                sqlite3_column_text(statement, c);
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, c));
            }
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(bytes);
    });
}

// Each iteration times one edit until the library stream delivers it (A; a write completes only after
// the streams of its commit have delivered, so the edit's own write is part of the time) and the
// library's query run bare (B), in alternating order; the same query through raw sqlite3 is timed in
// each iteration too.
void LibraryStreamOf1000TacticsAfterOneEditAgainstTheQueryBare(benchmark::State& state) {
    Fixture fixture;
    fixture.addLibrary();
    sqlite3* handle = nullptr;
    sqlite3_open_v2(fixture.database->filePath().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    std::vector<double> rawMs;
    int emissions = 0;
    std::size_t rows = 0;
    Subscription listening =
        fixture.repository->watchLibrary("w").listen([&](const auto& library) {
            ++emissions;
            rows = library.size();
        });
    while (emissions == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    bench::PairedRatios pairs;
    int edit = 0;
    for (auto _ : state) {
        double streamMs = 0;
        double queryMs = 0;
        const auto stream = [&] {
            const int seen = emissions;
            QFuture<void> write;
            streamMs = bench::timedMs([&] {
                write = fixture.repository->updateCatalog(numbered("t", ++edit % 1000), "[]", {.rating = edit % 5});
                while (emissions == seen) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                }
            });
            await(write);
        };
        if (edit % 2 == 0) {
            stream();
            queryMs = bareLibraryQueryMs(fixture);
        } else {
            queryMs = bareLibraryQueryMs(fixture);
            stream();
        }
        pairs.add(streamMs, queryMs);
        rawMs.push_back(rawLibraryQueryMs(handle));
    }
    sqlite3_close(handle);
    pairs.report(state, "stream", "query");
    state.counters["raw_query_ms"] = bench::PairedRatios::median(rawMs);
    state.counters["tactics"] = static_cast<double>(rows);
}

BENCHMARK(AddAFrameToATacticWith23PlacementsAgainstTheRowsInsertedBare)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(ApplyAnUndoThatRestores22MovedPlayers)->Unit(benchmark::kMillisecond);
BENCHMARK(The22PlayersAndPosesUpdatedBare)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryStreamOf1000TacticsAfterOneEditAgainstTheQueryBare)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace corvane::tactics
