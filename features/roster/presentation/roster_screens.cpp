#include "features/roster/presentation/roster_screens.h"

#include <QQmlEngine>

#include "core/sync/remote_image_store.h"
#include "features/authentication/data/connectivity.h"
#include "features/roster/data/player_providers.h"
#include "features/teams/data/team_providers.h"
#include "features/teams/data/team_repository.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/widgets/board/board_qml.h"

// Written by the module's type registrar; the module has no plugin.
void qml_register_types_Corvane_Roster();

namespace corvane::roster {

namespace {

// What a shown roster keeps alive: its catalog and its listenings.
class RosterFollows : public QObject {
public:
    using QObject::QObject;
    std::shared_ptr<const AppLocalizations> localizations;
    std::vector<Subscription> subscriptions;
};

QFuture<std::optional<std::string>> cachedPhotoOf(std::optional<std::string> path) {
    return RemoteImageStore::instance().ensureCached(std::move(path));
}

}  // namespace

void PlayerEditorPage::show(PlayerEditorModel* model) {
    _model = model;
    _missing = false;
    Q_EMIT changed();
}

void PlayerEditorPage::showMissing() {
    _missing = true;
    Q_EMIT changed();
}

RosterScreens::RosterScreens(ProviderContainer& container, const LocalizationScope& texts,
                             Navigation navigation, QObject* parent)
    : QObject(parent), _container(container), _texts(texts), _navigation(std::move(navigation)) {}

std::shared_ptr<const AppLocalizations> RosterScreens::localizations() const {
    // A catalog of its own: the scope's may be replaced while the screen is shown.
    const AppLocalizations* current = _texts.localizations();
    return lookupAppLocalizations(Locale::fromTag(current != nullptr ? current->localeName() : "en"));
}

std::string RosterScreens::workspaceSportId() const {
    return _container.read(workspaceAccessProvider)->state().sportId();
}

RosterScreenModel* RosterScreens::roster(const QString& teamId) {
    const std::string team = teamId.toStdString();
    std::shared_ptr<PlayerRepository> players = _container.read(playerRepositoryProvider);
    std::shared_ptr<teams::TeamRepository> teams = _container.read(teams::teamRepositoryProvider);
    auto texts = localizations();
    auto* model = new RosterScreenModel(
        RosterScreenModel::Options{players, players->watchRoster(team), workspaceSportId(), texts.get(),
                                   [teams, team] { return teams->archive(team); },
                                   [teams, team] {
                                       return teams->deleteTeam(team);
                                   }});
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    auto* follows = new RosterFollows(model);
    follows->localizations = std::move(texts);

    QPointer<RosterScreenModel> guarded(model);
    // An archived team, or one of another workspace, is not shown.
    follows->subscriptions.push_back(teams->watchById(team).listen(
        [guarded, workspace = teams->workspaceId()](const std::optional<db::Team>& row) {
            if (!guarded) {
                return;
            }
            guarded->setTeamFound(row && !row->isArchived && row->workspaceId == workspace);
            if (!row) {
                return;
            }
            guarded->setTeamName(QString::fromStdString(row->name));
            guarded->setTeamKind(QString::fromStdString(row->kind));
            guarded->setLinked(row->externalId.has_value());
        }));
    const auto access = _container.read(workspaceAccessProvider);
    model->setCanWrite(access->state().canWrite());
    follows->subscriptions.push_back(access->listen([guarded](const WorkspaceAccess& next) {
        if (guarded) {
            guarded->setCanWrite(next.canWrite());
        }
    }));
    // Unknown connectivity counts as online.
    const auto online = _container.read(isOnlineProvider);
    model->setOnline(online->state().value_or(true));
    follows->subscriptions.push_back(online->listen([guarded](const std::optional<bool>& next) {
        if (guarded) {
            guarded->setOnline(next.value_or(true));
        }
    }));
    return model;
}

PlayerEditorPage* RosterScreens::playerEditor(const QString& teamId, const QString& playerId) {
    auto* page = new PlayerEditorPage();
    QQmlEngine::setObjectOwnership(page, QQmlEngine::JavaScriptOwnership);
    page->localizations = localizations();
    std::shared_ptr<PlayerRepository> players = _container.read(playerRepositoryProvider);
    PlayerEditorModel::Options options{
        players,      teamId.toStdString(), std::nullopt, workspaceSportId(), page->localizations.get(),
        cachedPhotoOf};
    options.localeName = page->localizations->localeName();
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
                if (!guarded || guarded->editorModel() != nullptr || guarded->missing()) {
                    return;
                }
                for (const db::Player& player : roster) {
                    if (player.id == wanted) {
                        PlayerEditorModel::Options found = options;
                        found.player = player;
                        guarded->show(new PlayerEditorModel(std::move(found), guarded));
                        return;
                    }
                }
                guarded->showMissing();
            }));
    return page;
}

void RosterScreens::openPlayer(const QString& teamId, const QString& playerId) {
    if (_navigation.push) {
        _navigation.push("/teams/" + teamId.toStdString() + "/players/" +
                         (playerId.isEmpty() ? std::string("new") : playerId.toStdString()));
    }
}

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
    static const bool registered = [] {
        board::registerBoardQmlTypes();
        qml_register_types_Corvane_Roster();
        return true;
    }();
    (void)registered;
    provideEngineSingleton(engine, new RosterScreens(container, texts, std::move(navigation), &engine));
}

}  // namespace corvane::roster
