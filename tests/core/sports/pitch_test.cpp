/*
 * Checks each sport's pitch data: dimensions, colours, the player height derived from the short
 * side, and the landmark list. Expected values are compared with what SportRegistry hands out. The
 * jersey-size case replaces the projection service with a recording fake, so it can check both the
 * returned extent and the arguments passed on. Landmark points are fractions of width and length,
 * and their order is part of the contract because tests read them by index.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/sports/sport_registry.h"

namespace projection_fake {

// Stands in for field mapping's projection and its pitch-scale service.
struct FieldProjection {
    // The fake's only input from the projection; it makes the expected extent computable by hand.
    double pixelsPerMetre;
};

// One recorded call of the fake. Width comes before player height here, the reverse of the fake's
// parameter order.
struct Call {
    corvane::geometry::Point2 point;
    bool damped;
    double viewHeight, viewWidth, lengthM, widthM, playerHeight;
};

// Holds just the latest call and is overwritten by the next one, so a test must read it before it
// asks for another extent.
inline Call lastCall;

// The parameters in the order of the real service in core/mapping/pitch_scale.h.
double playerJerseyExtent(corvane::geometry::Point2 point, bool damped, const FieldProjection& projection,
                          double viewHeight, double viewWidth, double lengthM, double playerHeight,
                          double widthM) {
    // The initialiser follows the member order of Call, not the parameter order. The sizes are all
    // doubles, so swapping widthM and playerHeight would still compile and would record them under
    // each other's names.
    lastCall = {point, damped, viewHeight, viewWidth, lengthM, widthM, playerHeight};
    // With 10 pixels per metre and a height of 1.8 this gives 18 / 0.53, about 33.96. jerseyExtent
    // can reach this function only through argument-dependent lookup, as its header is included
    // before the fake is declared, so the function and FieldProjection must stay in the same
    // namespace.
    return projection.pixelsPerMetre * playerHeight / 0.53;
}

}  // namespace projection_fake

namespace corvane::sports {
namespace {

using geometry::Point2;

// The reference points into the registry's own profile, so tests may keep it. An unknown id yields
// football's pitch.
const PitchSpec& pitchOf(const char* id) {
    return SportRegistry::require(id).pitch();
}

TEST(PitchSpec, SizesSurfacesAndPalettes) {
    struct Row {
        const char* id;
        double width, length, widthMin, widthMax, lengthMin, lengthMax, lineWidth;
        PitchSurfaceKind surface;
        // Empty means the sport has no area behind its end lines, which the comparison below keeps
        // distinct from a depth of 0.
        std::optional<double> endDepth;
        PitchPalette palette;
    };
    // Entries are positional: width, length, the width range, the length range, line width,
    // surface, end depth and palette. In the palette the fifth to seventh colours are optional:
    // surfaceAlt, rim and pad.
    const Row rows[] = {
        {"football",
         68,
         105,
         64,
         75,
         100,
         110,
         0.12,
         PitchSurfaceKind::grass,
         std::nullopt,
         {0xFF1F5D2A, 0xFF202529, 0xFFE8F1E4, 0xFFF5F8FC, 0xFF367B36, std::nullopt, std::nullopt}},
        {"futsal",
         20,
         40,
         20,
         25,
         38,
         42,
         0.08,
         PitchSurfaceKind::wood,
         std::nullopt,
         {0xFF5E92F3, 0xFF202529, 0xFFFFFFFF, 0xFFFFFFFF, std::nullopt, 0xFFFFB84C, std::nullopt}},
        {"handball",
         20,
         40,
         20,
         20,
         40,
         40,
         0.05,
         PitchSurfaceKind::wood,
         std::nullopt,
         {0xFFC9A36A, 0xFF202529, 0xFFFFFFFF, 0xFFB71C1C, 0xFFD4924A, 0xFFB71C1C, std::nullopt}},
        {"basketball",
         15,
         28,
         15,
         15,
         28,
         28,
         0.05,
         PitchSurfaceKind::hardCourt,
         std::nullopt,
         {0xFFD2A36A, 0xFF202529, 0xFFFFFFFF, 0xFFC5C8CC, 0xFFE87722, 0xFF8B5A2B, std::nullopt}},
        {"rugby",
         70,
         100,
         68,
         70,
         94,
         100,
         0.1,
         PitchSurfaceKind::grass,
         22.0,
         {0xFF246333, 0xFF202529, 0xFFF4F7F0, 0xFFF5F8FC, 0xFF2F7A3E, std::nullopt, 0xFF1B4F9C}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const PitchSpec& pitch = pitchOf(row.id);
        EXPECT_EQ(pitch.widthM, row.width);
        EXPECT_EQ(pitch.lengthM, row.length);
        EXPECT_EQ(pitch.widthRange.min, row.widthMin);
        EXPECT_EQ(pitch.widthRange.max, row.widthMax);
        EXPECT_EQ(pitch.lengthRange.min, row.lengthMin);
        EXPECT_EQ(pitch.lengthRange.max, row.lengthMax);
        EXPECT_EQ(pitch.lineWidthM, row.lineWidth);
        EXPECT_EQ(pitch.surfaceKind, row.surface);
        EXPECT_EQ(pitch.endDepthM, row.endDepth);
        EXPECT_EQ(pitch.palette.surface, row.palette.surface);
        EXPECT_EQ(pitch.palette.surround, row.palette.surround);
        EXPECT_EQ(pitch.palette.line, row.palette.line);
        EXPECT_EQ(pitch.palette.post, row.palette.post);
        EXPECT_EQ(pitch.palette.surfaceAlt, row.palette.surfaceAlt);
        EXPECT_EQ(pitch.palette.rim, row.palette.rim);
        EXPECT_EQ(pitch.palette.pad, row.palette.pad);
    }
    // Futsal has no alternate surface colour and falls back to its main one, while football
    // returns its own alternate. Likewise endDepthOrZero turns a missing depth into 0 so callers
    // can do arithmetic with it.
    EXPECT_EQ(pitchOf("futsal").palette.surfaceAltOrSurface(), 0xFF5E92F3u);
    EXPECT_EQ(pitchOf("football").palette.surfaceAltOrSurface(), 0xFF367B36u);
    EXPECT_EQ(pitchOf("football").endDepthOrZero(), 0.0);
    EXPECT_EQ(pitchOf("rugby").endDepthOrZero(), 22.0);
}

TEST(PitchSpec, PlayerHeightScalesWithTheShortSide) {
    // The height is 1.8 scaled by the short side over 68: futsal gives 20 / 68 * 1.8, about 0.529.
    // Basketball would give 15 / 68 * 1.8, about 0.397, but the result is 0.45, so small courts
    // are held at a minimum that keeps players from shrinking further.
    EXPECT_EQ(pitchOf("football").playerHeightMeters(), 1.8);
    EXPECT_EQ(pitchOf("basketball").playerHeightMeters(), 0.45);
    EXPECT_DOUBLE_EQ(pitchOf("rugby").playerHeightMeters(), 70.0 / 68 * 1.8);
    EXPECT_DOUBLE_EQ(pitchOf("futsal").playerHeightMeters(), 0.5294117647058824);
    EXPECT_EQ(pitchOf("handball").playerHeightMeters(), pitchOf("futsal").playerHeightMeters());
    PitchSpec empty;
    EXPECT_EQ(empty.playerHeightMeters(), 1.8);
    // A negative width must not produce a negative or tiny player; the height returns to 1.8 even
    // though the length is valid.
    empty.widthM = -3;
    empty.lengthM = 40;
    EXPECT_EQ(empty.playerHeightMeters(), 1.8);
}

TEST(PitchSpec, JerseyExtentScalesThePitchScaleService) {
    const PitchSpec& rugby = pitchOf("rugby");
    const projection_fake::FieldProjection projection{10};
    // The last argument multiplies the service's result: 10 * 1.8529 / 0.53 is about 34.96, and
    // times 1.5 about 52.44. Leaving it out, as the football call below does, means a factor of 1.
    const double extent = rugby.jerseyExtent({0.25, 0.75}, true, projection, 720, 1280, 1.5);
    EXPECT_DOUBLE_EQ(extent, 10 * rugby.playerHeightMeters() / 0.53 * 1.5);
    // A reference to the shared record, so these checks must run before the football call below
    // overwrites it.
    const projection_fake::Call& call = projection_fake::lastCall;
    EXPECT_EQ(call.point, (Point2{0.25, 0.75}));
    EXPECT_TRUE(call.damped);
    EXPECT_EQ(call.viewHeight, 720.0);
    EXPECT_EQ(call.viewWidth, 1280.0);
    // The pitch supplies its own length, width and player height. All three differ for rugby, so
    // mixed-up arguments would show.
    EXPECT_EQ(call.lengthM, 100.0);
    EXPECT_EQ(call.widthM, 70.0);
    EXPECT_EQ(call.playerHeight, rugby.playerHeightMeters());
    EXPECT_DOUBLE_EQ(pitchOf("football").jerseyExtent({0.5, 0.5}, false, projection, 720, 1280),
                     10 * 1.8 / 0.53);
}

TEST(PitchSpec, LandmarkCountsOrderAndSamples) {
    struct Sample {
        const char* sport;
        std::size_t index;
        const char* code;
        const char* label;
        Point2 point;
        LandmarkCategory category;
    };
    // The counts catch an added or dropped landmark that the samples below would miss.
    const std::pair<const char*, std::size_t> counts[] = {
        {"football", 23}, {"futsal", 19}, {"handball", 17}, {"basketball", 15}, {"rugby", 17}};
    for (const auto& [sport, count] : counts) {
        EXPECT_EQ(pitchOf(sport).landmarks.size(), count) << sport;
    }
    using enum LandmarkCategory;
    // The index is part of each sample, so inserting a landmark in the middle of a list fails here
    // even when its data is right. Points come from metres over pitch size: handball's 7-metre
    // line is 7 / 40 = 0.175 and rugby's far 22-metre line is 1 - 22 / 100 = 0.78.
    const Sample samples[] = {
        {"football", 0, "football.corner_sw", "Corner, goal A left", {0, 0}, corner},
        {"football", 9, "football.penalty_sw", "Penalty area, goal A left", {0.20353, 0.15714}, penaltyArea},
        {"football", 16, "football.goal_area_ne", "Goal area, goal B right", {0.63471, 0.94762}, goalArea},
        {"football", 18, "football.penalty_spot_b", "Penalty spot, goal B", {0.5, 0.89524}, penaltySpot},
        {"football", 22, "football.goalpost_b_right", "Goal B right post", {0.55382, 1}, goalpost},
        {"futsal", 4, "futsal.centre_spot", "Centre mark", {0.5, 0.5}, centre},
        {"futsal", 13, "futsal.gk_restraint_a", "5 m restraint, end A", {0.5, 0.125}, penaltySpot},
        {"futsal", 18, "futsal.post_b_right", "Goal B right post", {0.575, 1}, goalpost},
        {"handball", 5, "handball.sideline_mid_left", "Left sideline midpoint", {0, 0.5}, touchline},
        {"handball", 9, "handball.seven_metre_a", "7-metre line, end A", {0.5, 0.175}, penaltySpot},
        {"handball", 14, "handball.post_a_right", "Goal A right post", {0.575, 0}, goalpost},
        {"basketball", 4, "basketball.centre_spot", "Centre circle", {0.5, 0.5}, centre},
        {"basketball", 8, "basketball.endline_mid_b", "End B midpoint", {0.5, 1}, goalLine},
        {"basketball", 9, "basketball.basket_a", "Basket, end A", {0.5, 0.05625}, goalpost},
        {"basketball",
         12,
         "basketball.free_throw_b",
         "Free-throw line, end B",
         {0.5, 0.7928571428571429},
         penaltySpot},
        {"basketball",
         13,
         "basketball.key_left_a",
         "Restricted area left, end A",
         {0.33666666666666667, 0.20714285714285713},
         penaltyArea},
        {"basketball",
         14,
         "basketball.key_right_a",
         "Restricted area right, end A",
         {0.6633333333333333, 0.20714285714285713},
         penaltyArea},
        {"rugby", 0, "rugby.try_sw", "Try line A, left", {0, 0}, corner},
        {"rugby", 4, "rugby.halfway", "Half-way mark", {0.5, 0.5}, centre},
        {"rugby", 10, "rugby.twenty_two_b", "22-metre line, end B", {0.5, 0.78}, goalArea},
        {"rugby", 12, "rugby.ten_b", "10-metre line, end B", {0.5, 0.6}, penaltyArea},
        {"rugby", 14, "rugby.post_a_right", "Goal A right post", {0.5399999999999999, 0}, goalpost},
    };
    for (const Sample& s : samples) {
        // at throws on a bad index, so a list that is too short fails the test instead of reading
        // past the end.
        const SportLandmark& landmark = pitchOf(s.sport).landmarks.at(s.index);
        EXPECT_EQ(landmark.code, s.code);
        EXPECT_EQ(landmark.label, s.label) << s.code;
        EXPECT_EQ(landmark.point, s.point) << s.code;
        EXPECT_EQ(landmark.category, s.category) << s.code;
    }
    // Full binary precision: the stored values, not shorter decimals.
    const Point2 rugbyPost = pitchOf("rugby").landmarks[16].point;
    EXPECT_EQ(rugbyPost.x, 0.5399999999999999);
    // The two literals differ only in the last binary digits. Tidying the stored value to 0.54
    // would break exact comparison with existing points.
    EXPECT_NE(rugbyPost.x, 0.54);
    EXPECT_EQ(pitchOf("basketball").landmarks[11].point.y, 5.8 / 28);
    EXPECT_EQ(pitchOf("football").landmarks[9].point.x, 0.20353);
    // Football's points are kept to five decimals: 13.84 / 68 is 0.203529..., stored as 0.20353.
    // Basketball's are full quotients, as the 5.8 / 28 check shows.
    EXPECT_NE(pitchOf("football").landmarks[9].point.x, 13.84 / 68);
}

TEST(PitchSpec, LandmarkCodesAreUniqueActiveAndNamedBySport) {
    // Codes from every sport go into one set, so a duplicate across sports also makes its size
    // fall below the total.
    std::set<std::string> codes;
    std::size_t total = 0;
    for (const SportProfile* profile : SportRegistry::profiles()) {
        const auto& landmarks = profile->pitch().landmarks;
        // Every sport begins with the four corners, the centre, the side and the end midpoints.
        const LandmarkCategory pattern[] = {
            LandmarkCategory::corner,    LandmarkCategory::corner,   LandmarkCategory::corner,
            LandmarkCategory::corner,    LandmarkCategory::centre,   LandmarkCategory::touchline,
            LandmarkCategory::touchline, LandmarkCategory::goalLine, LandmarkCategory::goalLine};
        const Point2 points[] = {{0, 0},   {1, 0},   {0, 1},   {1, 1},  {0.5, 0.5},
                                 {0, 0.5}, {1, 0.5}, {0.5, 0}, {0.5, 1}};
        // Unchecked indexing is fine for nine entries, since the shortest list, basketball's, has
        // 15.
        for (std::size_t i = 0; i < 9; ++i) {
            EXPECT_EQ(landmarks[i].category, pattern[i]) << landmarks[i].code;
            EXPECT_EQ(landmarks[i].point, points[i]) << landmarks[i].code;
        }
        for (const SportLandmark& landmark : landmarks) {
            // The dot belongs to the prefix, so a code must carry the whole sport id and not
            // merely begin with the same letters.
            EXPECT_TRUE(landmark.code.starts_with(profile->id() + ".")) << landmark.code;
            EXPECT_TRUE(landmark.isActive);
            codes.insert(landmark.code);
            ++total;
        }
    }
    EXPECT_EQ(codes.size(), total);
}

TEST(LandmarkCategory, StoredNames) {
    using enum LandmarkCategory;
    const std::pair<LandmarkCategory, const char*> names[] = {
        {corner, "corner"},           {centre, "centre"},           {touchline, "touchline"},
        {goalLine, "goalLine"},       {penaltyArea, "penaltyArea"}, {goalArea, "goalArea"},
        {penaltySpot, "penaltySpot"}, {goalpost, "goalpost"}};
    // Each category must survive the trip to text and back. Matching is by exact case, and an
    // empty name gives no category instead of a default.
    for (const auto& [category, text] : names) {
        EXPECT_EQ(name(category), text);
        EXPECT_EQ(landmarkCategoryNamed(text), category);
    }
    EXPECT_EQ(landmarkCategoryNamed("GoalLine"), std::nullopt);
    EXPECT_EQ(landmarkCategoryNamed(""), std::nullopt);
}

}  // namespace
}  // namespace corvane::sports
