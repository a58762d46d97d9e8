/*
 * Connects the settings view models to the application's ProviderContainer and hands them to QML.
 * Facts are read from providers and watched through subscriptions, while actions become Ports
 * lambdas that look their provider up again on each call, so a rebuilt provider is picked up.
 * SettingsScreens builds a new model per request and settles who deletes it: a screen, or QML's
 * garbage collector. The lambdas hold the container by plain pointer, so it has to outlive the
 * models. installSettingsScreens() registers the QML types and must run before QML uses any of
 * this.
 */
#include "features/settings/presentation/settings_screens.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QStandardPaths>

#include "core/database/app_database.h"
#include "core/painting/kit_look.h"
#include "core/push/push_service.h"
#include "core/sync/sync_providers.h"
#include "features/authentication/data/auth_repository.h"
#include "features/authentication/data/online_features.h"
#include "features/authentication/data/session_provider.h"
#include "features/import/data/sports_api_key_store.h"
#include "features/settings/data/board_preferences.h"
#include "features/settings/data/pending_work_discard.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/data/repository/tactic_repository.h"
#include "features/teams/data/team_providers.h"
#include "features/teams/data/team_repository.h"
#include "features/teams/domain/team_kit_looks.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/l10n/locale_controller.h"
#include "shared/l10n/theme_mode_controller.h"
#include "shared/qml_engine/screen_model_owner.h"
#include "shared/widgets/board/board_qml.h"

// Written by the QML module's type registrar; the module has no plugin, so it is called here.
void qml_register_types_Corvane_Settings();

