/*
 * Gives sync tests a ready database, writer, transport and engine, plus builders for cloud rows
 * and readers for the local tables. A test usually seeds rows as if pulled, makes local changes
 * with rename, scripts the transport's answers in memory, runs the engine and reads the tables or
 * recorded calls back. Database, writer and engine share one manual clock, so times change only
 * when a test sets them.
 */
#pragma once

// A sync engine over a real database file, the real write path and the in-memory transport, with a
// manual clock and counted ids.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/root_serializer.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_engine_rows.h"
#include "core/sync/sync_revision.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/in_memory_sync_transport.h"
#include "tests/support/test_values.h"

namespace corvane::testing {

/// 2025-02-19T21:20:00Z, whole seconds as the tables keep them.
inline const Timestamp kSyncStart = time::fromDatabaseSeconds(1'740'000'000);

// Takes the same offsets as rename, so a cloud time and a local time can be compared directly: 60
// here is one minute after the start, and a negative value lies before it.
inline std::string isoSeconds(std::int64_t secondsAfterStart) {
    return time::toIso8601(kSyncStart + std::chrono::seconds(secondsAfterStart));
}

/// The cloud row of a tactic of workspace "w" at `version`, updated `at` seconds after the start.
inline OrderedJson cloudTactic(const std::string& id, const std::string& name, std::int64_t version,
                               std::int64_t at, OrderedJson board = OrderedJson::object()) {
    OrderedJson row = OrderedJson::object();
    row["id"] = id;
    row["workspace_id"] = "w";
    row["name"] = name;
    row["version"] = version;
    row["updated_at"] = isoSeconds(at);
    // An explicit null marks the row as not deleted.
    row["deleted_at"] = nullptr;
    row["board"] = std::move(board);
    return row;
}

inline OrderedJson cloudTeam(const std::string& id, const std::string& name, std::int64_t version,
                             std::int64_t at) {
    OrderedJson row = OrderedJson::object();
    row["id"] = id;
    row["workspace_id"] = "w";
    row["sport_id"] = "football";
    row["name"] = name;
    row["version"] = version;
    row["updated_at"] = isoSeconds(at);
    row["deleted_at"] = nullptr;
    return row;
}

// Wraps a row with the name of its table; an array of these is what page expects as rows.
inline OrderedJson element(const char* table, OrderedJson row) {
    return OrderedJson{{"table", table}, {"row", std::move(row)}};
}

inline OrderedJson page(OrderedJson rows, std::int64_t nextSeq, bool hasMore = false) {
    return OrderedJson{{"rows", std::move(rows)}, {"next_seq", nextSeq}, {"has_more", hasMore}};
}

class SyncEngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        database = temp.open(std::nullopt, clock);
        await(database->setSetting(setting_keys::kActiveWorkspaceId, "w"));
        memory.setCurrentUserId("user-1");
        // The hook is set through a free function and captures this fixture, so TearDown must
        // clear it before the fixture is destroyed.
        setLibraryRefreshHook([this] { ++refreshes; });
        writer = std::make_unique<MutationWriter>(MutationWriter::Options{database, [] {}, clock});
    }
    void TearDown() override { setLibraryRefreshHook({}); }

    // The callbacks read the fixture's members at each call, so a test can change online,
    // signedIn, live or open after the engine has been built. Without a transport the field keeps
    // its default.
    SyncEngine::Options options(bool withTransport = true) {
        SyncEngine::Options o;
        o.database = database;
        if (withTransport) {
            o.transport = memory.transport();
        }
        o.isOnline = [this] {
            return QtFuture::makeReadyFuture(online);
        };
        o.isSignedIn = [this] {
            return signedIn;
        };
        o.isLiveTactic = [this](const std::string& id) {
            return live.count(id) != 0;
        };
        o.isOpenTactic = [this](const std::string& id) {
            return open.count(id) != 0;
        };
        o.documentsDirectory = [this] {
            return documents;
        };
        o.clock = clock;
        o.newId = [this] {
            // Incremented before use, so the first id is new-1. The counter belongs to the fixture
            // and runs on after restartEngine, so ids don't repeat within a test.
            return "new-" + std::to_string(++ids);
        };
        return o;
    }
    /// A new start of the process: the engine's memory is gone.
    void restartEngine() { _engine.reset(); }
    // Built on first use, and again after restartEngine, over the same database, transport and
    // clock; whatever the new engine knows must come from those.
    SyncEngine& engine() {
        if (!_engine) {
            _engine = std::make_unique<SyncEngine>(options());
        }
        return *_engine;
    }

