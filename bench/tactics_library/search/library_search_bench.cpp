// Typing in the tactics library's search over 2,000 and 10,000 tactics, through the page's model and
// its QML screen over a real database, as a coach does: each keystroke to its results on the rails
// (the screen's delegates updated and a frame drawn), the UI thread's own CPU time per key and the
// most CPU time one pass of its event loop took, beside the bare query of the same text (the
// library build alone) timed in turn with each key. Also the resident memory and the items of the
// loaded screen, and the UI thread's cost of the same keystroke built in place on the UI thread, as
// the page did before its search left it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "bench/support/blocking_await.h"
#include "bench/support/paired_ratios.h"
#include "bench/support/peak_memory.h"
#include "bench/tactics_library/library_rows.h"
#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "core/sports/sport_registry.h"
#include "core/storage/shared_preferences.h"
#include "features/tactics/presentation/library/tactic_library_screen_model.h"
#include "features/tactics/presentation/library/tactic_library_screens.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/workspaces/presentation/workspace_screens.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "tests/support/qml_fixture.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;
using namespace std::chrono_literals;

const Timestamp kBenchNow = time::fromEpochMilliseconds(1'700'000'000'000);

/// Runs the event loop until `done`, sleeping while nothing is to be done (a worker builds), so the
/// UI thread's CPU time is the work it does and not the wait. `longestPassMs` takes the most CPU
/// time one pass of the loop spent: the longest the window could not answer.
bool runUntil(const std::function<bool()>& done, double* longestPassMs = nullptr, int timeoutMs = 120000) {
    QElapsedTimer timer;
    timer.start();
    // Wakes a waiting loop now and then, so the bound is checked.
    QTimer wake;
    wake.start(50);
    while (!done()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        const double cpuBefore = bench::threadCpuMs();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (longestPassMs != nullptr) {
            *longestPassMs = std::max(*longestPassMs, bench::threadCpuMs() - cpuBefore);
        }
    }
    return true;
}

/// Runs the loop until the window has drawn a frame: what the last change showed is laid out,
/// its delegates made and painted.
bool runUntilDrawn(QQuickWindow& window, double* longestPassMs) {
    const auto drawn = std::make_shared<bool>(false);
    const QMetaObject::Connection connection =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [drawn] { *drawn = true; });
    window.update();
    const bool ok = runUntil([&] { return *drawn; }, longestPassMs);
    QObject::disconnect(connection);
    return ok;
}

WorkspaceAccess ownerOfW1() {
    db::Workspace workspace{};
    workspace.id = "w1";
    workspace.name = "Club";
    workspace.createdBy = "coach";
    workspace.sportId = "football";
    workspace.createdAt = kBenchNow;
    workspace.updatedAt = kBenchNow;
    return WorkspaceAccess::resolve({WorkspaceMembership{workspace, WorkspaceRole::owner, "active"}}, "w1");
}

/// The library page shown in an offscreen desktop window over a database holding `library`.
struct LibraryPage {
    explicit LibraryPage(const bench::LibraryRows& library) {
        database = std::make_shared<AppDatabase>(
            AppDatabase::Options{folder.filePath("bench.sqlite").toStdString(), SystemClock::shared()});
        bench::awaitBlocking(database->transaction([library](db::DatabaseSession& session) {
            session.insert(db::WorkspacesCompanion::insert("w1", "Club", "coach", kBenchNow, kBenchNow));
            for (const db::Tactic& tactic : library.tactics) {
                session.insertRow(tactic);
            }
            for (const db::TacticPlacement& placement : library.placements) {
                session.insertRow(placement);
            }
            return 0;
        }));
        BootstrapOutcome outcome{AppConfig{}, SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        overrides.push_back(appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }));
        overrides.push_back(workspaceAccessProvider.overrideWithValue(WorkspaceAccessNotifier(ownerOfW1())));
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        installAppStyle(qml.engine());
        AppCatalog::provideTo(qml.engine(), catalog.get());
        // The page's placeholder reads the workspace screens.
        installWorkspaceScreens(qml.engine(), *container, *catalog, catalog.get());
        installTacticLibraryScreens(qml.engine(), *container, *catalog,
                                    {[](const std::string&) {}, [](const std::string&) {},
                                     [] {
                                         return true;
                                     }},
                                    [] { return false; });
        qml.window().resize(1280, 800);
        residentBeforeMb = bench::residentMemoryMb();
        root = qml.load(QUrl(QStringLiteral("qrc:/corvane/bench/library.qml")),
                        QStringLiteral(R"(
            import QtQuick
            import Corvane.Theme
            Item {
                readonly property var shown: Window.window
                onShownChanged: AppUi.window = shown
                Loader { objectName: "screen-loader"; anchors.fill: parent
                         Component.onCompleted: setSource("%1", { inputs: ({}) }) }
            }
        )")
                            .arg(QString::fromLatin1(TacticLibraryScreens::kLibraryScreen))
                            .toUtf8());
        qml.window().show();
        const auto total = [this] {
            const TacticLibraryScreenModel* page = model();
            return page != nullptr && page->view().typeCounts.attack + page->view().typeCounts.defense ==
                                          static_cast<std::int64_t>(expected);
        };
        expected = library.tactics.size();
        loaded = root != nullptr && runUntil(total) && runUntilDrawn(qml.window(), nullptr) && settle();
        residentAfterMb = bench::residentMemoryMb();
        const std::function<int(QQuickItem*)> count = [&](QQuickItem* at) {
            int n = 1;
            for (QQuickItem* child : at->childItems()) {
                n += count(child);
            }
            return n;
        };
        items = loaded ? count(root) : 0;
    }
    ~LibraryPage() { qml.close(); }

    TacticLibraryScreenModel* model() const {
        if (root == nullptr) {
            return nullptr;
        }
        auto* screen = root->findChild<QQuickItem*>(QStringLiteral("tactics-library-screen"));
        if (screen == nullptr) {
            for (QQuickItem* child : root->childItems()) {
                for (QQuickItem* inner : child->childItems()) {
                    if (inner->objectName() == QLatin1String("tactics-library-screen")) {
                        screen = inner;
                    }
                }
            }
        }
        return screen != nullptr ? screen->property("model").value<TacticLibraryScreenModel*>() : nullptr;
    }
    /// Runs the loop until the page has rebuilt nothing for a while, or for a few seconds at most:
    /// the streams that follow the tactics (players, usage) have answered, and typing starts on a
    /// library at rest.
    bool settle() {
        for (int round = 0; round < 10; ++round) {
            const int rebuilds = model()->rebuildCount();
            QEventLoop quiet;
            QTimer::singleShot(300, &quiet, &QEventLoop::quit);
            quiet.exec();
            if (model()->rebuildCount() == rebuilds) {
                break;
            }
        }
        return runUntilDrawn(qml.window(), nullptr);
    }
    /// The cards of every rail the screen shows now.
    int cards() const {
        int total = 0;
        TacticLibraryRailsModel& rails = model()->railsModel();
        for (int r = 0; r < rails.count(); ++r) {
            total += rails.cardsAt(r)->count();
        }
        return total;
    }

    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<AppCatalog> catalog = std::make_unique<AppCatalog>(
        std::make_shared<LocaleController>(SharedPreferences::inMemory()), [] { return Locale("en"); });
    testing::QmlFixture qml;
    QQuickItem* root = nullptr;
    std::size_t expected = 0;
    bool loaded = false;
    double residentBeforeMb = 0;
    double residentAfterMb = 0;
    /// The items of the loaded screen: what it made for the library.
    int items = 0;
};

