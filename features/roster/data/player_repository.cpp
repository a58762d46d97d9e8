/*
 * Creates, updates and archives players in the local database and offers queries over the team
 * rosters. A write first runs its checks and reads, then goes through the mutation writer, whose
 * session callback checks the shirt number once more before touching the table. A new photo is
 * queued for upload only after the row is stored, with the version that row carries. Archiving is
 * an update of one flag, so it follows the same path. The writing coroutines hold a shared pointer
 * to the repository, so it must itself be owned by one.
 */
#include "features/roster/data/player_repository.h"

#include <set>

#include "core/coroutines/future_task.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/ids/uuid_v7.h"
#include "core/json/json.h"
#include "core/sync/image/synced_image.h"
#include "core/text/utf16.h"

namespace corvane::roster {

namespace {

using db::PlayersCompanion;
using db::PlayersTable;
using db::Query;
using db::TeamsTable;

SyncRoot playerRoot(const std::string& playerId) {
    return {SyncRootTable::players, playerId};
}

// Both bounds are allowed: with 5 and 10, a 10 is kept, while 11 becomes none instead of raising
// an error.
std::optional<std::int64_t> keptInRange(std::optional<std::int64_t> value, std::int64_t low,
                                        std::int64_t high) {
    return value && *value >= low && *value <= high ? value : std::nullopt;
}

// Only an absent text gives none; a blank one becomes an empty string.
std::optional<std::string> trimmedOrNone(const std::optional<std::string>& text) {
    return text ? std::optional(text::trim(*text)) : std::nullopt;
}

db::Expr livePlayer() {
    return PlayersTable::deletedAt.isNull();
}

db::Player playerRow(db::DatabaseSession& session, const std::string& playerId) {
    return session.selectSingle(Query<PlayersTable>().where(PlayersTable::id.equals(playerId)));
}

}  // namespace

PlayerRepository::PlayerRepository(Options options)
    : _database(std::move(options.database))
    , _writer(std::move(options.writer))
    , _newId(options.newId ? std::move(options.newId) : std::function<std::string()>(newUuidV7))
    , _clock(std::move(options.clock)) {}

// Rules shared by the writes.

void PlayerRepository::assertUniqueNumber(db::DatabaseSession& session, const std::string& teamId,
                                          std::optional<std::int64_t> shirtNumber,
                                          const std::optional<std::string>& excludeId) {
    if (!shirtNumber) {
        return;
    }
    const std::vector<db::Player> wearers = session.select(Query<PlayersTable>().where(
        PlayersTable::teamId.equals(teamId) && PlayersTable::shirtNumber.equals(*shirtNumber) &&
        livePlayer() && PlayersTable::isArchived.equals(false)));
    // A player saved with an unchanged number finds its own row here. If A wears 7, saving A with
    // 7 passes through excludeId, while B with 7 is refused.
    for (const db::Player& wearer : wearers) {
        if (!excludeId || wearer.id != *excludeId) {
            throw ValidationException("That shirt number is already used on this team.", "duplicate_number");
        }
    }
}

std::optional<std::string> PlayerRepository::keptRemotePath(std::optional<std::string> remotePath,
                                                            bool needsUpload) {
    // While an upload is due, a remote path survives only if it can be fetched; without one due it
    // is returned untouched.
    if (!needsUpload || SyncedImage::isFetchable(remotePath)) {
        return remotePath;
    }
    return std::nullopt;
}

QFuture<void> PlayerRepository::checkUniqueNumber(std::string teamId, std::optional<std::int64_t> shirtNumber,
                                                  std::optional<std::string> excludeId) const {
    // An early refusal before other work is done; it holds nothing, so the writes repeat the test
    // in their own session.
    return _database->run([teamId, shirtNumber, excludeId](db::DatabaseSession& session) {
        assertUniqueNumber(session, teamId, shirtNumber, excludeId);
    });
}

QFuture<std::string> PlayerRepository::workspaceIdOf(std::string teamId) const {
    return _database->run([teamId](db::DatabaseSession& session) {
        const std::optional<db::Team> team =
            session.selectOptional(Query<TeamsTable>().where(TeamsTable::id.equals(teamId)));
        const std::string workspaceId = team ? text::trim(team->workspaceId) : std::string();
        if (workspaceId.empty()) {
            throw ValidationException("This team does not belong to a workspace.", "team_without_workspace");
        }
        return workspaceId;
    });
}

// Filters by id alone, so archived and deleted rows are found too; only a missing row is an error.
QFuture<db::Player> PlayerRepository::storedPlayer(std::string playerId) const {
    return _database->run([playerId](db::DatabaseSession& session) {
        std::optional<db::Player> row =
            session.selectOptional(Query<PlayersTable>().where(PlayersTable::id.equals(playerId)));
        if (!row) {
            throw ValidationException("This player no longer exists.", "player_not_found");
        }
        return std::move(*row);
    });
}

QFuture<void> PlayerRepository::enqueuePhotoUpload(db::Player player) {
    const std::string localPath = text::trim(player.localPhotoPath.value_or(""));
    const std::string workspaceId = text::trim(player.workspaceId);
    if (localPath.empty() || workspaceId.empty()) {
        return QtFuture::makeReadyFuture();
    }
    return _writer->enqueueUpload(SyncedImage::playerUploadPayload(localPath, player.photoVersion, player.id,
                                                                   player.teamId, workspaceId),
                                  playerRoot(player.id));
}

// Writes.

QFuture<db::Player> PlayerRepository::create(NewPlayer player) {
    // Keeps the repository alive across the suspensions below, where _clock, _newId and _writer
    // are still used.
    auto self = shared_from_this();
    co_await awaitFuture(checkUniqueNumber(player.teamId, player.shirtNumber, std::nullopt));
    const std::string workspaceId = co_await awaitFuture(workspaceIdOf(player.teamId));
    const Timestamp now = _clock->now();
    const std::string id = _newId();
    // This one decision sets the remote path, the photo version and whether an upload is queued,
    // so the three agree.
    const bool upload =
        SyncedImage::needsUpload(SyncedImageKind::playerPhoto, player.localPhotoPath, player.photoPath);
    PlayersCompanion row = PlayersCompanion::insert(id, player.teamId, text::trim(player.displayName),
                                                    player.primaryPositionCode, now, now);
    row.workspaceId = workspaceId;
    row.nickname = trimmedOrNone(player.nickname);
    row.shirtNumber = player.shirtNumber;
    row.heightCm = keptInRange(player.heightCm, kMinHeightCm, kMaxHeightCm);
    row.weightKg = keptInRange(player.weightKg, kMinWeightKg, kMaxWeightKg);
    row.dateOfBirth = PlayerProfile::parseDate(player.dateOfBirth);
    row.preferredFoot = player.preferredFoot;
    row.localPhotoPath = player.localPhotoPath;
    row.photoPath = keptRemotePath(player.photoPath, upload);
    // A photo to upload starts at version 1, and each later upload in update adds one; 0 means
    // none was due at creation.
    row.photoVersion = std::int64_t{upload ? 1 : 0};
    row.externalSource = player.externalSource;
    row.externalId = player.externalId;
    row.isDirty = true;
    const std::string teamId = player.teamId;
    const std::optional<std::int64_t> number = player.shirtNumber;
    // The number is checked again inside the transaction: two saves in flight for the same team and
    // number would both pass the read before it.
    QFuture<db::Player> written =
        _writer->write(playerRoot(id), [row, id, teamId, number](db::DatabaseSession& session) {
            assertUniqueNumber(session, teamId, number);
            session.insert(row);
            return playerRow(session, id);
        });
    // A failed write leaves the coroutine here, so no upload is queued for a row that does not
    // exist.
    const db::Player stored = co_await awaitFuture(std::move(written));
    if (upload) {
        co_await awaitFuture(enqueuePhotoUpload(stored));
    }
    co_return stored;
}

QFuture<void> PlayerRepository::update(db::Player player) {
    auto self = shared_from_this();
    co_await awaitFuture(checkUniqueNumber(player.teamId, player.shirtNumber, player.id));
    // The stored row supplies what the caller's copy cannot be relied on for: the previous local
    // photo, the current photo version and the team.
    const db::Player stored = co_await awaitFuture(storedPlayer(player.id));
    const bool upload = SyncedImage::needsUpload(SyncedImageKind::playerPhoto, player.localPhotoPath,
                                                 player.photoPath, stored.localPhotoPath);
    // The caller's remote path is preferred, then the stored one. An upload counts on from the
    // stored version: stored 3 gives 4, even if the caller still holds 2. Designated initialisers
    // must keep the order in which the companion declares its fields.
    const PlayersCompanion changes{
        .displayName = text::trim(player.displayName),
        .nickname = player.nickname,
        .shirtNumber = player.shirtNumber,
        .primaryPositionCode = player.primaryPositionCode,
        .heightCm = keptInRange(player.heightCm, kMinHeightCm, kMaxHeightCm),
        .weightKg = keptInRange(player.weightKg, kMinWeightKg, kMaxWeightKg),
        .dateOfBirth = PlayerProfile::parseDate(player.dateOfBirth),
        .preferredFoot = player.preferredFoot,
        .photoPath = keptRemotePath(player.photoPath ? player.photoPath : stored.photoPath, upload),
        .photoVersion = upload ? stored.photoVersion + 1 : player.photoVersion,
        .externalSource = player.externalSource,
        .externalId = player.externalId,
        .isArchived = player.isArchived,
        .updatedAt = _clock->now(),
        .localPhotoPath = player.localPhotoPath,
        .isDirty = true};
    // The stored team is the one checked inside the transaction: a caller cannot move a player.
    const std::string id = player.id;
    const std::string teamId = stored.teamId;
    const std::optional<std::int64_t> number = player.shirtNumber;
    QFuture<void> written =
        _writer->write(playerRoot(id), [changes, id, teamId, number](db::DatabaseSession& session) {
            assertUniqueNumber(session, teamId, number, id);
            session.update(changes, PlayersTable::id.equals(id));
        });
    co_await awaitFuture(std::move(written));
    if (upload) {
        // Read again because the caller's copy still has the old photo version and possibly
        // another team id; the payload takes both from the row.
        const db::Player reread = co_await awaitFuture(storedPlayer(id));
        co_await awaitFuture(enqueuePhotoUpload(reread));
    }
}

QFuture<void> PlayerRepository::archive(std::string playerId) {
    auto self = shared_from_this();
    // The update writes the whole set of editable fields, so the flag is changed on a stored copy;
    // an unknown id fails here with player_not_found.
    db::Player stored = co_await awaitFuture(storedPlayer(playerId));
    stored.isArchived = true;
    co_await awaitFuture(update(std::move(stored)));
}

QFuture<void> PlayerRepository::archiveMany(std::vector<std::string> playerIds) {
    auto self = shared_from_this();
    std::set<std::string> done;
    // One at a time, and the first failure ends the loop with the earlier players already
    // archived. For a, b, a the second a is skipped.
    for (const std::string& id : playerIds) {
        if (done.insert(id).second) {
            co_await awaitFuture(archive(id));
        }
    }
}

// Reads.

QFuture<std::optional<db::Player>> PlayerRepository::findByExternal(std::string externalId,
                                                                    std::string teamId) const {
    // The external id is matched within one team and one source. A match may be an archived
    // player, since isArchived is not tested.
    return _database->selectOptional(Query<PlayersTable>().where(
        PlayersTable::teamId.equals(teamId) && PlayersTable::externalSource.equals(kExternalSource) &&
        PlayersTable::externalId.equals(externalId) && livePlayer() && PlayersTable::isToken.equals(false)));
}

Stream<std::vector<db::Player>> PlayerRepository::watchRoster(const std::string& teamId) const {
    return _database->watchRows(Query<PlayersTable>()
                                    .where(PlayersTable::teamId.equals(teamId) && livePlayer() &&
                                           PlayersTable::isArchived.equals(false) &&
                                           PlayersTable::isToken.equals(false))
                                    .orderBy(PlayersTable::shirtNumber.asc()));
}

Stream<std::vector<db::Player>> PlayerRepository::watchWorkspaceRosters(
    const std::string& workspaceId) const {
    // Players of the workspace's live, active teams: an inner join on team_id.
    const db::Expr activeTeam = TeamsTable::workspaceId.equals(workspaceId) &&
                                TeamsTable::deletedAt.isNull() && TeamsTable::isArchived.equals(false);
    // The subquery's text and its bound arguments travel together, and columns are qualified
    // because both tables have names such as id. The team's workspace decides, not the player's
    // own workspaceId column.
    const db::Expr ofActiveTeam{
        PlayersTable::teamId.qualified() + " IN (SELECT " + TeamsTable::id.qualified() + " FROM " +
            db::quoteIdentifier(TeamsTable::sqlTableName) + " WHERE " + activeTeam.sql + ")",
        activeTeam.args};
    auto query =
        Query<PlayersTable>().where(ofActiveTeam && livePlayer() && PlayersTable::isArchived.equals(false) &&
                                    PlayersTable::isToken.equals(false));
    // Both tables are named because archiving or deleting a team changes the result without
    // touching a player row. The query is captured by value, so the stream does not need this
    // repository.
    return _database->watch(db::tablesOf<PlayersTable, TeamsTable>(),
                            [query](db::DatabaseSession& session) { return session.select(query); });
}

}  // namespace corvane::roster
