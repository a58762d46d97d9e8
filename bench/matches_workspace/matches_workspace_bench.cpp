// CPU time on the offscreen platform (there is no GPU here). One playback tick of the match
// workspace: the state's rebuild plus the stage's render of a 22-slot posed board into a 1920 × 1080
// image, against the board canvas's render of the same inputs alone (target: under 1.3×). The MP4
// export of a 10-s animated tactic at 1280 × 720, capture to encoded file, against rendering the
// same frames alone (the ratio and the peak resident memory are printed; target peak under 200 MB).
// The same MP4 export with the board resized twice mid-run (each frame cut or padded to the start
// size) against the run without resizes, pairs interleaved (target: within 1.05×), with the
// frame-sized buffers taken per frame sent: the render's own image and each copy of it.
// The PDF export of a 12-tactic match, one board a page, against 12 bare renders of the same boards
// at pixel ratio 2 (target: under 2.5×), and the same run to PNG files.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "bench/support/bench_values.h"
#include "bench/support/paired_ratios.h"
#include "bench/support/editor_board_seed.h"
#include "core/database/app_database.h"
#include "core/platform/video_export/linux_video_export.h"
#include "core/platform_channel/method_channel.h"
#include "core/storage/shared_preferences.h"
#include "features/authentication/data/session_provider.h"
#include "features/field_views/data/field_view_providers.h"
#include "features/matches/data/match_repository.h"
#include "features/matches/export/share_sheet.h"
#include "features/matches/presentation/workspace/match_workspace_state.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/startup/startup_ports.h"
#include "tests/support/manual_ticker.h"
#include "tests/support/manual_timers.h"
#include "tests/support/qt_wait.h"
#include "tests/support/workspace_values.h"

// Counts the blocks of at least `gLargeBlockBytes` taken from malloc, on any thread, while
// `gCountLargeBlocks` is set: QImage and QByteArray take their pixels from malloc, so each frame's
// render and every copy of its pixels on the way to the encoder is one such block.
namespace {
std::atomic<bool> gCountLargeBlocks{false};
std::atomic<std::size_t> gLargeBlockBytes{0};
std::atomic<long> gLargeBlocks{0};
}  // namespace

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size) {
    if (gCountLargeBlocks.load(std::memory_order_relaxed) &&
        size >= gLargeBlockBytes.load(std::memory_order_relaxed)) {
        gLargeBlocks.fetch_add(1, std::memory_order_relaxed);
    }
    return __libc_malloc(size);
}

namespace {

using namespace corvane;
using testing::await;

const Timestamp kAt = bench::kEditorSeedAt;

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// The resident memory now, from /proc.
double residentMb() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class InlineUi final : public tactics::UiExecutor {
public:
    void post(std::function<void()> task) override { task(); }
};

/// Shares nothing: the files stay where they were written; counts the files handed to it.
class DroppingShareSheet final : public matches::ShareSheet {
public:
    QFuture<void> shareFiles(const QStringList& files) override {
        shared += static_cast<int>(files.size());
        return QtFuture::makeReadyFuture();
    }
    int shared = 0;
};

/// An open workspace of match "m" whose `tactics` match tactics are copies of the seeded library
/// tactic "t" (22 players and the ball), each with its 23 slots and a full line-up.
struct WorkspaceFixture {
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;
    std::unique_ptr<ProviderContainer> container;
    testing::ManualTickers tickers;
    testing::ManualTimers timers;
    std::unique_ptr<matches::MatchWorkspaceState> state;

