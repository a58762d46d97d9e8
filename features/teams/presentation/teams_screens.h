#pragma once

// The teams screens for QML: the library as the "/teams" route's screen, and the singleton
// `TeamsScreens` that gives each shown library a view model of its own.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "core/providers/provider_container.h"
#include "features/import/presentation/sports_catalog_sheets.h"
#include "features/teams/presentation/team_editor_model.h"
#include "features/teams/presentation/teams_library_model.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/engine_singleton.h"

class QQmlEngine;

namespace corvane::teams {

/// The QML singleton `TeamsScreens` of "Corvane.Teams".
class TeamsScreens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TeamsScreens)
    QML_SINGLETON

public:
    static constexpr const char* kLibraryScreen = "qrc:/corvane/qml/Corvane/Teams/TeamsLibraryScreen.qml";

    /// Goes to a location, replacing the branch's.
    using Go = std::function<void(const std::string&)>;

    /// `push` opens a page above the current one (the phone's player editor), back returning here.
    TeamsScreens(ProviderContainer& container, const LocalizationScope& texts, Go go,
                 import::SportsCatalogSheets* sheets = nullptr, QObject* parent = nullptr, Go push = {});
    static TeamsScreens* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<TeamsScreens>(engine);
    }

    /// A fresh library view model over the container's providers that ends with `screen`, the item
    /// that asked (`ownedByScreen`).
    Q_INVOKABLE corvane::teams::TeamsLibraryModel* library(QObject* screen = nullptr);
    /// A fresh editor of the team that ends with `screen`, the item
    /// that asked (`ownedByScreen`).
    Q_INVOKABLE corvane::teams::TeamEditorModel* editor(const QString& teamId);
    /// Goes to the team's roster.
    Q_INVOKABLE void openTeam(const QString& teamId);
    /// Pushes the player editor of a new player of the team, so that saving comes back here.
    Q_INVOKABLE void addPlayer(const QString& teamId);

private:
    ProviderContainer& _container;
    const LocalizationScope& _texts;
    Go _go;
    import::SportsCatalogSheets* _sheets;
    Go _push;
};

/// Registers the module and puts `TeamsScreens` into the engine; the object lives as long as the
/// engine. The app's router shows `TeamsScreens::kLibraryScreen` at "/teams".
void installTeamsScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                         TeamsScreens::Go go = {}, TeamsScreens::Go push = {});

}  // namespace corvane::teams
