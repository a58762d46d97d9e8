// corvane_signin_shots OUT.png WIDTH HEIGHT light|dark desktop|android STATE
// STATE: form|error|signup|holding (the sign-in screen against a local backend that refuses every
// password) or nickname|nickname-error|nickname-lock (the nickname tile of a signed-in user with its
// dialogs). Puts the screen in that state and saves the window.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <cstdio>

#include "app/bootstrap.h"
#include "core/backend/backend_client.h"
#include "core/layout/app_ui_adapter.h"
#include "core/storage/shared_preferences.h"
#include "features/authentication/data/connectivity.h"
#include "features/authentication/presentation/auth_screens.h"
#include "features/profiles/presentation/profile_screens.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/theme/ui_adapter_object.h"
#include "shared/widgets/ui_kit.h"
#include "tests/support/scripted_http_server.h"

namespace {

class Online : public corvane::ConnectivityService {
public:
    // Answers at once with a finished future, so the screens do not depend on the network state of
    // the machine.
    QFuture<std::vector<std::string>> checkConnectivity() override {
        return QtFuture::makeReadyFuture(std::vector<std::string>{"wifi"});
    }
    corvane::Stream<std::vector<std::string>> onConnectivityChanged() override { return {}; }
};

/// The tile on a settings-like page; the dialogs open over it.
constexpr const char* kTilePage = R"(
import QtQuick
import Corvane.Theme
import Corvane.Profiles
Rectangle {
    color: Theme.background
    Rectangle {
        x: 24; y: 24
        width: parent.width - 48
        height: tile.height + 16
        radius: 16
        color: Theme.surface
        NicknameSettingsTile { id: tile; objectName: "tile"; y: 8; width: parent.width }
    }
}
)";

// Keeps the event loop turning instead of sleeping, because timers, network replies and redraws of
// this same thread have to run meanwhile. The time is a minimum: a slow event handler can stretch
// it.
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
        std::fputs("usage: corvane_signin_shots OUT.png WIDTH HEIGHT light|dark desktop|android "
                   "form|error|signup|holding\n",
                   stderr);
        return 2;
    }
    using namespace corvane;
    // Any word other than "android" leaves the platform without an override.
    if (std::string(argv[5]) == "android") {
        setTargetPlatformOverride(TargetPlatform::android);
    }
    // STATE is not validated: a word that matches none of the tests below gives the same picture
    // as "form".
    const std::string shown = argv[6];
    QGuiApplication app(argc, argv);
    testing::ScriptedHttpServer backend;
    for (int i = 0; i < 4; ++i) {
        backend.script("/auth/v1/token", {400, R"({"error_code":"invalid_credentials","msg":"Invalid login credentials"})"});
    }
    // The configuration takes the local server's own URL, so `backend` has to exist before this
    // line and outlive the client built from it.
    BootstrapOutcome outcome{AppConfig::fromValues(backend.url(), "key"), SharedPreferences::inMemory()};
    std::vector<ProviderOverride> overrides = outcome.overrides();
    overrides.push_back(connectivityServiceProvider.overrideWithValue(
        std::shared_ptr<ConnectivityService>(std::make_shared<Online>())));
    ProviderContainer container(std::move(overrides));
    // Container work is posted to the event loop and not run in place, so it makes progress only
    // while events are processed, as in wait().
    container.setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    // A prefix test: rfind may match only at position 0, so "nickname-lock" passes and "form" does
    // not.
    const bool nickname = shown.rfind("nickname", 0) == 0;
    // These states start with a session in place, without a request to the token path. Its time
    // stamp of 4,000,000,000 seconds lies nearly 127 years after the clock's epoch.
    if (shown == "holding" || nickname) {
        (*container.read(supabaseClientProvider))
            ->restoreSession(BackendSession{"access", "refresh", "u-1", "coach@corvane.test",
                                            Timestamp{std::chrono::seconds(4'000'000'000)}});
    }
    // The callback names English itself instead of asking the system for its language.
    AppCatalog catalog(std::make_shared<LocaleController>(SharedPreferences::inMemory()), [] { return Locale("en"); });

    // Declared after the container and the catalog, so it is destroyed before them; its QML
    // objects use both.
    QQuickView view;
    view.resize(std::atoi(argv[2]), std::atoi(argv[3]));
    // From here to the adapter, the engine is prepared before any setSource call, since the page
    // resolves its imports and first bindings while loading. Any word but "dark" gives the light
    // theme.
    ThemeObject::of(view.engine())->setDark(std::string(argv[4]) == "dark");
    installAppStyle(*view.engine());
    AppCatalog::provideTo(*view.engine(), &catalog);
    installAuthScreens(*view.engine(), container, catalog);
    installProfileScreens(*view.engine(), container, catalog, &catalog);
    if (auto* adapter = view.engine()->singletonInstance<UiAdapterObject*>(qmlTypeId("Corvane.Theme", 1, 0, "AppUi"))) {
        adapter->setWindow(&view);
    }
    // The root object takes the window's size. The tile page needs this, as its outer Rectangle
    // sets no width or height of its own.
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QTemporaryDir folder;
    if (nickname) {
        // The view loads its page from a URL, so the embedded QML goes to a temporary file first.
        // Closing it flushes the text before setSource reads it.
        QFile page(folder.filePath("TilePage.qml"));
        page.open(QIODevice::WriteOnly);
        page.write(kTilePage);
        page.close();
        view.setSource(QUrl::fromLocalFile(page.fileName()));
    } else {
        view.setSource(QUrl(QString::fromLatin1(AuthScreens::kSignInScreen)));
    }
    // A page that fails to load has no root object, and the steps below all start from
    // rootObject().
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError& error : view.errors()) {
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        }
        return 1;
    }
    view.show();
    wait(300);
    if (nickname) {
        (void)container.read(isOnlineProvider);
        wait(300);
        QObject* tile = view.rootObject()->findChild<QObject*>("tile");
        // Plain "nickname" shows the tile alone; the other two open the dialog through the tile's
        // model and press confirm.
        if (shown != "nickname") {
            QMetaObject::invokeMethod(tile->property("model").value<QObject*>(), "tap");
            wait(400);
            QObject* dialog = view.rootObject()->findChild<QObject*>("set-nickname-dialog");
            QObject* typed = dialog->property("model").value<QObject*>();
            // Only the lock state types a name. "nickname-error" confirms with the text the dialog
            // opened with.
            if (shown == "nickname-lock") {
                typed->setProperty("text", "Coach_1");
            }
            QMetaObject::invokeMethod(typed, "confirm");
        }
        wait(700);
        return view.grabWindow().save(QString::fromUtf8(argv[1])) ? 0 : 1;
    }
    QObject* model = view.rootObject()->property("model").value<QObject*>();
    // Both states send the password the local backend refuses; the wait lets the reply arrive and
    // the screen show it.
    if (shown == "error" || shown == "signup") {
        model->setProperty("email", "coach@corvane.test");
        model->setProperty("password", "not-the-password");
        QMetaObject::invokeMethod(model, "submit");
        wait(600);
    }
    // Switching mode comes after the refused sign-in, so "signup" shows the form as it stands once
    // that attempt is over.
    if (shown == "signup") {
        QMetaObject::invokeMethod(model, "toggleMode");
    }
    wait(600);
    // The file suffix of OUT picks the image format, and a failed save gives exit code 1.
    return view.grabWindow().save(QString::fromUtf8(argv[1])) ? 0 : 1;
}
