// The tactic editor's figures, each beside a baseline measured in the same run:
// - a drag's release (`onPlacementMoved` of one of 22 players) until the rebuilt state shows it, beside
//   the repository's `moveOnFrame` alone;
// - the undo and the redo of a 22-player group move through the editor's history, beside the
//   repository's `applyBoardDelta` of the same delta;
// - the playback getters of one frame (poses, arrows, every opacity, camera, ball, nets) over the
//   typical and the large bake, beside `BakedTimeline::sampleAt` at the same times;
// - one bake delivery (`setBaked` and the rebuild) of the typical tactic, beside
//   `LegacyTacticAdapter::fromRows` of its rows.
// Each repetition of the editor figures is one operation, so the p95 line is that of single ones.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/support/bench_values.h"
#include "bench/support/editor_board_seed.h"
#include "core/config/app_config.h"
#include "core/database/tables/all_tables.h"
#include "core/sports/sport_registry.h"
#include "core/storage/shared_preferences.h"
#include "core/sync/mutation_writer.h"
#include "features/field_views/data/field_view_providers.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/domain/document/legacy_tactic_adapter.h"
#include "features/tactics/domain/simulation/simulation_engine.h"
#include "features/tactics/presentation/editor/tactic_editor_screen_state.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/startup/startup_ports.h"
#include "tests/features/tactics/domain/simulation/bake_scenarios.h"
#include "tests/support/manual_ticker.h"
#include "tests/support/manual_timers.h"
#include "tests/support/qt_wait.h"
#include "tests/support/workspace_values.h"