namespace corvane::settings {

namespace {

/// A provider's rebuilds as a `Subscription`.
template <typename T>
Subscription settingsProviderWatch(ProviderContainer& container, const Provider<T>& provider,
                                   std::function<void()> changed) {
    // The subscription sits in a shared_ptr so that the closing lambda can be copied while all
    // copies close the same one. The new value is dropped; a listener that needs it reads the
    // provider again.
    auto held = std::make_shared<ProviderSubscription>(
        container.listen<T>(provider, [changed](const std::shared_ptr<T>&) { changed(); }));
    return Subscription([held] { held->close(); });
}

// Reads the facts straight from the container, except for the sports key, which arrives through a
// future and is therefore cached in _sportsKey. It has to be owned by a shared_ptr before watch()
// is called, because the key callbacks reach it through weak_from_this().
class ContainerSettingsFacts : public SettingsFacts,
                               public std::enable_shared_from_this<ContainerSettingsFacts> {
public:
    explicit ContainerSettingsFacts(ProviderContainer& container) : _container(container) {}

    SettingsFactsValue read() override {
        SettingsFactsValue value;
        value.themeMode = _container.read(themeModeControllerProvider)->state();
        value.locale = _container.read(localeControllerProvider)->state();
        value.appearance = _container.read(markerAppearanceProvider)->state();
        value.layers = _container.read(boardLayerVisibilityProvider)->state();
        // The cached answer of the last finished key read. It is false until the first one
        // finishes, so the screen can start with "missing" and correct itself on the next change
        // call.
        value.sportsKeyConfigured = _sportsKey;
        // Without an active workspace the name stays absent, and the model puts its generic label
        // there.
        if (const auto& workspace = _container.read(workspaceAccessProvider)->state().workspace()) {
            value.workspaceName = workspace->name;
        }
        value.cloudAvailable = OnlineFeatures::available(_container);
        value.session = _container.read(sessionProvider)->state();
        return value;
    }

    // The controllers and states are listened to directly, whereas the key is followed through its
    // provider's rebuilds. The returned subscriptions keep the listening going, so the caller has
    // to store them.
    std::vector<Subscription> watch(std::function<void()> changed) override {
        std::vector<Subscription> subscriptions;
        subscriptions.push_back(
            _container.read(themeModeControllerProvider)->listen([changed](const ThemeMode&) { changed(); }));
        subscriptions.push_back(
            _container.read(localeControllerProvider)->listen([changed](const std::optional<Locale>&) {
                changed();
            }));
        subscriptions.push_back(
            _container.read(markerAppearanceProvider)->listen([changed](const auto&) { changed(); }));
        subscriptions.push_back(
            _container.read(boardLayerVisibilityProvider)->listen([changed](const auto&) { changed(); }));
        subscriptions.push_back(
            _container.read(workspaceAccessProvider)->listen([changed](const WorkspaceAccess&) {
                changed();
            }));
        OnlineFeatures::watch(_container, subscriptions, changed);
        // The key is read in the background; the status follows each read and each invalidation.
        const std::weak_ptr<ContainerSettingsFacts> weak = weak_from_this();
        // Holds the facts weakly, so neither the subscription nor a slow read keeps them alive.
        // The weak pointer is locked again in the continuation, because the facts may have gone
        // while the key was being read.
        const auto readKey = [weak, changed] {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            QFuture<std::optional<std::string>> key = *self->_container.read(import::sportsApiKeyProvider);
            key.then(QtFuture::Launch::Inherit,
                     [weak, changed](const std::optional<std::string>& stored) {
                         if (const auto alive = weak.lock()) {
                             // An empty stored key counts as not configured, the same as no key at
                             // all.
                             alive->_sportsKey = stored && !stored->empty();
                             changed();
                         }
                     })
                .onFailed([] {});
        };
        // Each rebuild of the key provider starts a new read. A failed read is swallowed by the
        // empty onFailed and leaves _sportsKey at its last value.
        subscriptions.push_back(settingsProviderWatch(_container, import::sportsApiKeyProvider, readKey));
        // The subscription reports rebuilds, so the first read is started by hand. If the key is
        // already there, this can call changed before watch() returns.
        readKey();
        return subscriptions;
    }

private:
    ProviderContainer& _container;
    bool _sportsKey = false;
};

/// The active team, none without one or without a workspace to read it from.
std::optional<db::Team> settingsActiveTeam(ProviderContainer& container) {
    // Reading the provider can throw when there is no workspace. That is turned into "no team", so
    // callers have a single empty case to handle.
    try {
        return container.read(teams::activeTeamProvider)->state();
    } catch (...) {
        return std::nullopt;
    }
}

// Appends to the caller's list. When the provider cannot be read, the list stays as it was and the
// caller's other subscriptions still count.
void watchActiveTeam(ProviderContainer& container, std::vector<Subscription>& subscriptions,
                     const std::function<void()>& changed) {
    try {
        subscriptions.push_back(
            container.read(teams::activeTeamProvider)->listen([changed](const auto&) { changed(); }));
    } catch (...) {
        // Without a workspace there is no active team to follow.
    }
}

std::filesystem::path settingsDocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

}  // namespace

// Made with make_shared because the class hands out weak pointers to itself; built any other way,
// those would be empty and the key would never be read.
std::shared_ptr<SettingsFacts> containerSettingsFacts(ProviderContainer& container) {
    return std::make_shared<ContainerSettingsFacts>(container);
}

// Each port reads its provider when it is called, not when the ports are built. Exceptions and
// failed futures are left to SettingsScreenModel, which shows them as a snackbar.
SettingsScreenModel::Ports containerSettingsPorts(ProviderContainer& container,
                                                  std::function<void(std::string)> go) {
    ProviderContainer* c = &container;
    SettingsScreenModel::Ports ports;
    ports.setThemeMode = [c](ThemeMode mode) {
        // The controller reports a refused write by returning false. It becomes an exception here,
        // because the model's setThemeMode() learns of failures by catching them.
        if (!c->read(themeModeControllerProvider)->setThemeMode(mode)) {
            throw c->read(sharedPreferencesProvider)->lastWriteFailure();
        }
    };
    ports.setLocaleCode = [c](std::string code) {
        if (!c->read(localeControllerProvider)->setLocaleCode(code)) {
            throw c->read(sharedPreferencesProvider)->lastWriteFailure();
        }
    };
    ports.hasPendingChanges = [c] {
        return c->read(authRepositoryProvider)->hasPendingChanges();
    };
    ports.stopPush = [c] {
        return c->read(pushServiceProvider)->stop();
    };
    ports.signOut = [c](bool force) {
        return c->read(authRepositoryProvider)->signOut(force);
    };
    ports.requestAccountDeletion = [c] {
        return c->read(authRepositoryProvider)->requestAccountDeletion();
    };
    ports.discardPendingWork = [c] {
        // Gathers what the discard needs at the moment it is asked for, so it works with the
        // current engine, database and online state.
        const SyncHooks hooks = *c->read(syncHooksProvider);
        PendingWorkDiscard discard;
        discard.engine = *c->read(syncEngineProvider);
        discard.database = c->read(appDatabaseProvider);
        // A folder supplied by the sync hooks wins; the platform's documents folder is used when
        // the hook is empty.
        discard.documentsDirectory =
            hooks.documentsDirectory ? hooks.documentsDirectory : &settingsDocumentsFolder;
        discard.online = OnlineFeatures::available(*c);
        return discard.run();
    };
    ports.invalidateAuthState = [c] {
        c->invalidate(authStateProvider);
    };
    ports.go = std::move(go);
    // The system lists its UI languages in order of preference, so the first is the one wanted.
    // With "de-DE, en-US" this returns "de-DE"; an empty list gives none, which also keeps front()
    // from being called on it.
    ports.preferredLanguage = []() -> std::optional<std::string> {
        const QStringList languages = QLocale::system().uiLanguages();
        if (languages.isEmpty()) {
            return std::nullopt;
        }
        return languages.front().toStdString();
    };
    return ports;
}

// The container and the texts are kept by reference and must outlive this object and the models it
// makes.
SettingsScreens::SettingsScreens(ProviderContainer& container, const LocalizationScope& texts,
                                 Navigation navigation, QObject* parent)
    : QObject(parent), _container(container), _texts(texts), _navigation(std::move(navigation)) {}

// Each call makes a fresh model, with its own facts object and subscriptions. Its lifetime is tied
// to the owner passed in, not to this factory.
SettingsScreenModel* SettingsScreens::screen(QObject* owner) {
    auto* model = new SettingsScreenModel(containerSettingsFacts(_container), _texts,
                                          containerSettingsPorts(_container, _navigation.go));
    ownedByScreen(model, owner);
    return model;
}

SyncDiagnosticsModel* SettingsScreens::diagnostics(QObject* screen) {
    ProviderContainer* c = &_container;
    // Looked up on each use, since the provider can hold a null engine and can hold another one
    // later. This is why the ports below test engine() before calling it.
    const auto engine = [c] {
        return *c->read(syncEngineProvider);
    };
    SyncDiagnosticsModel::Ports ports;
    ports.readDiagnostics = [c] {
        return c->read(appDatabaseProvider)->outboxDiagnostics();
    };
    // Without an engine the returned future is already finished, so the caller can wait on it in
    // the same way and simply nothing is synced. The other engine actions below follow the same
    // pattern.
    ports.syncNow = [engine] {
        return engine() ? engine()->syncNow() : QtFuture::makeReadyFuture();
    };
    ports.retryNow = [engine] {
        return engine() ? engine()->retryNow() : QtFuture::makeReadyFuture();
    };
    ports.retryRejected = [engine](SyncRoot root) {
        return engine() ? engine()->retryRejected(std::move(root)) : QtFuture::makeReadyFuture();
    };
    ports.discardRejected = [engine](SyncRoot root) {
        return engine() ? engine()->discardRejected(std::move(root)) : QtFuture::makeReadyFuture();
    };
    ports.discardAll = [engine](bool rejectedOnly) {
        return engine() ? engine()->discardAll(rejectedOnly) : QtFuture::makeReadyFuture();
    };
    ports.resetAndResync = [engine] {
        return engine() ? engine()->resetAndResync() : QtFuture::makeReadyFuture();
    };
    // Asks the remote side just when there is an engine and the cloud is available; otherwise the
    // answer is an immediate 0.
    ports.inspectRemote = [c, engine] {
        return engine() && OnlineFeatures::available(*c) ? engine()->inspectRemote()
                                                         : QtFuture::makeReadyFuture(std::int64_t{0});
    };
    ports.lastExportPath = [engine]() -> std::optional<std::filesystem::path> {
        return engine() ? engine()->lastExportPath() : std::nullopt;
    };
    ports.cloudAvailable = [c] {
        return OnlineFeatures::available(*c);
    };
    // Adapts OnlineFeatures::watch, which appends to a list, to a port that returns its
    // subscriptions. The caller keeps them for as long as it wants to be told.
    ports.watchCloud = [c](std::function<void()> changed) {
        std::vector<Subscription> subscriptions;
        OnlineFeatures::watch(*c, subscriptions, changed);
        return subscriptions;
    };
    ports.setClipboard = [](QString text) {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->setText(text);
        }
    };
    auto* model = new SyncDiagnosticsModel(_texts, std::move(ports));
    ownedByScreen(model, screen);
    return model;
}

