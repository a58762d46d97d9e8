/*
 * Gives QML the view models and navigation of the teams pages through one object per engine. The
 * install function registers the types, installs the import sheets and hands the finished object
 * to the engine. From then on QML asks it for models, and its navigation calls become location
 * strings passed to the two callbacks.
 */
#include "features/teams/presentation/teams_screens.h"

#include <QQmlEngine>

#include "features/teams/presentation/teams_qml.h"
#include "shared/qml_engine/screen_model_owner.h"

namespace corvane::teams {

TeamsScreens::TeamsScreens(ProviderContainer& container, const LocalizationScope& texts, Go go,
                           import::SportsCatalogSheets* sheets, QObject* parent, Go push)
    : QObject(parent)
    , _container(container)
    , _texts(texts)
    , _go(std::move(go))
    , _sheets(sheets)
    , _push(std::move(push)) {}

TeamsLibraryModel* TeamsScreens::library(QObject* screen) {
    auto* model = new TeamsLibraryModel(_container, _texts,
                                        TeamsLibraryModel::repositoryPorts(_container, _sheets, _go));
    ownedByScreen(model, screen);
    return model;
}

TeamEditorModel* TeamsScreens::editor(const QString& teamId) {
    auto* model = new TeamEditorModel(_container, _texts, teamId);
    // The model is made without a parent, so the QML engine's garbage collector deletes it once no
    // QML reference is left.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

void TeamsScreens::openTeam(const QString& teamId) {
    // Calling an empty `std::function` throws, so a missing callback makes this a no-op, as does
    // an empty id.
    if (_go && !teamId.isEmpty()) {
        _go("/teams/" + teamId.toStdString());
    }
}

void TeamsScreens::addPlayer(const QString& teamId) {
    if (_push && !teamId.isEmpty()) {
        _push("/teams/" + teamId.toStdString() + "/players/new");
    }
}

void installTeamsScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                         TeamsScreens::Go go, TeamsScreens::Go push) {
    registerTeamsQmlTypes();
    import::SportsCatalogSheets* sheets = import::installSportsCatalogSheets(engine);
    // The container and texts are kept by reference and must outlive the engine, which is the
    // parent here.
    provideEngineSingleton(engine,
                           new TeamsScreens(container, texts, std::move(go), sheets, &engine, std::move(push)));
}

}  // namespace corvane::teams

#include "moc_teams_screens.cpp"
