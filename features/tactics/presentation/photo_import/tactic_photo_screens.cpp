/*
 * Builds one view model per shown photo screen and connects it to the application through
 * closures, so the model itself needs no provider container. QML asks the singleton for a model;
 * its ports then read the photo client, the importer and the workspace access from the container
 * at the moment they are called. A feed beside each model refreshes it when the access changes.
 * Leaving goes through the two close functions handed over at installation, which has to happen
 * before QML can use the singleton.
 */
#include "features/tactics/presentation/photo_import/tactic_photo_screens.h"

#include <QQmlEngine>
#include <QUrl>
#include <algorithm>

#include "core/providers/followed_value.h"
#include "features/tactics/data/photo_import/tactic_photo_client.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/qml_engine/screen_model_owner.h"

// Written by the QML module's type registrar; the module has no plugin, so it is called here.
void qml_register_types_Corvane_Tactics_Photo();

namespace corvane::tactics {

namespace detail_photo_screens {

/// Rebuilds the model whenever the workspace access changes; ends with the model or the engine.
class AccessFeed : public QObject {
public:
    // The feed is a child of the singleton, not of the model, so this connection is what ends it
    // with its screen. Without it a feed would remain for every screen opened until the engine
    // goes.
    AccessFeed(QObject* owner, ProviderContainer& container, TacticPhotoScreenModel* model) : QObject(owner) {
        connect(model, &QObject::destroyed, this, &QObject::deleteLater);
        _access.follow(container, workspaceAccessProvider, [model] { model->refresh(); });
    }

private:
    FollowedValue<WorkspaceAccessNotifier> _access;
};

}  // namespace detail_photo_screens

// The container and the texts are kept as references, here and in the models' ports, so both must
// outlive the engine's screens.
TacticPhotoScreens::TacticPhotoScreens(ProviderContainer& container, const LocalizationScope& texts,
                                       Close close, QObject* parent)
    : QObject(parent), _container(container), _texts(texts), _close(std::move(close)) {}

TacticPhotoScreenModel* TacticPhotoScreens::screen(const QString& workspaceId, const QString& sportId,
                                                   const QString& name, const QString& playType,
                                                   QObject* owner) {
    // Local references let the closures capture the container and the texts themselves rather than
    // this object.
    ProviderContainer& container = _container;
    const LocalizationScope& texts = _texts;
    TacticPhotoScreenState::Ports ports;
    ports.prepare = [](QByteArray bytes) {
        return prepareTacticPhoto(std::move(bytes));
    };
    // Looks the client up anew on each call. A null function tells the model that no client is
    // available at present.
    ports.analysis = [&container]() -> TacticPhotoScreenState::Ports::Analyze {
        const std::shared_ptr<const TacticPhotoClient> client = *container.read(tacticPhotoClientProvider);
        if (!client) {
            return nullptr;
        }
        // The closure shares ownership of the client, so an analysis under way keeps it alive even
        // if the provider has since moved to another one.
        return [client](const TacticPhoto& photo, std::string workspace, std::string sport, std::string tag) {
            return client->analyze(photo, std::move(workspace), std::move(sport), std::move(tag));
        };
    };
    ports.importTactic = [&container](TacticPhotoImportRequest request, const PhotoScene& scene) {
        return container.read(tacticPhotoImporterProvider)->create(request, scene);
    };
    ports.access = [&container] {
        return container.read(workspaceAccessProvider)->state();
    };
    ports.close = [close = _close.withResult](std::string id) {
        close(id);
    };
    ports.back = _close.back;
    ports.languageTag = [&texts] {
        std::string tag = l10n::LocalizationsBase::of(texts).localeName();
        // Turns a locale name into a language tag: "pt_BR" becomes "pt-BR".
        std::replace(tag.begin(), tag.end(), '_', '-');
        return tag;
    };
    ports.localizations = &l10n::LocalizationsBase::of(texts);
    // A route without a sport counts as football and one without a play type as attack; an empty
    // workspace or name is passed on as it is.
    TacticPhotoScreenInputs inputs{
        workspaceId.toStdString(), sportId.isEmpty() ? std::string("football") : sportId.toStdString(),
        name.toStdString(), playType.isEmpty() ? std::string("attack") : playType.toStdString()};
    auto* model = new TacticPhotoScreenModel(std::move(ports), std::move(inputs));
    ownedByScreen(model, owner);
    new detail_photo_screens::AccessFeed(this, container, model);
    return model;
}

// QML receives the three results in one vector: x and y in their own components, the scale in z.
QVector3D TacticPhotoScreens::zoomed(double scale, double x, double y, double cx, double cy,
                                     double factor) const {
    const PhotoZoom next = PhotoZoom{scale, x, y}.zoomed(factor, cx, cy);
    return {static_cast<float>(next.x), static_cast<float>(next.y), static_cast<float>(next.scale)};
}

void installTacticPhotoScreens(QQmlEngine& engine, ProviderContainer& container,
                               const LocalizationScope& texts, TacticPhotoScreens::Close close) {
    // The static runs the type registration once per process, while the singleton below is created
    // anew for each engine.
    static const bool registered = [] {
        qml_register_types_Corvane_Tactics_Photo();
        return true;
    }();
    (void)registered;
    provideEngineSingleton(engine, new TacticPhotoScreens(container, texts, std::move(close), &engine));
}

}  // namespace corvane::tactics

#include "moc_tactic_photo_screens.cpp"