    WorkspaceFixture(const bench::BoardSeed& seed, int tactics) {
        qputenv("TMPDIR", folder.path().toLocal8Bit());
        database = std::make_shared<AppDatabase>(
            AppDatabase::Options{folder.filePath("bench.sqlite").toStdString()});
        await(database->insert(db::WorkspacesCompanion::insert("w", "Club", "coach", kAt, kAt)));
        await(database->insert(db::TacticsCompanion{.id = "t",
                                                    .workspaceId = std::string("w"),
                                                    .name = std::string("Tactic"),
                                                    .createdAt = kAt,
                                                    .updatedAt = kAt}));
        for (const char* team : {"home", "away"}) {
            db::TeamsCompanion row = db::TeamsCompanion::insert(team, "football", team, kAt, kAt);
            row.workspaceId = std::string("w");
            await(database->insert(row));
        }
        await(database->insert(db::MatchesCompanion{.id = std::string("m"),
                                                    .workspaceId = std::string("w"),
                                                    .homeTeamId = std::string("home"),
                                                    .awayTeamId = std::string("away"),
                                                    .createdAt = kAt,
                                                    .updatedAt = kAt}));
        await(database->run([&seed, tactics](db::DatabaseSession& session) {
            session.transaction([&](db::DatabaseSession& s) {
                const auto insertEach = [&s](const auto& rows) {
                    std::for_each(rows.begin(), rows.end(), [&s](const auto& row) { s.insertRow(row); });
                };
                insertEach(seed.placements);
                insertEach(seed.frames);
                insertEach(seed.poses);
                insertEach(seed.arrows);
                for (int i = 0; i < 22; ++i) {
                    db::PlayersCompanion player =
                        db::PlayersCompanion::insert(bench::numbered("pl", i), i < 11 ? "home" : "away",
                                                     bench::numbered("Player ", i), "CM", kAt, kAt);
                    player.workspaceId = std::string("w");
                    player.shirtNumber = std::int64_t{i % 11 + 1};
                    s.insert(player);
                }
                for (int t = 0; t < tactics; ++t) {
                    const std::string id = bench::numbered("mt", t);
                    db::MatchTacticsCompanion tactic =
                        db::MatchTacticsCompanion::insert(id, "m", bench::numbered("Board ", t), kAt, kAt);
                    tactic.workspaceId = std::string("w");
                    tactic.sourceTacticId = std::optional<std::string>("t");
                    tactic.sortOrder = t;
                    s.insert(tactic);
                    for (const auto& placement : seed.placements) {
                        db::MatchSlotsCompanion slot = db::MatchSlotsCompanion::insert(
                            id + placement.id, id, placement.canonicalX, placement.canonicalY, kAt, kAt);
                        slot.sourceSlotId = std::optional(placement.id);
                        slot.side = placement.side;
                        slot.roleCode = placement.roleCode;
                        s.insert(slot);
                        if (!placement.roleCode) {
                            const int n = std::stoi(placement.id.substr(1));
                            s.insert(db::MatchAssignmentsCompanion::insert(
                                id + placement.id + "a", id, id + placement.id, bench::numbered("pl", n), kAt,
                                kAt));
                        }
                    }
                }
            });
        }));
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }),
            workspaceAccessProvider.overrideWithValue(
                WorkspaceAccessNotifier(testing::workspaceAccessAs(WorkspaceRole::owner, "w"))),
            startupSessionProvider.overrideWithValue(Observable<StartupSession>(StartupSession::localUser())),
            sharedPreferencesProvider.overrideWith(
                [](ProviderRef&) { return SharedPreferences::inMemory(); }),
            sessionProvider.overrideWith(
                [](ProviderRef&) { return std::make_shared<SessionNotifier>(SessionState::localUser()); }),
            field_views::fieldViewRepositoryProvider.overrideWith([db = database](ProviderRef& ref) {
                return field_views::FieldViewRepository::create({.database = db,
                                                                 .writer = ref.watch(mutationWriterProvider),
                                                                 .userId = StartupSession::localUser().userId,
                                                                 .workspaceId = std::string("w"),
                                                                 .sportId = "football"});
            }),
        });
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        matches::MatchWorkspaceState::Dependencies deps{*container};
        deps.tickers = tickers.factory();
        deps.timers = timers.factory();
        deps.bakeService = [this] {
            return std::make_unique<tactics::TacticBakeService>(
                timers.bakeTimer(), std::make_shared<InlineUi>(), [](std::function<void()> work) { work(); });
        };
        state = std::make_unique<matches::MatchWorkspaceState>(std::move(deps), "m");
        state->start();
        testing::waitUntil(
            [&] {
                state->flushRebuild();
                const auto& b = state->build();
                return b.gate == matches::MatchWorkspaceGate::open && b.source && b.slots.size() == 23 &&
                       b.players.size() == 22 && b.assignmentsBySlot.size() == 22;
            },
            60000);
        timers.advance(tactics::TacticBakeService::kDebounceMs);
        settle();
        matches::ShareSheet::install(sheet);
    }
    std::shared_ptr<DroppingShareSheet> sheet = std::make_shared<DroppingShareSheet>();
    ~WorkspaceFixture() {
        matches::ShareSheet::install(nullptr);
        state.reset();
        container.reset();
        testing::drainEvents();
        qunsetenv("TMPDIR");
    }
    void settle() {
        for (int i = 0; i < 5; ++i) {
            testing::drainEvents();
        }
        state->flushRebuild();
    }
    /// Sleeps in the event loop until the run has ended, so that waiting costs no CPU time.
    void run(QFuture<void> future) {
        QEventLoop loop;
        QFutureWatcher<void> watcher;
        QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished()) {
            loop.exec();
        }
        settle();
    }
};

