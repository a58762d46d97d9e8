#pragma once

// The match workspace for QML: the "/matches/:id" route's screen, and the singleton
// `MatchWorkspaceScreens` that gives each shown workspace a model of its own.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

#include "core/providers/provider_container.h"
#include "features/matches/presentation/workspace/match_workspace_screen_model.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/engine_singleton.h"

class QQmlEngine;

namespace corvane::matches {

/// The timers of each shown workspace (chrome hide, cover, comments poll); Qt's by default, a fake
/// clock's in the tests that drive the whole app.
extern const Provider<tactics::EditorTimerFactory> matchWorkspaceTimersProvider;

class MatchWorkspaceScreens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MatchWorkspaceScreens)
    QML_SINGLETON

public:
    static constexpr const char* kWorkspaceScreen =
        "qrc:/corvane/qml/Corvane/Matches/Workspace/MatchWorkspaceScreen.qml";

    MatchWorkspaceScreens(ProviderContainer& container, const LocalizationScope& texts,
                          MatchWorkspaceScreenModel::Navigation navigation, QObject* parent = nullptr);
    static MatchWorkspaceScreens* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<MatchWorkspaceScreens>(engine);
    }

    /// A fresh model of the match that ends with `screen`, the item that asked (`ownedByScreen`).
    Q_INVOKABLE corvane::matches::MatchWorkspaceScreenModel* workspace(const QString& matchId,
                                                                       bool openComments,
                                                                       QObject* screen = nullptr);

private:
    ProviderContainer& _container;
    const LocalizationScope& _texts;
    MatchWorkspaceScreenModel::Navigation _navigation;
};

/// Registers the module and puts `MatchWorkspaceScreens` into the engine for its lifetime.
void installMatchWorkspaceScreens(QQmlEngine& engine, ProviderContainer& container,
                                  const LocalizationScope& texts,
                                  MatchWorkspaceScreenModel::Navigation navigation);

}  // namespace corvane::matches
