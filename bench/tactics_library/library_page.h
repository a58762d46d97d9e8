#pragma once

// The tactics library page shown in an offscreen desktop window over a real database of the
// benchmark's tactics, and the event-loop waits its benchmarks time changes with.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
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
#include "core/storage/shared_preferences.h"
#include "features/tactics/presentation/library/tactic_library_screen_model.h"
#include "features/tactics/presentation/library/tactic_library_screens.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/workspaces/presentation/workspace_screens.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "tests/support/qml_fixture.h"

namespace corvane::bench {

using namespace corvane::tactics;

inline const Timestamp kBenchNow = time::fromEpochMilliseconds(1'700'000'000'000);

/// Runs the event loop until `done`, sleeping while nothing is to be done (a worker builds), so the
/// UI thread's CPU time is the work it does and not the wait. `longestPassMs` takes the most CPU
/// time one pass of the loop spent: the longest the window could not answer.
inline bool runUntil(const std::function<bool()>& done, double* longestPassMs = nullptr, int timeoutMs = 120000) {
    QElapsedTimer timer;
    timer.start();
    // Wakes a waiting loop now and then, so the bound is checked.
    QTimer wake;
    wake.start(50);
    while (!done()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        const double cpuBefore = threadCpuMs();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // What the app's own loop does on each turn: objects let go of (a view's delegates) are
        // deleted, which a bare pass of the loop leaves for later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (longestPassMs != nullptr) {
            *longestPassMs = std::max(*longestPassMs, threadCpuMs() - cpuBefore);
        }
    }
    return true;
}

/// Runs the loop until the window has drawn a frame: what the last change showed is laid out,
/// its delegates made and painted.
inline bool runUntilDrawn(QQuickWindow& window, double* longestPassMs) {
    const auto drawn = std::make_shared<bool>(false);
    const QMetaObject::Connection connection =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [drawn] { *drawn = true; });
    window.update();
    const bool ok = runUntil([&] { return *drawn; }, longestPassMs);
    QObject::disconnect(connection);
    return ok;
}

inline WorkspaceAccess ownerOfW1() {
    db::Workspace workspace{};
    workspace.id = "w1";
    workspace.name = "Club";
    workspace.createdBy = "coach";
    workspace.sportId = "football";
    workspace.createdAt = kBenchNow;
    workspace.updatedAt = kBenchNow;
    return WorkspaceAccess::resolve({WorkspaceMembership{workspace, WorkspaceRole::owner, "active"}}, "w1");
}

/// The library page shown in an offscreen desktop window over a database holding `size` tactics.
/// Holds nothing of the rows it inserted: the resident memory it states is the app's.
struct LibraryPage {
    explicit LibraryPage(int size) {
        database = std::make_shared<AppDatabase>(
            AppDatabase::Options{folder.filePath("bench.sqlite").toStdString(), SystemClock::shared()});
        awaitBlocking(database->transaction([size](db::DatabaseSession& session) {
            const LibraryRows library = libraryRows(size, kBenchNow);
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
        residentBeforeMb = residentMemoryMb();
        heapBeforeMb = heapInUseMb();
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
        expected = static_cast<std::size_t>(size);
        loaded = root != nullptr && runUntil(total) && runUntilDrawn(qml.window(), nullptr) && settle();
        residentAfterMb = residentMemoryMb();
        heapAfterMb = heapInUseMb();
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
    /// Runs the loop until the page has rebuilt nothing for a while, or for a few seconds at most,
    /// and no build is worked out: the streams that follow the tactics (players, usage) have
    /// answered, and typing starts on a library at rest.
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
        // The last build of what arrived is shown, not worked out still, and so are its cards' boards
        // and pictures.
        TacticLibraryScreens& screens = *engineSingleton<TacticLibraryScreens>(&qml.engine());
        return runUntil([this] { return !model()->building(); }) && runUntilDrawn(qml.window(), nullptr) &&
               runUntil([&] { return !screens.previewBoards().busy() && !screens.previewCache().busy(); }) &&
               runUntilDrawn(qml.window(), nullptr);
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
    /// The heap in use before the screen loaded (the database holds the rows) and once it settled.
    double heapBeforeMb = 0;
    double heapAfterMb = 0;
    /// The items of the loaded screen: what it made for the library.
    int items = 0;
};

}  // namespace corvane::bench