void PlaybackTickRebuildAndStage(benchmark::State& state) {
    WorkspaceFixture fixture{bench::BoardSeed(3), 1};
    fixture.state->setBoardSize(1920, 1080);
    auto& playback = fixture.state->playback();
    playback.play();
    fixture.settle();
    QImage image(1920, 1080, QImage::Format_RGBA8888_Premultiplied);
    tactics::FieldCanvas bare;
    bare.setSize(QSizeF(1920, 1080));
    double baseline = 0.0;
    double staged = 0.0;
    std::int64_t t = 0;
    for (auto _ : state) {
        t = (t + 16) % std::max<std::int64_t>(1, playback.totalDurationMs());
        playback.seekToMs(t);
        const double start = bench::processCpuMs();
        fixture.state->flushRebuild();
        image = fixture.state->renderBoard(1.0);
        staged += bench::processCpuMs() - start;
        benchmark::DoNotOptimize(image.constBits());

        const double bareStart = bench::processCpuMs();
        bare.setInputs(fixture.state->build().canvas);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        bare.paintBoard(painter);
        painter.end();
        baseline += bench::processCpuMs() - bareStart;
        benchmark::DoNotOptimize(image.constBits());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["tick_ms"] = staged / n;
    state.counters["canvas_ms"] = baseline / n;
    state.counters["x_canvas"] = staged / baseline;
    state.counters["slots"] = 23;
}
BENCHMARK(PlaybackTickRebuildAndStage)->Unit(benchmark::kMillisecond)->Iterations(60);

constexpr int kVideoSeedFrames = 4;

void Mp4ExportOfATenSecondTactic(benchmark::State& state) {
    // The seeded runs bake to about 4 s a frame: three frames after the first make a tactic of
    // about 11.6 s, the nearest to 10 s; the counters give its baked length and the frames rendered.
    WorkspaceFixture fixture{bench::BoardSeed(kVideoSeedFrames), 1};
    fixture.state->setBoardSize(1280, 720);
    platform::LinuxVideoExport::registerHandler();
    double exportMs = 0.0;
    double renderMs = 0.0;
    int frames = 0;
    const double before = residentMb();
    for (auto _ : state) {
        fixture.state->openExport();
        fixture.state->setExportRequest(
            {matches::MatchExportScope::current, matches::MatchExportFormat::mp4});
        const double start = bench::processCpuMs();
        fixture.run(fixture.state->runExport());
        exportMs += bench::processCpuMs() - start;

        // The same frames rendered alone.
        auto& playback = fixture.state->playback();
        const std::int64_t duration = playback.totalDurationMs();
        const double renderStart = bench::processCpuMs();
        frames = 0;
        for (std::int64_t t = 0; t <= duration; t += 1000 / 15) {
            playback.seekToMs(t);
            fixture.state->flushRebuild();
            const QImage image = fixture.state->renderBoard(1.0);
            benchmark::DoNotOptimize(image.constBits());
            ++frames;
        }
        renderMs += bench::processCpuMs() - renderStart;
        playback.snapToFrame(0);
        fixture.settle();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["export_ms"] = exportMs / n;
    state.counters["render_ms"] = renderMs / n;
    state.counters["x_render"] = exportMs / renderMs;
    state.counters["fps"] = frames / (exportMs / n / 1000.0);
    state.counters["frames"] = frames;
    state.counters["duration_s"] = static_cast<double>(fixture.state->playback().totalDurationMs()) / 1000.0;
    state.counters["peak_mb"] = peakResidentMb();
    state.counters["before_mb"] = before;
}
BENCHMARK(Mp4ExportOfATenSecondTactic)->Unit(benchmark::kMillisecond)->Iterations(2);

/// The Linux encoder behind a handler that counts the frames sent to it.
struct CountingVideoHandler {
    platform::LinuxVideoExport encoder;
    int frames = 0;
    CountingVideoHandler() {
        MethodChannel::setHandler(platform::LinuxVideoExport::kChannelName,
                                  [this](const std::string& method, const QVariant& argument) {
                                      frames += method == "appendFrame" ? 1 : 0;
                                      return encoder.handle(method, argument);
                                  });
    }
    ~CountingVideoHandler() { MethodChannel::setHandler(platform::LinuxVideoExport::kChannelName, {}); }
};

void Mp4ExportWithTwoResizesMidRunAgainstNone(benchmark::State& state) {
    WorkspaceFixture fixture{bench::BoardSeed(kVideoSeedFrames), 1};
    // The board's width (16:9): 1280 renders the video at one pixel a board pixel, 1120 (a desktop
    // window's board) at 8/7.
    const int kWidth = static_cast<int>(state.range(0));
    const int kHeight = kWidth * 9 / 16;
    fixture.state->setBoardSize(kWidth, kHeight);
    CountingVideoHandler handler;
    // A third of the frames on a board shrunk to 1024 × 640 (rendered 1280 × 800, cut) and a third on
    // one grown to 1600 × 800 (rendered 1280 × 640, padded): as many pixels drawn as without resizes.
    int resizes = 0;
    bool resizing = false;
    const auto connection = QObject::connect(fixture.state.get(), &matches::MatchWorkspaceState::rebuilt, [&] {
        const int done = fixture.state->exportDone();
        const int total = fixture.state->exportTotal();
        if (!resizing || total <= 0) {
            return;
        }
        if (resizes == 0 && done >= total / 3) {
            fixture.state->setBoardSize(1024, 640);
            ++resizes;
        } else if (resizes == 1 && done >= 2 * total / 3) {
            fixture.state->setBoardSize(1600, 800);
            ++resizes;
        }
    });
    struct Run {
        double ms = 0.0;
        int frames = 0;
        long blocks = 0;
    };
    const auto exportOnce = [&](bool resized) {
        fixture.state->setBoardSize(kWidth, kHeight);
        resizing = resized;
        resizes = 0;
        fixture.state->openExport();
        fixture.state->setExportRequest({matches::MatchExportScope::current, matches::MatchExportFormat::mp4});
        const int framesBefore = handler.frames;
        const int sharedBefore = fixture.sheet->shared;
        // Half a 1280 × 720 frame: every render of the run (1280 × 640 at least) and copy of it.
        gLargeBlockBytes = std::size_t{1280} * 720 * 4 / 2;
        gLargeBlocks = 0;
        gCountLargeBlocks = true;
        const double start = bench::processCpuMs();
        fixture.run(fixture.state->runExport());
        Run run{bench::processCpuMs() - start, handler.frames - framesBefore, 0};
        gCountLargeBlocks = false;
        run.blocks = gLargeBlocks;
        fixture.state->playback().snapToFrame(0);
        fixture.settle();
        return std::pair(run, fixture.sheet->shared - sharedBefore == 1 && (!resized || resizes == 2));
    };
    // The first export warms the encoder and the canvas's pictures; it is not counted.
    exportOnce(false);
    bench::PairedRatios pairs;
    Run resized{};
    Run plain{};
    for (auto _ : state) {
        const auto [a, aDone] = exportOnce(true);
        const auto [b, bDone] = exportOnce(false);
        if (!aDone || !bDone || a.frames != b.frames) {
            state.SkipWithError("an export failed or its frames differ");
            break;
        }
        pairs.add(a.ms, b.ms);
        resized = {resized.ms + a.ms, a.frames, resized.blocks + a.blocks};
        plain = {plain.ms + b.ms, b.frames, plain.blocks + b.blocks};
    }
    QObject::disconnect(connection);
    if (pairs.empty()) {
        return;
    }
    const auto n = static_cast<double>(pairs.size());
    pairs.report(state, "resized", "plain");
    state.counters["frames"] = resized.frames;
    // Beyond the render's own image, the copies of each frame's pixels before the encoder reads them.
    state.counters["copies_per_frame_resized"] = static_cast<double>(resized.blocks) / n / resized.frames - 1.0;
    state.counters["copies_per_frame_plain"] = static_cast<double>(plain.blocks) / n / plain.frames - 1.0;
}
BENCHMARK(Mp4ExportWithTwoResizesMidRunAgainstNone)
    ->ArgName("board_width")
    ->Arg(1280)
    ->Arg(1120)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

// Twelve boards exported in one run against 12 bare renders of the same boards at pixel ratio 2.
void exportTwelveTactics(benchmark::State& state, matches::MatchExportFormat format) {
    WorkspaceFixture fixture{bench::BoardSeed(1), 12};
    fixture.state->setBoardSize(1280, 720);
    double exportMs = 0.0;
    double bareMs = 0.0;
    for (auto _ : state) {
        fixture.state->openExport();
        fixture.state->setExportRequest({matches::MatchExportScope::all, format});
        const double start = bench::processCpuMs();
        fixture.run(fixture.state->runExport());
        exportMs += bench::processCpuMs() - start;

        const double bareStart = bench::processCpuMs();
        for (int i = 0; i < 12; ++i) {
            const QImage image = fixture.state->renderBoard(2.0);
            benchmark::DoNotOptimize(image.constBits());
        }
        bareMs += bench::processCpuMs() - bareStart;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["export_ms"] = exportMs / n;
    state.counters["renders_ms"] = bareMs / n;
    state.counters["x_renders"] = exportMs / bareMs;
}

void PdfExportOfTwelveTactics(benchmark::State& state) {
    exportTwelveTactics(state, matches::MatchExportFormat::pdf);
}
BENCHMARK(PdfExportOfTwelveTactics)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same run to PNG files: the capture's share of the PDF export, without the PDF writer.
void PngExportOfTwelveTactics(benchmark::State& state) {
    exportTwelveTactics(state, matches::MatchExportFormat::png);
}
BENCHMARK(PngExportOfTwelveTactics)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