    /// Writes the cloud row as pulled: clean, at the cloud's version.
    void seed(SyncRootTable table, const OrderedJson& row) {
        const auto applied = await(database->transaction(
            [table, row](db::DatabaseSession& session) { return RootApplier::apply(session, table, row); }));
        // A fatal assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(applied.ok()) << applied.error();
        // For a tactic the agreed row is stored as well, in a second transaction after the row
        // itself has been applied.
        if (table == SyncRootTable::tactics) {
            await(database->transaction([row](db::DatabaseSession& session) {
                sync_rows::keepAgreedRow(session, row.at("id").get<std::string>(), row);
            }));
        }
    }
    /// A rename through the real write path at `at` seconds after the start.
    void rename(SyncRootTable table, const std::string& id, const std::string& name, std::int64_t at) {
        // Moves the shared clock as well, so the writer's own times match updated_at; it stays
        // there afterwards. With 60 the column gets 1,740,000,060.
        clock->set(kSyncStart + std::chrono::seconds(at));
        const std::string sql =
            "UPDATE " + std::string(wireName(table)) + " SET name = ?, updated_at = ? WHERE id = ?";
        // Both table names are passed as changed, whichever of the two the statement updates.
        await(writer->write(SyncRoot{table, id}, [sql, name, id, at](db::DatabaseSession& session) {
            session.customStatement(
                sql, {name, time::toDatabaseSeconds(kSyncStart + std::chrono::seconds(at)), id},
                {"tactics", "teams"});
        }));
    }

    // Oldest first; rows created at the same clock time have no fixed order among themselves.
    std::vector<db::SyncOutboxData> outbox() {
        return await(
            database->select(db::Query<db::SyncOutboxTable>().orderBy(db::SyncOutboxTable::createdAt.asc())));
    }
    // Skips other kinds of row for the same root, such as uploads.
    std::optional<db::SyncOutboxData> outboxOf(const std::string& id) {
        for (auto& row : outbox()) {
            if (row.rootId == id && row.kind == "upsert") {
                return row;
            }
        }
        return std::nullopt;
    }
    std::optional<db::Tactic> tactic(const std::string& id) {
        return await(
            database->selectOptional(db::Query<db::TacticsTable>().where(db::TacticsTable::id.equals(id))));
    }
    // Sorted by name, so a forked copy such as "Press (this device)" comes after "Press".
    std::vector<db::Tactic> tactics() {
        return await(database->select(db::Query<db::TacticsTable>().orderBy(db::TacticsTable::name.asc())));
    }
    std::vector<db::TacticPlacement> placements(const std::string& tacticId) {
        return await(database->select(db::Query<db::TacticPlacementsTable>()
                                          .where(db::TacticPlacementsTable::tacticId.equals(tacticId))
                                          .orderBy(db::TacticPlacementsTable::displayOrder.asc())));
    }
    std::optional<db::Team> team(const std::string& id) {
        return await(
            database->selectOptional(db::Query<db::TeamsTable>().where(db::TeamsTable::id.equals(id))));
    }
    // Gives nullopt as long as the workspace has no sync state row.
    std::optional<db::SyncStateData> cursor(const std::string& id) {
        return await(database->selectOptional(
            db::Query<db::SyncStateTable>().where(db::SyncStateTable::workspaceId.equals(id))));
    }
    std::vector<InMemorySyncTransport::Call> callsOf(const std::string& operation) const {
        std::vector<InMemorySyncTransport::Call> out;
        for (const auto& call : memory.calls()) {
            if (call.operation == operation) {
                out.push_back(call);
            }
        }
        return out;
    }
    /// Answers pushes with one result per operation, built by `result` from the operation.
    void answerEach(std::function<OrderedJson(const OrderedJson& operation)> result) {
        // The function is captured by value, since the transport calls it after answerEach has
        // returned.
        memory.respondToPush([result](const OrderedJson& operations) {
            OrderedJson results = OrderedJson::array();
            for (const OrderedJson& operation : operations) {
                OrderedJson answer = result(operation);
                // A null result leaves the operation out of the answer, which lets a test play a
                // server that skips one. Otherwise the operation's own op_id is copied in, so the
                // builder doesn't have to set it.
                if (!answer.is_null()) {
                    answer["op_id"] = operation.at("op_id");
                    results.push_back(std::move(answer));
                }
            }
            return QtFuture::makeReadyFuture(OrderedJson{{"results", std::move(results)}});
        });
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kSyncStart);
    TempDatabase temp;
    QTemporaryDir documentsFolder;
    // Initialised from documentsFolder, which must stay declared above it.
    std::filesystem::path documents = documentsFolder.path().toStdString();
    std::shared_ptr<AppDatabase> database;
    std::unique_ptr<MutationWriter> writer;
    InMemorySyncTransport memory;
    bool online = true;
    bool signedIn = true;
    std::set<std::string> live;
    std::set<std::string> open;
    int ids = 0;
    int refreshes = 0;

private:
    // Declared last and so destroyed first, while the members its callbacks reach through the
    // fixture still exist.
    std::unique_ptr<SyncEngine> _engine;
};

}  // namespace corvane::testing
