#include "features/teams/presentation/teams_screens.h"

#include <QQmlEngine>

#include "features/teams/presentation/teams_qml.h"

namespace corvane::teams {

TeamsScreens::TeamsScreens(ProviderContainer& container, const LocalizationScope& texts, QObject* parent)
    : QObject(parent), _container(container), _texts(texts) {}

TeamsLibraryModel* TeamsScreens::library() {
    auto* model = new TeamsLibraryModel(_container, _texts, TeamsLibraryModel::repositoryPorts(_container));
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

TeamEditorModel* TeamsScreens::editor(const QString& teamId) {
    auto* model = new TeamEditorModel(_container, _texts, teamId);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

void installTeamsScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts) {
    registerTeamsQmlTypes();
    provideEngineSingleton(engine, new TeamsScreens(container, texts, &engine));
}

}  // namespace corvane::teams
