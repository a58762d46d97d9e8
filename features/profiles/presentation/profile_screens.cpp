/*
 * Connects the nickname tile to the provider container and makes it available to one QML engine.
 * Installing builds three closures over the container and stores them in a ProfileScreens
 * singleton; every tile it creates gets a copy of them. Installation has to come before QML first
 * uses the singleton, which create fetches for the engine.
 */
#include "features/profiles/presentation/profile_screens.h"

#include <QQmlEngine>

#include "features/authentication/data/online_features.h"
#include "features/profiles/data/profile_repository.h"
#include "features/profiles/presentation/nickname_models.h"
#include "shared/qml_engine/engine_singleton.h"

// Written by the QML module's type registrar; the module has no plugin, so it is called here.
void qml_register_types_Corvane_Profiles();

namespace corvane {

ProfileScreens* ProfileScreens::create(QQmlEngine* engine, QJSEngine*) { return engineSingleton<ProfileScreens>(engine); }

NicknameTileModel* ProfileScreens::nicknameTile() {
    auto* model = new NicknameTileModel(_sources, _texts, _textSource);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

void installProfileScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                           QObject* textSource) {
    // A static initialiser runs once per process, so installing into a second engine does not
    // register the types again.
    static const bool registered = [] {
        qml_register_types_Corvane_Profiles();
        return true;
    }();
    (void)registered;
    // The closures keep this plain pointer, so the container has to outlive the screens and their
    // tiles.
    ProviderContainer* c = &container;
    NicknameTileModel::Sources sources{
        .available =
            [c](std::vector<Subscription>& subscriptions, std::function<void()> rebuild) {
                return OnlineFeatures::watch(*c, subscriptions, rebuild);
            },
        .nickname =
            [c](std::vector<Subscription>& subscriptions, std::function<void()> rebuild) -> std::optional<std::string> {
                const std::shared_ptr<MyProfileNotifier> mine = c->read(myProfileProvider);
                subscriptions.push_back(mine->listen([rebuild](const auto&) { rebuild(); }));
                const auto& row = mine->state();
                // A missing row and a row without a nickname both count as not set.
                return row ? row->nickname : std::nullopt;
            },
        .set = [c](std::string nickname) { return c->read(profileRepositoryProvider)->setNickname(std::move(nickname)); },
    };
    provideEngineSingleton(engine, new ProfileScreens(std::move(sources), texts, textSource, &engine));
}

}  // namespace corvane
