#pragma once

// The workspace screens for QML: the first-run sport screen as the route's screen, and the root
// context object `workspaceScreens` that gives each shown screen a view model of its own.
#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <functional>
#include <memory>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"
#include "features/authentication/domain/session_state.h"
#include "features/workspaces/presentation/first_run_sport_model.h"
#include "features/workspaces/presentation/workspace_control_models.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/engine_singleton.h"

class QQmlEngine;

namespace corvane {

/// The QML singleton `WorkspaceScreens` of "Corvane.Workspaces".
class WorkspaceScreens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(WorkspaceScreens)
    QML_SINGLETON
    /// Whether a user is signed in (or the local user is): the no-workspace placeholder then shows
    /// only a progress indicator.
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)

public:
    static constexpr const char* kFirstRunScreen =
        "qrc:/corvane/qml/Corvane/Workspaces/FirstRunSportScreen.qml";
    /// The people screen of the route "/settings/people".
    static constexpr const char* kPeopleScreen = "qrc:/corvane/qml/Corvane/Workspaces/PeopleSettingsScreen.qml";

    /// `session` is the session the screens follow; `ports` is what a first-run screen does.
    WorkspaceScreens(std::shared_ptr<Observable<SessionState>> session, FirstRunSportModel::Ports ports,
                     const LocalizationScope& texts, QObject* textSource, QObject* parent = nullptr);
    static WorkspaceScreens* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<WorkspaceScreens>(engine);
    }

    bool signedIn() const { return _signedIn; }
    /// A fresh view model that ends with `screen`, the item
    /// that asked for it (`ownedByScreen`).
    Q_INVOKABLE corvane::FirstRunSportModel* firstRunSport(QObject* screen = nullptr);
    // Fresh view models of the workspace controls, each owned by the QML that asked for it.
    Q_INVOKABLE corvane::WorkspaceSwitcherModel* switcher();
    /// An empty `initialSportId` starts on football.
    Q_INVOKABLE corvane::CreateWorkspaceModel* createSheet(const QString& initialSportId, bool lockSport);
    Q_INVOKABLE corvane::WorkspaceTilesModel* tiles();
    Q_INVOKABLE corvane::PeopleScreenModel* people(QObject* screen = nullptr);

    /// Leaves the shown child screen (the people screen's back control).
    Q_INVOKABLE void back() {
        if (_back) {
            _back();
        }
    }

    /// The create sheet asked for by another module, shown by a `CreateWorkspaceSheetHost`: true when
    /// a workspace was created, false when the sheet closed without one or no host shows it. A new
    /// ask answers the one before with false.
    QFuture<bool> askCreateWorkspace(const std::string& initialSportId, bool lockSport);
    /// The host's answer: the new workspace's id, or empty when the sheet closed without one.
    Q_INVOKABLE void answerCreateSheet(const QString& workspaceId);

    /// What the workspace controls follow and act through.
    void setControlContext(WorkspaceControlContext context) { _controls = context; }
    void setBack(std::function<void()> back) { _back = std::move(back); }

Q_SIGNALS:
    void signedInChanged();
    /// Asks the host to show the create sheet (`askCreateWorkspace`).
    void createSheetAsked(const QString& initialSportId, bool lockSport);

private:
    std::shared_ptr<Observable<SessionState>> _session;
    FirstRunSportModel::Ports _ports;
    const LocalizationScope& _texts;
    QObject* _textSource;
    bool _signedIn = false;
    Subscription _listening;
    WorkspaceControlContext _controls;
    std::function<void()> _back;
    std::shared_ptr<QPromise<bool>> _pendingCreate;
};

/// Puts `workspaceScreens` into the engine's root context, over the container's session and
/// workspace repository; the object lives as long as the engine. The app's router shows
/// `WorkspaceScreens::kFirstRunScreen` for the first-run route.
/// `back` leaves a child screen (none: the back control does nothing).
void installWorkspaceScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                             QObject* textSource, std::function<void()> back = {});

}  // namespace corvane
