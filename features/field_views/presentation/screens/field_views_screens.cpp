/*
 * Connects the library and editor view models to the provider container in both directions. A
 * model's calls go out through port lambdas that read the repository or the preferences provider
 * at each use; data comes back through a feed object that listens to the providers and sets the
 * model's data. A factory call fills the ports, builds the model, attaches its feed and then hands
 * the model to `ownedByScreen`. Feeds are children of the screens object and hold their model
 * weakly, since either side may go first. The container and the localization scope are held by
 * reference and must outlive everything built here.
 */
#include "field_views_screens.h"

#include <QPointer>
#include <QQmlEngine>

#include "features/field_views/data/field_view_library_prefs_controller.h"
#include "features/field_views/data/field_view_providers.h"
#include "features/field_views/presentation/screens/field_views_qml.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "shared/qml_engine/screen_model_owner.h"
#include "shared/widgets/platform_motion.h"

namespace corvane::field_views {

namespace {

/// Keeps one provider's current value listened to, and hears of every new state of it.
template <typename Notifier, typename Provider>
class Watched {
public:
    // The container's callback captures `this`, so an instance has to stay at one address; the
    // feeds therefore hold theirs by `unique_ptr`. `onState` is copied into both listeners.
    template <typename F>
    Watched(ProviderContainer& container, const Provider& provider, F onState) {
        // A rebuilt provider (another repository after a sync) is followed to its new value.
        _provider = container.listen(
            provider,
            std::function<void(const std::shared_ptr<Notifier>&)>(
                [this, onState](const std::shared_ptr<Notifier>& next) {
                    // The new notifier is stored before `onState` runs, because the callbacks read
                    // it back through `value()`.
                    _value = next;
                    // Assigning replaces the subscription to the former notifier, so only the
                    // current one is followed.
                    _listening = next->listen([onState](const auto& state) { onState(state); });
                    onState(next->state());
                }),
            false);
        // Covers the time until the first rebuild: `value()` dereferences this pointer, so it has
        // to be set before the constructor returns.
        _value = container.read(provider);
        _listening = _value->listen([onState](const auto& state) { onState(state); });
    }
    // The reference is good only until the provider is rebuilt, so callers ask again at each use
    // instead of keeping it.
    const Notifier& value() const { return *_value; }

private:
    // Members are destroyed in reverse order: the listener goes first, then the notifier it
    // listens to, and the container subscription last.
    ProviderSubscription _provider;
    std::shared_ptr<Notifier> _value;
    Subscription _listening;
};

/// The library's data from the container, handed to the model on every change.
class LibraryFeed : public QObject {
public:
    /// Owned by the screens object, so that its subscriptions end with the engine even when the
    /// collector deletes the model later; it ends with the model too.
    LibraryFeed(QObject* owner, ProviderContainer& container, const LocalizationScope& texts,
                FieldViewsLibraryModel* model)
        : QObject(owner), _container(container), _texts(texts), _model(model) {
        // `deleteLater` waits for the event loop, so a provider callback can still arrive after
        // the model is gone; `push` checks the weak pointer for that case.
        connect(model, &QObject::destroyed, this, &QObject::deleteLater);
        // Built first, because `accessChanged` dereferences it to find the workspace.
        _access = std::make_unique<Watched<WorkspaceAccessNotifier, Provider<WorkspaceAccessNotifier>>>(
            container, workspaceAccessProvider, [this](const WorkspaceAccess&) { accessChanged(); });
        _prefs = std::make_unique<
            Watched<FieldViewLibraryPrefsController, Provider<FieldViewLibraryPrefsController>>>(
            container, fieldViewLibraryPrefsProvider, [this](const FieldViewLibraryPrefs&) { push(); });
        _views = std::make_unique<Watched<StreamValue<std::vector<db::FieldView>>,
                                          Provider<StreamValue<std::vector<db::FieldView>>>>>(
            container, allFieldViewsProvider,
            [this](const AsyncValue<std::vector<db::FieldView>>&) { push(); });
        // Starts the tactics watch for the current workspace and makes a first push, so the model
        // has data before `library` returns.
        accessChanged();
    }

private:
    using TacticsValue = StreamValue<SharedRows<tactics::TacticLibraryRow>>;

