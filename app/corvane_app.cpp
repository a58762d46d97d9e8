/*
 * Assembles the running application on a QML engine: it subscribes to long-lived providers, builds
 * the catalog, shell models and theme from what they hold, and wires the feature modules' screens
 * to one shared router. Loading the root QML comes last, after the objects and routes it relies on
 * are registered. Feature modules receive navigation as small callbacks around the router, and a
 * check for online features reports its refusals through the shell's snackbar. The chosen theme
 * mode and the system's colour scheme can change independently; both lead to the same function,
 * which recomputes the theme from their current values.
 */
#include "app/corvane_app.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>

#include "app/push_bootstrap.h"
#include "app/qml_modules.h"
#include "app/routing/app_router_provider.h"
#include "app/shell/local_data_model.h"
#include "app/shell/shell_model.h"
#include "app/startup/session_bootstrap.h"
#include "shared/startup/startup_ports.h"
#include "core/orientation/phone_orientation_lock.h"
#include "core/platform/video_export/linux_video_export.h"
#include "core/sync/sync_revision.h"
#include "features/authentication/data/online_features.h"
#include "features/authentication/presentation/auth_screens.h"
#include "features/field_views/presentation/screens/field_views_screens.h"
#include "features/matches/export/desktop_share_sheet.h"
#include "features/matches/presentation/matches_screens.h"
#include "features/matches/presentation/workspace/match_workspace_screens.h"
#include "features/playsage/presentation/playsage_qml.h"
#include "features/profiles/presentation/profile_screens.h"
#include "features/roster/presentation/roster_screens.h"
#include "features/settings/presentation/settings_screens.h"
#include "features/sharing/presentation/sharing_screens.h"
#include "features/tactics/presentation/editor/screen/tactic_editor_screens.h"
#include "features/tactics/presentation/library/tactic_library_screens.h"
#include "features/tactics/presentation/library/tactic_play_type_style.h"
#include "features/tactics/presentation/photo_import/tactic_photo_screens.h"
#include "features/teams/presentation/teams_screens.h"
#include "features/workspaces/presentation/workspace_controls.h"
#include "features/workspaces/presentation/workspace_screens.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/l10n/qt_language.h"
#include "shared/l10n/theme_mode_controller.h"
#include "shared/theme/system_color_scheme.h"
#include "shared/theme/theme_object.h"
#include "shared/widgets/kit_navigation.h"
#include "shared/widgets/remote_images/remote_image_crest_cache.h"

