// clang-format off
// Before any Qt header: Qt's `slots` keyword macro would break `CompositionSpec::slots`.
#include "core/sports/sport_registry.h"
// clang-format on

#include <gtest/gtest.h>

#include "core/database/app_database.h"
#include "core/database/reference_data.h"
#include "core/database/tables/all_tables.h"
#include "core/json/json.h"
#include "core/mapping/matrix3x3.h"
#include "core/sports/built_in_field_views.h"
#include "tests/core/database/database_test_support.h"
#include "tests/core/database/schema_fixtures.h"

namespace corvane {
namespace {

using namespace db;
using namespace std::chrono;
using testing::await;
using testing::TempDatabase;

// The two instants lie about six weeks apart, so a timestamp found in a row tells which opening
// wrote it: 2025-01-10 08:00 for the first, 2025-02-20 17:00 for the one after the clock was
// moved.
const Timestamp kCreated = Timestamp{sys_days{2025y / 1 / 10} + hours{8}};
const Timestamp kReopened = Timestamp{sys_days{2025y / 2 / 20} + hours{17}};
// Ids of two listed views. The basketball one is listed at asset version 2, so a test can store
// version 1 in its row and watch the next opening raise it.
constexpr const char* kBasketballFullCourt = "00000000-0000-4000-8000-000000000301";
constexpr const char* kFootballFullField = "00000000-0000-4000-8000-000000000001";

// googletest builds a new fixture for each test, so every test starts with its own file and with
// the clock at kCreated. The leading colons matter: inside corvane a plain `testing` finds
// corvane::testing, which holds the database helpers and not googletest's Test.
class ReferenceData : public ::testing::Test {
protected:
    TempDatabase temp;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kCreated);

    // Opening is what seeds the file, and the rows are stamped from the shared clock. A second
    // call in the same test finds the file as the first handle left it, which the reopening tests
    // depend on.
    std::shared_ptr<AppDatabase> open() { return temp.open(std::nullopt, clock); }
    FieldView view(AppDatabase& database, const std::string& id) {
        return await(database.selectSingle(Query<FieldViewsTable>().where(FieldViewsTable::id.equals(id))));
    }
    // The SQL has to name its result `n` and yield at least one row, because front() is taken
    // unchecked. A COUNT(*) without GROUP BY meets this even on an empty table, where it gives one
    // row holding 0.
    std::int64_t count(AppDatabase& database, const std::string& sql) {
        return await(database.customSelect(sql)).front().integer("n");
    }
};

TEST_F(ReferenceData, ANewFileHoldsTheNineSportsInSeedingOrder) {
    auto database = open();
    // In a newly filled table rowids grow with each insert, so this order is the order of seeding:
    // football comes first and american-football ninth.
    const auto rows = await(database->customSelect("SELECT * FROM sports ORDER BY rowid"));
    struct Expected {
        const char* id;
        const char* name;
        std::int64_t players;
        const char* configuration;
    };
    // Compared with the stored rows index by index, so the order of the entries is part of the
    // check. Football alone carries settings; the other eight hold an empty JSON object.
    const Expected expected[] = {
        {"football", "Football", 11, R"({"allowDuplicateShirtNumbers":false,"maxRmsError":0.02})"},
        {"futsal", "Futsal", 5, "{}"},
        {"handball", "Handball", 7, "{}"},
        {"basketball", "Basketball", 5, "{}"},
        {"rugby", "Rugby", 15, "{}"},
        {"volleyball", "Volleyball", 6, "{}"},
        {"hockey", "Hockey", 6, "{}"},
        {"baseball", "Baseball", 9, "{}"},
        {"american-football", "American football", 11, "{}"},
    };
    // Has to stop the test on a mismatch, since the loop below uses the row index on `expected`
    // too and a surplus row would read past its end.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Sport sport = SportsTable::map(rows[i]);
        EXPECT_EQ(sport.id, expected[i].id);
        EXPECT_EQ(sport.name, expected[i].name);
        EXPECT_EQ(sport.standardPlayerCount, expected[i].players) << sport.id;
        EXPECT_EQ(sport.configuration, expected[i].configuration) << sport.id;
        EXPECT_TRUE(sport.isActive);
    }
}

