// The tactic editor screen at 1440 × 900, drawn by the software renderer into an image on the
// offscreen platform, over a real database with the typical tactic (22 players and the ball, six
// frames of four runs and a pass):
// - one player dragged and released until the first rendered frame that shows it at its new place
//   (the board covers the window, so that frame repaints all of it), beside a full re-render of the
//   unchanged screen (the board painted again and the window drawn), back to back and after the
//   UI thread slept as long as the drag's wait for its write (on a virtual machine the first render
//   after any sleep costs up to 1.8× a back-to-back one, whatever was drawn before); both baselines
//   are also timed inside each drag's iteration, giving the medians and ranges of the per-pair
//   ratios (`x_rerender_*`, `x_paused_*`);
// - one frame of baked playback with the full chrome (top bar, tool dock, timeline bar), beside the
//   board alone at the same moments.
// The times are the process's CPU time (the database worker's write and the bake included) and the
// wall time; the drag and its baseline are also given in the UI thread's CPU time alone.
// The screen is loaded once for all of them; every wait has a deadline and a missed one fails the
// benchmark with its reason instead of hanging. The window is never shown, so each figure counts the
// renders it asks for and none that the window would make of its own accord.
#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <memory>
#include <string>

#include "app/bootstrap.h"
#include "bench/support/editor_board_seed.h"
#include "bench/support/paired_ratios.h"
#include "core/database/app_database.h"
#include "core/storage/shared_preferences.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/tactics/presentation/editor/screen/tactic_editor_screens.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/widgets/software_cache_settle.h"
#include "tests/support/item_search.h"
#include "tests/support/manual_ticker.h"
#include "tests/support/qt_wait.h"
#include "tests/support/workspace_values.h"

