#pragma once

// The roster screens for QML: the route screens' component paths and the singleton
// `RosterScreens` that gives each shown roster and player editor a view model following the
// team's row, the workspace's write right and the connection.
#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/database/tables/teams_table.h"
#include "core/providers/provider_container.h"
#include "features/import/presentation/sports_catalog_sheets.h"
#include "features/roster/presentation/player_editor_model.h"
#include "features/roster/presentation/roster_screen_model.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/engine_singleton.h"

class QQmlEngine;

namespace corvane::roster {

/// What a shown roster keeps alive with it: its catalog, its listenings and the team's latest row.
class RosterRoute : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    std::shared_ptr<const AppLocalizations> localizations;
    std::vector<Subscription> subscriptions;
    std::optional<db::Team> team;
};

/// The player editor of a route: none while the player is read, none for good when it is gone.
class PlayerEditorPage : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlayerEditorPage)
    QML_UNCREATABLE("Made by RosterScreens.playerEditor()")
    Q_PROPERTY(corvane::roster::PlayerEditorModel* editorModel READ editorModel NOTIFY changed)
    Q_PROPERTY(bool missing READ missing NOTIFY changed)

public:
    explicit PlayerEditorPage(QObject* parent = nullptr) : QObject(parent) {}

    PlayerEditorModel* editorModel() const { return _model; }
    bool missing() const { return _missing; }
    void show(PlayerEditorModel* model);
    void showMissing();
    /// Whether the catalog search may start, for the editor shown now and any shown later.
    void setCatalogAvailable(bool available);

    /// What the page keeps alive with it.
    std::vector<Subscription> subscriptions;
    std::shared_ptr<const AppLocalizations> localizations;

Q_SIGNALS:
    void changed();

private:
    QPointer<PlayerEditorModel> _model;
    bool _missing = false;
    bool _catalogAvailable = true;
};

/// The QML singleton `RosterScreens` of "Corvane.Roster".
class RosterScreens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(RosterScreens)
    QML_SINGLETON

public:
    static constexpr const char* kRosterScreen = "qrc:/corvane/qml/Corvane/Roster/RosterRouteScreen.qml";
    static constexpr const char* kPlayerEditorScreen =
        "qrc:/corvane/qml/Corvane/Roster/PlayerEditorRouteScreen.qml";

    struct Navigation {
        std::function<void(const std::string&)> go;
        std::function<void(const std::string&)> push;
        std::function<bool()> pop;
    };

    RosterScreens(ProviderContainer& container, const LocalizationScope& texts, Navigation navigation,
                  import::SportsCatalogSheets& sheets, QObject* parent = nullptr);
    static RosterScreens* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<RosterScreens>(engine);
    }

    /// A fresh roster of the team that ends with `screen`, the item
    /// that asked for it (`ownedByScreen`).
    Q_INVOKABLE corvane::roster::RosterScreenModel* roster(const QString& teamId, QObject* screen = nullptr);
    /// The editor of the team's player, or of a new player for an empty id or "new".
    Q_INVOKABLE corvane::roster::PlayerEditorPage* playerEditor(const QString& teamId,
                                                                const QString& playerId,
                                                                QObject* screen = nullptr);
    /// Opens the editor of the player, or of a new one for an empty id.
    Q_INVOKABLE void openPlayer(const QString& teamId, const QString& playerId);
    /// Imports players of the roster's team from the sports-data service: the import gate, then the
    /// picker sheet, then the import with its progress on the roster and a notice.
    Q_INVOKABLE void importSquad(corvane::roster::RosterScreenModel* roster);
    /// Back from a roster: the page below it, else the teams library.
    /// The player editor's catalog search: the player-level picker for the editor's team; one
    /// player fills the form, several are imported into the team and the editor closes.
    Q_INVOKABLE void searchCatalog(corvane::roster::PlayerEditorModel* editor);
    Q_INVOKABLE void back();
    /// The teams library, in place of the roster.
    Q_INVOKABLE void showLibrary();

Q_SIGNALS:
    /// A plain notice, or one by its catalog key.
    void notice(const QString& text);
    void catalogNotice(const QString& key);

private:
    QFuture<void> runImport(QPointer<RosterScreenModel> roster, db::Team team);
    QFuture<void> runCatalogSearch(QPointer<PlayerEditorModel> editor, db::Team team);
    /// The import gate's view: snackbars through `notice`, navigation through the router.
    import::ImportGateView gateView(std::function<bool()> mounted);
    std::shared_ptr<const AppLocalizations> localizations() const;
    /// The sport of the roster and the editor: the workspace's when it is a known sport, else the team's.
    std::string sportIdOf(const std::string& teamId) const;

    ProviderContainer& _container;
    const LocalizationScope& _texts;
    Navigation _navigation;
    import::SportsCatalogSheets& _sheets;
};

/// Registers the module and puts `RosterScreens` into the engine; the object lives as long as the
/// engine.
void installRosterScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                          RosterScreens::Navigation navigation);

}  // namespace corvane::roster
