/*
 * Gives each test its own database, writer and repository, built in that order because each one
 * takes those before it. The default repository acts for user u1 in workspace w1 with football,
 * and repositoryFor makes others over the same database and writer. Tests change rows through a
 * repository, or past it with addTeam, and read them back with team, outbox and stored. Clock and
 * counters are shared by all of these, so times and ids are repeatable.
 */
#pragma once

// A team repository over a real database file and the real write path on a manual clock, with
// readers of everything a team write may change.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "features/teams/data/team_repository.h"
#include "tests/core/database/database_test_support.h"

namespace corvane::teams::testing {

using ::corvane::testing::await;
using ::corvane::testing::failureCode;

// Both the clock's first reading and the time stamped on rows from addTeam; the two differ only
// after a test advances the clock.
inline const Timestamp kStart = time::fromDatabaseSeconds(1'750'000'000);
inline const std::string kPickedLogo = "/home/coach/.local/share/corvane/team-logos/crest.png";

/// Everything a team write may change, to show that a refusal wrote nothing.
struct StoredTeams {
    std::vector<db::Team> teams;
    std::vector<db::Player> players;
    std::vector<db::SyncOutboxData> outbox;
    // Compares the vectors element by element and in order, so stored() has to read its rows in a
    // fixed order.
    bool operator==(const StoredTeams&) const = default;
};

class TeamRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = temp.open(std::nullopt, clock);
        writer = std::make_shared<MutationWriter>(MutationWriter::Options{
            database, [] {}, clock, [this] { return "op-" + std::to_string(++operations); },
            [](std::chrono::milliseconds) {
                // Ignores the requested duration and returns a finished future, so a delay asked
                // for by the writer costs no real time.
                return QtFuture::makeReadyFuture();
            }});
        repository = repositoryFor(std::string("u1"), std::string("w1"), "football");
    }

    // Repositories made here share one id counter, so two of them in a test do not hand out the
    // same id. The id callback captures the fixture, which must outlive the repository.
    std::shared_ptr<TeamRepository> repositoryFor(std::optional<std::string> user,
                                                  std::optional<std::string> workspace, std::string sport) {
        return std::make_shared<TeamRepository>(
            TeamRepository::Options{database, writer, std::move(user), std::move(workspace), std::move(sport),
                                    [this] { return "id" + std::to_string(++ids); }, clock});
    }

    /// A team written straight to the table, as a pull or another device would leave it.
    void addTeam(const std::string& id, const std::string& name, const std::string& kind = "opponent",
                 db::TeamsCompanion extra = {}) {
        // Id, name, kind and both timestamps replace whatever extra holds, while workspace and
        // sport are filled in only when absent. The insert bypasses the writer, so the row queues
        // nothing in the outbox.
        extra.id = id;
        extra.name = name;
        extra.kind = kind;
        if (!extra.workspaceId.present()) {
            extra.workspaceId = std::string("w1");
        }
        if (!extra.sportId.present()) {
            extra.sportId = std::string("football");
        }
        extra.createdAt = kStart;
        extra.updatedAt = kStart;
        await(database->insert(extra));
    }

    // Does not filter on deletion or archiving, so a test can still inspect a team after deleting
    // it.
    db::Team team(const std::string& id) {
        return await(
            database->selectSingle(db::Query<db::TeamsTable>().where(db::TeamsTable::id.equals(id))));
    }
    /// The outbox rows, of one kind when given, by root and kind.
    std::vector<db::SyncOutboxData> outbox(const std::optional<std::string>& kind = std::nullopt) {
        db::Query<db::SyncOutboxTable> query;
        if (kind) {
            query.where(db::SyncOutboxTable::kind.equals(*kind));
        }
        // Ids compare as text: "id10" would come before "id2".
        query.orderBy(db::SyncOutboxTable::rootId.asc()).orderBy(db::SyncOutboxTable::kind.asc());
        return await(database->select(query));
    }
    std::vector<db::SyncOutboxData> uploads() { return outbox("upload"); }
    StoredTeams stored() {
        return {await(database->select(db::Query<db::TeamsTable>().orderBy(db::TeamsTable::id.asc()))),
                await(database->select(db::Query<db::PlayersTable>().orderBy(db::PlayersTable::id.asc()))),
                outbox()};
    }
    // The role is a setting in the database, so it also affects repositories that already exist.
    void setRole(const char* role) { await(database->setSetting("active_workspace_role", role)); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kStart);
    ::corvane::testing::TempDatabase temp;
    // Declared after temp, so this handle is released before the temporary database goes away.
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;
    std::shared_ptr<TeamRepository> repository;
    int operations = 0;
    int ids = 0;
};

}  // namespace corvane::teams::testing
