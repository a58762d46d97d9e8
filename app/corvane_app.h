#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/async/stream.h"
#include "core/providers/provider_container.h"

class QQuickView;
class QQmlEngine;

namespace corvane {

class AppCatalog;
class QtLanguage;
class AppRouter;
class LaunchScreenModel;
class LocalDataModel;
class ShellModel;
class SystemColorScheme;
class ThemeModeController;
class ThemeObject;

/// The root application view: it keeps the application-wide services alive by watching their
/// providers for the whole run (session bootstrap, push hooks, router, theme mode, locale), and
/// shows the router-driven frame in the window under the theme the mode chooses.
class CorvaneApp : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    static constexpr const char* kTitle = "Corvane";
    static constexpr const char* kRootQml = "qrc:/corvane/qml/Corvane/App/Main.qml";

    CorvaneApp(ProviderContainer& container, QObject* parent = nullptr);
    ~CorvaneApp() override;

    /// Builds the frame into `view`. Returns false, with `error` set, when the frame cannot be built.
    bool start(QQuickView& view, QString* error);
    /// Watches the providers and puts the frame's objects into `engine`'s root context; `start`
    /// calls it, tests that load QML themselves call it directly.
    void prepare(QQmlEngine& engine);

    QString title() const { return QString::fromLatin1(kTitle); }
    AppRouter* router() const { return _router.get(); }
    ThemeObject* theme() const { return _theme; }

private:
    void applyThemeMode();
    /// The tactics library and details screens on their routes.
    void installTacticScreens(QQmlEngine& engine);
    /// A team's roster and the player editor as the routes' screens.
    void installRosterScreens(QQmlEngine& engine);
    /// The tactic editor as the screen of "/tactics/:id".
    void installTacticEditorScreen(QQmlEngine& engine, std::function<bool()> ensureOnline);
    void installTacticPhotoScreen(QQmlEngine& engine);
    /// The field views library and editor entry as the routes' screens.
    void installFieldViewScreens(QQmlEngine& engine);
    void installSettingsScreens(QQmlEngine& engine);
    /// The matches library as the route's screen.
    void installMatchScreens(QQmlEngine& engine);
    void installSharingScreens(QQmlEngine& engine);
    /// Shows why cloud features are not available (the catalog key of `OnlineFeatures`).
    void showOnlineReason(const std::string& key);

    ProviderContainer& _container;
    std::vector<ProviderSubscription> _watched;
    std::shared_ptr<AppRouter> _router;
    std::shared_ptr<ThemeModeController> _themeMode;
    std::unique_ptr<AppCatalog> _catalog;
    std::unique_ptr<QtLanguage> _qtLanguage;
    std::unique_ptr<ShellModel> _shell;
    std::unique_ptr<LaunchScreenModel> _launch;
    std::unique_ptr<LocalDataModel> _localData;
    std::unique_ptr<SystemColorScheme> _systemScheme;
    ThemeObject* _theme = nullptr;
    Subscription _themeModeListening;
};

}  // namespace corvane