TEST_F(ReferenceData, LandmarksAreThoseOfEachProfilesPitchWithTheirCodeAsLabelKey) {
    auto database = open();
    const auto rows = await(database->customSelect("SELECT * FROM sport_landmarks ORDER BY rowid"));
    // Runs on across both loops, because the table is one flat list: all landmarks of the first
    // profile, then those of the next. Seeding must therefore nest in the same order as the loops
    // here.
    std::size_t at = 0;
    for (const sports::SportProfile* profile : sports::SportRegistry::profiles()) {
        for (const sports::SportLandmark& landmark : profile->pitch().landmarks) {
            // Guards the rows[at++] below when the table is too short. The opposite case, a table
            // with surplus rows, shows only after the loops: with 5 rows for 4 landmarks `at` ends
            // at 4 and the size comparison fails.
            ASSERT_LT(at, rows.size());
            const SportLandmark row = SportLandmarksTable::map(rows[at++]);
            EXPECT_EQ(row.sportId, profile->id());
            EXPECT_EQ(row.code, landmark.code);
            EXPECT_EQ(row.labelKey, landmark.code);
            EXPECT_EQ(row.canonicalX, landmark.point.x) << row.code;
            EXPECT_EQ(row.canonicalY, landmark.point.y) << row.code;
            EXPECT_EQ(row.category, sports::name(landmark.category)) << row.code;
            EXPECT_TRUE(row.isActive);
        }
    }
    EXPECT_EQ(at, rows.size());
    // The loops compare the table with the registry and would follow any change made there. This
    // one landmark is held to literal values, which pins the origin of the canonical coordinates
    // to that corner.
    const auto corner = await(database->customSelect(
        "SELECT canonical_x, canonical_y, category FROM sport_landmarks WHERE code = 'football.corner_sw'"));
    ASSERT_EQ(corner.size(), 1U);
    EXPECT_EQ(corner[0].real("canonical_x"), 0.0);
    EXPECT_EQ(corner[0].real("canonical_y"), 0.0);
    EXPECT_EQ(corner[0].text("category"), "corner");
}

