/*
 * Puts a database, a backend client and a sync engine together over one file, then turns each edit
 * into a write that names the root it belongs to. Calls that return a future are waited for with
 * await, so an edit has ended before the next statement of a test runs and a read can follow it
 * directly. The edits, the database, the engine and the writer take their time from the same
 * shifted clock. Edits go to the local database through the writer, and pass() in the header
 * starts the exchange with the backend.
 */
#include "tests/core/sync/standin/standin_device.h"

#include <QDir>
#include <filesystem>

#include "core/config/app_config.h"
#include "core/database/setting_keys.h"
#include "tests/support/qt_wait.h"

namespace corvane::testing {

// The order matters: the client is signed in before the transport and engine are built over it,
// and an exception from any step leaves no half-built device behind.
StandInDevice::StandInDevice(StandInAccount account, std::string databasePath,
                             std::chrono::milliseconds transferTimeout)
    : _workspaceId(account.workspaceId)
    , _documents((std::filesystem::path(databasePath).parent_path() / "documents").string()) {
    _database = std::make_shared<AppDatabase>(AppDatabase::Options{databasePath, _clock});
    await(_database->setSetting(setting_keys::kActiveWorkspaceId, _workspaceId));
    BackendClient::Options options{AppConfig::fromValues(account.url, account.publishableKey)};
    options.transferTimeout = transferTimeout;
    _client = std::make_shared<BackendClient>(std::move(options));
    await(_client->signInWithPassword(account.email, account.password));
    SyncEngine::Options engine;
    engine.database = _database;
    engine.transport = SyncTransport::supabase(_client);
    // Reads the member at each call, so a test can flip `online` between passes without rebuilding
    // the engine. It captures `this`, so it must not be called once the device is gone.
    engine.isOnline = [this] {
        return QtFuture::makeReadyFuture(online);
    };
    engine.isSignedIn = [client = _client] {
        return client->currentSession().has_value();
    };
    // The folder lies beside the database file: "/tmp/x/a.sqlite" gives "/tmp/x/documents", which
    // devices with files in the same folder share.
    engine.documentsDirectory = [folder = _documents] {
        return std::filesystem::path(folder);
    };
    engine.clock = _clock;
    _engine = std::make_shared<SyncEngine>(std::move(engine));
    // The empty callback means that the writer sets off no pass through it; tests call pass()
    // themselves.
    _writer = std::make_unique<MutationWriter>(MutationWriter::Options{_database, [] {}, _clock});
}

// Members go in reverse order of declaration, so the writer and engine references are released
// before those to the client and database.
StandInDevice::~StandInDevice() = default;

void StandInDevice::write(SyncRoot root, std::function<void(db::DatabaseSession&)> change) {
    await(_writer->write(std::move(root), std::move(change)));
}

void StandInDevice::createTactic(const std::string& id, const std::string& name) {
    const Timestamp now = _clock->now();
    write(SyncRoot{SyncRootTable::tactics, id},
          [id, name, now, workspace = _workspaceId](db::DatabaseSession& s) {
              s.insert(db::TacticsCompanion{
                  .id = id, .workspaceId = workspace, .name = name, .createdAt = now, .updatedAt = now});
          });
}

void StandInDevice::renameTactic(const std::string& id, const std::string& name) {
    // The raw SQL below binds a plain integer, so the time is converted to whole seconds here; two
    // renames within one second can carry the same updated_at.
    const std::int64_t now = time::toDatabaseSeconds(_clock->now());
    write(SyncRoot{SyncRootTable::tactics, id}, [id, name, now](db::DatabaseSession& s) {
        s.customStatement("UPDATE tactics SET name = ?, updated_at = ? WHERE id = ?", {name, now, id},
                          {"tactics"});
    });
}

void StandInDevice::addPlacement(const std::string& tacticId, const std::string& placementId, double x,
                                 double y) {
    const Timestamp now = _clock->now();
    // The root is the tactic, not the placement: the new row and the tactic's new time belong to
    // one write.
    write(SyncRoot{SyncRootTable::tactics, tacticId},
          [tacticId, placementId, x, y, now](db::DatabaseSession& s) {
              s.insert(db::TacticPlacementsCompanion{.id = placementId,
                                                     .tacticId = tacticId,
                                                     .canonicalX = x,
                                                     .canonicalY = y,
                                                     .createdAt = now,
                                                     .updatedAt = now});
              s.customStatement("UPDATE tactics SET updated_at = ? WHERE id = ?",
                                {time::toDatabaseSeconds(now), tacticId}, {"tactics"});
          });
}

void StandInDevice::createTeam(const std::string& id, const std::string& name) {
    const Timestamp now = _clock->now();
    write(SyncRoot{SyncRootTable::teams, id},
          [id, name, now, workspace = _workspaceId](db::DatabaseSession& s) {
              s.insert(db::TeamsCompanion{.id = id,
                                          .workspaceId = workspace,
                                          .sportId = "football",
                                          .name = name,
                                          .createdAt = now,
                                          .updatedAt = now});
          });
}

void StandInDevice::renameTeam(const std::string& id, const std::string& name) {
    const std::int64_t now = time::toDatabaseSeconds(_clock->now());
    write(SyncRoot{SyncRootTable::teams, id}, [id, name, now](db::DatabaseSession& s) {
        s.customStatement("UPDATE teams SET name = ?, updated_at = ? WHERE id = ?", {name, now, id},
                          {"teams"});
    });
}

std::vector<db::SyncOutboxData> StandInDevice::outbox() const {
    return await(_database->select(db::Query<db::SyncOutboxTable>()));
}

std::vector<db::Tactic> StandInDevice::tactics() const {
    // Sorted by id, so the result does not depend on the order in which rows were created or
    // pulled.
    return await(_database->select(db::Query<db::TacticsTable>().orderBy(db::TacticsTable::id.asc())));
}

std::vector<db::Team> StandInDevice::teams() const {
    return await(_database->select(db::Query<db::TeamsTable>().orderBy(db::TeamsTable::id.asc())));
}

std::vector<db::TacticPlacement> StandInDevice::placements() const {
    return await(_database->select(
        db::Query<db::TacticPlacementsTable>().orderBy(db::TacticPlacementsTable::id.asc())));
}

}  // namespace corvane::testing
