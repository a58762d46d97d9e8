/*
 * Gives the repository tests a fresh database for each test, holding workspace w1 with tactics t1
 * and t2. Seed helpers insert rows directly, past the repository and its write path, so they
 * neither use up operation ids nor set flags on the tactic. Edits then go through `repository`,
 * and the read helpers fetch what was stored. Generated ids come from counters and time stands
 * still unless a test advances `clock`, which keeps results repeatable.
 */
#pragma once

// A tactic repository over a real database file, its write path on a manual clock, and helpers to
// seed board rows and to read them back.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/all_tables.h"
#include "features/tactics/data/repository/tactic_repository.h"
#include "tests/core/database/database_test_support.h"

namespace corvane::tactics::testing {

using ::corvane::testing::await;
using ::corvane::testing::failureOf;
using geometry::Point2;

// Seeded rows and the clock share this instant, so a changed timestamp shows up only after a test
// has advanced the clock.
inline const Timestamp kStart = time::fromDatabaseSeconds(1'750'000'000);

class RepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = temp.open(std::nullopt, clock);
        // The writer asks for an operation id through the lambda that raises `writes`, which makes
        // the count possible. Its delay function returns a finished future, so a wait it asks for
        // takes no real time.
        writer = std::make_shared<MutationWriter>(MutationWriter::Options{
            database, [] {}, clock, [this] { return "op-" + std::to_string(++writes); },
            [](std::chrono::milliseconds) { return QtFuture::makeReadyFuture(); }});
        repository = TacticRepository::create(
            {database, writer, [this] { return "id-" + std::to_string(++ids); }, clock, nullptr});
        await(database->insert(db::WorkspacesCompanion::insert("w1", "Club", "coach", kStart, kStart)));
        addTactic("t1");
        addTactic("t2");
        // Each test counts from zero, whatever the setup above has used.
        writes = 0;
    }

    void addTactic(const std::string& id, const std::string& workspaceId = "w1") {
        await(database->insert(db::TacticsCompanion{.id = id,
                                                    .workspaceId = workspaceId,
                                                    .name = "Tactic " + id,
                                                    .createdAt = kStart,
                                                    .updatedAt = kStart}));
    }

    // Returns the row as inserted, not as read back; after an edit it is out of date and
    // `placement` has to be used. The role "object:ball" makes the row a ball, and without a role
    // it is a player.
    db::TacticPlacement addPlacement(const std::string& id, Point2 at, const std::string& tacticId = "t1",
                                     std::optional<std::string> role = std::nullopt, std::string side = "own") {
        // Values are given by position, so they must follow the order of the row's fields. Display
        // order is 0 for every seeded placement.
        db::TacticPlacement row{id, tacticId, std::nullopt, side, role, at.x, at.y, 0.0, 0, kStart, kStart};
        await(database->insertRow(row));
        return row;
    }
    db::TacticFrame addFrame(const std::string& id, std::int64_t index, const std::string& tacticId = "t1") {
        db::TacticFrame row{id, tacticId, index, 800, std::nullopt, kStart, kStart};
        await(database->insertRow(row));
        return row;
    }
    // Frame and placement are not checked to belong to the same tactic, which lets a test pair
    // them across tactics on purpose.
    db::TacticFramePose addPose(const std::string& id, const std::string& frameId, const std::string& placementId,
                                Point2 at) {
        db::TacticFramePose row{id, frameId, placementId, at.x, at.y, 0.0, kStart, kStart};
        await(database->insertRow(row));
        return row;
    }
    db::TacticAction addArrow(const std::string& id, std::optional<std::string> frameId,
                              const std::string& tacticId = "t1") {
        // Value initialisation leaves the fields not set below empty or zero, so the arrow is tied
        // to no placement.
        db::TacticAction row{};
        row.id = id;
        row.tacticId = tacticId;
        row.frameId = std::move(frameId);
        row.kind = "run";
        row.strokeStyle = "dash";
        row.strokeWidth = 3.0;
        row.strokeColor = 0xFFF5F8FC;
        row.startX = 0.1;
        row.startY = 0.1;
        row.endX = 0.3;
        row.endY = 0.3;
        row.stepT = 0.32;
        row.displayOrder = 1;
        row.createdAt = kStart;
        row.updatedAt = kStart;
        await(database->insertRow(row));
        return row;
    }
    db::TacticNote addNote(const std::string& id, std::optional<std::string> frameId = std::nullopt,
                           const std::string& tacticId = "t1") {
        // The default style is written into an empty row first; identity, position and times are
        // then set on the result.
        db::TacticNote row = BoardNoteStyle{}.writtenTo(db::TacticNote{});
        row.id = id;
        row.tacticId = tacticId;
        row.frameId = std::move(frameId);
        row.canonicalX = 0.5;
        row.canonicalY = 0.5;
        row.createdAt = kStart;
        row.updatedAt = kStart;
        await(database->insertRow(row));
        return row;
    }

    // Goes through the repository and also returns deleted tactics, so a test can look at
    // `deletedAt`. A missing id fails.
    db::Tactic tactic(const std::string& id) { return await(repository->getById(id)); }
    std::vector<db::TacticPlacement> placements(const std::string& tacticId = "t1") {
        return await(repository->livePlacements(tacticId));
    }
    // Queries the table by id alone, without regard to tactic or repository filters.
    db::TacticPlacement placement(const std::string& id) {
        return await(database->selectSingle(
            db::Query<db::TacticPlacementsTable>().where(db::TacticPlacementsTable::id.equals(id))));
    }
    std::vector<db::TacticFramePose> posesOf(const std::string& placementId) {
        return await(database->select(
            db::Query<db::TacticFramePosesTable>().where(db::TacticFramePosesTable::placementId.equals(placementId))));
    }
    // Empty when the frame holds no pose of its own for the placement; there is no fallback to the
    // base position.
    std::optional<db::TacticFramePose> poseOn(const std::string& frameId, const std::string& placementId) {
        return await(database->selectOptional(
            db::Query<db::TacticFramePosesTable>().where(db::TacticFramePosesTable::frameId.equals(frameId) &&
                                                         db::TacticFramePosesTable::placementId.equals(placementId))));
    }
    // Takes effect on the repository already built, so a test can seed first and then change the
    // role.
    void setRole(const char* role) { await(database->setSetting("active_workspace_role", role)); }

    // Members are destroyed in reverse order, so repository, writer and database handle are
    // released before the temporary database they work on. Keep `temp` declared ahead of them.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kStart);
    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;
    std::shared_ptr<TacticRepository> repository;
    /// Writes through the write path since the fixture was set up (one operation id each).
    int writes = 0;
    int ids = 0;
};

/// Points compared to 1e-12.
inline void expectAt(double x, double y, Point2 expected) {
    // A failure is reported at this line rather than at the caller's, so loops over cases need a
    // SCOPED_TRACE to tell which one failed.
    EXPECT_NEAR(x, expected.x, 1e-12);
    EXPECT_NEAR(y, expected.y, 1e-12);
}

}  // namespace corvane::tactics::testing