TEST_F(ReferenceData, TheTwentyFourBuiltInViewsCarryTheirCameraMappingAndCoverage) {
    auto database = open();
    const auto views = sports::BuiltInFieldViews::all();
    ASSERT_EQ(views.size(), 24U);
    EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM field_views"), 24);
    // Indexed by the numeric value of the view's coverage, as is orientationOf below, so both must
    // keep the order of the enumerators: whole pitch, the half with y up to 0.5, the half with y
    // from 0.5.
    const char* polygonOf[] = {
        "[[0.0,0.0],[1.0,0.0],[1.0,1.0],[0.0,1.0]]",
        "[[0.0,0.0],[1.0,0.0],[1.0,0.5],[0.0,0.5]]",
        "[[0.0,0.5],[1.0,0.5],[1.0,1.0],[0.0,1.0]]",
    };
    const char* orientationOf[] = {"goal_a_to_goal_b", "goal_a_near", "goal_b_near"};
    for (const sports::BuiltInFieldView& entry : views) {
        SCOPED_TRACE(entry.id);
        const FieldView row = view(*database, entry.id);
        EXPECT_EQ(row.workspaceId, std::nullopt);
        EXPECT_EQ(row.sportId, entry.sportId);
        EXPECT_EQ(row.name, entry.name);
        EXPECT_EQ(row.assetPath, "");
        EXPECT_EQ(row.imageWidth, 2048);
        EXPECT_EQ(row.imageHeight, 1152);
        EXPECT_EQ(row.assetVersion, entry.version);
        EXPECT_EQ(row.cameraConfig, entry.camera.toJson().dump());  // as listed, not clamped
        EXPECT_EQ(row.reprojectionError, 0.0);
        EXPECT_EQ(row.orientation, orientationOf[static_cast<int>(entry.coverage)]);
        EXPECT_EQ(row.visiblePolygon, polygonOf[static_cast<int>(entry.coverage)]);
        EXPECT_EQ(row.sourceType, "built_in");
        EXPECT_EQ(row.createdAt, kCreated);
        EXPECT_EQ(row.updatedAt, kCreated);
        // Left to their defaults.
        EXPECT_EQ(row.calibrationVersion, 1);
        // 2048 / 1152 is 1.77777..., so the default agrees with the image size above to four
        // decimals. The comparison is exact and holds for the rounded value, not for the quotient.
        EXPECT_EQ(row.aspectRatio, 1.7778);
        EXPECT_TRUE(row.isActive);
        EXPECT_EQ(row.version, 1);
        EXPECT_FALSE(row.isDirty);
        EXPECT_EQ(row.deletedAt, std::nullopt);
        // Every built-in camera sees enough grass for a homography; the two matrices undo each other.
        ASSERT_EQ(row.calibrationStatus, "validated");
        // Both columns are nullable and are dereferenced right below, so the test must end here if
        // either is NULL.
        ASSERT_TRUE(row.transformMatrix && row.inverseTransformMatrix);
        const auto forward = mapping::Matrix3x3::fromJson(json::parseOrdered(*row.transformMatrix).value());
        const auto inverse =
            mapping::Matrix3x3::fromJson(json::parseOrdered(*row.inverseTransformMatrix).value());
        ASSERT_TRUE(forward && inverse);
        // Takes the middle of the part the camera covers: y is 0.25 for the half from 0 to 0.5,
        // 0.75 for the half from 0.5 to 1, and 0.5 for the whole pitch. A homography has a line of
        // points without a finite image, so a point within the view is used rather than an
        // arbitrary one.
        const geometry::Point2 centre{0.5, entry.coverage == sports::FieldViewCoverage::goalA   ? 0.25
                                           : entry.coverage == sports::FieldViewCoverage::goalB ? 0.75
                                                                                                : 0.5};
        const geometry::Point2 back = inverse->transform(forward->transform(centre));
        // A tolerance is needed because the inverse and the two transforms are computed in
        // floating point; (0.5, 0.25) comes back only nearly equal.
        EXPECT_NEAR(back.x, centre.x, 1e-9);
        EXPECT_NEAR(back.y, centre.y, 1e-9);
    }
    EXPECT_EQ(view(*database, kBasketballFullCourt).assetVersion, 2);
    // Reference data is written outside the write path.
    EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM sync_outbox"), 0);
}

TEST_F(ReferenceData, AViewWithoutAMappingIsStoredAsADraftWithoutMatrices) {
    // Every clamped sport camera sees enough grass, so the case is built with no mapping found.
    const sports::BuiltInFieldView& entry = *sports::BuiltInFieldViews::byId(kFootballFullField);
    // Calls the row builder directly, so no file is opened. The nullopt takes the place of the
    // mapping that seeding would otherwise hand over.
    const FieldViewsCompanion row = builtInFieldViewRow(entry, std::nullopt, kCreated);
    EXPECT_EQ(row.calibrationStatus.value(), "draft");
    EXPECT_EQ(row.transformMatrix.value(), std::nullopt);  // present, holding NULL
    EXPECT_EQ(row.inverseTransformMatrix.value(), std::nullopt);
    EXPECT_EQ(row.reprojectionError.value(), 0.0);
    // An absent column is left out of the write, unlike one that is present and holds NULL. An
    // insert then takes the column's default, and an update keeps what is stored, which is how a
    // user's flags outlive a refresh of the view.
    EXPECT_FALSE(row.workspaceId.present());
    EXPECT_FALSE(row.isActive.present());
    EXPECT_FALSE(row.isDirty.present());
    EXPECT_EQ(row.cameraConfig.value(), entry.camera.toJson().dump());
}

