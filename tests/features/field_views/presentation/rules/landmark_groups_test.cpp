/*
 * Checks how landmarks are sorted into a three by three grid of named cells. Each coordinate, a
 * fraction of the field, is first turned into band 0, 1 or 2; y gives the band along the field and
 * x the one across it. Grouping then returns the occupied cells in order, and each cell makes its
 * label from its two bands.
 */
#include <gtest/gtest.h>

#include "core/mapping/football_landmarks.h"
#include "features/field_views/presentation/rules/field_reference_groups.h"

namespace corvane::field_views {
namespace {

// Only the code and position vary; the other values are fixed, so differences in grouping come
// from x and y.
sports::SportLandmark at(std::string code, double x, double y) {
    return {std::move(code), "", {x, y}, sports::LandmarkCategory::centre, true};
}

TEST(FieldReferenceGroups, TheMiddleBandIsAMillionthEitherSideOfHalf) {
    // The values straddle both edges: 0.499998 is two millionths below half and stays in band 0,
    // while 0.4999995 is half a millionth below and counts as the middle.
    const struct {
        double value;
        int band;
    } cases[] = {{0.0, 0},       {0.4999, 0},    {0.499998, 0}, {0.4999995, 1}, {0.5, 1},
                 {0.5000009, 1}, {0.5000011, 2}, {0.5002, 2},   {1.0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(fieldReferenceBand(c.value), c.band);
    }
}

TEST(FieldReferenceGroups, FootballCornersGiveFourCellsEndAFirstLeftToRight) {
    const auto all = mapping::FootballLandmarks::all();
    // Relies on the four corners being the first entries of the football list.
    const std::vector<sports::SportLandmark> corners(all.begin(), all.begin() + 4);
    const auto groups = groupFieldReferences(corners);
    ASSERT_EQ(groups.size(), 4U);
    const std::pair<int, int> cells[] = {{0, 0}, {0, 2}, {2, 0}, {2, 2}};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].along, cells[i].first);
        EXPECT_EQ(groups[i].across, cells[i].second);
        EXPECT_EQ(groups[i].landmarks.size(), 1U);
    }
    const auto en = lookupAppLocalizations(Locale("en"));
    EXPECT_EQ(groups[0].label(*en), "End A · Left");
    EXPECT_EQ(groups[3].label(*en), "End B · Right");
}

TEST(FieldReferenceGroups, OnlyNonEmptyCellsInInputOrderWithinACell) {
    // The input order is deliberately not the cell order: "mid" comes last but its cell (1, 1)
    // comes first, then "b1" in (2, 0). "b2" and "b3" share a cell and keep their input order.
    const std::vector<sports::SportLandmark> oneEnd = {at("b2", 0.5, 0.9), at("b1", 0.2, 1.0),
                                                       at("b3", 0.5, 0.95), at("mid", 0.5, 0.5)};
    const auto groups = groupFieldReferences(oneEnd);
    ASSERT_EQ(groups.size(), 3U);
    EXPECT_EQ((std::pair{groups[0].along, groups[0].across}), (std::pair{1, 1}));
    EXPECT_EQ((std::pair{groups[1].along, groups[1].across}), (std::pair{2, 0}));
    ASSERT_EQ(groups[2].landmarks.size(), 2U);
    EXPECT_EQ(groups[2].landmarks[0].code, "b2");
    EXPECT_EQ(groups[2].landmarks[1].code, "b3");
    const auto en = lookupAppLocalizations(Locale("en"));
    EXPECT_EQ(groups[0].label(*en), "Centre · Centre");
}

}  // namespace
}  // namespace corvane::field_views