namespace corvane::tactics {
namespace {

using bench::BoardSeed;
using bench::numbered;
using testing::await;

/// The seeded rows' creation and update time.
const Timestamp kAt = time::fromDatabaseSeconds(1'750'000'000);

// Copied from strings, not assigned from literals: GCC 12 warns falsely of overlap there at -O3.
const std::string kPass = "pass";
const std::string kRun = "run";
const std::string kTactic = "t";

using bench::percentile95;

// Runs a posted task inside the call to `post`, before it returns. Together with the fixture's
// inline work runner, a bake and its delivery need neither a second thread nor a turn of the event
// loop.
class InlineUi final : public UiExecutor {
public:
    void post(std::function<void()> task) override { task(); }
};

/// An open editor of tactic "t" over a real database file, with manual tickers and timers and a
/// bake that runs inline when its debounce fires.
struct EditorFixture {
    // Declared first and so destroyed last: the directory holding the database file is removed
    // after the other members are gone.
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;
    std::unique_ptr<ProviderContainer> container;
    // The editor is given factories from these two, so they are declared ahead of it and outlive
    // it.
    testing::ManualTickers tickers;
    testing::ManualTimers timers;
    std::unique_ptr<TacticEditorScreenState> editor;

    explicit EditorFixture(const BoardSeed& seed) {
        database = std::make_shared<AppDatabase>(
            AppDatabase::Options{folder.filePath("bench.sqlite").toStdString()});
        // Rows go in from the outside inwards: the workspace, the tactic that names it, then the
        // seeded board. The editor opens after all of them are stored.
        await(database->insert(db::WorkspacesCompanion::insert("w", "Club", "coach", kAt, kAt)));
        await(database->insert(db::TacticsCompanion{.id = "t",
                                                    .workspaceId = std::string("w"),
                                                    .name = std::string("Tactic"),
                                                    .createdAt = kAt,
                                                    .updatedAt = kAt}));
        await(database->run([&seed](db::DatabaseSession& session) { seed.insertInto(session); }));
        // The lambdas capture the database pointer by value, so the container shares ownership of
        // the same database that was seeded above.
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }),
            workspaceAccessProvider.overrideWithValue(
                WorkspaceAccessNotifier(testing::workspaceAccessAs(WorkspaceRole::owner, "w"))),
            startupSessionProvider.overrideWithValue(Observable<StartupSession>(StartupSession::localUser())),
            appConfigProvider.overrideWithValue(AppConfig::fromValues("", "")),
            sharedPreferencesProvider.overrideWith(
                [](ProviderRef&) { return SharedPreferences::inMemory(); }),
            field_views::fieldViewRepositoryProvider.overrideWith([db = database](ProviderRef& ref) {
                return field_views::FieldViewRepository::create({.database = db,
                                                                 .writer = ref.watch(mutationWriterProvider),
                                                                 .userId = StartupSession::localUser().userId,
                                                                 .workspaceId = std::string("w"),
                                                                 .sportId = "football"});
            }),
        });
        // Work the container schedules waits for a turn of the Qt event loop. Code that needs its
        // effect has to process events first, as `settle` and `rebuildUntil` do.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        // The dependencies are built on the container itself, so the container has to exist before
        // the editor and be destroyed after it.
        TacticEditorScreenState::Dependencies deps{*container};
        deps.tickers = tickers.factory();
        deps.timers = timers.factory();
        // Captures `this` for the manual bake timer, so the fixture must stay at one address while
        // the editor lives.
        deps.bakeService = [this] {
            return std::make_unique<TacticBakeService>(timers.bakeTimer(), std::make_shared<InlineUi>(),
                                                       [](std::function<void()> work) { work(); });
        };
        editor = std::make_unique<TacticEditorScreenState>(std::move(deps), "t");
        editor->start();
        testing::waitUntil([&] { return editor->build().showsBoard; }, 20000);
        settle();
    }
    // The editor goes before the container it was built on. Events are drained last, while the
    // database, tickers and timers still exist, so that zero-delay work already queued runs now
    // and not during the next fixture.
    ~EditorFixture() {
        editor.reset();
        container.reset();
        testing::drainEvents();
    }

    // Handling one event can queue another, as the scheduler posts through zero-delay timers, so a
    // single drain may stop short. The flush afterwards brings the built state up to date with
    // what arrived.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            testing::drainEvents();
        }
        editor->flushRebuild();
    }
    std::shared_ptr<TacticRepository> repository() { return container->read(tacticRepositoryProvider); }
    /// The placement as the editor shows it; on a busy machine the board may still be loading, so
    /// this waits for it (and stops the run loudly when it never comes).
    const db::TacticPlacement& row(const std::string& id) {
        // Looks the row up anew on each call. A pointer kept from before the wait would refer to
        // state that the flush may since have rebuilt.
        const auto find = [&]() -> const db::TacticPlacement* {
            const auto& rows = editor->build().snapshot.placements;
            const auto found =
                std::find_if(rows.begin(), rows.end(), [&](const auto& p) { return p.id == id; });
            return found == rows.end() ? nullptr : &*found;
        };
        // When the row is already shown, no events are processed, so a call inside a timed section
        // costs little more than the search.
        if (find() == nullptr && !testing::waitUntil(
                                     [&] {
                                         editor->flushRebuild();
                                         return find() != nullptr;
                                     },
                                     20000)) {
            std::fprintf(stderr, "placement %s never showed\n", id.c_str());
            std::abort();
        }
        return *find();
    }
    /// Runs the event loop until the rebuilt state holds `done`.
    void rebuildUntil(const std::function<bool()>& done) {
        // There is no time limit here, so `done` must be a condition that the work already started
        // will bring about. Each turn handles events for about 1 ms at most and then flushes,
        // which keeps the overshoot in a timed section small.
        while (!done()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            editor->flushRebuild();
        }
    }
};

// Each of the 40 repetitions calls the benchmark function again, so each gets a fresh fixture and
// yields one sample for the p95. With manual time, every pass of the loop has to call
// `SetIterationTime`; building the fixture stays out of the figure.
void singleOperations(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(40)->ReportAggregatesOnly(true)->ComputeStatistics("p95", percentile95);
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}

