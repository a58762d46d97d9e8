// corvane_shell_shots OUT.png WIDTH HEIGHT light|dark desktop|android LOCATION [hold-launch]
// Shows the root view of a local user who has a workspace (or, with hold-launch, a cloud user whose
// workspace is still loading), goes to LOCATION and saves the window. On the settings screen,
// "pane:NAME" selects a pane and "open:SECTION" opens a phone section (in place of hold-launch);
// elsewhere "click:NAME" presses the visible button of that object name. "seed:rejected" runs on a
// database of its own holding two changes the backend refused and one still waiting, for the sync
// diagnostics. CORVANE_SHOTS_LOCALE chooses the language, CORVANE_SHOTS_INSETS ("47,47", or
// "47,20,44,21" with the top and bottom) the insets a phone's system reserves, and
// CORVANE_SHOTS_WAIT the milliseconds the page gets to settle (900 unless set).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqml.h>
#include <cstdio>
#include <functional>

#include "app/corvane_app.h"
#include "app/routing/app_router.h"
#include "core/config/app_config.h"
#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "core/layout/app_ui_adapter.h"
#include "core/storage/shared_preferences.h"
#include "core/time/clock.h"
#include "shared/l10n/theme_mode_controller.h"
#include "shared/startup/startup_ports.h"
#include "shared/theme/theme_object.h"
#include "shared/theme/ui_adapter_object.h"

namespace {

class OneWorkspace : public corvane::StartupWorkspaces {
public:
    explicit OneWorkspace(bool hold) : _hold(hold) {}
    QFuture<std::vector<std::string>> listMemberships() override {
        return QtFuture::makeReadyFuture(_hold ? std::vector<std::string>{} : std::vector<std::string>{"w1"});
    }
    QFuture<void> ensurePersonal(std::string, std::string) override { return QtFuture::makeReadyFuture(); }
    QFuture<void> hydrateSignedInUser(std::string, std::string) override {
        _pending.start();
        return _pending.future();  // never answers: the launch screen stays
    }

private:
    bool _hold;
    QPromise<void> _pending;
};

/// The last visible item of that object name in the tree below `item`, or null.
QQuickItem* findVisible(QQuickItem* item, const QString& name) {
    QQuickItem* found = item->objectName() == name && item->isVisible() ? item : nullptr;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* below = findVisible(child, name)) {
            found = below;
        }
    }
    return found;
}