TEST_F(ReferenceData, ARaisedVersionRewritesTheViewAndKeepsWhatTheUserOwns) {
    {
        // The block ends the first handle's life before the file is opened again. The update puts
        // the row one asset version behind the list and gives every column that the refresh must
        // keep a value other than its default, so that a reset would show.
        auto database = open();
        // The basketball full court as version 1 left it, with a user's flags and a calibration.
        await(database->update(
            FieldViewsCompanion{.assetVersion = std::int64_t{1},
                                .cameraConfig = std::optional<std::string>("{}"),
                                .transformMatrix = std::optional<std::string>(),
                                .isActive = false,
                                .version = std::int64_t{5},
                                .deletedAt = std::optional<Timestamp>(kCreated),
                                .localImagePath = std::optional<std::string>("/tmp/court.jpg"),
                                .isDirty = true},
            FieldViewsTable::id.equals(kBasketballFullCourt)));
        await(database->insert(FieldViewReferencePointsCompanion::insert(
            "rp1", kBasketballFullCourt, "basketball.centre", 0.5, 0.5, 0.4, 0.6, kCreated, kCreated)));
    }
    // Has to come before the second opening, which reads the clock while it refreshes the row;
    // moved later, old and new timestamps would be the same.
    clock->set(kReopened);
    auto database = open();
    const FieldView row = view(*database, kBasketballFullCourt);
    const auto entry = sports::BuiltInFieldViews::byId(kBasketballFullCourt);
    EXPECT_EQ(row.assetVersion, 2);
    EXPECT_EQ(row.cameraConfig, entry->camera.toJson().dump());
    // The setup stored NULL here, so a value proves that the matrix was written again along with
    // the camera.
    EXPECT_NE(row.transformMatrix, std::nullopt);
    EXPECT_EQ(row.calibrationStatus, "validated");
    EXPECT_EQ(row.createdAt, kReopened);  // the upsert writes created_at too
    EXPECT_EQ(row.updatedAt, kReopened);
    // Not written by the upsert: as the user left them.
    EXPECT_FALSE(row.isActive);
    EXPECT_EQ(row.version, 5);
    EXPECT_EQ(row.deletedAt, kCreated);
    EXPECT_EQ(row.localImagePath, "/tmp/court.jpg");
    EXPECT_TRUE(row.isDirty);
    // An insert-or-update, not a replace: the child rows that a replace would cascade away are there.
    EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM field_view_reference_points"), 1);
    // The other views were up to date and are untouched.
    EXPECT_EQ(view(*database, kFootballFullField).updatedAt, kCreated);
}

// The stored asset version still equals the listed one, so the row is not rewritten as a whole. A
// differing name or orientation leads to a narrower update that puts back name, orientation and
// polygon, stamps updated_at and leaves camera and calibration as they are.
TEST_F(ReferenceData, ARenamedViewGetsItsNameOrientationAndPolygonBackAndNothingElse) {
    {
        auto database = open();
        await(database->update(FieldViewsCompanion{.name = "My court",
                                                   .calibrationStatus = "invalid",
                                                   .orientation = "goal_b_near",
                                                   .cameraConfig = std::optional<std::string>("{\"mine\":1}"),
                                                   .visiblePolygon = "[]"},
                               FieldViewsTable::id.equals(kFootballFullField)));
        await(database->insert(FieldViewReferencePointsCompanion::insert(
            "rp1", kFootballFullField, "football.corner_sw", 0, 0, 0.1, 0.9, kCreated, kCreated)));
    }
    clock->set(kReopened);
    auto database = open();
    const FieldView row = view(*database, kFootballFullField);
    EXPECT_EQ(row.name, "Full field");
    EXPECT_EQ(row.orientation, "goal_a_to_goal_b");
    EXPECT_EQ(row.visiblePolygon, "[[0.0,0.0],[1.0,0.0],[1.0,1.0],[0.0,1.0]]");
    EXPECT_EQ(row.updatedAt, kReopened);
    EXPECT_EQ(row.cameraConfig, "{\"mine\":1}");
    EXPECT_EQ(row.calibrationStatus, "invalid");
    // Stays at the first opening's time because this is a plain update; the upsert for a raised
    // version would have moved it to kReopened.
    EXPECT_EQ(row.createdAt, kCreated);
    EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM field_view_reference_points"), 1);
}

