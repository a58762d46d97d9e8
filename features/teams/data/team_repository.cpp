/*
 * Turns calls on teams into partial row updates, handed to the mutation writer under the team's
 * sync root, while reads, live queries and the two device settings go straight to the database.
 * Most changes fill a companion with just the columns they mean to alter and pass it to
 * `writeTeam`, which stamps the time and the dirty flag; creation and deletion stamp their own.
 * Methods that need the current row load it first through `storedTeam`, so an unknown id fails
 * before anything is written. A logo upload is queued after the row's write has finished, because
 * its payload is built from the stored row. Multi-step methods are coroutines that hold a shared
 * reference to the repository, so the instance must be owned by a `shared_ptr`.
 */
#include "features/teams/data/team_repository.h"

#include "core/coroutines/future_task.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/ids/uuid_v7.h"
#include "core/json/json.h"
#include "core/sports/sport_registry.h"
#include "core/sync/image/synced_image.h"
#include "core/text/unicode/unicode_text.h"
#include "core/text/utf16.h"
#include "features/teams/domain/kit_palette.h"

namespace corvane::teams {

namespace {

using db::PlayersCompanion;
using db::Query;
using db::TeamsCompanion;
using db::TeamsTable;

// The sync key of a team. Row writes and logo uploads both use it, so they are filed under the
// same root.
SyncRoot teamRoot(const std::string& teamId) {
    return {SyncRootTable::teams, teamId};
}

// Expects the row to exist: `create` calls it right after its insert, within the same write, to
// return the team as stored.
db::Team teamRow(db::DatabaseSession& session, const std::string& teamId) {
    return session.selectSingle(Query<TeamsTable>().where(TeamsTable::id.equals(teamId)));
}

/// Fails with `club_exists` when the workspace has a club that is neither archived nor deleted.
void assertCanBeSoleClub(db::DatabaseSession& session, const std::string& workspaceId) {
    // Archived and deleted clubs don't count, so a workspace may get a new club once the old one
    // is archived. Opponents are excluded by the kind. Being a plain session function, it can run
    // both in a read and inside a write, where its exception ends the callback before the inserts.
    const std::vector<db::Team> clubs = session.select(Query<TeamsTable>().where(
        TeamsTable::workspaceId.equals(workspaceId) && TeamsTable::kind.equals(TeamRepository::kClubKind) &&
        TeamsTable::deletedAt.isNull() && TeamsTable::isArchived.equals(false)));
    if (!clubs.empty()) {
        throw ValidationException("You already have your club. Add an opponent instead.", "club_exists");
    }
}

// Goes through the enum and back, so what reaches the column is a name the enum knows, whatever
// text came in.
std::string storedStyleName(std::string_view style) {
    return std::string(nameOf(kitStyleFromStored(style)));
}

/// The remote path kept beside a local logo: dropped when an upload is queued and it is no address
/// or object path the upload would not replace anyway.
std::optional<std::string> keptLogoPath(std::optional<std::string> logoPath, bool upload) {
    // With no upload the path stays as it is, even when none. With an upload, a path that
    // `isFetchable` accepts stays, and another one gives way to none.
    if (!upload || SyncedImage::isFetchable(logoPath)) {
        return logoPath;
    }
    return std::nullopt;
}

/// The five companion slots of one kit.
struct KitSlots {
    // Pointers to members, so that one function can fill whichever kit a table below names. A new
    // kit column needs a slot here, a line in `setKitSlots` and an entry in each of the three
    // tables.
    db::Value<std::int64_t> TeamsCompanion::*color;
    db::Value<std::string> TeamsCompanion::*style;
    db::Value<std::int64_t> TeamsCompanion::*secondaryColor;
    db::Value<std::int64_t> TeamsCompanion::*numberColor;
    db::Value<std::int64_t> TeamsCompanion::*outsideNumberColor;
};

// The order follows the declaration of `KitSlots`. The four colour slots after the style are of
// one type, so two swapped entries would compile and store colours in the wrong columns.
constexpr KitSlots kMainKitSlots{&TeamsCompanion::kitColor, &TeamsCompanion::kitStyle,
                                 &TeamsCompanion::kitSecondaryColor, &TeamsCompanion::kitNumberColor,
                                 &TeamsCompanion::kitOutsideNumberColor};
constexpr KitSlots kOppositionKitSlots{
    &TeamsCompanion::oppositionKitColor, &TeamsCompanion::oppositionKitStyle,
    &TeamsCompanion::oppositionKitSecondaryColor, &TeamsCompanion::oppositionKitNumberColor,
    &TeamsCompanion::oppositionKitOutsideNumberColor};
constexpr KitSlots kGoalkeeperKitSlots{
    &TeamsCompanion::gkKitColor, &TeamsCompanion::gkKitStyle, &TeamsCompanion::gkKitSecondaryColor,
    &TeamsCompanion::gkKitNumberColor, &TeamsCompanion::gkKitOutsideNumberColor};

/// Colours as given; a style other than the five names as "plain".
void setKitSlots(TeamsCompanion& changes, const KitSlots& slots, const TeamRepository::KitColumns& kit) {
    // Just these five slots are set. The companion's other slots stay unset, which is how an
    // update leaves the remaining columns alone.
    changes.*slots.color = kit.color;
    changes.*slots.style = storedStyleName(kit.style);
    changes.*slots.secondaryColor = kit.secondaryColor;
    changes.*slots.numberColor = kit.numberColor;
    changes.*slots.outsideNumberColor = kit.outsideNumberColor;
}

}  // namespace

// Converts a look as the editor holds it into column values: the four colours through `toStored`,
// the style as its name.
TeamRepository::KitColumns TeamRepository::KitColumns::of(const KitLook& look) {
    return KitColumns{KitPalette::toStored(look.primary), std::string(nameOf(look.style)),
                      KitPalette::toStored(look.secondary), KitPalette::toStored(look.onShirtNumberArgb),
                      KitPalette::toStored(look.outsideNumberArgb)};
}

// An empty `newId` falls back to the UUID v7 generator, since calling an empty `std::function`
// would throw. The sport, user and workspace have no setter and stay fixed for the life of the
// instance.
TeamRepository::TeamRepository(Options options)
    : _database(std::move(options.database))
    , _writer(std::move(options.writer))
    , _userId(std::move(options.userId))
    , _workspaceId(std::move(options.workspaceId))
    , _workspaceSportId(std::move(options.workspaceSportId))
    , _newId(options.newId ? std::move(options.newId) : std::function<std::string()>(newUuidV7))
    , _clock(std::move(options.clock)) {}

// Rules shared by the writes.

void TeamRepository::assertWorkspaceSport(const std::string& sportId) const {
    // Compares exactly, without trimming or case folding.
    if (sportId != _workspaceSportId) {
        throw ValidationException("Team sport must match the workspace.", "workspace_sport_mismatch");
    }
}

// Finds archived and deleted rows too, as it filters by id alone. The lambda holds its own copy of
// the id and not the repository, so the read doesn't depend on the caller keeping either.
QFuture<db::Team> TeamRepository::storedTeam(std::string teamId) const {
    return _database->run([teamId](db::DatabaseSession& session) {
        std::optional<db::Team> row =
            session.selectOptional(Query<TeamsTable>().where(TeamsTable::id.equals(teamId)));
        if (!row) {
            throw ValidationException("This team no longer exists.", "team_not_found");
        }
        return std::move(*row);
    });
}

QFuture<void> TeamRepository::enqueueLogoUpload(db::Team team) {
    const std::string localPath = text::trim(team.localLogoPath.value_or(""));
    const std::string workspaceId = text::trim(team.workspaceId);
    // A blank local path or a team without a workspace leaves nothing to upload, so the call
    // completes at once without queueing.
    if (localPath.empty() || workspaceId.empty()) {
        return QtFuture::makeReadyFuture();
    }
    // Takes the logo version from the row passed in. Callers must therefore pass the row as it
    // stands after their write, not the copy they read before it.
    return _writer->enqueueUpload(
        SyncedImage::teamUploadPayload(localPath, team.logoVersion, team.id, workspaceId), teamRoot(team.id));
}

// The shared end of the updates: sets the update time and marks the row dirty, then updates by id.
// The companion and the id are captured by value, so callers that just return this future need not
// keep the repository alive.
QFuture<void> TeamRepository::writeTeam(const std::string& teamId, TeamsCompanion changes) {
    changes.updatedAt = _clock->now();
    changes.isDirty = true;
    return _writer->write(teamRoot(teamId), [changes, teamId](db::DatabaseSession& session) {
        session.update(changes, TeamsTable::id.equals(teamId));
    });
}

// Writes.

QFuture<db::Team> TeamRepository::create(std::string kind, std::string name, NewTeam options) {
    // Keeps the repository alive across the suspensions below, where its members are used again
    // after each wait.
    auto self = shared_from_this();
    if (!_userId || !_workspaceId) {
        throw AuthException("Sign in to create a team.");
    }
    const std::string workspaceId = *_workspaceId;
    const bool club = kind == kClubKind;
    // Refuses a second club early, before ids are drawn. Other kinds skip this check and the one
    // inside the write.
    if (club) {
        QFuture<void> checked = _database->run(
            [workspaceId](db::DatabaseSession& session) { assertCanBeSoleClub(session, workspaceId); });
        co_await awaitFuture(std::move(checked));
    }
    // A sport given by the caller is only checked, not stored: the row takes the workspace's
    // sport, which is the same by then.
    if (options.sportId) {
        assertWorkspaceSport(*options.sportId);
    }
    const std::string formation =
        sports::SportRegistry::require(_workspaceSportId).composition().defaultFormationId;
    // One reading of the clock serves the team and its token player, so their times agree.
    const Timestamp now = _clock->now();
    const std::string teamId = _newId();
    const std::string tokenId = _newId();
    const bool upload =
        SyncedImage::needsUpload(SyncedImageKind::teamLogo, options.localLogoPath, options.logoPath);

    // A new logo starts at version 1 when it is to be uploaded and at 0 otherwise; `updateLogo`
    // counts on from there.
    TeamsCompanion team = TeamsCompanion::insert(teamId, _workspaceSportId, text::trim(name), now, now);
    team.workspaceId = workspaceId;
    team.createdBy = _userId;
    team.kind = kind;
    team.shortCode = options.shortCode;
    team.venue = options.venue;
    team.preferredFormation = std::optional(formation);
    team.logoPath = keptLogoPath(options.logoPath, upload);
    team.localLogoPath = options.localLogoPath;
    team.logoVersion = std::int64_t{upload ? 1 : 0};
    team.externalSource = options.externalSource;
    team.externalId = options.externalId;
    team.externalSeason = options.externalSeason;
    team.isDirty = true;

    // The placeholder player of the new team, marked by `isToken`. It carries the team's id and
    // the same workspace, and is dirty in its own right because it has its own sync root.
    PlayersCompanion token = PlayersCompanion::insert(tokenId, teamId, "Opposition", "ST", now, now);
    token.workspaceId = workspaceId;
    token.isToken = true;
    token.isDirty = true;

    // The one-club rule is read again inside the transaction: two creations in flight would both
    // pass the read before it.
    QFuture<db::Team> written =
        _writer->writeAll({teamRoot(teamId), {SyncRootTable::players, tokenId}},
                          [team, token, teamId, workspaceId, club](db::DatabaseSession& session) {
                              if (club) {
                                  assertCanBeSoleClub(session, workspaceId);
                              }
                              // The token refers to the team by id, so the team goes in first.
                              session.insert(team);
                              session.insert(token);
                              return teamRow(session, teamId);
                          });
    const db::Team stored = co_await awaitFuture(std::move(written));
    // Uses the row read back inside the write, so the payload carries the stored logo version.
    if (upload) {
        QFuture<void> queued = enqueueLogoUpload(stored);
        co_await awaitFuture(std::move(queued));
    }
    co_return stored;
}

QFuture<void> TeamRepository::updateIdentity(std::string teamId, std::string name, std::string shortCode) {
    auto self = shared_from_this();
    const std::string code = text::upperUnicode(text::trim(shortCode));
    // Counts UTF-16 units after trimming and upper-casing, so the limit applies to the text that
    // is stored. Eight units pass and nine fail; a character outside the basic plane counts as
    // two.
    if (text::utf16Length(code) > kMaxShortCodeLength) {
        throw ValidationException("Abbreviation must be 1 to 8 characters.", "invalid_short_code");
    }
    TeamsCompanion changes;
    changes.name = text::trim(name);
    // A slot set to none writes null and clears the column, unlike an unset slot, which would
    // leave the old code in place.
    changes.shortCode = code.empty() ? std::nullopt : std::optional(code);
    QFuture<void> written = writeTeam(teamId, std::move(changes));
    co_await awaitFuture(std::move(written));
}

QFuture<void> TeamRepository::updateKit(std::string teamId, KitColumns main, KitColumns opposition,
                                        KitColumns goalkeeper) {
    TeamsCompanion changes;
    setKitSlots(changes, kMainKitSlots, main);
    setKitSlots(changes, kOppositionKitSlots, opposition);
    setKitSlots(changes, kGoalkeeperKitSlots, goalkeeper);
    return writeTeam(teamId, std::move(changes));
}

// The three single-kit writes name only their kit's columns, so the stored row keeps whatever
// another kit's edit wrote in the meantime; the caller's copy of the other kits is never written
// back.

QFuture<void> TeamRepository::updateMainKit(const db::Team& team, KitLook look) {
    TeamsCompanion changes;
    setKitSlots(changes, kMainKitSlots, KitColumns::of(look));
    return writeTeam(team.id, std::move(changes));
}

QFuture<void> TeamRepository::updateOppositionKit(const db::Team& team, KitLook look) {
    TeamsCompanion changes;
    setKitSlots(changes, kOppositionKitSlots, KitColumns::of(look));
    return writeTeam(team.id, std::move(changes));
}

QFuture<void> TeamRepository::updateGkKit(const db::Team& team, KitLook look) {
    TeamsCompanion changes;
    setKitSlots(changes, kGoalkeeperKitSlots, KitColumns::of(look));
    return writeTeam(team.id, std::move(changes));
}

QFuture<void> TeamRepository::updateLogo(std::string teamId, std::string localLogoPath) {
    auto self = shared_from_this();
    // Needs the row first: its logo paths decide whether an upload is due, and its version is the
    // one to raise. An unknown team fails here with `team_not_found`.
    QFuture<db::Team> read = storedTeam(teamId);
    const db::Team stored = co_await awaitFuture(std::move(read));
    const bool upload = SyncedImage::needsUpload(SyncedImageKind::teamLogo, localLogoPath, stored.logoPath,
                                                 stored.localLogoPath);
    TeamsCompanion changes;
    changes.localLogoPath = std::optional(localLogoPath);
    changes.logoPath = keptLogoPath(stored.logoPath, upload);
    // Raised even when no upload follows. A team at version 3 is written with 4.
    changes.logoVersion = stored.logoVersion + 1;
    QFuture<void> written = writeTeam(teamId, std::move(changes));
    co_await awaitFuture(std::move(written));
    if (upload) {
        // Reads again because `stored` is the row before the write. In the example above it still
        // says 3, while the upload must be queued with the new path and version 4.
        QFuture<db::Team> reading = storedTeam(teamId);
        const db::Team reread = co_await awaitFuture(std::move(reading));
        QFuture<void> queued = enqueueLogoUpload(reread);
        co_await awaitFuture(std::move(queued));
    }
}

QFuture<void> TeamRepository::setPreferredFormation(std::string formationId, std::string teamId) {
    auto self = shared_from_this();
    QFuture<db::Team> read = storedTeam(teamId);
    const db::Team stored = co_await awaitFuture(std::move(read));
    // Validates against the workspace's sport rather than the team's own, which is why the sport
    // is moved along below when the two differ.
    if (!sports::SportRegistry::require(_workspaceSportId).composition().isKnownFormation(formationId)) {
        throw ValidationException("Choose a known formation.", "invalid_formation");
    }
    TeamsCompanion changes;
    changes.preferredFormation = std::optional(formationId);
    // Left unset when the sport already matches, so the update doesn't touch that column.
    if (stored.sportId != _workspaceSportId) {
        changes.sportId = _workspaceSportId;
    }
    QFuture<void> written = writeTeam(teamId, std::move(changes));
    co_await awaitFuture(std::move(written));
}

QFuture<bool> TeamRepository::alignToWorkspaceSport(db::Team team) {
    auto self = shared_from_this();
    const sports::CompositionSpec& composition =
        sports::SportRegistry::require(_workspaceSportId).composition();
    const std::string formation = text::trim(team.preferredFormation.value_or(""));
    // A missing or blank formation counts as unknown and leads to the sport's default.
    const bool known = !formation.empty() && composition.isKnownFormation(formation);
    // Nothing to do, so no write and no dirty row. The comparison uses the trimmed formation, so
    // surrounding spaces alone don't cause a rewrite.
    if (team.sportId == _workspaceSportId && known) {
        co_return false;
    }
    // Keeps a formation the workspace sport knows and changes just the sport; otherwise writes the
    // default. `setPreferredFormation` does both in one update, since it corrects the sport by
    // itself.
    QFuture<void> written =
        setPreferredFormation(known ? formation : composition.defaultFormationId, team.id);
    co_await awaitFuture(std::move(written));
    co_return true;
}

QFuture<db::Team> TeamRepository::linkCatalog(CatalogClub club) {
    auto self = shared_from_this();
    // The row supplies the fallbacks below. Because it is read before the sport is checked, an
    // unknown team is reported ahead of a sport mismatch.
    QFuture<db::Team> read = storedTeam(club.teamId);
    const db::Team stored = co_await awaitFuture(std::move(read));
    assertWorkspaceSport(club.sportId);
    TeamsCompanion changes;
    changes.name = text::trim(club.name);
    changes.sportId = club.sportId;
    // For the code, venue and both logo paths, a value from the club wins and the stored one fills
    // a gap: a club without a venue leaves the team's venue as it was.
    changes.shortCode = club.shortCode ? club.shortCode : stored.shortCode;
    changes.venue = club.venue ? club.venue : stored.venue;
    changes.logoPath = club.remoteLogoUrl ? club.remoteLogoUrl : stored.logoPath;
    changes.localLogoPath = club.localLogoPath ? club.localLogoPath : stored.localLogoPath;
    changes.externalSource = std::optional<std::string>(kExternalSource);
    changes.externalId = std::optional(club.externalId);
    changes.externalSeason = club.season;
    QFuture<void> written = writeTeam(club.teamId, std::move(changes));
    co_await awaitFuture(std::move(written));
    // Read after the write, so the caller gets the row with its new update time rather than the
    // one loaded at the start.
    QFuture<db::Team> reread = storedTeam(club.teamId);
    co_return co_await awaitFuture(std::move(reread));
}

QFuture<db::Team> TeamRepository::updateCatalog(CatalogClub club) {
    auto self = shared_from_this();
    QFuture<db::Team> read = storedTeam(club.teamId);
    // The row itself isn't needed, as nothing falls back to it. The wait is there to fail with
    // `team_not_found` before writing.
    co_await awaitFuture(std::move(read));
    assertWorkspaceSport(club.sportId);
    TeamsCompanion changes;
    changes.name = text::trim(club.name);
    changes.sportId = club.sportId;
    // No fallback here, unlike `linkCatalog`: a club without a venue clears the team's venue. The
    // external source and id stay unset and so keep the link made earlier.
    changes.shortCode = club.shortCode;
    changes.venue = club.venue;
    changes.logoPath = club.remoteLogoUrl;
    changes.localLogoPath = club.localLogoPath;
    changes.externalSeason = club.season;
    QFuture<void> written = writeTeam(club.teamId, std::move(changes));
    co_await awaitFuture(std::move(written));
    QFuture<db::Team> reread = storedTeam(club.teamId);
    co_return co_await awaitFuture(std::move(reread));
}

// Takes the team out of `watchActive` and out of the one-club check, while `watchById` and
// `findByExternal` still deliver it.
QFuture<void> TeamRepository::archive(std::string teamId) {
    TeamsCompanion changes;
    changes.isArchived = true;
    return writeTeam(teamId, std::move(changes));
}

QFuture<void> TeamRepository::deleteTeam(std::string teamId) {
    // One reading of the clock for both times (writeTeam would read it again).
    const Timestamp now = _clock->now();
    TeamsCompanion changes;
    // The row stays in the table, and the queries that ask for a null `deletedAt` stop returning
    // it. Here the token player's row is left as it is.
    changes.deletedAt = std::optional(now);
    changes.updatedAt = now;
    changes.isDirty = true;
    return _writer->write(teamRoot(teamId), [changes, teamId](db::DatabaseSession& session) {
        session.update(changes, TeamsTable::id.equals(teamId));
    });
}

// Settings.

std::string TeamRepository::homeClubKey(const std::string& workspaceId) {
    return "home_club_id:" + workspaceId;
}

QFuture<void> TeamRepository::setHomeClub(std::string teamId) {
    auto self = shared_from_this();
    if (!_workspaceId) {
        co_return;
    }
    // The home club is kept per workspace, while the active team has a single key for the device.
    // The home club is stored first, so if that fails the active team stays unchanged.
    QFuture<void> stored = _database->setSetting(homeClubKey(*_workspaceId), teamId);
    co_await awaitFuture(std::move(stored));
    QFuture<void> active = setActiveTeam(teamId);
    co_await awaitFuture(std::move(active));
}

QFuture<void> TeamRepository::setActiveTeam(std::string teamId) {
    return _database->setSetting(kActiveTeamKey, std::move(teamId));
}

QFuture<std::optional<std::string>> TeamRepository::homeClubId() const {
    // Without a workspace there is no key to read, so the answer is a ready none.
    if (!_workspaceId) {
        return QtFuture::makeReadyFuture(std::optional<std::string>());
    }
    return _database->setting(homeClubKey(*_workspaceId));
}

QFuture<std::optional<std::string>> TeamRepository::activeTeamId() const {
    return _database->setting(kActiveTeamKey);
}

// Reads.

QFuture<std::optional<db::Team>> TeamRepository::findByExternal(std::string externalId) const {
    if (!_workspaceId) {
        return QtFuture::makeReadyFuture(std::optional<db::Team>());
    }
    // Matches the external source as well as the id, so a team from another source with the same
    // id isn't taken for this one.
    return _database->selectOptional(Query<TeamsTable>().where(
        TeamsTable::workspaceId.equals(*_workspaceId) && TeamsTable::externalSource.equals(kExternalSource) &&
        TeamsTable::externalId.equals(externalId) && TeamsTable::deletedAt.isNull()));
}

Stream<std::vector<db::Team>> TeamRepository::watchActive() const {
    // Delivers an empty list instead of running a query, so a listener gets a value and isn't left
    // waiting.
    if (!_workspaceId) {
        return Stream<std::vector<db::Team>>::value({});
    }
    return _database->watchRows(Query<TeamsTable>()
                                    .where(TeamsTable::workspaceId.equals(*_workspaceId) &&
                                           TeamsTable::deletedAt.isNull() &&
                                           TeamsTable::isArchived.equals(false))
                                    .orderBy(TeamsTable::name.asc()));
}

Stream<std::optional<db::Team>> TeamRepository::watchById(const std::string& teamId) const {
    if (teamId.empty()) {
        return Stream<std::optional<db::Team>>::value(std::nullopt);
    }
    return _database->watchOptional(
        Query<TeamsTable>().where(TeamsTable::id.equals(teamId) && TeamsTable::deletedAt.isNull()));
}

Stream<std::vector<db::Team>> TeamRepository::watchByIds(const std::set<std::string>& teamIds) const {
    // Drops empty ids before the query. The set has already removed duplicates, and when nothing
    // is left the stream delivers an empty list without asking the database.
    std::vector<std::string> ids;
    for (const std::string& id : teamIds) {
        if (!id.empty()) {
            ids.push_back(id);
        }
    }
    if (ids.empty()) {
        return Stream<std::vector<db::Team>>::value({});
    }
    return _database->watchRows(Query<TeamsTable>()
                                    .where(TeamsTable::id.isIn(ids) && TeamsTable::deletedAt.isNull())
                                    .orderBy(TeamsTable::name.asc()));
}

}  // namespace corvane::teams
