#pragma once

// One device of a stand-in user: a database file of its own, a backend client signed in with the
// user's password, the real transport and engine over them, and edits through the write path. Its
// clock is the system's, shifted when a test lets time pass for the back-off.
#include <QFuture>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/backend/backend_client.h"
#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/sync_engine.h"

namespace corvane::testing {

/// The system's time plus an offset that only grows.
class ShiftedClock final : public Clock {
public:
    Timestamp now() const override { return SystemClock::shared()->now() + _offset; }
    void shift(std::chrono::seconds by) { _offset += by; }

private:
    std::chrono::seconds _offset{0};
};

struct StandInAccount {
    std::string url;
    std::string publishableKey;
    std::string email;
    std::string password;
    std::string workspaceId;
};

class StandInDevice {
public:
    /// Opens (or creates) the database at `databasePath`, makes the workspace the active one and
    /// signs in; throws when the sign-in fails.
    StandInDevice(StandInAccount account, std::string databasePath,
                  std::chrono::milliseconds transferTimeout = std::chrono::seconds(15));
    ~StandInDevice();

    /// A pass while online; nothing while `online` is false (the engine asks it).
    QFuture<void> pass() { return _engine->syncNow(); }

    void createTactic(const std::string& id, const std::string& name);
    void renameTactic(const std::string& id, const std::string& name);
    void addPlacement(const std::string& tacticId, const std::string& placementId, double x, double y);
    void createTeam(const std::string& id, const std::string& name);
    void renameTeam(const std::string& id, const std::string& name);

    std::vector<db::SyncOutboxData> outbox() const;
    std::vector<db::Tactic> tactics() const;
    std::vector<db::Team> teams() const;
    std::vector<db::TacticPlacement> placements() const;

    AppDatabase& database() { return *_database; }
    SyncEngine& engine() { return *_engine; }
    /// The signed-in client, for a test that builds the app's own repositories over it.
    std::shared_ptr<BackendClient> client() const { return _client; }
    ShiftedClock& clock() { return *_clock; }
    bool online = true;

    /// Any change to one root through the write path.
    void write(SyncRoot root, std::function<void(db::DatabaseSession&)> change);

private:

    std::shared_ptr<ShiftedClock> _clock = std::make_shared<ShiftedClock>();
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<BackendClient> _client;
    std::shared_ptr<SyncEngine> _engine;
    std::unique_ptr<MutationWriter> _writer;
    std::string _workspaceId;
    std::string _documents;
};

}  // namespace corvane::testing