namespace corvane {

// Only stores the container reference; nothing is watched or created until prepare runs. The
// container must outlive this object, because callbacks handed to the feature modules read from it
// later.
CorvaneApp::CorvaneApp(ProviderContainer& container, QObject* parent)
    : QObject(parent), _container(container) {}

// Defined here, where the member types are complete: the header only forward-declares them, and a
// unique_ptr needs the full type to delete its object. Members go in reverse order of declaration,
// so the models that use the catalog are destroyed before it.
CorvaneApp::~CorvaneApp() = default;

// Works in stages that depend on each other: subscriptions, then the router and catalog, then the
// models that take the catalog, then the engine's singletons, and the screens last. Call it once
// per object. A second call would add further subscriptions and replace models whose plain
// pointers the engine and the screens already hold.
void CorvaneApp::prepare(QQmlEngine& engine) {
    installAppStyle(engine);
    widgets::PlayTypeStyle::install(std::make_shared<tactics::TacticPlayTypeStyle>());
    widgets::RemoteImageCrestCache::install();
    registerOrientationQmlTypes();
    // The order of the watches is the order in which the services are created.
    // Installs the hook through which the engine makes every list read again after it changed data.
    _watched.push_back(_container.listen(syncLibraryRefreshProvider));
    _watched.push_back(_container.listen(sessionBootstrapProvider));
    _watched.push_back(_container.listen(pushBootstrapProvider));
    _watched.push_back(_container.listen(appRouterProvider));
    // Copies the shared pointer out of the provider, so the router stays alive as long as this
    // object does. The callbacks below capture the plain pointer and depend on that, so this must
    // come before any screen is installed.
    _router = *_container.read(appRouterProvider);
    _watched.push_back(_container.listen(themeModeControllerProvider));
    _themeMode = _container.read(themeModeControllerProvider);
    _watched.push_back(_container.listen(localeControllerProvider));

    // Must exist before the language, shell, launch and local data models, which all take it in
    // their constructors, and before the screen installers, which dereference it.
    _catalog = std::make_unique<AppCatalog>(_container.read(localeControllerProvider));
    // Dates, the standard controls and Qt's own texts follow the catalog's language.
    _qtLanguage = std::make_unique<QtLanguage>(*_catalog, engine);
    _shell = std::make_unique<ShellModel>(*_catalog, _container.read(startupSessionProvider));
    _launch = std::make_unique<LaunchScreenModel>(_container.read(launchProgressProvider), _catalog.get());
    // Retry and file path are passed as functions, so the session bootstrap and the database are
    // looked up at the moment of each call rather than fixed here. They capture the container and
    // not this object.
    _localData = std::make_unique<LocalDataModel>(
        _container.read(startupDataProvider),
        [&container = _container] { container.read(sessionBootstrapProvider)->retryData(); },
        [&container = _container] { return (*container.read(startupDatabaseProvider))->filePath(); }, _catalog.get());
    _systemScheme = std::make_unique<SystemColorScheme>();
    _theme = ThemeObject::of(&engine);
    // First of two triggers for the theme: the system switching between light and dark. It matters
    // only while the mode is system, but applyThemeMode sorts that out, so the connection can stay
    // in place for every mode.
    connect(_systemScheme.get(), &SystemColorScheme::darkChanged, this, &CorvaneApp::applyThemeMode);
    // Second trigger: a new mode. The value passed in is ignored because applyThemeMode reads the
    // controller's state itself. The subscription sits in the last declared member and so is
    // destroyed before the theme objects its callback uses.
    _themeModeListening = _themeMode->listen([this](const ThemeMode&) { applyThemeMode(); });
    // Puts the starting mode in force before the root QML is loaded, without waiting for either
    // trigger to fire.
    applyThemeMode();

    registerAppQmlModules();
    // The engine receives plain pointers here and in the calls below; the members of this class
    // keep the ownership. The QML that uses these objects must therefore be gone before this
    // object is.
    provideEngineSingleton(engine, _router.get());
    AppCatalog::provideTo(engine, _catalog.get());
    provideEngineSingleton(engine, _shell.get());
    provideEngineSingleton(engine, _launch.get());
    provideEngineSingleton(engine, _localData.get());
    KitNavigation::of(engine).setOpenSettings(
        [router = _router.get()] { router->go(std::string("/settings")); });
    // A static call: it links a route to the QML address of its screen and needs no router
    // instance. The matching install call supplies what that screen works with, so a route needs
    // both halves.
    AppRouter::setScreenComponent(RouteId::onboardingSport,
                                  QUrl(QString::fromLatin1(WorkspaceScreens::kFirstRunScreen)));
    AppRouter::setScreenComponent(RouteId::peopleSettings,
                                  QUrl(QString::fromLatin1(WorkspaceScreens::kPeopleScreen)));
    AppRouter* router = _router.get();
    installWorkspaceScreens(engine, _container, *_catalog, _catalog.get(), [router] { router->pop(); });
    AppRouter::setScreenComponent(RouteId::auth, QUrl(QString::fromLatin1(AuthScreens::kSignInScreen)));
    installAuthScreens(engine, _container, *_catalog);
    AppRouter::setScreenComponent(RouteId::teamsLibrary,
                                  QUrl(QString::fromLatin1(teams::TeamsScreens::kLibraryScreen)));
    teams::installTeamsScreens(
        engine, _container, *_catalog, [router](const std::string& location) { router->go(location); },
        [router](const std::string& location) { router->push(location); });
    installRosterScreens(engine);
    installMatchScreens(engine);
    installTacticScreens(engine);
    installFieldViewScreens(engine);
    installSettingsScreens(engine);
    installSharingScreens(engine);
    playsage::installPlaysageCoach(engine, _container);
    // Match exports: the Linux video encoder answers its channel, and the desktop's dialog stands in
    // for the system share sheet.
    platform::LinuxVideoExport::registerHandler();
    matches::ShareSheet::install(std::make_shared<matches::DesktopShareSheet>(engine));
}

void CorvaneApp::installSettingsScreens(QQmlEngine& engine) {
    // The app's own form of the settings screen places the workspace controls in its slot.
    AppRouter::setScreenComponent(
        RouteId::settings, QUrl(QStringLiteral("qrc:/corvane/qml/Corvane/App/screens/SettingsRoute.qml")));
    AppRouter::setScreenComponent(RouteId::syncDiagnostics,
                                  QUrl(QString::fromLatin1(settings::SettingsScreens::kDiagnosticsScreen)));
    AppRouter* router = _router.get();
    settings::SettingsScreens::Navigation navigation{
        .go = [router](const std::string& location) { router->go(location); },
        .push = [router](const std::string& location) { router->push(location); },
        .pop = [router] { return router->pop(); },
    };
    // The account rows show the nickname tile.
    installProfileScreens(engine, _container, *_catalog, _catalog.get());
    // The namespace is required. Inside this class the plain name finds the member function being
    // defined here, which hides the module's function of the same name. The roster and sharing
    // installers follow the same pattern.
    settings::installSettingsScreens(engine, _container, *_catalog, std::move(navigation));
}

void CorvaneApp::installSharingScreens(QQmlEngine& engine) {
    // The app's own form of the screen gives it the tactic previews and team crests.
    AppRouter::setScreenComponent(
        RouteId::notifications,
        QUrl(QStringLiteral("qrc:/corvane/qml/Corvane/App/screens/NotificationsRoute.qml")));
    AppRouter* router = _router.get();
    sharing::SharingNavigation navigation{
        .go = [router](const std::string& location) { router->go(location); },
        .push = [router](const std::string& location) { router->push(location); },
        .ensureOnline =
            [this, &container = _container] {
                // The answer is returned to the sharing module, while the reason for a refusal
                // arrives separately as a catalog key and becomes a snackbar. The callback
                // captures this object, so it must not run after the app is destroyed.
                return OnlineFeatures::ensureAvailable(
                    container, true, [this](const std::string& key) { showOnlineReason(key); });
            },
        // The workspaces' create sheet, with the item's sport locked, shown by the root view's host.
        .askForWorkspace =
            [engine = &engine](sharing::ContentEntityType, const std::string& sportId) {
                // Looked up on each call instead of being captured. If the engine has no such
                // object, the caller gets a future that is already finished with false, so it sees
                // a refusal and does not wait for a sheet that never opens.
                WorkspaceScreens* screens = engineSingleton<WorkspaceScreens>(engine);
                return screens != nullptr ? screens->askCreateWorkspace(sportId, true)
                                          : QtFuture::makeReadyFuture(false);
            },
    };
    sharing::installSharingScreens(engine, _container, *_catalog, std::move(navigation));
}

void CorvaneApp::showOnlineReason(const std::string& key) {
    // Without a shell or loaded localizations the message is dropped silently. Testing the shell
    // first also covers the catalog pointer, because prepare creates the catalog before the shell.
    if (_shell && _catalog->localizations() != nullptr) {
        _shell->showSnackbar(
            QString::fromStdString(WorkspaceControls::onlineReason(*_catalog->localizations(), key)));
    }
}

void CorvaneApp::installTacticScreens(QQmlEngine& engine) {
    AppRouter::setScreenComponent(
        RouteId::tacticsLibrary,
        QUrl(QStringLiteral("qrc:/corvane/qml/Corvane/App/screens/TacticsLibraryRoute.qml")));
    AppRouter::setScreenComponent(RouteId::tacticDetails,
                                  QUrl(QString::fromLatin1(tactics::TacticLibraryScreens::kDetailsScreen)));
    AppRouter* router = _router.get();
    tactics::TacticLibraryScreens::Navigation navigation{
        .go = [router](const std::string& location) { router->go(location); },
        .push = [router](const std::string& location) { router->push(location); },
        .pop = [router] { return router->pop(); },
        .pushForResult = [router](const std::string& location) { return router->pushForResult(location); },
        // A shared tactic of a sport without a workspace: the create sheet with that sport locked.
        .askForWorkspace =
            [engine = &engine](const std::string& sportId) {
                WorkspaceScreens* screens = engineSingleton<WorkspaceScreens>(engine);
                return screens != nullptr ? screens->askCreateWorkspace(sportId, true)
                                          : QtFuture::makeReadyFuture(false);
            },
    };
    // One check serves both the tactic library and the editor, so a refusal is explained in the
    // same way in either place.
    auto ensureOnline = [this, &container = _container] {
        return OnlineFeatures::ensureAvailable(container, true,
                                               [this](const std::string& key) { showOnlineReason(key); });
    };
    // The check is copied here and moved only in the next call. Moving it here would leave the
    // editor with a moved-from function.
    tactics::installTacticLibraryScreens(engine, _container, *_catalog, std::move(navigation), ensureOnline);
    installTacticEditorScreen(engine, std::move(ensureOnline));
    installTacticPhotoScreen(engine);
}

void CorvaneApp::installTacticPhotoScreen(QQmlEngine& engine) {
    // Pushed by the library's create dialog, which waits for the new tactic's id.
    AppRouter::setScreenComponent(RouteId::tacticPhoto,
                                  QUrl(QString::fromLatin1(tactics::TacticPhotoScreens::kPhotoScreen)));
    AppRouter* router = _router.get();
    // The two ways out differ for the waiting library: withResult closes the screen and hands the
    // tactic's id to the pushForResult call that opened it, while back closes it with a plain pop
    // and no id.
    tactics::installTacticPhotoScreens(
        engine, _container, *_catalog,
        {.withResult = [router](const std::string& tacticId) { router->popWithResult(tacticId); },
         .back =
             [router] {
                 router->pop();
             }});
}

void CorvaneApp::installTacticEditorScreen(QQmlEngine& engine, std::function<bool()> ensureOnline) {
    // The app's own form of the editor places the coach's panel above it.
    AppRouter::setScreenComponent(
        RouteId::tacticEditor,
        QUrl(QStringLiteral("qrc:/corvane/qml/Corvane/App/screens/TacticEditorRoute.qml")));
    AppRouter* router = _router.get();
    tactics::TacticEditorScreenModel::Navigation navigation{
        .go = [router](const std::string& location) { router->go(location); },
        .pop = [router] { return router->pop(); },
    };
    tactics::installTacticEditorScreens(engine, _container, *_catalog, std::move(navigation),
                                        std::move(ensureOnline));
}

void CorvaneApp::installRosterScreens(QQmlEngine& engine) {
    // One editor screen serves two routes, a new player and an existing one, so a change to this
    // address affects both.
    const QUrl editor(QString::fromLatin1(roster::RosterScreens::kPlayerEditorScreen));
    AppRouter::setScreenComponent(RouteId::roster,
                                  QUrl(QString::fromLatin1(roster::RosterScreens::kRosterScreen)));
    AppRouter::setScreenComponent(RouteId::playerEditorNew, editor);
    AppRouter::setScreenComponent(RouteId::playerEditor, editor);
    AppRouter* router = _router.get();
    roster::installRosterScreens(engine, _container, *_catalog,
                                 {.go = [router](const std::string& location) { router->go(location); },
                                  .push = [router](const std::string& location) { router->push(location); },
                                  .pop =
                                      [router] {
                                          return router->pop();
                                      }});
}

void CorvaneApp::installMatchScreens(QQmlEngine& engine) {
    AppRouter::setScreenComponent(
        RouteId::matchesLibrary,
        QUrl(QStringLiteral("qrc:/corvane/qml/Corvane/App/screens/MatchesLibraryRoute.qml")));
    AppRouter* router = _router.get();
    matches::installMatchesScreens(engine, _container, *_catalog,
                                   [router](const std::string& location) { router->go(location); });
    // The app's own form of the workspace places the sharing module's dialog and sheet over it.
    AppRouter::setScreenComponent(
        RouteId::matchWorkspace,
        QUrl(QStringLiteral("qrc:/corvane/qml/Corvane/App/screens/MatchWorkspaceRoute.qml")));
    matches::installMatchWorkspaceScreens(
        engine, _container, *_catalog,
        {.go = [router](std::string location) { router->go(location); },
         .ensureOnline =
             [this, &container = _container] {
                 return OnlineFeatures::ensureAvailable(
                     container, true, [this](const std::string& key) { showOnlineReason(key); });
             }});
}

void CorvaneApp::installFieldViewScreens(QQmlEngine& engine) {
    AppRouter::setScreenComponent(RouteId::fieldViews,
                                  QUrl(QString::fromLatin1(field_views::FieldViewsScreens::kLibraryScreen)));
    AppRouter::setScreenComponent(RouteId::fieldViewEditor,
                                  QUrl(QString::fromLatin1(field_views::FieldViewsScreens::kEditorScreen)));
    AppRouter* router = _router.get();
    // These two callbacks are matched by position, unlike the named ones elsewhere, so their order
    // must follow the module's struct. The first passes an extra value along with the location;
    // the second asks the router for its location at the time of the call.
    field_views::installFieldViewsScreens(
        engine, _container, *_catalog,
        {[router](const std::string& location, std::any extra) { router->go(location, std::move(extra)); },
         [router] {
             return router->location();
         }});
}

// A failed load undoes nothing: the subscriptions and models made by prepare stay until this
// object is destroyed.
bool CorvaneApp::start(QQuickView& view, QString* error) {
    prepare(*view.engine());
    // The root item follows the size of the view, instead of the view taking the size of the item.
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QString::fromLatin1(kRootQml)));
    // Anything other than Ready counts as failure. The root QML is a built-in resource, which Qt
    // loads before setSource returns, so the status is already final here.
    if (view.status() != QQuickView::Ready) {
        QStringList messages;
        for (const QQmlError& qmlError : view.errors()) {
            messages << qmlError.toString();
        }
        // The caller may pass null to ignore the text. Otherwise the QML errors arrive in one
        // string, one per line.
        if (error != nullptr) {
            *error = messages.join('\n');
        }
        return false;
    }
    return true;
}

// Needs the mode controller, the system scheme and the theme object, so prepare sets all three
// before it connects the triggers or makes the first call.
void CorvaneApp::applyThemeMode() {
    // Applied at once: switching between light and dark has no transition.
    const ThemeMode mode = _themeMode->state();
    // An explicit choice wins over the system: dark gives true and light gives false whatever the
    // desktop uses. Only the system mode consults the scheme, so system on a dark desktop gives
    // true and on a light one false.
    _theme->setDark(mode == ThemeMode::dark || (mode == ThemeMode::system && _systemScheme->dark()));
}

}  // namespace corvane

#include "moc_corvane_app.cpp"
