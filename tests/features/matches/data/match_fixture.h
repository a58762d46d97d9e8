/*
 * Each test gets a fresh database, a MutationWriter and a MatchRepository for workspace w1, all on
 * one manual clock. The add functions insert straight into the database, bypassing the writer, so
 * seeding does not raise localChanges; writes made through the repository go by way of the writer.
 * Tests seed rows, call the repository, then compare lineups, queued roots or a full snapshot from
 * stored(). Operation and row ids come from counters, which makes them predictable within a test.
 */
#pragma once

// A match repository over a real database file and the real write path on a manual clock, with
// seeders for rows as a pull would leave them and readers of everything a write may change.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "features/matches/data/match_repository.h"
#include "tests/core/database/database_test_support.h"

namespace corvane::matches::testing {

using ::corvane::testing::await;
using ::corvane::testing::failureCode;

// Seeded rows carry this time by default and the clock starts at it, so a test must advance the
// clock before a write if it wants the new update time to differ.
inline const Timestamp kStart = time::fromDatabaseSeconds(1'750'000'000);

/// Every row a match write may touch, to show that a refusal wrote nothing.
struct StoredMatchData {
    std::vector<db::Matche> matches;
    std::vector<db::MatchTactic> tactics;
    std::vector<db::MatchSlot> slots;
    std::vector<db::MatchAssignment> assignments;
    std::vector<db::SyncOutboxData> outbox;
    // Compares the five lists element by element and in order, which is why stored() sorts each
    // query.
    bool operator==(const StoredMatchData&) const = default;
};

class MatchRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = temp.open(std::nullopt, clock);
        // The writer reports local changes by raising localChanges and names operations op-1, op-2
        // and so on. Its callback taking milliseconds finishes at once, so no test spends real
        // time on it.
        writer = std::make_shared<MutationWriter>(
            MutationWriter::Options{database, [this] { ++localChanges; }, clock,
                                    [this] { return "op-" + std::to_string(++operations); },
                                    [](std::chrono::milliseconds) {
                                        return QtFuture::makeReadyFuture();
                                    }});
        repository = repositoryFor(std::string("w1"));
    }

    // Repositories made here share the database, the writer and the id counter, so rows created
    // through two workspaces in one test still get different ids. The callbacks hold this fixture,
    // so a repository must not be used after the test ends.
    std::shared_ptr<MatchRepository> repositoryFor(std::optional<std::string> workspace) {
        return std::make_shared<MatchRepository>(MatchRepository::Options{
            database, writer, std::move(workspace), [this] { return "id" + std::to_string(++ids); }, clock});
    }

    void addWorkspace(const std::string& id, const std::string& sport) {
        db::WorkspacesCompanion row = db::WorkspacesCompanion::insert(id, id, "u1", kStart, kStart);
        row.sportId = sport;
        await(database->insert(row));
    }
    void addMatch(const std::string& id, db::MatchesCompanion extra = {}) {
        extra.id = id;
        // Fields the caller set in extra are kept and gaps are filled, but id and createdAt are
        // overwritten whatever extra holds.
        if (!extra.workspaceId.present()) {
            extra.workspaceId = std::string("w1");
        }
        extra.homeTeamId = extra.homeTeamId.valueOr("home");
        extra.awayTeamId = extra.awayTeamId.valueOr("away");
        extra.createdAt = kStart;
        extra.updatedAt = extra.updatedAt.valueOr(kStart);
        await(database->insert(extra));
    }
    void addTactic(const std::string& id, const std::string& matchId, const std::string& name,
                   std::int64_t sortOrder = 0, bool deleted = false) {
        db::MatchTacticsCompanion row = db::MatchTacticsCompanion::insert(id, matchId, name, kStart, kStart);
        row.workspaceId = std::string("w1");
        row.sortOrder = sortOrder;
        // A deleted tactic is still a stored row, marked by its deletion time, so tests can check
        // how the repository treats it.
        if (deleted) {
            row.deletedAt = std::optional(kStart);
        }
        await(database->insert(row));
    }
    db::MatchSlot addSlot(const std::string& id, const std::string& matchTacticId, int order = 0) {
        db::MatchSlotsCompanion row =
            db::MatchSlotsCompanion::insert(id, matchTacticId, 0.5, 0.5, kStart, kStart);
        row.displayOrder = order;
        await(database->insert(row));
        // Read back from the database so that the caller holds the complete stored row, as the
        // repository's lineup calls take a slot and not its id.
        return slot(id);
    }
    void addAssignment(const std::string& id, const std::string& matchTacticId, const std::string& slotId,
                       const std::string& playerId) {
        await(database->insert(
            db::MatchAssignmentsCompanion::insert(id, matchTacticId, slotId, playerId, kStart, kStart)));
    }

