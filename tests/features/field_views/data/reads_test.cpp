/*
 * Covers the read side of the repository: turning id lists into keys, streaming views out of the
 * database and rebuilding a mapping from a stored row. The stream test opens its list watchers
 * first and commits changes afterwards, so a later wait proves that a commit reached a stream
 * already open. The mapping test needs no stream: it edits a copy of a built-in row in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/json/json_read.h"
#include "tests/features/field_views/data/field_view_fixture.h"

namespace corvane::field_views::testing {
namespace {

using ::corvane::testing::record;
using ::corvane::testing::waitUntil;
using Ids = std::vector<std::string>;

Ids idsOf(const std::vector<db::FieldView>& views) {
    Ids ids;
    for (const db::FieldView& view : views) {
        ids.push_back(view.id);
    }
    return ids;
}

TEST(FieldViewIdsKey, SortsDropsBlanksAndRepeats) {
    EXPECT_EQ(fieldViewIdsKey({"b", "a", "b", "  "}), "a,b");
    // Only a wholly blank id is dropped; others are kept untrimmed. The leading space survives
    // here and sorts before a, because a space has the lower character code.
    EXPECT_EQ(fieldViewIdsKey({" b", "a"}), " b,a");
    EXPECT_EQ(fieldViewIdsKey({}), "");
    EXPECT_EQ(fieldViewIdsFrom(""), Ids{});
    EXPECT_EQ(fieldViewIdsFrom("a,b"), (Ids{"a", "b"}));
}

TEST_F(FieldViewRepositoryTest, StreamsFilterBySportStateAndIds) {
    addPhotoView("p-zulu");
    addPhotoView("p-alpha");
    // Only the columns set in the companion change. The new name also puts this draft ahead of the
    // built-in views in the list.
    await(database->update(db::FieldViewsCompanion{.name = std::string("Alpha")},
                           db::FieldViewsTable::id.equals("p-alpha")));
    await(database->update(db::FieldViewsCompanion{.sportId = std::string("futsal")},
                           db::FieldViewsTable::id.equals("p-zulu")));

    auto all = record(repository->watchAll());
    auto selectable = record(repository->watchSelectable());
    auto byIds = record(repository->watchByIds({"p-zulu", "  ", "p-alpha", "missing"}));
    auto nothing = record(repository->watchByIds({"", "  "}));
    ASSERT_TRUE(waitUntil(
        [&] { return !all->values.empty() && !selectable->values.empty() && !byIds->values.empty(); }));
    // A blank-only id list answers at once with one empty list.
    ASSERT_EQ(nothing->values.size(), 1U);
    EXPECT_TRUE(nothing->values.front().empty());

    // Football's twelve built-in views are validated; the draft is not selectable.
    const Ids listed = idsOf(all->values.back());
    // Twelve built-in football views plus the draft p-alpha make 13; p-zulu now belongs to futsal
    // and is left out.
    EXPECT_EQ(listed.size(), 13U);
    EXPECT_EQ(listed.front(), "p-alpha");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "p-zulu"), 0);
    EXPECT_EQ(selectable->values.back().size(), 12U);
    // Ids reach views of any sport, ordered by name.
    EXPECT_EQ(idsOf(byIds->values.back()), (Ids{"p-alpha", "p-zulu"}));

    // A pulled change reaches the streams as a local one does: it is a commit on the table.
    await(database->update(db::FieldViewsCompanion{.calibrationStatus = std::string("validated")},
                           db::FieldViewsTable::id.equals("p-alpha")));
    ASSERT_TRUE(waitUntil([&] { return selectable->values.back().size() == 13U; }));

    auto byId = record(repository->watchById("p-alpha"));
    ASSERT_TRUE(waitUntil([&] { return !byId->values.empty(); }));
    await(repository->deleteView("p-alpha"));
    ASSERT_TRUE(waitUntil(
        [&] { return all->values.back().size() == 12U && selectable->values.back().size() == 12U; }));
    // Deleting takes the view out of both lists, while the watchers by id go on delivering its row
    // with isActive cleared.
    ASSERT_TRUE(waitUntil([&] { return byId->values.back() && !byId->values.back()->isActive; }));
    EXPECT_EQ(idsOf(byIds->values.back()), (Ids{"p-alpha", "p-zulu"}));
}

TEST_F(FieldViewRepositoryTest, MappingForReadsTheCameraOrBothMatricesAndNeverThrows) {
    const db::FieldView builtIn = view(kFootballFullField);
    const auto procedural = FieldViewRepository::mappingFor(builtIn);
    ASSERT_TRUE(procedural);
    EXPECT_EQ(builtIn.transformMatrix, json::compact(procedural->homography().toJson()));

    db::FieldView photo = builtIn;
    // Without a camera the mapping has to come from the two stored matrices, which give the same
    // homography values as the camera did.
    photo.cameraConfig.reset();
    photo.visiblePolygon = "[[0,0],[1,0],[1,0.5],[0,0.5]]";
    photo.orientation = "goal_a_near";
    const auto stored = FieldViewRepository::mappingFor(photo);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->homography().values(), procedural->homography().values());
    // With a polygon of half height and goal_a_near as orientation, the coverage reads back as end
    // A only, though the matrices are those of the full view.
    EXPECT_EQ(stored->coverage(), mapping::FieldViewCoverage::goalA);

    struct Case {
        const char* name;
        std::optional<std::string> matrix;
        std::optional<std::string> inverse;
        std::string polygon;
    };
    const std::string identity = "[1,0,0,0,1,0,0,0,1]";
    // Each row must give no mapping: a lone matrix is not inverted to supply the other, eight
    // numbers are one short of a 3 by 3 matrix, a number in quotes is not converted, and 1e999
    // exceeds the range of a double. The last row shows that a broken polygon is enough even when
    // both matrices can be read.
    const Case nothing[] = {
        {"only the matrix", identity, std::nullopt, "[]"},
        {"only the inverse", std::nullopt, identity, "[]"},
        {"eight numbers", "[1,0,0,0,1,0,0,0]", identity, "[]"},
        {"a text in the matrix", identity, R"([1,0,0,0,1,0,0,0,"1"])", "[]"},
        {"not JSON", "[1,0,0", identity, "[]"},
        {"an infinite number", "[1e999,0,0,0,1,0,0,0,1]", identity, "[]"},
        {"a damaged polygon", identity, identity, "[[0,0],[1]"},
    };
    for (const Case& c : nothing) {
        SCOPED_TRACE(c.name);
        // All three columns are set for each case, so nothing carries over from the case before.
        photo.transformMatrix = c.matrix;
        photo.inverseTransformMatrix = c.inverse;
        photo.visiblePolygon = c.polygon;
        EXPECT_FALSE(FieldViewRepository::mappingFor(photo));
    }
}

}  // namespace
}  // namespace corvane::field_views::testing
