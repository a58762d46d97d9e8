/*
 * Registers the module's QML types, gives the engine its one `MatchesScreens` object and builds a
 * fresh library model whenever a screen asks for one. Container and texts are kept by reference,
 * so both must outlive the engine that parents the object.
 */
#include "features/matches/presentation/matches_screens.h"

#include <QQmlEngine>

#include "features/teams/presentation/teams_qml.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/screen_model_owner.h"
#include "shared/widgets/ui_kit.h"

// Written by the module's type registrar; the module has no plugin.
void qml_register_types_Corvane_Matches();

namespace corvane::matches {

MatchesScreens::MatchesScreens(ProviderContainer& container, const LocalizationScope& texts,
                               std::function<void(std::string)> go, QObject* parent)
    : QObject(parent), _container(container), _texts(texts), _go(std::move(go)) {
    // The callback holds a bare `this`; the watch is a member, so it goes when this object does.
    _cloud = std::make_unique<sharing::CloudFeaturesWatch>(
        _container, _texts, [this] { Q_EMIT cloudChanged(); });
}

MatchesLibraryModel* MatchesScreens::library(QObject* screen) {
    auto* model =
        new MatchesLibraryModel(_container, _texts, MatchesLibraryModel::repositoryPorts(_container, _go),
                                SystemClock::shared(), nullptr, _libraryMemory);
    ownedByScreen(model, screen);
    return model;
}

void installMatchesScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                           std::function<void(std::string)> go) {
    // The cards draw the teams' own logos.
    teams::registerTeamsQmlTypes();
    // The static's initializer runs once per process: a second engine gets its own singleton
    // object without registering these types again.
    static const bool registered = [] {
        widgets::registerUiKitQmlTypes();
        qml_register_types_Corvane_Matches();
        return true;
    }();
    (void)registered;
    provideEngineSingleton(engine, new MatchesScreens(container, texts, std::move(go), &engine));
}

}  // namespace corvane::matches

#include "moc_matches_screens.cpp"