// Covers the two ends of the refresh. A polygon that differs by itself does not trigger a repair,
// since name and orientation still match, while a deleted view is inserted anew with the list's
// version, a new created_at and the default flags.
TEST_F(ReferenceData, AViewWithTheListsNameAndOrientationIsLeftAloneAndAMissingOneComesBack) {
    {
        auto database = open();
        await(database->update(FieldViewsCompanion{.visiblePolygon = "[[0.2,0.2]]"},
                               FieldViewsTable::id.equals(kFootballFullField)));
        await(database->deleteWhere<FieldViewsTable>(FieldViewsTable::id.equals(kBasketballFullCourt)));
    }
    clock->set(kReopened);
    auto database = open();
    const FieldView kept = view(*database, kFootballFullField);
    EXPECT_EQ(kept.visiblePolygon, "[[0.2,0.2]]");
    EXPECT_EQ(kept.updatedAt, kCreated);
    const FieldView back = view(*database, kBasketballFullCourt);
    EXPECT_EQ(back.assetVersion, 2);
    EXPECT_EQ(back.createdAt, kReopened);
    EXPECT_TRUE(back.isActive);
}

TEST_F(ReferenceData, SeedingAgainUpdatesOnlyTheColumnsItWrites) {
    auto database = open();
    // Both sports get the same edit, yet end up different: the football row is written with a
    // configuration and gets its own back, the volleyball row is written without one and keeps the
    // edit.
    await(database->update(SportsCompanion{.configuration = "{\"x\":1}", .isActive = false},
                           SportsTable::id.isIn({"football", "volleyball"})));
    // Seeds a second time through the open connection instead of reopening. The lambda uses the
    // fixture's clock through `this`, which stays valid because await holds the test here until
    // the work is done.
    await(
        database->run([this](DatabaseSession& session) { AppDatabase::seedReferenceData(session, *clock); }));
    const auto football =
        await(database->selectSingle(Query<SportsTable>().where(SportsTable::id.equals("football"))));
    const auto volleyball =
        await(database->selectSingle(Query<SportsTable>().where(SportsTable::id.equals("volleyball"))));
    EXPECT_EQ(football.configuration, R"({"allowDuplicateShirtNumbers":false,"maxRmsError":0.02})");
    EXPECT_FALSE(football.isActive);                   // is_active is never written
    EXPECT_EQ(volleyball.configuration, "{\"x\":1}");  // no configuration is written for a catalog sport
    EXPECT_FALSE(volleyball.isActive);
    EXPECT_EQ(count(*database, "SELECT COUNT(*) AS n FROM sports"), 9);
}

// Works on the row builders alone and needs no file. The catalog lists 8 sports and the result has
// 9 distinct rows, so the two sources overlap and a sport found in both must yield a single row.
// Volleyball and american-football sit at indexes 5 and 8, the same places as in the stored order.
TEST(ReferenceRows, CatalogSportsWithAProfileAreNotWrittenTwice) {
    const auto rows = referenceSportRows();
    ASSERT_EQ(rows.size(), 9U);
    EXPECT_EQ(rows[5].id.value(), "volleyball");
    EXPECT_FALSE(rows[5].configuration.present());
    EXPECT_EQ(rows[8].id.value(), "american-football");
    for (const SportsCompanion& row : rows) {
        EXPECT_FALSE(row.isActive.present());
    }
    EXPECT_EQ(sportsDataCatalogSports().size(), 8U);
}

}  // namespace
}  // namespace corvane
