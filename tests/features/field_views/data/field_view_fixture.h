/*
 * Supplies the field-view tests with a fixture that opens a temporary database and builds a
 * mutation writer and a repository over it, plus helpers that mark landmarks on a made-up photo.
 * Time comes from a manual clock and ids from counters, so a test can predict each stored value. A
 * test acts through the repository, then reads the tables back through the fixture; comparing two
 * StoredState snapshots shows whether anything was written between them.
 */
#pragma once

// A field-view repository over a real database file (with its built-in views seeded), its write path
// on a manual clock, and readers of what it stored.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/all_tables.h"
#include "core/mapping/football_landmarks.h"
#include "core/mapping/matrix3x3.h"
#include "features/field_views/data/field_view_repository.h"
#include "tests/core/database/database_test_support.h"

namespace corvane::field_views::testing {

using ::corvane::testing::await;
using geometry::Point2;

// The manual clock starts here and drafts added by hand carry the same time, so a later timestamp
// shows that a test moved the clock.
inline const Timestamp kStart = time::fromDatabaseSeconds(1'750'000'000);
inline const std::string kFootballFullField = "00000000-0000-4000-8000-000000000001";

/// A perspective photo of the pitch from behind end A (end A at the bottom, as a camera sees it):
/// every landmark lands well inside the image.
inline const mapping::Matrix3x3 kStandPhoto({0.5, 0.12, 0.2, 0.04, -0.42, 0.75, 0.05, -0.3, 1.3});

/// Football landmarks marked exactly where the photo shows them, in the given order.
inline std::vector<mapping::ReferencePoint> markedOnPhoto(const std::vector<std::string>& codes,
                                                          std::optional<Point2> nudgeLast = std::nullopt) {
    std::vector<mapping::ReferencePoint> points;
    for (const std::string& code : codes) {
        // The lookup result is dereferenced at once, so each code must be a known football
        // landmark.
        const Point2 canonical = mapping::FootballLandmarks::byCode(code)->point;
        // The last value is the list's size before the insertion, so the points are numbered 0, 1,
        // 2 in the order of the codes.
        points.push_back({code, canonical, kStandPhoto.transform(canonical), std::nullopt,
                          static_cast<int>(points.size())});
    }
    // Shifts only the final image point, which then no longer agrees with the photo's matrix while
    // the others still fit exactly. A nudge needs at least one code, as there is no last point
    // otherwise.
    if (nudgeLast) {
        points.back().image = points.back().image + *nudgeLast;
    }
    return points;
}

/// Everything the repository may write, to show that a refusal wrote nothing.
struct StoredState {
    std::vector<db::FieldView> views;
    std::vector<db::FieldViewReferencePoint> points;
    std::vector<db::SyncOutboxData> outbox;
    // Compares the lists element by element and in order, which is why the readers that fill them
    // sort their rows.
    bool operator==(const StoredState&) const = default;
};

class FieldViewRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = temp.open(std::nullopt, clock);
        // Operation ids count up from "op-1". The wait callback returns a finished future, so a
        // delay asked of it takes no real time.
        writer = std::make_shared<MutationWriter>(MutationWriter::Options{
            database, [] {}, clock, [this] { return "op-" + std::to_string(++operations); },
            [](std::chrono::milliseconds) {
                return QtFuture::makeReadyFuture();
            }});
        repository = repositoryFor("coach", "w1");
    }

    // Makes a repository for another user, workspace or sport over the same database and writer.
    // The id counter is shared too, so ids keep counting across repositories, and the callback
    // points into the fixture, which must outlive them.
    std::shared_ptr<FieldViewRepository> repositoryFor(std::optional<std::string> userId,
                                                       std::optional<std::string> workspaceId,
                                                       std::string sportId = "football") {
        return FieldViewRepository::create({database, writer, std::move(userId), std::move(workspaceId),
                                            std::move(sportId),
                                            [this] { return "id-" + std::to_string(++ids); }, clock});
    }

    // Reads through the default repository, also when the row was written by one made with
    // repositoryFor.
    db::FieldView view(const std::string& id) { return await(repository->getById(id)); }
    std::vector<db::FieldViewReferencePoint> pointsOf(const std::string& id) {
        return await(repository->pointsFor(id));
    }
    std::vector<db::SyncOutboxData> outbox() {
        // Sorted by root and then by kind, so expectations do not depend on the order in which the
        // entries were written.
        return await(database->select(db::Query<db::SyncOutboxTable>()
                                          .orderBy(db::SyncOutboxTable::rootId.asc())
                                          .orderBy(db::SyncOutboxTable::kind.asc())));
    }
    // Take one snapshot before the call under test and one after it; equal snapshots mean that
    // views, points and outbox are all untouched.
    StoredState stored() {
        return {
            await(database->select(db::Query<db::FieldViewsTable>().orderBy(db::FieldViewsTable::id.asc()))),
            await(database->select(db::Query<db::FieldViewReferencePointsTable>().orderBy(
                db::FieldViewReferencePointsTable::id.asc()))),
            outbox()};
    }
    // Stored as a database setting and not in the repository, so it applies to every repository
    // over this database.
    void setRole(const char* role) { await(database->setSetting("active_workspace_role", role)); }
    /// A draft written straight to the table, outside the repository.
    db::FieldView addPhotoView(const std::string& id,
                               std::optional<std::string> localPath = "/photos/stand.jpg",
                               const std::string& assetPath = "") {
        // Goes around the mutation writer, so a test can set up a view without queueing an
        // operation through it. The ratio matches the size, 1600 / 1200 = 4 / 3, and the workspace
        // is the default repository's.
        await(database->insert(db::FieldViewsCompanion{.id = id,
                                                       .workspaceId = std::optional<std::string>("w1"),
                                                       .sportId = "football",
                                                       .name = "Stand " + id,
                                                       .assetPath = assetPath,
                                                       .imageWidth = 1600,
                                                       .imageHeight = 1200,
                                                       .aspectRatio = 4.0 / 3.0,
                                                       .createdAt = kStart,
                                                       .updatedAt = kStart,
                                                       .localImagePath = localPath}));
        // Returns the row as read back from the database, not the values passed in.
        return view(id);
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kStart);
    ::corvane::testing::TempDatabase temp;
    // Declared after the temporary database, so this handle is released before the file behind it
    // goes away.
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;
    std::shared_ptr<FieldViewRepository> repository;
    // GoogleTest builds a new fixture object for each test, so both counters start from zero every
    // time.
    int operations = 0;
    int ids = 0;
};

}  // namespace corvane::field_views::testing