    // Returns a copy of the row as it is now; read it again after a write to see the change.
    db::Matche match(const std::string& id) {
        return await(
            database->selectSingle(db::Query<db::MatchesTable>().where(db::MatchesTable::id.equals(id))));
    }
    db::MatchSlot slot(const std::string& id) {
        return await(database->selectSingle(
            db::Query<db::MatchSlotsTable>().where(db::MatchSlotsTable::id.equals(id))));
    }
    // Filters by match alone, so tactics marked as deleted are included, and sorts by id, not by
    // sortOrder.
    std::vector<db::MatchTactic> tacticsOf(const std::string& matchId) {
        return await(database->select(db::Query<db::MatchTacticsTable>()
                                          .where(db::MatchTacticsTable::matchId.equals(matchId))
                                          .orderBy(db::MatchTacticsTable::id.asc())));
    }
    // Slots with equal displayOrder, such as those added with the default 0, come in no fixed
    // order.
    std::vector<db::MatchSlot> slotsOf(const std::string& matchTacticId) {
        return await(database->select(db::Query<db::MatchSlotsTable>()
                                          .where(db::MatchSlotsTable::matchTacticId.equals(matchTacticId))
                                          .orderBy(db::MatchSlotsTable::displayOrder.asc())));
    }
    /// Slot id to player id of one match tactic.
    std::map<std::string, std::string> lineup(const std::string& matchTacticId) {
        // Keyed by slot, so a second row on the same slot would replace the first here without
        // notice; use stored() to see every row.
        std::map<std::string, std::string> bySlot;
        for (const db::MatchAssignment& row :
             await(database->select(db::Query<db::MatchAssignmentsTable>().where(
                 db::MatchAssignmentsTable::matchTacticId.equals(matchTacticId))))) {
            bySlot[row.slotId] = row.playerId;
        }
        return bySlot;
    }
    /// "table/id" of every queued root.
    std::vector<std::string> queuedRoots() {
        // Sorted by root id, so the result says what is queued but not in which order it was
        // queued.
        std::vector<std::string> roots;
        for (const db::SyncOutboxData& row : await(database->select(
                 db::Query<db::SyncOutboxTable>().orderBy(db::SyncOutboxTable::rootId.asc())))) {
            roots.push_back(row.rootTable + "/" + row.rootId);
        }
        return roots;
    }
    StoredMatchData stored() {
        // The queries must stay in the order of the members of StoredMatchData, which this list
        // fills by position.
        return {
            await(database->select(db::Query<db::MatchesTable>().orderBy(db::MatchesTable::id.asc()))),
            await(database->select(
                db::Query<db::MatchTacticsTable>().orderBy(db::MatchTacticsTable::id.asc()))),
            await(database->select(db::Query<db::MatchSlotsTable>().orderBy(db::MatchSlotsTable::id.asc()))),
            await(database->select(
                db::Query<db::MatchAssignmentsTable>().orderBy(db::MatchAssignmentsTable::id.asc()))),
            await(database->select(
                db::Query<db::SyncOutboxTable>().orderBy(db::SyncOutboxTable::rootId.asc())))};
    }
    // Written as a setting, which stored() does not cover, so changing the role never makes two
    // snapshots differ.
    void setRole(const char* role) { await(database->setSetting("active_workspace_role", role)); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kStart);
    ::corvane::testing::TempDatabase temp;
    // Declared after temp and before the writer and repository, so on destruction those two let go
    // of the database first and temp is destroyed last.
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;
    std::shared_ptr<MatchRepository> repository;
    int operations = 0;
    int ids = 0;
    int localChanges = 0;
};

}  // namespace corvane::matches::testing
