// The tactic editor screen drawn offscreen by the software renderer into an image, over a real
// database with the typical tactic (22 players and the ball, four frames of four runs and a pass):
// - a drag of one player released until the first rendered frame that shows it, beside a re-render
//   of the unchanged screen;
// - a frame of baked playback with the full chrome (toolbar, dock, timeline bar), beside the board
//   alone at the same moments.
// The times are the UI thread's CPU time per iteration.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "app/bootstrap.h"
#include "bench/support/editor_board_seed.h"
#include "core/database/app_database.h"
#include "core/storage/shared_preferences.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/tactics/presentation/editor/screen/tactic_editor_screens.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "tests/support/qt_wait.h"
#include "tests/support/workspace_values.h"

namespace corvane::tactics {
namespace {

using testing::await;

/// The editor of the seeded tactic in a 1440 × 900 desktop window.
struct ScreenFixture {
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<AppCatalog> catalog;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;

    explicit ScreenFixture(const bench::BoardSeed& seed) {
        const Timestamp at = bench::kEditorSeedAt;
        database = std::make_shared<AppDatabase>(
            AppDatabase::Options{folder.filePath("bench.sqlite").toStdString()});
        await(database->insert(db::WorkspacesCompanion::insert("w1", "Club", "coach", at, at)));
        await(database->insert(db::TacticsCompanion{.id = "t",
                                                    .workspaceId = std::string("w1"),
                                                    .name = std::string("Tactic"),
                                                    .createdAt = at,
                                                    .updatedAt = at}));
        await(database->run([&seed](db::DatabaseSession& session) {
            session.transaction([&](db::DatabaseSession& s) {
                for (const auto& row : seed.placements) {
                    s.insertRow(row);
                }
                for (const auto& row : seed.frames) {
                    s.insertRow(row);
                }
                for (const auto& row : seed.poses) {
                    s.insertRow(row);
                }
                for (const auto& row : seed.arrows) {
                    s.insertRow(row);
                }
            });
        }));
        BootstrapOutcome outcome{AppConfig{}, SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        overrides.push_back(appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }));
        overrides.push_back(workspaceAccessProvider.overrideWithValue(
            WorkspaceAccessNotifier(testing::workspaceAccessAs(WorkspaceRole::owner))));
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        catalog = std::make_unique<AppCatalog>(
            std::make_shared<LocaleController>(SharedPreferences::inMemory()), [] { return Locale("en"); });
        installAppStyle(engine);
        AppCatalog::provideTo(engine, catalog.get());
        installTacticEditorScreens(engine, *container, *catalog, {}, [] { return false; });

        window.resize(1440, 900);
        QQmlComponent component(&engine);
        component.setData(QStringLiteral(R"(
            import QtQuick
            import Corvane.Theme
            Item {
                readonly property var shown: Window.window
                onShownChanged: AppUi.window = shown
                Loader {
                    objectName: "screen-loader"
                    anchors.fill: parent
                    Component.onCompleted: setSource("%1", { inputs: { tacticId: "t" } })
                }
            }
        )")
                              .arg(QString::fromLatin1(TacticEditorScreens::kEditorScreen))
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/corvane/bench/editor_screen.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        root->setParentItem(window.contentItem());
        root->setSize(window.size());
        window.show();
        testing::waitUntil(
            [&] { return find("editor-canvas") != nullptr && canvas().inputs().placements.size() == 23; },
            20000);
    }
    ~ScreenFixture() {
        root.reset();
        testing::drainEvents();
    }

    QQuickItem* find(const char* name) {
        return window.contentItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    FieldCanvas& canvas() { return *qobject_cast<FieldCanvas*>(find("editor-canvas")); }
    TacticEditorScreenModel& model() {
        return *qobject_cast<TacticEditorScreenModel*>(
            find("tactic-editor-screen")->property("model").value<QObject*>());
    }
    double placementY(const std::string& id) {
        for (const auto& row : canvas().inputs().placements) {
            if (row.id == id) {
                return row.canonicalY;
            }
        }
        return -1;
    }
};

void DragReleaseToRenderedFrame(benchmark::State& state) {
    ScreenFixture screen{bench::BoardSeed(1)};
    QQuickWindow& window = screen.window;
    int direction = 1;
    for (auto _ : state) {
        const QPointF local = *screen.canvas().placementScreen("p7");
        const QPoint from = screen.canvas().mapToScene(local).toPoint();
        const QPoint to = from + QPoint(0, 40 * direction);
        direction = -direction;
        const double before = screen.placementY("p7");
        QTest::mousePress(&window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(&window, from + (to - from) * step / 4);
        }
        QTest::mouseRelease(&window, Qt::LeftButton, {}, to);
        // Until the stored row is back on the board, then its first frame.
        while (std::abs(screen.placementY("p7") - before) < 1e-9 || screen.canvas().commitPending()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        QImage frame = window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["players"] = 22;
}

void RenderOfTheUnchangedScreen(benchmark::State& state) {
    ScreenFixture screen{bench::BoardSeed(1)};
    for (auto _ : state) {
        QImage frame = screen.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

/// The screen in animate mode with its bake installed.
struct PlaybackFixture {
    ScreenFixture screen{bench::BoardSeed(4)};
    std::int64_t total = 0;
    std::int64_t at = 0;

    PlaybackFixture() {
        screen.model().toggleAnimate();
        testing::waitUntil([&] { return screen.model().state().playback().baked() != nullptr; }, 20000);
        total = std::max<std::int64_t>(1, screen.model().state().playback().totalDurationMs());
    }
    /// The next moment, one timeline sample later.
    void advance() {
        at = (at + 33) % total;
        screen.model().state().playback().seekToMs(at);
        screen.model().state().flushRebuild();
    }
};

void PlaybackFrameWithFullChrome(benchmark::State& state) {
    PlaybackFixture playback;
    for (auto _ : state) {
        playback.advance();
        QImage frame = playback.screen.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["frames"] = 4;
}

void PlaybackFrameOfTheBoardAlone(benchmark::State& state) {
    PlaybackFixture playback;
    // The same model drives a board of the same size in a window of its own.
    QQuickWindow alone;
    alone.resize(playback.screen.window.size());
    FieldCanvas board(alone.contentItem());
    board.setSize(alone.size());
    alone.show();
    playback.screen.model().attachCanvas(&board);
    playback.screen.window.hide();
    for (auto _ : state) {
        playback.advance();
        QImage frame = alone.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    playback.screen.model().attachCanvas(nullptr);
}

BENCHMARK(DragReleaseToRenderedFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RenderOfTheUnchangedScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PlaybackFrameWithFullChrome)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PlaybackFrameOfTheBoardAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace corvane::tactics