// Edits the app-wide board defaults, the same two providers that ContainerSettingsFacts watches,
// so a change here also refreshes the settings screen's summary. The ready and opposition ports
// are left unset; boardPanel() fills them.
BoardAppearanceModel* SettingsScreens::boardDefaults() {
    ProviderContainer* c = &_container;
    BoardAppearanceModel::Ports ports;
    ports.appearance = [c] {
        return c->read(markerAppearanceProvider)->state();
    };
    ports.layers = [c] {
        return c->read(boardLayerVisibilityProvider)->state();
    };
    // The colour comes from the active team's main kit. Without a team it is absent instead of
    // some default colour.
    ports.kitPrimary = [c]() -> std::optional<std::uint32_t> {
        const auto team = settingsActiveTeam(*c);
        return team ? std::optional(teams::mainKitOf(*team).primary) : std::nullopt;
    };
    ports.setAppearance = [c](models::MarkerAppearance next) {
        c->read(markerAppearanceProvider)->set(next);
    };
    ports.setLayers = [c](BoardLayerVisibility next) {
        c->read(boardLayerVisibilityProvider)->set(next);
    };
    ports.watch = [c](std::function<void()> changed) {
        std::vector<Subscription> subscriptions;
        subscriptions.push_back(
            c->read(markerAppearanceProvider)->listen([changed](const auto&) { changed(); }));
        subscriptions.push_back(
            c->read(boardLayerVisibilityProvider)->listen([changed](const auto&) { changed(); }));
        // The team is watched as well, because kitPrimary depends on it and changes when another
        // team becomes active.
        watchActiveTeam(*c, subscriptions, changed);
        return subscriptions;
    };
    auto* model = new BoardAppearanceModel(std::move(ports));
    // The model has no parent, so ownership is given to the QML engine, which deletes it once no
    // script or binding refers to it.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

// Edits the board settings of one tactic instead of the app-wide defaults. Reads go through the
// tactic's row and writes through the repository; the model hears of a finished write when the
// row's state changes.
BoardAppearanceModel* SettingsScreens::boardPanel(const QString& tacticIdText) {
    ProviderContainer* c = &_container;
    const std::string tacticId = tacticIdText.toStdString();
    const auto row = [c, tacticId]() -> std::optional<db::Tactic> {
        const AsyncValue<std::optional<db::Tactic>>& value =
            c->read(tactics::tacticByIdProvider(tacticId))->state();
        // There are two layers of optional: the outer is empty while no value has arrived, the
        // inner when no such tactic exists. Both collapse to nullopt, so ready is false in either
        // case.
        return value.value.value_or(std::nullopt);
    };
    const auto activeTeam = [c] {
        return settingsActiveTeam(*c);
    };
    BoardAppearanceModel::Ports ports;
    ports.ready = [row] {
        return row().has_value();
    };
    ports.appearance = [row] {
        const auto tactic = row();
        // A missing row and a row without a saved appearance are decoded from the same nullopt, so
        // both show the same result.
        return models::MarkerAppearance::decode(tactic ? tactic->markerAppearance : std::nullopt);
    };
    ports.layers = [row] {
        const auto tactic = row();
        return BoardLayerVisibility::decode(tactic ? tactic->layerVisibility : std::nullopt);
    };
    ports.kitPrimary = [activeTeam]() -> std::optional<std::uint32_t> {
        const auto team = activeTeam();
        return team ? std::optional(teams::mainKitOf(*team).primary) : std::nullopt;
    };
    ports.oppositionPrimary = [activeTeam]() -> std::optional<std::uint32_t> {
        const auto team = activeTeam();
        return team ? std::optional(teams::oppositionKitOf(*team).primary) : std::nullopt;
    };
    // The writes are started without waiting; a refused write shows as the row staying as it was.
    ports.setAppearance = [c, tacticId](models::MarkerAppearance next) {
        // Names just the appearance; the layers field of the update keeps its default value.
        // setLayers below does the reverse, so each control sends its own half.
        c->read(tactics::tacticRepositoryProvider)
            ->updateBoardPrefs(tacticId, {.appearance = next})
            .onFailed([] {});
    };
    ports.setLayers = [c, tacticId](BoardLayerVisibility next) {
        c->read(tactics::tacticRepositoryProvider)->updateBoardPrefs(tacticId, {.layers = next}).onFailed([] {
        });
    };
    // Starts from the team's current opposition kit and replaces the primary colour alone, so its
    // other values are written back as they were. Without an active team the call does nothing.
    ports.setOppositionPrimary = [c, activeTeam](std::uint32_t argb) {
        if (const auto team = activeTeam()) {
            teams::KitLook look = teams::oppositionKitOf(*team);
            look.primary = argb;
            c->read(teams::teamRepositoryProvider)->updateOppositionKit(*team, look).onFailed([] {});
        }
    };
    ports.watch = [c, tacticId](std::function<void()> changed) {
        std::vector<Subscription> subscriptions;
        // Follows the row for appearance and layers, and below it the active team, from which both
        // kit colours are taken.
        subscriptions.push_back(
            c->read(tactics::tacticByIdProvider(tacticId))->listen([changed](const auto&) { changed(); }));
        watchActiveTeam(*c, subscriptions, changed);
        return subscriptions;
    };
    auto* model = new BoardAppearanceModel(std::move(ports));
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

// Saving or clearing the key does not itself update the settings status. Invalidating
// sportsApiKeyProvider does: the watch in ContainerSettingsFacts reads the key again and then
// calls changed.
SportsDataCardModel* SettingsScreens::sportsCard() {
    ProviderContainer* c = &_container;
    SportsDataCardModel::Ports ports;
    ports.read = [c] {
        return c->read(import::sportsApiKeyStoreProvider)->read();
    };
    ports.write = [c](std::string key) {
        return c->read(import::sportsApiKeyStoreProvider)->write(std::move(key));
    };
    ports.clear = [c] {
        return c->read(import::sportsApiKeyStoreProvider)->clear();
    };
    ports.invalidateKey = [c] {
        c->invalidate(import::sportsApiKeyProvider);
    };
    // Returns the key of the message to show, or none when the feature may be used. The callback
    // stores the reason in a local variable by reference, so it has to run before ensureAvailable
    // returns; if it was not called, the general online message is used.
    ports.ensureAvailable = [c]() -> std::optional<std::string> {
        std::optional<std::string> reason;
        if (!OnlineFeatures::ensureAvailable(*c, true, [&reason](const std::string& key) { reason = key; })) {
            return reason.value_or("onlineRequiredMessage");
        }
        return std::nullopt;
    };
    ports.cloudAvailable = [c] {
        return OnlineFeatures::available(*c);
    };
    ports.localMode = [c] {
        return c->read(sessionProvider)->state().localMode();
    };
    // Covers the online state that decides the card's availability; the key itself is not watched
    // here.
    ports.watch = [c](std::function<void()> changed) {
        std::vector<Subscription> subscriptions;
        OnlineFeatures::watch(*c, subscriptions, changed);
        return subscriptions;
    };
    auto* model = new SportsDataCardModel(_texts, std::move(ports));
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

void SettingsScreens::go(const QString& location) {
    if (_navigation.go) {
        _navigation.go(location.toStdString());
    }
}

void SettingsScreens::push(const QString& location) {
    if (_navigation.push) {
        _navigation.push(location.toStdString());
    }
}

// Falls back to a plain navigation when there is no pop callback or when it returns false, for
// example for a screen that was opened directly and has nothing beneath it.
void SettingsScreens::back(const QString& fallback) {
    if (!_navigation.pop || !_navigation.pop()) {
        go(fallback);
    }
}

// Call it once for each engine, before loading QML that uses the settings types. The
// SettingsScreens object gets the engine as its parent and is deleted with it.
void installSettingsScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                            SettingsScreens::Navigation navigation) {
    // The registrations are process-wide, so the static initialiser runs them on the first call
    // and a second engine skips them. The singleton below is still made for each engine.
    static const bool registered = [] {
        board::registerBoardQmlTypes();
        qml_register_types_Corvane_Settings();
        return true;
    }();
    (void)registered;
    provideEngineSingleton(engine, new SettingsScreens(container, texts, std::move(navigation), &engine));
}

}  // namespace corvane::settings

#include "moc_settings_screens.cpp"
