#include "features/matches/data/match_repository.h"

#include "core/coroutines/future_task.h"
#include "core/errors/app_exception.h"
#include "core/ids/uuid_v7.h"
#include "core/sync/sync_revision.h"
#include "features/workspaces/data/workspace_providers.h"

namespace corvane::matches {

using db::MatchesCompanion;
using db::MatchesTable;
using db::Query;

MatchRepository::MatchRepository(Options options)
    : _database(std::move(options.database))
    , _writer(std::move(options.writer))
    , _workspaceId(std::move(options.activeWorkspaceId))
    , _newId(options.newId ? std::move(options.newId) : std::function<std::string()>(newUuidV7))
    , _clock(std::move(options.clock)) {}

QFuture<std::optional<db::Matche>> MatchRepository::findByExternal(std::string fixtureId) const {
    if (!_workspaceId) {
        return QtFuture::makeReadyFuture(std::optional<db::Matche>());
    }
    return _database->selectOptional(Query<MatchesTable>().where(
        MatchesTable::workspaceId.equals(*_workspaceId) &&
        MatchesTable::externalSource.equals(kExternalSource) && MatchesTable::externalId.equals(fixtureId) &&
        MatchesTable::deletedAt.isNull()));
}

QFuture<db::Matche> MatchRepository::create(NewMatch match) {
    auto self = shared_from_this();
    if (!_workspaceId) {
        throw AuthException("Choose a workspace first.");
    }
    if (match.homeTeamId == match.awayTeamId) {
        throw ValidationException("Pick two different teams.", "same_teams");
    }
    const Timestamp now = _clock->now();
    const std::string id = _newId();
    MatchesCompanion row = MatchesCompanion::insert(id, match.homeTeamId, match.awayTeamId, now, now);
    row.workspaceId = *_workspaceId;
    row.kickoffAt = match.kickoffAt;
    row.venue = match.venue;
    row.competition = match.competition;
    row.status = match.status;
    row.externalSource = match.externalSource;
    row.externalId = match.externalId;
    row.isDirty = true;
    QFuture<db::Matche> written =
        _writer->write(SyncRoot{SyncRootTable::matches, id}, [row, id](db::DatabaseSession& session) {
            session.insert(row);
            return session.selectSingle(Query<MatchesTable>().where(MatchesTable::id.equals(id)));
        });
    co_return co_await awaitFuture(std::move(written));
}

const Provider<MatchRepository> matchRepositoryProvider("matchRepositoryProvider", [](ProviderRef& ref) {
    const auto revision = ref.watch(syncRevisionProvider);
    const auto access = ref.watch(workspaceAccessProvider);
    const std::optional<Workspace>& workspace = access->state().workspace();
    auto repository = std::make_shared<MatchRepository>(
        MatchRepository::Options{ref.watch(appDatabaseProvider), ref.watch(mutationWriterProvider),
                                 workspace ? std::optional<std::string>(workspace->id) : std::nullopt});
    ProviderContainer* container = &ref.container();
    auto subscriptions = std::make_shared<std::vector<Subscription>>();
    subscriptions->push_back(revision->listen(
        [container](const std::int64_t&) { container->invalidate(matchRepositoryProvider); }));
    subscriptions->push_back(
        access->listen([container](const WorkspaceAccess& previous, const WorkspaceAccess& next) {
            if (previous.workspace() != next.workspace()) {
                container->invalidate(matchRepositoryProvider);
            }
        }));
    ref.onDispose([subscriptions] { subscriptions->clear(); });
    return repository;
});

}  // namespace corvane::matches
