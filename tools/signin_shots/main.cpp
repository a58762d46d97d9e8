// corvane_signin_shots OUT.png WIDTH HEIGHT light|dark desktop|android form|error|signup|holding
// Shows the sign-in screen against a local backend that refuses every password, puts it in the
// named state and saves the window.
#include <QElapsedTimer>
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
#include "features/authentication/presentation/auth_screens.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "shared/theme/ui_adapter_object.h"
#include "shared/widgets/ui_kit.h"
#include "tests/support/scripted_http_server.h"

namespace {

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
    if (std::string(argv[5]) == "android") {
        setTargetPlatformOverride(TargetPlatform::android);
    }
    const std::string shown = argv[6];
    QGuiApplication app(argc, argv);
    testing::ScriptedHttpServer backend;
    for (int i = 0; i < 4; ++i) {
        backend.script("/auth/v1/token", {400, R"({"error_code":"invalid_credentials","msg":"Invalid login credentials"})"});
    }
    BootstrapOutcome outcome{AppConfig::fromValues(backend.url(), "key"), SharedPreferences::inMemory()};
    ProviderContainer container(outcome.overrides());
    container.setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    if (shown == "holding") {
        (*container.read(supabaseClientProvider))
            ->restoreSession(BackendSession{"access", "refresh", "u-1", "coach@corvane.test", {}});
    }
    AppCatalog catalog(std::make_shared<LocaleController>(SharedPreferences::inMemory()), [] { return Locale("en"); });

    QQuickView view;
    view.resize(std::atoi(argv[2]), std::atoi(argv[3]));
    ThemeObject::of(view.engine())->setDark(std::string(argv[4]) == "dark");
    installAppStyle(*view.engine());
    AppCatalog::provideTo(*view.engine(), &catalog);
    installAuthScreens(*view.engine(), container, catalog);
    if (auto* adapter = view.engine()->singletonInstance<UiAdapterObject*>(qmlTypeId("Corvane.Theme", 1, 0, "AppUi"))) {
        adapter->setWindow(&view);
    }
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QString::fromLatin1(AuthScreens::kSignInScreen)));
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError& error : view.errors()) {
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        }
        return 1;
    }
    view.show();
    wait(300);
    QObject* model = view.rootObject()->property("model").value<QObject*>();
    if (shown == "error" || shown == "signup") {
        model->setProperty("email", "coach@corvane.test");
        model->setProperty("password", "not-the-password");
        QMetaObject::invokeMethod(model, "submit");
        wait(600);
    }
    if (shown == "signup") {
        QMetaObject::invokeMethod(model, "toggleMode");
    }
    wait(600);
    return view.grabWindow().save(QString::fromUtf8(argv[1])) ? 0 : 1;
}