namespace corvane::tactics {
namespace {

/// How long the screen may take to show its board, and one release or tick to show on it.
constexpr int kLoadDeadlineMs = 30000;
constexpr int kFrameDeadlineMs = 5000;

/// Runs the event loop until `done` holds; false when the deadline passed first. It sleeps between
/// events: a polling loop would spin beside the database worker and add its own CPU time to the
/// figures. The timer wakes it to look at the deadline.
bool editorBenchWait(const std::function<bool()>& done, int deadlineMs) {
    QDeadlineTimer deadline(deadlineMs);
    QTimer wake;
    wake.start(20);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

/// One mouse event of the left button, delivered to the window at once.
void sendEditorBenchMouse(QQuickWindow& window, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(at), window.mapToGlobal(QPointF(at)), button, held, {});
    QCoreApplication::sendEvent(&window, &event);
}

/// The editor of the seeded tactic in a desktop window, with playback on manual tickers so each
/// benchmarked frame is one step of the clock.
class EditorScreenBench {
public:
    EditorScreenBench() {
        const Timestamp at = bench::kEditorSeedAt;
        const bench::BoardSeed seed(6);
        _database = std::make_shared<AppDatabase>(
            AppDatabase::Options{_folder.filePath("bench.sqlite").toStdString()});
        using testing::await;
        await(_database->insert(db::WorkspacesCompanion::insert("w1", "Club", "coach", at, at)));
        await(_database->insert(db::TacticsCompanion{.id = bench::kSeedTactic,
                                                     .workspaceId = std::string("w1"),
                                                     .name = std::string("Typical"),
                                                     .createdAt = at,
                                                     .updatedAt = at}));
        await(_database->run([&seed](db::DatabaseSession& session) { seed.insertInto(session); }));
        BootstrapOutcome outcome{AppConfig{}, SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        overrides.push_back(appDatabaseProvider.overrideWith([db = _database](ProviderRef&) { return db; }));
        overrides.push_back(workspaceAccessProvider.overrideWithValue(
            WorkspaceAccessNotifier(testing::workspaceAccessAs(WorkspaceRole::owner))));
        _container = std::make_unique<ProviderContainer>(std::move(overrides));
        _container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        _catalog = std::make_unique<AppCatalog>(
            std::make_shared<LocaleController>(SharedPreferences::inMemory()), [] { return Locale("en"); });
        installAppStyle(_engine);
        AppCatalog::provideTo(_engine, _catalog.get());
        TacticEditorScreenModel::Navigation navigation{.go = [](const std::string&) {},
                                                       .pop =
                                                           [] {
                                                               return false;
                                                           }};
        TacticEditorScreens* screens = installTacticEditorScreens(
            _engine, *_container, *_catalog, std::move(navigation), [] { return false; });
        screens->adjust = [this](TacticEditorScreenState::Dependencies& deps) {
            deps.tickers = _tickers.factory();
        };

        _window.resize(1440, 900);
        QQmlComponent component(&_engine);
        component.setData(QStringLiteral(R"(
            import QtQuick
            import Corvane.Theme
            Item {
                readonly property var shown: Window.window
                onShownChanged: AppUi.window = shown
                Loader {
                    anchors.fill: parent
                    Component.onCompleted: setSource("%1", { inputs: { tacticId: "%2" } })
                }
            }
        )")
                              .arg(QString::fromLatin1(TacticEditorScreens::kEditorScreen),
                                   QString::fromStdString(bench::kSeedTactic))
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/corvane/bench/editor_screen.qml")));
        _root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!_root) {
            error = "The screen did not load: " + component.errorString().toStdString();
            return;
        }
        _root->setParentItem(_window.contentItem());
        _root->setSize(_window.size());
        // The board with every row of the tactic, idle, before anything is timed.
        const bool shown = editorBenchWait(
            [&] {
                auto* board = canvas();
                return board != nullptr && board->inputs().placements.size() == seed.placements.size() &&
                       board->inputs().arrows.size() == 5 && !board->commitPending();
            },
            kLoadDeadlineMs);
        if (!shown) {
            error = canvas() == nullptr ? "The editor showed no board in time"
                                        : "The board did not show the seeded tactic in time";
            return;
        }
        const QFuture<void> idle = canvas()->waitForIdle();
        if (!editorBenchWait([&] { return idle.isFinished(); }, kLoadDeadlineMs)) {
            error = "The board did not become idle in time";
            return;
        }
        // The first frame; the window is never shown, so nothing but these grabs ever renders it.
        render();
    }
    ~EditorScreenBench() {
        _root.reset();
        testing::drainEvents();
    }
    EditorScreenBench(const EditorScreenBench&) = delete;
    EditorScreenBench& operator=(const EditorScreenBench&) = delete;

    QQuickItem* item(const char* name) {
        return testing::findItem(_window.contentItem(), QString::fromLatin1(name));
    }
    FieldCanvas* canvas() { return qobject_cast<FieldCanvas*>(item("editor-canvas")); }
    TacticEditorScreenModel& model() {
        return *qobject_cast<TacticEditorScreenModel*>(
            item("tactic-editor-screen")->property("model").value<QObject*>());
    }
    QQuickWindow& window() { return _window; }
    /// One full render of the window into an image.
    void render() {
        QImage frame = _window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    /// A render of the unchanged screen in full: the board is asked to paint itself again, so the
    /// renderer draws the whole window, not an empty dirty region.
    void rerender() {
        canvas()->update();
        render();
    }
    /// What a window left still after a change does: the chrome's cached pictures are drawn afresh
    /// (`SoftwareCacheSettle`). This window never swaps, so its swaps are told.
    void settle() {
        Q_EMIT _window.frameSwapped();
        QDeadlineTimer quiet(2 * widgets::SoftwareCacheSettle::kQuietMs);
        while (!quiet.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        for (int frame = 0; frame < 2; ++frame) {
            render();
            Q_EMIT _window.frameSwapped();
        }
    }
    /// Moves the clock of every running ticker by one frame.
    void tick(std::int64_t ms) {
        for (testing::ManualTicker* ticker : _tickers.made) {
            if (ticker->framesOn()) {
                ticker->advance(ms);
            }
        }
    }

    std::string error;

private:
    QTemporaryDir _folder;
    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<ProviderContainer> _container;
    std::unique_ptr<AppCatalog> _catalog;
    testing::ManualTickers _tickers;
    QQmlEngine _engine;
    QQuickWindow _window;
    std::unique_ptr<QQuickItem> _root;
};

std::unique_ptr<EditorScreenBench>& sharedEditorScreen() {
    static std::unique_ptr<EditorScreenBench> screen;
    return screen;
}

/// The loaded screen, or null with the benchmark failed and the reason given.
EditorScreenBench* openEditorScreen(benchmark::State& state) {
    auto& screen = sharedEditorScreen();
    if (!screen) {
        screen = std::make_unique<EditorScreenBench>();
    }
    if (!screen->error.empty()) {
        state.SkipWithError(screen->error.c_str());
        return nullptr;
    }
    return screen.get();
}

/// The last of the first row of own players: no neighbour's box covers the point it is grabbed at.
const std::string kDragged = "p10";

void DragReleaseToRenderedFrame(benchmark::State& state) {
    EditorScreenBench* screen = openEditorScreen(state);
    if (screen == nullptr) {
        return;
    }
    FieldCanvas& board = *screen->canvas();
    QQuickWindow& window = screen->window();
    TacticEditorScreenState& editor = screen->model().state();
    int direction = 1;
    int builds = 0;
    std::int64_t editorBuilds = 0;
    bench::PairedRatios backToBack;
    bench::PairedRatios afterAPause;
    // Outlives the loop: the benchmark library keeps the message's pointer.
    static std::string failure;
    for (auto _ : state) {
        state.PauseTiming();
        const std::optional<QPointF> grab = board.placementScreen(kDragged);
        if (!grab) {
            state.SkipWithError("The dragged player is not on the board");
            break;
        }
        const QPoint from = board.mapToScene(*grab).toPoint();
        const QPoint to = from + QPoint(0, 40 * direction);
        direction = -direction;
        sendEditorBenchMouse(window, QEvent::MouseButtonPress, from);
        for (int step = 1; step <= 10; ++step) {
            sendEditorBenchMouse(window, QEvent::MouseMove, from + (to - from) * step / 10);
        }
        state.ResumeTiming();

        const int buildsBefore = board.rebuildCount();
        const std::int64_t editorBuildsBefore = editor.rebuildCount();
        const double releasedAt = bench::processCpuMs();
        sendEditorBenchMouse(window, QEvent::MouseButtonRelease, to);
        // The write done and the stored row back on the board at the drop point: the next frame
        // is the first that shows it.
        const bool shown = editorBenchWait(
            [&] {
                const std::optional<QPointF> now = board.placementScreen(kDragged);
                return !board.commitPending() && now && std::abs(board.mapToScene(*now).y() - to.y()) < 3.0;
            },
            kFrameDeadlineMs);
        if (!shown) {
            const std::optional<QPointF> now = board.placementScreen(kDragged);
            failure = board.commitPending()
                          ? std::string("The drag's write did not finish in time")
                          : "The released player did not show at its drop point: dropped at y " +
                                std::to_string(to.y()) + ", shown at y " +
                                (now ? std::to_string(board.mapToScene(*now).y()) : std::string("none"));
            state.SkipWithError(failure.c_str());
            break;
        }
        screen->render();
        const double drag = bench::processCpuMs() - releasedAt;
        builds += board.rebuildCount() - buildsBefore;
        editorBuilds += editor.rebuildCount() - editorBuildsBefore;

        // Its baselines in the same iteration: a re-render of the unchanged screen, back to back
        // and after the UI thread slept about as long as the drag waited for its write.
        state.PauseTiming();
        double start = bench::processCpuMs();
        screen->rerender();
        backToBack.add(drag, bench::processCpuMs() - start);
        QThread::usleep(2000);
        start = bench::processCpuMs();
        screen->rerender();
        afterAPause.add(drag, bench::processCpuMs() - start);
        state.ResumeTiming();
    }
    backToBack.report(state, "drag", "rerender");
    afterAPause.report(state, "drag", "paused");
    state.counters["players"] = 22;
    // How often the board worked out its scene between the release and the frame: each stream the
    // write touches comes back on its own and rebuilds the editor.
    state.counters["builds"] = benchmark::Counter(builds, benchmark::Counter::kAvgIterations);
    // How often the editor state worked out its values in the same span.
    state.counters["editorBuilds"] =
        benchmark::Counter(static_cast<double>(editorBuilds), benchmark::Counter::kAvgIterations);
}

void RenderOfTheUnchangedScreen(benchmark::State& state) {
    EditorScreenBench* screen = openEditorScreen(state);
    if (screen == nullptr) {
        return;
    }
    for (auto _ : state) {
        screen->rerender();
    }
}

/// The same re-render, each after the UI thread slept about as long as a drag's wait for its write.
void RenderOfTheUnchangedScreenAfterAPause(benchmark::State& state) {
    EditorScreenBench* screen = openEditorScreen(state);
    if (screen == nullptr) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QThread::usleep(2000);
        state.ResumeTiming();
        screen->rerender();
    }
}

/// Puts the screen in animate mode and starts playback at the tactic's start once the bake is
/// there; false with the benchmark failed when it cannot.
bool startPlayback(EditorScreenBench& screen, benchmark::State& state) {
    TacticEditorScreenModel& model = screen.model();
    if (!model.toolbar().animateMode) {
        model.toggleAnimate();
        model.state().flushRebuild();
        screen.settle();
    }
    TacticPlaybackController& playback = model.state().playback();
    if (!editorBenchWait([&] { return playback.baked() != nullptr; }, kLoadDeadlineMs)) {
        state.SkipWithError("The tactic's bake did not arrive in time");
        return false;
    }
    playback.seekToMs(0);
    playback.play();
    model.state().flushRebuild();
    if (!model.timeline().playing) {
        state.SkipWithError("Playback did not start");
        return false;
    }
    return true;
}

/// Each iteration one step of a 30 Hz playback clock and the render of that frame. Starting (and,
/// at the end of the tactic, restarting) playback is left out of the time: the first start waits
/// for the bake. Each run starts at the tactic's start, so both runs time the same moments, and
/// draws one frame untimed first: the first frame after the chrome changed (animate mode, the
/// playing transport) draws its pictures anew, which the other run would not pay.
void timePlaybackFrames(benchmark::State& state, EditorScreenBench& screen) {
    TacticEditorScreenModel& model = screen.model();
    if (!startPlayback(screen, state)) {
        return;
    }
    screen.tick(33);
    model.state().flushRebuild();
    screen.render();
    for (auto _ : state) {
        if (!model.timeline().playing) {
            state.PauseTiming();
            const bool started = startPlayback(screen, state);
            state.ResumeTiming();
            if (!started) {
                break;
            }
        }
        screen.tick(33);
        model.state().flushRebuild();
        screen.render();
    }
}

void PlaybackFrameWithFullChrome(benchmark::State& state) {
    EditorScreenBench* screen = openEditorScreen(state);
    if (screen == nullptr) {
        return;
    }
    timePlaybackFrames(state, *screen);
    state.counters["frames"] = 6;
}

void PlaybackFrameOfTheBoardAlone(benchmark::State& state) {
    EditorScreenBench* screen = openEditorScreen(state);
    if (screen == nullptr) {
        return;
    }
    // The same window with every layer above the board hidden for the run.
    QQuickItem* stage = screen->item("tactic-editor-stage");
    std::vector<std::pair<QQuickItem*, bool>> hidden;
    for (QQuickItem* layer : stage->childItems()) {
        if (layer != screen->canvas()) {
            hidden.emplace_back(layer, layer->isVisible());
            layer->setVisible(false);
        }
    }
    timePlaybackFrames(state, *screen);
    for (const auto& [layer, visible] : hidden) {
        layer->setVisible(visible);
    }
}

void timedFrames(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(120);
}
/// The UI thread's CPU time alone: what stands between the release and the frame.
void uiThreadFrames(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(120);
}

BENCHMARK(DragReleaseToRenderedFrame)->Apply(timedFrames);
BENCHMARK(RenderOfTheUnchangedScreen)->Apply(timedFrames);
BENCHMARK(RenderOfTheUnchangedScreenAfterAPause)->Apply(timedFrames);
BENCHMARK(DragReleaseToRenderedFrame)->Apply(uiThreadFrames);
BENCHMARK(RenderOfTheUnchangedScreen)->Apply(uiThreadFrames);
BENCHMARK(RenderOfTheUnchangedScreenAfterAPause)->Apply(uiThreadFrames);
BENCHMARK(PlaybackFrameWithFullChrome)->Apply(timedFrames);
BENCHMARK(PlaybackFrameOfTheBoardAlone)->Apply(timedFrames);

}  // namespace
}  // namespace corvane::tactics

// The screen is loaded once for every benchmark and must go before the application does.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // Frames are rendered on the benchmark's thread.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    corvane::tactics::sharedEditorScreen().reset();
    benchmark::Shutdown();
    return 0;
}