/// The texts a coach types into the search, one per key, then erases key by key.
std::vector<std::string> keystrokes() {
    const std::string word = "overload 1";
    std::vector<std::string> texts;
    for (std::size_t n = 1; n <= word.size(); ++n) {
        texts.push_back(word.substr(0, n));
    }
    for (std::size_t n = word.size(); n-- > 0;) {
        texts.push_back(word.substr(0, n));
    }
    return texts;
}

void BM_LibrarySearchKeystroke(benchmark::State& state) {
    const bench::LibraryRows library = bench::libraryRows(static_cast<int>(state.range(0)), kBenchNow);
    LibraryPage page(library);
    if (!page.loaded) {
        state.SkipWithError("the library screen did not load");
        return;
    }
    TacticLibraryInput bare;
    bare.taxonomy = sports::SportRegistry::require("football").taxonomy();
    bare.tactics = library.tactics;
    bare.placementsByTactic = TacticLibrary::placementsByTactic(library.placements);
    TacticLibraryScreenModel& model = *page.model();
    bench::PairedRatios keyToResults;
    std::vector<double> uiCpu;
    double longestPass = 0;
    double longestCall = 0;
    int keys = 0;
    for (auto _ : state) {
        for (const std::string& text : keystrokes()) {
            const QString typed = QString::fromStdString(text);
            const double cpuBefore = bench::threadCpuMs();
            QElapsedTimer clock;
            clock.start();
            // What the search field's edit calls.
            model.setSearch(typed);
            longestCall = std::max(longestCall, bench::threadCpuMs() - cpuBefore);
            const bool shown = runUntil([&] { return model.filters().search == typed; }, &longestPass) &&
                               runUntilDrawn(page.qml.window(), &longestPass);
            const double keyMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            uiCpu.push_back(bench::threadCpuMs() - cpuBefore);
            if (!shown) {
                state.SkipWithError("a keystroke's results never came");
                return;
            }
            const TacticLibraryQuery query = model.state().query();
            const double bareMs = bench::timedMs([&] {
                auto snapshot = TacticLibrary::build(bare, query, kBenchNow);
                benchmark::DoNotOptimize(snapshot);
            });
            keyToResults.add(keyMs, bareMs);
            ++keys;
        }
    }
    keyToResults.report(state, "key_to_results", "bare_query");
    state.counters["ui_cpu_per_key_ms"] = bench::PairedRatios::median(uiCpu);
    state.counters["ui_cpu_per_key_max_ms"] = *std::max_element(uiCpu.begin(), uiCpu.end());
    state.counters["ui_longest_pass_ms"] = std::max(longestPass, longestCall);
    state.counters["screen_resident_mb"] = page.residentAfterMb - page.residentBeforeMb;
    state.counters["resident_mb"] = page.residentAfterMb;
    state.counters["screen_items"] = page.items;
    state.counters["keys"] = keys;

    // The same keystrokes built in place on the UI thread (the page's rebuild), for comparison.
    std::vector<double> inPlace;
    for (const std::string& text : keystrokes()) {
        const double cpuBefore = bench::threadCpuMs();
        model.setSearch(QString::fromStdString(text));
        model.flushRebuild();
        inPlace.push_back(bench::threadCpuMs() - cpuBefore);
        runUntil([] { return true; });
    }
    state.counters["in_place_ui_cpu_per_key_ms"] = bench::PairedRatios::median(inPlace);
}
BENCHMARK(BM_LibrarySearchKeystroke)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
