#pragma once

// The workspace screens for QML: the first-run sport screen as the route's screen, and the root
// context object `workspaceScreens` that gives each shown screen a view model of its own.
#include <QObject>

#include "core/async/stream.h"
#include "core/providers/provider_container.h"
#include "l10n/catalog/localizations_base.h"

class QQmlEngine;

namespace corvane {

class FirstRunSportModel;

class WorkspaceScreens : public QObject {
    Q_OBJECT
    /// Whether a user is signed in (or the local user is): the no-workspace placeholder then shows
    /// only a progress indicator.
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)

public:
    static constexpr const char* kFirstRunScreen = "qrc:/corvane/workspaces/FirstRunSportScreen.qml";

    WorkspaceScreens(ProviderContainer& container, const LocalizationScope& texts, QObject* textSource,
                     QObject* parent = nullptr);

    bool signedIn() const;
    /// A fresh view model, owned by the QML that asked for it.
    Q_INVOKABLE corvane::FirstRunSportModel* firstRunSport();

Q_SIGNALS:
    void signedInChanged();

private:
    ProviderContainer& _container;
    const LocalizationScope& _texts;
    QObject* _textSource;
    Subscription _session;
};

/// Puts `workspaceScreens` into the engine's root context; the object lives as long as the engine.
/// The app's router shows `WorkspaceScreens::kFirstRunScreen` for the first-run route.
void installWorkspaceScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                             QObject* textSource);

}  // namespace corvane
