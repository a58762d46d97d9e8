/*
 * Gives the roster data tests a fresh database, writer and repository for each test, with
 * predictable ids and time. Rows enter in two ways: addTeam and addPlayer insert directly and
 * queue nothing, while calls on the repository go through the writer and fill the outbox. Tests
 * then read the tables back with player, outbox, uploads or stored, so they check what was saved
 * and not just what a call returned.
 */
#pragma once

// A player repository over a real database file and the real write path on a manual clock, with
// teams written straight to their table and readers of everything the repository may write.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "features/roster/data/player_repository.h"
#include "tests/core/database/database_test_support.h"

namespace corvane::roster::testing {

using ::corvane::testing::await;

// Both the manual clock and the directly inserted rows start here, so a later updatedAt shows that
// a test advanced the clock before a write.
inline const Timestamp kStart = time::fromDatabaseSeconds(1'750'000'000);
inline const std::string kPickedPhoto = "/home/coach/.local/share/corvane/player-photos/p.jpg";

/// Everything a player write may change, to show that a refusal wrote nothing.
struct StoredPlayers {
    // stored() fills both lists in a fixed order, which lets the defaulted comparison work element
    // by element without depending on how the tables return rows.
    std::vector<db::Player> players;
    std::vector<db::SyncOutboxData> outbox;
    bool operator==(const StoredPlayers&) const = default;
};

using ::corvane::testing::failureCode;

class PlayerRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = temp.open(std::nullopt, clock);
        // Operation ids count up from "op-1", and the delay callback returns a finished future, so
        // a wait asked of it costs no real time.
        writer = std::make_shared<MutationWriter>(MutationWriter::Options{
            database, [] {}, clock, [this] { return "op-" + std::to_string(++operations); },
            [](std::chrono::milliseconds) {
                return QtFuture::makeReadyFuture();
            }});
        // Ids are "p1", "p2" and so on in the order the repository asks for them; tests rely on
        // this when they expect an id or an object path.
        repository = std::make_shared<PlayerRepository>(PlayerRepository::Options{
            database, writer, [this] { return "p" + std::to_string(++ids); }, clock});
        addTeam("t1", "w1");
        addTeam("t2", "w1");
    }

    void addTeam(const std::string& id, const std::string& workspaceId, bool archived = false,
                 std::optional<Timestamp> deletedAt = std::nullopt) {
        db::TeamsCompanion team = db::TeamsCompanion::insert(id, "football", "Team " + id, kStart, kStart);
        team.workspaceId = workspaceId;
        team.isArchived = archived;
        team.deletedAt = deletedAt;
        await(database->insert(team));
    }
    /// A player written straight to the table, as a pull or another device would leave it.
    void addPlayer(const std::string& id, const std::string& teamId, std::optional<std::int64_t> number,
                   db::PlayersCompanion extra = {}) {
        // The shared columns are set after the caller's extras and overwrite them, so a number
        // goes in through the parameter. The workspace is "w1" even when the team belongs to
        // another one.
        extra.id = id;
        extra.workspaceId = std::string("w1");
        extra.teamId = teamId;
        extra.displayName = "Player " + id;
        extra.primaryPositionCode = std::string("CM");
        extra.shirtNumber = number;
        extra.createdAt = kStart;
        extra.updatedAt = kStart;
        await(database->insert(extra));
    }
    /// The arguments of `create` for a plain player of team t1.
    static PlayerRepository::NewPlayer newPlayer(std::string name,
                                                 std::optional<std::int64_t> number = std::nullopt,
                                                 std::string teamId = "t1") {
        PlayerRepository::NewPlayer player{.teamId = std::move(teamId),
                                           .displayName = std::move(name),
                                           .primaryPositionCode = "CM",
                                           .dateOfBirth = {},
                                           .heightCm = std::nullopt,
                                           .weightKg = std::nullopt,
                                           .localPhotoPath = std::nullopt,
                                           .photoPath = std::nullopt,
                                           .externalSource = std::nullopt,
                                           .externalId = std::nullopt};
        // The number is assigned separately from the designated initializers; fields named in
        // neither place, such as the nickname, keep their defaults.
        player.shirtNumber = number;
        return player;
    }

    db::Player player(const std::string& id) {
        return await(
            database->selectSingle(db::Query<db::PlayersTable>().where(db::PlayersTable::id.equals(id))));
    }
    // One player can have two rows here, so kind breaks the tie: "upload" sorts before "upsert".
    std::vector<db::SyncOutboxData> outbox() {
        return await(database->select(db::Query<db::SyncOutboxTable>()
                                          .orderBy(db::SyncOutboxTable::rootId.asc())
                                          .orderBy(db::SyncOutboxTable::kind.asc())));
    }
    std::vector<db::SyncOutboxData> uploads() {
        return await(database->select(
            db::Query<db::SyncOutboxTable>().where(db::SyncOutboxTable::kind.equals("upload"))));
    }
    StoredPlayers stored() {
        return {await(database->select(db::Query<db::PlayersTable>().orderBy(db::PlayersTable::id.asc()))),
                outbox()};
    }
    // The writer's role check reads this setting; with "viewer" it refuses writes as
    // workspace_read_only.
    void setRole(const char* role) { await(database->setSetting("active_workspace_role", role)); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kStart);
    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;
    std::shared_ptr<PlayerRepository> repository;
    // GoogleTest builds a new fixture object for each test, so both counters start again from
    // zero.
    int operations = 0;
    int ids = 0;
};

}  // namespace corvane::roster::testing