    // Tactics belong to one workspace, so their watch is rebuilt only when the id changes. Going
    // from "a" to "b" replaces it, going from "a" to no workspace drops it, and a mere change of
    // write access within "a" keeps it.
    void accessChanged() {
        const auto& workspace = _access->value().state().workspace();
        const std::optional<std::string> id = workspace ? std::optional(workspace->id) : std::nullopt;
        if (id != _tacticsWorkspace) {
            _tacticsWorkspace = id;
            // Ends the old watch before another starts; without a workspace it stays null and
            // `push` leaves the usage counts at their default.
            _tactics.reset();
            if (id) {
                _tactics = std::make_unique<Watched<TacticsValue, Provider<TacticsValue>>>(
                    _container, tactics::tacticsProvider(*id),
                    [this](const AsyncValue<SharedRows<tactics::TacticLibraryRow>>&) { push(); });
            }
        }
        // Needed even when the id is the same, since `canWrite` may have changed.
        push();
    }

    // Builds a complete snapshot from the watched states each time, so the order in which
    // providers report doesn't matter. The guard covers a callback that comes before the
    // constructor has set all three watches, or after the model has gone.
    void push() {
        if (!_views || !_prefs || !_access || !_model) {
            return;
        }
        const AsyncValue<std::vector<db::FieldView>>& views = _views->value().state();
        FieldViewsLibraryData data;
        data.views = views.value;
        // An error is reported only when there are no views to show; a state that carries both an
        // error and earlier views keeps the list on screen.
        if (views.hasError() && !views.value) {
            data.loadError = CatalogLabels::uiError(*_texts.localizations(), views.error);
        }
        data.prefs = _prefs->value().state();
        data.canWrite = _access->value().state().canWrite();
        // Views don't wait for tactics: until these have a value, the snapshot goes out with
        // default usage, and their arrival triggers another push.
        if (_tactics && _tactics->value().state().value) {
            data.usage = fieldViewUsageCounts(_tactics->value().state().value->get());
        }
        _model->setData(std::move(data));
    }

