/*
 * Gives QML a new view model for each workspace screen or control that asks, and carries a
 * create-sheet question from C++ to the QML host and back. `installWorkspaceScreens` sets the
 * control context before it publishes the object, because the factory methods copy that context
 * into the models they build. One question can be pending at a time, held as a promise until it is
 * answered or replaced.
 */
#include "features/workspaces/presentation/workspace_screens.h"

#include <QMetaMethod>
#include <QQmlContext>
#include <QQmlEngine>

#include "core/orientation/phone_orientation_lock.h"
#include "features/authentication/data/session_provider.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/qml_engine/screen_model_owner.h"
#include "shared/widgets/ui_kit.h"

// Written by the QML module's type registrar; the module has no plugin, so it is called here.
void qml_register_types_Corvane_Workspaces();

namespace corvane {

// `_signedIn` is read through the `_session` member, which is declared and so initialised first;
// the `session` parameter has been moved from by then.
WorkspaceScreens::WorkspaceScreens(std::shared_ptr<Observable<SessionState>> session,
                                   FirstRunSportModel::Ports ports, const LocalizationScope& texts,
                                   QObject* textSource, QObject* parent)
    : QObject(parent)
    , _session(std::move(session))
    , _ports(std::move(ports))
    , _texts(texts)
    , _textSource(textSource)
    , _signedIn(_session->state().signedIn()) {
    _listening = _session->listen([this](const SessionState& next) {
        // Session changes that leave the signed-in flag as it was emit nothing.
        if (next.signedIn() != _signedIn) {
            _signedIn = next.signedIn();
            Q_EMIT signedInChanged();
        }
    });
}

FirstRunSportModel* WorkspaceScreens::firstRunSport(QObject* screen) {
    auto* model = new FirstRunSportModel(_ports, _texts, _textSource);
    ownedByScreen(model, screen);
    return model;
}

namespace {

template <typename T>
T* ownedByQml(T* model) {
    // The engine deletes the model once QML no longer references it. This works only for a model
    // without a parent, so the callers pass none.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

}  // namespace

WorkspaceSwitcherModel* WorkspaceScreens::switcher() {
    return ownedByQml(new WorkspaceSwitcherModel(_controls));
}

CreateWorkspaceModel* WorkspaceScreens::createSheet(const QString& initialSportId, bool lockSport) {
    std::optional<std::string> sport;
    if (!initialSportId.isEmpty()) {
        sport = initialSportId.toStdString();
    }
    return ownedByQml(new CreateWorkspaceModel(_controls, std::move(sport), lockSport));
}

QFuture<bool> WorkspaceScreens::askCreateWorkspace(const std::string& initialSportId, bool lockSport) {
    // Settles an earlier ask with false before its promise is replaced, so its future does not
    // stay open.
    answerCreateSheet(QString());
    // With no host connected nobody could answer, and the future would never finish.
    if (!isSignalConnected(QMetaMethod::fromSignal(&WorkspaceScreens::createSheetAsked))) {
        return QtFuture::makeReadyFuture(false);
    }
    // The promise is stored and its future taken before the signal goes out: a directly connected
    // host may answer during the emit, which clears `_pendingCreate`.
    _pendingCreate = std::make_shared<QPromise<bool>>();
    _pendingCreate->start();
    QFuture<bool> answered = _pendingCreate->future();
    Q_EMIT createSheetAsked(QString::fromStdString(initialSportId), lockSport);
    return answered;
}

void WorkspaceScreens::answerCreateSheet(const QString& workspaceId) {
    // Taking the promise out first makes a second answer do nothing, and lets code that runs on
    // `finish` ask again without losing its new promise.
    if (auto pending = std::exchange(_pendingCreate, nullptr)) {
        pending->addResult(!workspaceId.isEmpty());
        pending->finish();
    }
}

WorkspaceTilesModel* WorkspaceScreens::tiles() {
    return ownedByQml(new WorkspaceTilesModel(_controls));
}

PeopleScreenModel* WorkspaceScreens::people(QObject* screen) {
    return ownedByScreen(new PeopleScreenModel(_controls), screen);
}

void installWorkspaceScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                             QObject* textSource, std::function<void()> back) {
    widgets::registerUiKitQmlTypes();  // the brand panel shows the kit's logo
    registerOrientationQmlTypes();     // the people screen keeps a phone upright
    // The static runs the registration once per process, even when several engines are installed.
    static const bool registered = [] {
        qml_register_types_Corvane_Workspaces();
        return true;
    }();
    (void)registered;
    // The repository is read at each use: the container may have rebuilt it since the screen opened.
    FirstRunSportModel::Ports ports{
        .session = [&container] { return container.read(sessionProvider)->state(); },
        .ensurePersonal =
            [&container](std::optional<std::string> displayName, std::string userId, std::string sportId) {
                return container.read(workspaceRepositoryProvider)
                    ->ensurePersonal(std::move(displayName), std::move(userId), std::move(sportId));
            },
    };
    // The engine is the parent and deletes this object. The container and the texts are held by
    // reference or pointer, so both must outlive it.
    auto* screens =
        new WorkspaceScreens(container.read(sessionProvider), std::move(ports), texts, textSource, &engine);
    screens->setControlContext({&container, &texts, textSource});
    screens->setBack(std::move(back));
    provideEngineSingleton(engine, screens);
}

}  // namespace corvane

#include "moc_workspace_screens.cpp"