void wait(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fputs(
            "usage: corvane_shell_shots OUT.png WIDTH HEIGHT light|dark desktop|android LOCATION "
            "[hold-launch]\n",
            stderr);
        return 2;
    }
    using namespace corvane;
    const bool hold = argc > 7 && std::string(argv[7]) == "hold-launch";
    if (std::string(argv[5]) == "android") {
        setTargetPlatformOverride(TargetPlatform::android);
    }
    QGuiApplication app(argc, argv);
    auto preferences = SharedPreferences::inMemory();
    preferences->setString("theme_mode", argv[4]);
    // CORVANE_SHOTS_LOCALE picks the language ("de", "pt_BR"); unset, the system's.
    if (const QByteArray locale = qgetenv("CORVANE_SHOTS_LOCALE"); !locale.isEmpty()) {
        preferences->setString("locale_code", locale.toStdString());
    }
    auto session = std::make_shared<Observable<StartupSession>>(
        hold ? StartupSession{"u1", "Coach", false, true, true} : StartupSession::localUser());
    auto online = std::make_shared<Observable<std::optional<bool>>>(hold);
    auto memberships = std::make_shared<Observable<MembershipList>>(hold ? std::vector<std::string>{}
                                                                         : std::vector<std::string>{"w1"});
    std::vector<ProviderOverride> overrides{
        appConfigProvider.overrideWithValue(hold ? AppConfig::fromValues("https://backend.invalid", "key")
                                                 : AppConfig{}),
        sharedPreferencesProvider.overrideWith([preferences](ProviderRef&) { return preferences; }),
        startupSessionProvider.overrideWith([session](ProviderRef&) { return session; }),
        startupConnectivityProvider.overrideWith([online](ProviderRef&) { return online; }),
        startupMembershipsProvider.overrideWith([memberships](ProviderRef&) { return memberships; }),
        startupWorkspacesProvider.overrideWithValue(
            std::shared_ptr<StartupWorkspaces>(std::make_shared<OneWorkspace>(hold))),
    };
    const bool seedRejected = argc > 7 && std::string(argv[7]) == "seed:rejected";
    QTemporaryDir seededFolder;
    if (seedRejected) {
        auto database = std::make_shared<AppDatabase>(
            AppDatabase::Options{seededFolder.filePath("shots.sqlite").toStdString()});
        const Timestamp now = SystemClock::shared()->now();
        struct Seed {
            const char* table;
            const char* id;
            const char* status;
            const char* error;
            const char* code;
        };
        for (const Seed& seed : {Seed{"tactics", "tactic-high-press", "rejected",
                                      "new row violates row-level security policy", "42501"},
                                 Seed{"teams", "team-riverside", "rejected", "stale base version", "stale"},
                                 Seed{"tactics", "tactic-low-block", "pending", nullptr, nullptr}}) {
            auto row = db::SyncOutboxCompanion::insert(seed.table, seed.id, now, now, now);
            row.status = seed.status;
            row.opId = std::optional<std::string>(std::string("op-") + seed.id);
            if (seed.error != nullptr) {
                row.lastError = std::optional<std::string>(seed.error);
                row.lastErrorCode = std::optional<std::string>(seed.code);
                row.attemptCount = 3;
            }
            QFuture<void> written = database->insert(row);
            while (!written.isFinished()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
        }
        overrides.push_back(appDatabaseProvider.overrideWith([database](ProviderRef&) { return database; }));
    }
    ProviderContainer container(std::move(overrides));
    container.setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });

    CorvaneApp root(container);
    QQuickView view;  // goes before the root view, whose objects its QML uses
    view.resize(std::atoi(argv[2]), std::atoi(argv[3]));
    QString error;
    if (!root.start(view, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    view.show();
    // CORVANE_SHOTS_INSETS "LEFT,RIGHT[,TOP,BOTTOM]" stands for the insets a phone's system reserves.
    if (const QList<QByteArray> insets = qgetenv("CORVANE_SHOTS_INSETS").split(',');
        insets.size() == 2 || insets.size() == 4) {
        if (auto* adapter =
                view.engine()->singletonInstance<UiAdapterObject*>(qmlTypeId("Corvane.Theme", 1, 0, "AppUi"))) {
            adapter->setSystemInsetLeft(insets[0].toDouble());
            adapter->setSystemInsetRight(insets[1].toDouble());
            if (insets.size() == 4) {
                adapter->setSystemInsetTop(insets[2].toDouble());
                adapter->setSystemInsetBottom(insets[3].toDouble());
            }
        }
    }
    wait(300);
    if (!hold) {
        root.router()->go(QString::fromUtf8(argv[6]));
    }
    const int settleMs = qEnvironmentVariableIsSet("CORVANE_SHOTS_WAIT") ? qEnvironmentVariableIntValue("CORVANE_SHOTS_WAIT") : 900;
    wait(settleMs);
    const std::string settingsStep = argc > 7 ? argv[7] : "";
    if (settingsStep.starts_with("pane:") || settingsStep.starts_with("open:")) {
        QObject* screen = findVisible(view.rootObject(), QStringLiteral("settings-screen"));
        QObject* model = screen ? screen->property("model").value<QObject*>() : nullptr;
        if (model == nullptr) {
            std::fputs("no settings screen shown\n", stderr);
        } else {
            const QString value = QString::fromStdString(settingsStep.substr(5));
            QMetaObject::invokeMethod(model,
                                      settingsStep.starts_with("pane:") ? "selectPane" : "toggleSection",
                                      Q_ARG(QString, value));
        }
        wait(600);
    }
    if (settingsStep.starts_with("click:")) {
        const QString name = QString::fromStdString(settingsStep.substr(6));
        QQuickItem* button = findVisible(view.rootObject(), name);
        if (button == nullptr || !QMetaObject::invokeMethod(button, "clicked")) {
            std::fprintf(stderr, "no visible button named %s\n", settingsStep.c_str() + 6);
        }
        wait(600);
    }
    return view.grabWindow().save(QString::fromUtf8(argv[1])) ? 0 : 1;
}