void DragReleaseToRebuiltState(benchmark::State& state) {
    EditorFixture fixture{BoardSeed(1)};
    // Static, so it keeps counting across repetitions, which each start the function over.
    static int round = 0;
    for (auto _ : state) {
        // The first release goes to y = 0.301 and the fortieth to 0.340; the target wraps to 0.3
        // at round 200.
        const double y = 0.3 + 0.001 * (++round % 200);
        QElapsedTimer timer;
        timer.start();
        fixture.editor->onBeforeEdit();
        await(fixture.editor->onPlacementMoved(fixture.row("p7"), {0.5, y}));
        // The awaited move can finish before the editor shows it, so the clock runs on until the
        // rebuilt row has the new y. The tolerance of 1e-12 is far below the 0.001 between two
        // targets.
        fixture.rebuildUntil([&] { return std::abs(fixture.row("p7").canonicalY - y) < 1e-12; });
        // Nanoseconds are divided by 1e9 because `SetIterationTime` takes seconds.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["players"] = 22;
}

void MoveOnFrameAlone(benchmark::State& state) {
    EditorFixture fixture{BoardSeed(1)};
    const auto repository = fixture.repository();
    // A copy, so the row handed to the repository does not depend on the editor's state during the
    // timed call.
    db::TacticPlacement placement = fixture.row("p7");
    static int round = 0;
    for (auto _ : state) {
        // The same series of targets as in the drag benchmark, so both write like values. Here the
        // clock stops when the repository call completes, with no rebuild awaited.
        const double y = 0.3 + 0.001 * (++round % 200);
        QElapsedTimer timer;
        timer.start();
        await(repository->moveOnFrame({0.5, y}, std::nullopt, placement));
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

/// The fixture with all 22 players moved as a group and that move closed onto the undo stack.
struct GroupMove {
    EditorFixture fixture{BoardSeed(1)};
    std::optional<BoardEdit> edit;

    GroupMove() {
        auto& editor = *fixture.editor;
        // The selection has to be in place before the move: dragging p0 below then carries the
        // whole group. `settle` lets the selection take effect first.
        editor.selectAllPlayers();
        fixture.settle();
        editor.onBeforeEdit();
        // p0 keeps its own x and goes to y 0.4.
        await(editor.onPlacementMoved(fixture.row("p0"), {fixture.row("p0").canonicalX, 0.4}));
        // `true` undoes and `false` redoes. One round trip leaves the players at their moved
        // positions and the closed edit on top of the undo stack, which the read of `back()` below
        // needs.
        await(editor.applyHistory(true));
        await(editor.applyHistory(false));
        // Copied out of the stack, so later undos and redos can change the stack without touching
        // this edit.
        edit = editor.undoStack().back();
        fixture.settle();
    }
};

void UndoOf22PlayerGroupMove(benchmark::State& state) {
    GroupMove group;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        await(group.fixture.editor->applyHistory(true));
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // Redone outside the timed part, so that a further pass would again find the move applied
        // and ready to undo.
        await(group.fixture.editor->applyHistory(false));
    }
    // Reports how many placements the edit really holds, which shows whether the group move took
    // in the whole team.
    state.counters["moved"] = static_cast<double>(group.edit->forward.placements.size());
}

void RedoOf22PlayerGroupMove(benchmark::State& state) {
    GroupMove group;
    for (auto _ : state) {
        // `GroupMove` ends with the move applied, so it must be undone, untimed, before there is
        // anything to redo.
        await(group.fixture.editor->applyHistory(true));
        QElapsedTimer timer;
        timer.start();
        await(group.fixture.editor->applyHistory(false));
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

void ApplyBoardDeltaOfTheSameEdit(benchmark::State& state) {
    GroupMove group;
    const auto repository = group.fixture.repository();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The board starts in its moved state, so the inverse comes first and the forward delta
        // restores it untimed. Both go straight to the repository, past the editor's history.
        await(repository->applyBoardDelta("t", group.edit->inverse));
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        await(repository->applyBoardDelta("t", group.edit->forward));
    }
}

/// A clip of the scenario's actors over as many frames as the bake has phases (and one more),
/// with an arrow row for every intent (passes and shots as ball flights).
TacticClip clipFor(const TacticDocument& document, const BakedTimeline& timeline) {
    TacticClip clip;
    clip.sportId = document.sportId;
    for (const auto& actor : document.actors) {
        // Actors of team "object" get the side "own", and the ball is marked by its role code
        // rather than by its side.
        clip.placements.push_back({actor.id, "t", std::nullopt,
                                   actor.teamId == "object" ? "own" : actor.teamId,
                                   actor.ball ? std::optional<std::string>("object:ball") : std::nullopt,
                                   actor.position.x, actor.position.y, 0.0, 0, kAt, kAt});
    }
    // Phases lie between frames: 3 phases need 4 frames, with indices 0 to 3. The first lasts 0 ms
    // and the others 1800 ms each, so the frame durations add up to 5400 ms.
    const int frames = static_cast<int>(timeline.phases.size()) + 1;
    for (int f = 0; f < frames; ++f) {
        clip.frames.push_back({numbered("f", f), "t", f, f == 0 ? 0 : 1800, std::nullopt, kAt, kAt});
    }
    for (const auto& phase : document.phases) {
        for (const auto& intent : phase.intents) {
            db::TacticAction arrow{};
            arrow.id = intent->id();
            arrow.tacticId = kTactic;
            // Built by the same call as the frame ids above, so that the arrow's frame id matches
            // a frame of the clip.
            arrow.frameId = numbered("f", phase.index);
            // The kind is read from the text of the intent's id. A shot also becomes a "pass"
            // arrow, and an id with neither word becomes a "run".
            const bool flight = intent->id().find("pass") != std::string::npos ||
                                intent->id().find("shot") != std::string::npos;
            arrow.kind = flight ? kPass : kRun;
            arrow.createdAt = kAt;
            arrow.updatedAt = kAt;
            clip.arrows.push_back(std::move(arrow));
        }
    }
    return clip;
}

struct BakedScenario {
    TacticDocument document;
    BakedTimelinePtr timeline;
};

// Both scenarios are baked on the first call, whichever is asked for, and kept until the program
// ends, so the returned reference stays valid. 0 gives the typical one and any other value the
// large one.
const BakedScenario& baked(int which) {
    static const auto make = [](TacticDocument document) {
        auto result =
            std::make_shared<const BakeResult>(TacticBakeService::bakeDocumentJson(document.toJson()));
        // Points at the timeline inside the result while sharing ownership of the whole result, so
        // the timeline stays alive without being copied.
        return BakedScenario{std::move(document), BakedTimelinePtr(result, &result->timeline)};
    };
    static const BakedScenario typical = make(scenarios::typicalFootball());
    static const BakedScenario large = make(scenarios::largeFootball());
    return which == 0 ? typical : large;
}

/// What a screen reads of the controller to draw one frame.
void PlaybackGettersOfOneFrame(benchmark::State& state) {
    const BakedScenario& scenario = baked(static_cast<int>(state.range(0)));
    TacticPlaybackController controller(std::make_unique<testing::ManualTicker>());
    const TacticClip clip = clipFor(scenario.document, *scenario.timeline);
    controller.attach(clip);
    controller.setBaked(scenario.timeline);
    // Read once the clip and its bake are both set, so that the length is that of what will be
    // played.
    const std::int64_t total = controller.totalDurationMs();
    std::int64_t at = 0;
    double sink = 0.0;
    for (auto _ : state) {
        // Steps by 33 ms, about one frame at 30 per second, and wraps within 0 to `total`
        // inclusive. With a total of 5400, 5379 is followed by 5412 % 5401 = 11, so the next round
        // falls on other times. The + 1 also keeps the divisor above zero for an empty timeline.
        at = (at + 33) % (total + 1);
        controller.seekToMs(at);
        const PoseMap poses = controller.poses();
        const auto arrows = controller.visibleArrows();
        // Asks for the opacity of every arrow in the clip, not just the visible ones. The sum goes
        // into `sink`, which is handed to `DoNotOptimize` after the loop so the calls cannot be
        // dropped.
        for (const auto& arrow : clip.arrows) {
            sink += controller.arrowOpacity(arrow.id);
        }
        const auto camera = controller.camera();
        sink += controller.ballHeightM() + (camera ? camera->azimuthDeg : 0.0);
        benchmark::DoNotOptimize(controller.ballCarrierPlacementId());
        benchmark::DoNotOptimize(controller.basketballNetMotions());
        benchmark::DoNotOptimize(poses.data());
        benchmark::DoNotOptimize(arrows.data());
    }
    benchmark::DoNotOptimize(sink);
    state.counters["playMs"] = static_cast<double>(total);
    state.counters["arrows"] = static_cast<double>(clip.arrows.size());
}

void SampleAtTheSameTimes(benchmark::State& state) {
    const BakedScenario& scenario = baked(static_cast<int>(state.range(0)));
    const int total = scenario.timeline->durationMs();
    int at = 0;
    for (auto _ : state) {
        // The same step and wrap as in the getters benchmark, here over the timeline's own length
        // and without a controller.
        at = (at + 33) % (total + 1);
        benchmark::DoNotOptimize(scenario.timeline->sampleAt(at));
    }
}

/// The typical tactic's rows in the editor, and its bake delivered again as a new timeline.
void BakeDeliveryAndRebuild(benchmark::State& state) {
    EditorFixture fixture{BoardSeed(6)};
    // Kept as a copy, since the rebuilds in the loop renew the editor's state.
    const TacticBoardSnapshot rows = fixture.editor->build().snapshot;
    const TacticDocument document =
        LegacyTacticAdapter::fromRows(rows.arrows, rows.frames, rows.placements, "football", "t", rows.poses);
    // Baked once, before the loop: the figure covers delivering a bake, not computing it.
    const BakeResult result = TacticBakeService::bakeDocumentJson(document.toJson());
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh copy per pass gives `setBaked` a timeline at a new address, not the one it
        // already holds. The manual timer starts after the copy, so copying is not counted.
        auto copy = std::make_shared<const BakeResult>(result);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        fixture.editor->playback().setBaked(BakedTimelinePtr(copy, &copy->timeline));
        // Forces the rebuild to happen before the clock is read, instead of in a later turn of the
        // event loop.
        fixture.editor->flushRebuild();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["frames"] = static_cast<double>(rows.frames.size());
    state.counters["arrows"] = static_cast<double>(rows.arrows.size());
}

void FromRowsOfTheSameTactic(benchmark::State& state) {
    // Takes the rows straight from a seed of the same size as the delivery benchmark's, with no
    // database or editor involved.
    const BoardSeed seed(6);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(LegacyTacticAdapter::fromRows(seed.arrows, seed.frames, seed.placements,
                                                               "football", "t", seed.poses));
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

BENCHMARK(DragReleaseToRebuiltState)->Apply(singleOperations);
BENCHMARK(MoveOnFrameAlone)->Apply(singleOperations);
BENCHMARK(UndoOf22PlayerGroupMove)->Apply(singleOperations);
BENCHMARK(RedoOf22PlayerGroupMove)->Apply(singleOperations);
BENCHMARK(ApplyBoardDeltaOfTheSameEdit)->Apply(singleOperations);
// Argument 0 is the typical tactic and 1 the large one. These two loops are short enough for the
// library to choose the iteration count, so they do not use `singleOperations`.
BENCHMARK(PlaybackGettersOfOneFrame)->ArgNames({"tactic"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(SampleAtTheSameTimes)->ArgNames({"tactic"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BakeDeliveryAndRebuild)->Apply(singleOperations);
BENCHMARK(FromRowsOfTheSameTactic)->Apply(singleOperations);

}  // namespace
}  // namespace corvane::tactics
