/*
 * Builds the roster and player editor models for their screens and keeps them current by listening
 * to the team row, workspace access, connection and roster streams. Listeners and coroutines hold
 * their targets through QPointer and test them before use, because a screen can close while a
 * stream or an import is still running. Navigation and notices go out through the host's callbacks
 * and signals. Catalog picks run as coroutines that show a sheet, then fill the open editor or
 * import players into the team. installRosterScreens has to run first, as it registers the QML
 * types and creates the object behind all this.
 */
#include "features/roster/presentation/roster_screens.h"

#include <QQmlEngine>

#include "core/coroutines/future_task.h"
#include "core/sync/remote_image_store.h"
#include "core/text/utf16.h"
#include "features/authentication/data/online_features.h"
#include "features/import/data/sports_import_service.h"
#include "features/roster/data/player_providers.h"
#include "features/teams/data/team_providers.h"
#include "features/teams/data/team_repository.h"
#include "features/teams/domain/kit_palette.h"
#include "features/teams/domain/team_library.h"
#include "features/teams/presentation/image_source/team_image_source.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/qml_engine/screen_model_owner.h"
#include "shared/widgets/board/board_qml.h"

// Written by the module's type registrar; the module has no plugin.
void qml_register_types_Corvane_Roster();

namespace corvane::roster {

namespace {

// The photo loader given to the editors; a player without a path passes nullopt on to the store.
QFuture<std::optional<std::string>> cachedPhotoOf(std::optional<std::string> path) {
    return RemoteImageStore::instance().ensureCached(std::move(path));
}

}  // namespace

// Swaps in the editor and takes back an earlier missing state. The editor may be made long after
// the page, so it receives the availability stored so far before changed() lets the screen see it.
void PlayerEditorPage::show(PlayerEditorModel* model) {
    _model = model;
    _missing = false;
    if (_model) {
        _model->setCatalogAvailable(_catalogAvailable);
    }
    Q_EMIT changed();
}

// Kept on the page as well as passed on, since the value usually arrives before show() has an
// editor to give it to.
void PlayerEditorPage::setCatalogAvailable(bool available) {
    _catalogAvailable = available;
    if (_model) {
        _model->setCatalogAvailable(available);
    }
}

// Ends the wait for the player: playerEditor's roster listener does nothing once this is set, so a
// later listing does not bring an editor up.
void PlayerEditorPage::showMissing() {
    _missing = true;
    Q_EMIT changed();
}

RosterScreens::RosterScreens(ProviderContainer& container, const LocalizationScope& texts,
                             Navigation navigation, import::SportsCatalogSheets& sheets, QObject* parent)
    : QObject(parent)
    , _container(container)
    , _texts(texts)
    , _navigation(std::move(navigation))
    , _sheets(sheets) {}

std::shared_ptr<const AppLocalizations> RosterScreens::localizations() const {
    // A catalog of its own: the scope's may be replaced while the screen is shown.
    const AppLocalizations* current = _texts.localizations();
    // Falls back to English while the scope has no catalog loaded.
    return lookupAppLocalizations(Locale::fromTag(current != nullptr ? current->localeName() : "en"));
}

// The sport is worked out once, when a model or page is made. While the team list has no value
// yet, or lacks this team, the team's side stays "football", so an unknown id resolves as
// "football" against the workspace's sport.
std::string RosterScreens::sportIdOf(const std::string& teamId) const {
    const std::string requested = _container.read(workspaceAccessProvider)->state().sportId();
    std::string teamSport = "football";
    for (const db::Team& team :
         _container.read(teams::teamsProvider)->state().value.value_or(std::vector<db::Team>{})) {
        if (team.id == teamId) {
            teamSport = team.sportId;
        }
    }
    return teams::TeamLibrary::resolvedSportId(teamSport, requested);
}

// Makes the model first, then a RosterRoute beneath it that holds what has to live as long as the
// model: the texts, the subscriptions and the latest team row, which importSquad finds again
// through findChild.
RosterScreenModel* RosterScreens::roster(const QString& teamId, QObject* screen) {
    const std::string team = teamId.toStdString();
    std::shared_ptr<PlayerRepository> players = _container.read(playerRepositoryProvider);
    std::shared_ptr<teams::TeamRepository> teams = _container.read(teams::teamRepositoryProvider);
    auto texts = localizations();
    auto* model = new RosterScreenModel(
        RosterScreenModel::Options{players, players->watchRoster(team), sportIdOf(team), texts.get(),
                                   [teams, team] { return teams->archive(team); },
                                   [teams, team] {
                                       return teams->deleteTeam(team);
                                   }});
    ownedByScreen(model, screen);
    auto* follows = new RosterRoute(model);
    // The model holds only the raw pointer from texts.get(). Moving the shared_ptr keeps that
    // address valid, and the route now keeps the catalog alive.
    follows->localizations = std::move(texts);

    // The route goes away with the model, so testing this one pointer also covers the raw follows
    // pointer in the listener.
    QPointer<RosterScreenModel> guarded(model);
    // An archived team, or one of another workspace, is not shown.
    follows->subscriptions.push_back(teams->watchById(team).listen(
        [guarded, follows, workspace = teams->workspaceId()](const std::optional<db::Team>& row) {
            if (!guarded) {
                return;
            }
            // Stored before the checks below, so a vanished row also clears the route's team and
            // importSquad then does nothing.
            follows->team = row;
            // The workspace id was captured when the screen opened, so a team that moves elsewhere
            // counts as not found even if its row still arrives.
            guarded->setTeamFound(row && !row->isArchived && row->workspaceId == workspace);
            if (!row) {
                // Without a row the hero keeps its last name, kind and look; only teamFound
                // changes.
                return;
            }
            guarded->setTeamName(QString::fromStdString(row->name));
            guarded->setTeamKind(QString::fromStdString(row->kind));
            guarded->setTeamLook(
                teams::teamImageSource(row->localLogoPath, row->logoPath),
                QStringLiteral("#") +
                    QString::fromStdString(teams::KitPalette::hexRgb(teams::KitPalette::fromStored(row->kitColor))));
            // A link of blanks counts as none: both a null id and "  " trim to empty and give
            // false.
            guarded->setLinked(!text::trim(row->externalId.value_or("")).empty());
        }));
    const auto access = _container.read(workspaceAccessProvider);
    // Set directly for the first frame; the listener brings the later changes.
    model->setCanWrite(access->state().canWrite());
    follows->subscriptions.push_back(access->listen([guarded](const WorkspaceAccess& next) {
        if (guarded) {
            guarded->setCanWrite(next.canWrite());
        }
    }));
    // The cloud features: the connection and the session (local mode has none).
    ProviderContainer* container = &_container;
    // The return value is the state now, and the callback asks again on each change. It captures
    // the container's address, so the container has to outlive these subscriptions.
    model->setOnline(OnlineFeatures::watch(_container, follows->subscriptions, [guarded, container] {
        if (guarded) {
            guarded->setOnline(OnlineFeatures::available(*container));
        }
    }));
    return model;
}

// Returns the page at once, possibly without an editor: a new player gets one immediately, an
// existing one when the roster first lists it, and an unknown id ends in the missing state.
PlayerEditorPage* RosterScreens::playerEditor(const QString& teamId, const QString& playerId,
                                              QObject* screen) {
    auto* page = new PlayerEditorPage();
    ownedByScreen(page, screen);
    page->localizations = localizations();
    // The catalog button follows the connection and the session while the page is shown.
    {
        QPointer<PlayerEditorPage> shown(page);
        ProviderContainer* container = &_container;
        page->setCatalogAvailable(OnlineFeatures::watch(_container, page->subscriptions, [shown, container] {
            if (shown) {
                shown->setCatalogAvailable(OnlineFeatures::available(*container));
            }
        }));
    }
    std::shared_ptr<PlayerRepository> players = _container.read(playerRepositoryProvider);
    // The texts pointer is borrowed from the page, which is also the editor's parent and so keeps
    // the catalog as long as the editor needs it.
    PlayerEditorModel::Options options{
        players,      teamId.toStdString(), std::nullopt, sportIdOf(teamId.toStdString()), page->localizations.get(),
        cachedPhotoOf};
    options.localeName = page->localizations->localeName();
    // "new" is the path segment openPlayer writes for an empty id, so both spellings open a blank
    // editor.
    if (playerId.isEmpty() || playerId == QStringLiteral("new")) {
        page->show(new PlayerEditorModel(std::move(options), page));
        return page;
    }
    // The player comes from the team's roster: its first listing makes the editor, once.
    QPointer<PlayerEditorPage> guarded(page);
    const std::string wanted = playerId.toStdString();
    page->subscriptions.push_back(
        players->watchRoster(options.teamId)
            .listen([guarded, wanted, options](const std::vector<db::Player>& roster) {
                // Later roster updates stop here. Replacing the editor on each of them would throw
                // away what the user has typed.
                if (!guarded || guarded->editorModel() != nullptr || guarded->missing()) {
                    return;
                }
                for (const db::Player& player : roster) {
                    if (player.id == wanted) {
                        // The captured options are const inside the listener, so the player goes
                        // into a copy.
                        PlayerEditorModel::Options found = options;
                        found.player = player;
                        guarded->show(new PlayerEditorModel(std::move(found), guarded));
                        return;
                    }
                }
                // Reached when the whole first listing lacks the player, an empty roster included.
                guarded->showMissing();
            }));
    return page;
}

// For team "t1" an empty player id gives "/teams/t1/players/new", and "p7" gives
// "/teams/t1/players/p7".
void RosterScreens::openPlayer(const QString& teamId, const QString& playerId) {
    if (_navigation.push) {
        _navigation.push("/teams/" + teamId.toStdString() + "/players/" +
                         (playerId.isEmpty() ? std::string("new") : playerId.toStdString()));
    }
}

// Does nothing until the route has received its team row, or while an import into this roster is
// running.
void RosterScreens::importSquad(RosterScreenModel* roster) {
    auto* route = roster != nullptr ? roster->findChild<RosterRoute*>() : nullptr;
    if (route == nullptr || !route->team || roster->importing()) {
        return;
    }
    (void)runImport(QPointer<RosterScreenModel>(roster), *route->team);
}

import::ImportGateView RosterScreens::gateView(std::function<bool()> mounted){
    // The sheet may call these after this object is gone, so they hold a guarded pointer instead
    // of this. Whether the asking screen still exists is the caller's own test, passed in as
    // mounted.
    QPointer<RosterScreens> self(this);
import::ImportGateView gate;
gate.mounted = std::move(mounted);
gate.showSnackbar = [self](const std::string& text) {
    if (self) {
        Q_EMIT self->notice(QString::fromStdString(text));
    }
};
gate.showCatalogSnackbar = [self](const std::string& key) {
    if (self) {
        Q_EMIT self->catalogNotice(QString::fromStdString(key));
    }
};
gate.replaceLocation = [self](const std::string& location) {
    if (self && self->_navigation.go) {
        self->_navigation.go(location);
    }
};
return gate;
}  // namespace corvane::roster

void RosterScreens::searchCatalog(PlayerEditorModel* editor) {
    // pickingCatalog is raised while the sheet is open, so a second tap does not open another.
    if (editor == nullptr || editor->pickingCatalog()) {
        return;
    }
    const std::string teamId = editor->teamId();
    for (const db::Team& team :
         _container.read(teams::teamsProvider)->state().value.value_or(std::vector<db::Team>{})) {
        if (team.id == teamId) {
            (void)runCatalogSearch(QPointer<PlayerEditorModel>(editor), team);
            return;
        }
    }
}

// The team is taken by value because the caller's list is gone by the time the sheet answers; the
// coroutine keeps its own copy across each wait.
QFuture<void> RosterScreens::runCatalogSearch(QPointer<PlayerEditorModel> editor, db::Team team) {
    QPointer<RosterScreens> self(this);
    import::ImportGateView gate = gateView([editor] { return !editor.isNull() && !editor->closed();
});
// Held by the coroutine, as the picker's options carry only a raw pointer to it.
std::shared_ptr<const AppLocalizations> texts = localizations();
editor->setPickingCatalog(true);
try {
    import::SportsCatalogPickerState::Options options = import::SportsCatalogSheets::optionsFor(
        _container, texts.get(), import::SportsCatalogLevel::player, editor->sportId());
    options.teamExternalId = team.externalId;
    if (team.externalSeason) {
        options.teamExternalSeason = static_cast<int>(*team.externalSeason);
    }
    options.teamName = team.name;
    // Several players only into a team linked to the catalog.
    options.allowMultiple = team.externalId && !text::trim(*team.externalId).empty();
    const std::optional<std::vector<import::SportsCatalogItem>> items =
        co_await awaitFuture(_sheets.show(_container, std::move(gate), std::move(options)));
    // The editor may have closed during the wait, and a pick for it is then dropped.
    if (!editor || editor->closed()) {
        co_return;
    }
    editor->setPickingCatalog(false);
    if (!items || items->empty()) {
        co_return;
    }
    // One pick only fills the open form and writes nothing here. Two or more cannot fit one form,
    // so they are imported into the team as players.
    if (items->size() == 1) {
        editor->takeProfile(items->front());
        co_return;
    }
    const std::shared_ptr<import::SportsImportService> service =
        _container.read(import::sportsImportServiceProvider);
    const std::vector<db::Player> players = co_await awaitFuture(service->importPlayers(*items, team.id));
    // The import has happened even if the editor closed meanwhile, so the notice depends on this
    // object alone.
    if (self) {
        Q_EMIT self->notice(QString::fromStdString(
            players.size() == 1 ? texts->teamsAddedPlayer(players.front().displayName)
                                : texts->teamsAddedPlayers(static_cast<std::int64_t>(players.size()))));
    }
    if (editor && !editor->closed()) {
        Q_EMIT editor->importedFromCatalog();
    }
} catch (...) {
    // Lowers the flag again so the catalog can be reopened after a failure. current_exception has
    // to be read inside the handler.
    if (editor && !editor->closed()) {
        editor->setPickingCatalog(false);
        editor->showFailure(std::current_exception());
    }
}
}

// Unlike the editor's search, a single pick is imported too, since there is no form to fill.
QFuture<void> RosterScreens::runImport(QPointer<RosterScreenModel> roster, db::Team team) {
    QPointer<RosterScreens> self(this);
    import::ImportGateView gate = gateView([roster] { return !roster.isNull();
});
std::shared_ptr<const AppLocalizations> texts = localizations();
try {
    import::SportsCatalogPickerState::Options options = import::SportsCatalogSheets::optionsFor(
        _container, texts.get(), import::SportsCatalogLevel::player,
        teams::TeamLibrary::resolvedSportId(team.sportId,
                                            _container.read(workspaceAccessProvider)->state().sportId()));
    options.teamExternalId = team.externalId;
    if (team.externalSeason) {
        options.teamExternalSeason = static_cast<int>(*team.externalSeason);
    }
    options.teamName = team.name;
    // Several picks are allowed whether or not the team is linked, as the aim here is to fill a
    // squad.
    options.allowMultiple = true;
    const std::optional<std::vector<import::SportsCatalogItem>> items =
        co_await awaitFuture(_sheets.show(_container, std::move(gate), std::move(options)));
    // A cancelled sheet, an empty pick or a closed screen ends here, before the importing flag is
    // raised.
    if (!items || items->empty() || !roster || !self) {
        co_return;
    }
    // Makes importSquad refuse another start. It is lowered both after the import and in the
    // handler, so a failed import does not leave the screen busy.
    roster->setImporting(true);
    const std::shared_ptr<import::SportsImportService> service =
        _container.read(import::sportsImportServiceProvider);
    const std::vector<db::Player> players = co_await awaitFuture(service->importPlayers(*items, team.id));
    if (roster) {
        roster->setImporting(false);
        Q_EMIT self->notice(QString::fromStdString(
            players.size() == 1 ? texts->teamsAddedPlayer(players.front().displayName)
                                : texts->teamsAddedPlayers(static_cast<std::int64_t>(players.size()))));
    }
} catch (...) {
    if (roster) {
        roster->setImporting(false);
        roster->showError(std::current_exception());
    }
}
}

// Falls back to the library when the host gave no pop or pop reports false, as after opening the
// screen directly. The first test matters because calling an empty std::function throws.
void RosterScreens::back() {
    if (!_navigation.pop || !_navigation.pop()) {
        showLibrary();
    }
}

void RosterScreens::showLibrary() {
    if (_navigation.go) {
        _navigation.go("/teams");
    }
}

void installRosterScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                          RosterScreens::Navigation navigation) {
    // The static initialiser runs once per process, so a second engine skips the type registration
    // but still gets its own sheets and screens object.
    static const bool registered = [] {
        board::registerBoardQmlTypes();
        qml_register_types_Corvane_Roster();
        return true;
    }();
    (void)registered;
    import::SportsCatalogSheets* sheets = import::installSportsCatalogSheets(engine);
    // The engine is the parent, so the screens object is destroyed with it.
    provideEngineSingleton(engine,
                           new RosterScreens(container, texts, std::move(navigation), *sheets, &engine));
}

}  // namespace corvane::roster

#include "moc_roster_screens.cpp"
