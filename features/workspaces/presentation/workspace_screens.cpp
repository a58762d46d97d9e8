#include "features/workspaces/presentation/workspace_screens.h"

#include <QQmlContext>
#include <QQmlEngine>

#include "features/authentication/data/session_provider.h"
#include "features/workspaces/presentation/first_run_sport_model.h"
#include "shared/widgets/ui_kit.h"

namespace corvane {

WorkspaceScreens::WorkspaceScreens(ProviderContainer& container, const LocalizationScope& texts,
                                   QObject* textSource, QObject* parent)
    : QObject(parent), _container(container), _texts(texts), _textSource(textSource) {
    _session =
        _container.read(sessionProvider)->listen([this](const SessionState&) { Q_EMIT signedInChanged(); });
}

bool WorkspaceScreens::signedIn() const {
    return _container.read(sessionProvider)->state().signedIn();
}

FirstRunSportModel* WorkspaceScreens::firstRunSport() {
    auto* model = new FirstRunSportModel(_container, _texts, _textSource);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

void installWorkspaceScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                             QObject* textSource) {
    widgets::registerUiKitQmlTypes();  // the brand panel shows the kit's logo
    auto* screens = new WorkspaceScreens(container, texts, textSource, &engine);
    engine.rootContext()->setContextProperty("workspaceScreens", screens);
}

}  // namespace corvane