    ProviderContainer& _container;
    const LocalizationScope& _texts;
    QPointer<FieldViewsLibraryModel> _model;
    std::unique_ptr<Watched<WorkspaceAccessNotifier, Provider<WorkspaceAccessNotifier>>> _access;
    std::unique_ptr<Watched<FieldViewLibraryPrefsController, Provider<FieldViewLibraryPrefsController>>>
        _prefs;
    std::unique_ptr<
        Watched<StreamValue<std::vector<db::FieldView>>, Provider<StreamValue<std::vector<db::FieldView>>>>>
        _views;
    // The id `_tactics` was built for. It starts empty, so a first call without a workspace builds
    // nothing.
    std::optional<std::string> _tacticsWorkspace;
    std::unique_ptr<Watched<TacticsValue, Provider<TacticsValue>>> _tactics;
};

// Hands the editor model the current list of views and each later one. Only the value is passed
// on, so a state without one reaches the model as an empty optional, with no error text.
class EditorFeed : public QObject {
public:
    EditorFeed(QObject* owner, ProviderContainer& container, FieldViewEditorModel* model)
        : QObject(owner), _model(model) {
        connect(model, &QObject::destroyed, this, &QObject::deleteLater);
        _views = std::make_unique<Watched<StreamValue<std::vector<db::FieldView>>,
                                          Provider<StreamValue<std::vector<db::FieldView>>>>>(
            container, allFieldViewsProvider, [this](const AsyncValue<std::vector<db::FieldView>>& state) {
                // The model may already be destroyed while this feed still waits for its deferred
                // deletion.
                if (_model) {
                    _model->setViews(state.value);
                }
            });
        // The watch is used here for the list that already exists; without this the model would
        // wait for the next change.
        model->setViews(_views->value().state().value);
    }

private:
    QPointer<FieldViewEditorModel> _model;
    std::unique_ptr<
        Watched<StreamValue<std::vector<db::FieldView>>, Provider<StreamValue<std::vector<db::FieldView>>>>>
        _views;
};

}  // namespace

FieldViewsScreens::FieldViewsScreens(ProviderContainer& container, const LocalizationScope& texts,
                                     FieldViewsNavigation navigation, QObject* parent)
    : QObject(parent), _container(container), _texts(texts), _navigation(std::move(navigation)) {}

FieldViewsScreenPorts FieldViewsScreens::screenPorts() {
    // The models may outlive this object (the engine's collector deletes them later), so they hold
    // the catalog, which outlives the engine, and never this object.
    const LocalizationScope* texts = &_texts;
    // The toast port does nothing here, as the library model supplies its own. The catalog is
    // looked up at each call rather than kept.
    return {_navigation.go, [](FieldViewsToast) {},
            [texts]() -> const AppLocalizations& {
                return *texts->localizations();
            }};
}

FieldViewsLibraryModel* FieldViewsScreens::library(QObject* screen) {
    // Capturing this reference binds the lambdas to the container itself, so they stay valid after
    // the return; naming `_container` in them would capture `this`.
    ProviderContainer& c = _container;
    FieldViewsLibraryController::Ports ports;
    ports.screen = screenPorts();
    ports.currentLocation = _navigation.currentLocation;
    ports.reducedMotion = [] { return !widgets::PlatformMotion::instance().animationsEnabled(); };
    // The repository is read at each use: the container may have rebuilt it since the screen opened.
    ports.saveCameraPreset = [&c](geometry::OrbitCameraState camera, std::string name) {
        return c.read(fieldViewRepositoryProvider)->saveCameraPreset(camera, std::move(name));
    };
    ports.createDraft = [&c](std::string name, std::string path, std::int64_t width, std::int64_t height) {
        return c.read(fieldViewRepositoryProvider)
            ->createDraft(std::move(name), std::move(path), width, height);
    };
    ports.duplicate = [&c](db::FieldView view, std::string name) {
        return c.read(fieldViewRepositoryProvider)->duplicate(std::move(view), std::move(name));
    };
    ports.deleteView = [&c](std::string id) {
        return c.read(fieldViewRepositoryProvider)->deleteView(std::move(id));
    };
    ports.updateCamera = [&c](geometry::OrbitCameraState camera, std::string id) {
        return c.read(fieldViewRepositoryProvider)->updateCamera(camera, std::move(id));
    };
    // The result is dropped; a change of the preferences state reaches the model through
    // `LibraryFeed`.
    ports.toggleFavorite = [&c](std::string id) {
        (void)c.read(fieldViewLibraryPrefsProvider)->toggleFavorite(id);
    };
    ports.setLastSelected = [&c](std::string id) {
        (void)c.read(fieldViewLibraryPrefsProvider)->setLastSelected(id);
    };
    auto* model = new FieldViewsLibraryModel(std::move(ports));
    // Lets QML bindings read `reducedMotion` again; the connection ends with the model, its
    // receiver.
    QObject::connect(&widgets::PlatformMotion::instance(), &widgets::PlatformMotion::changed, model,
                     &FieldViewsLibraryModel::reducedMotionChanged);
    new LibraryFeed(this, _container, _texts, model);
    ownedByScreen(model, screen);
    return model;
}

FieldViewEditorModel* FieldViewsScreens::editor(const QString& viewId, const QVariant& initialCamera,
                                                QObject* screen) {
    ProviderContainer& c = _container;
    FieldViewEditorModel::Ports ports;
    ports.camera.screen = screenPorts();
    // Unlike the library's port, this one can also carry a new name; an empty optional is passed
    // through as it is.
    ports.camera.updateCamera = [&c](geometry::OrbitCameraState camera, std::string id,
                                     std::optional<std::string> name) {
        return c.read(fieldViewRepositoryProvider)->updateCamera(camera, std::move(id), std::move(name));
    };
    ports.camera.saveCameraPreset = [&c](geometry::OrbitCameraState camera, std::string name) {
        return c.read(fieldViewRepositoryProvider)->saveCameraPreset(camera, std::move(name));
    };
    ports.calibration.screen = screenPorts();
    ports.calibration.pointsFor = [&c](std::string id) {
        return c.read(fieldViewRepositoryProvider)->pointsFor(id);
    };
    ports.calibration.savePoints = [&c](std::vector<mapping::ReferencePoint> points, db::FieldView view) {
        return c.read(fieldViewRepositoryProvider)->savePoints(std::move(points), std::move(view));
    };
    std::optional<geometry::OrbitCameraState> camera;
    const QVariantMap map = initialCamera.toMap();
    // "azimuth" alone decides whether the route gave a camera, so a caller must send all six keys:
    // a missing one reads as 0. An invalid variant gives an empty map and thus no camera.
    if (map.contains(QStringLiteral("azimuth"))) {
        camera =
            geometry::OrbitCameraState{map.value("azimuth").toDouble(),  map.value("elevation").toDouble(),
                                       map.value("distance").toDouble(), map.value("lookAtX").toDouble(),
                                       map.value("lookAtY").toDouble(),  map.value("fovY").toDouble()};
    }
    auto* model = new FieldViewEditorModel(std::move(ports), viewId.toStdString(), camera);
    new EditorFeed(this, _container, model);
    ownedByScreen(model, screen);
    return model;
}

void installFieldViewsScreens(QQmlEngine& engine, ProviderContainer& container,
                              const LocalizationScope& texts, FieldViewsNavigation navigation) {
    registerFieldViewsQmlTypes();
    // With the engine as parent, the screens object and its feeds end with the engine. `create`
    // fetches this instance, so it must be in place before QML first uses the singleton.
    provideEngineSingleton(engine, new FieldViewsScreens(container, texts, std::move(navigation), &engine));
}

}  // namespace corvane::field_views

#include "moc_field_views_screens.cpp"
