// The pitches of the five sports: sizes, surfaces, palettes and landmarks.
#include <array>

#include "core/sports/internal/sport_tables.h"

namespace corvane::sports::internal {

namespace {

using enum LandmarkCategory;
using enum PitchSurfaceKind;

// clang-format off
// Football's coordinates are five-decimal constants, not exact ratios of the metre figures.
std::vector<SportLandmark> footballLandmarks() {
    // Fractions of the 68 × 105 m pitch, x from the left touchline and y from goal A. The penalty
    // area's left edge is 13.84 / 68 = 0.20353 and its front 16.5 / 105 = 0.15714; the posts at
    // 30.34 m and 37.66 m stand 7.32 m apart. Goal B mirrors goal A as 1 - y and right mirrors
    // left as 1 - x, so a changed value needs its counterparts changed too. Rounding to five
    // decimals moves a point by about half a millimetre at most.
    return {
        {"football.corner_sw", "Corner, goal A left", {0.0, 0.0}, corner},
        {"football.corner_se", "Corner, goal A right", {1.0, 0.0}, corner},
        {"football.corner_nw", "Corner, goal B left", {0.0, 1.0}, corner},
        {"football.corner_ne", "Corner, goal B right", {1.0, 1.0}, corner},
        {"football.centre_spot", "Centre spot", {0.5, 0.5}, centre},
        {"football.touchline_mid_left", "Left touchline midpoint", {0.0, 0.5}, touchline},
        {"football.touchline_mid_right", "Right touchline midpoint", {1.0, 0.5}, touchline},
        {"football.goal_line_mid_a", "Goal A midpoint", {0.5, 0.0}, goalLine},
        {"football.goal_line_mid_b", "Goal B midpoint", {0.5, 1.0}, goalLine},
        {"football.penalty_sw", "Penalty area, goal A left", {0.20353, 0.15714}, penaltyArea},
        {"football.penalty_se", "Penalty area, goal A right", {0.79647, 0.15714}, penaltyArea},
        {"football.penalty_nw", "Penalty area, goal B left", {0.20353, 0.84286}, penaltyArea},
        {"football.penalty_ne", "Penalty area, goal B right", {0.79647, 0.84286}, penaltyArea},
        {"football.goal_area_sw", "Goal area, goal A left", {0.36529, 0.05238}, goalArea},
        {"football.goal_area_se", "Goal area, goal A right", {0.63471, 0.05238}, goalArea},
        {"football.goal_area_nw", "Goal area, goal B left", {0.36529, 0.94762}, goalArea},
        {"football.goal_area_ne", "Goal area, goal B right", {0.63471, 0.94762}, goalArea},
        {"football.penalty_spot_a", "Penalty spot, goal A", {0.5, 0.10476}, penaltySpot},
        {"football.penalty_spot_b", "Penalty spot, goal B", {0.5, 0.89524}, penaltySpot},
        {"football.goalpost_a_left", "Goal A left post", {0.44618, 0.0}, goalpost},
        {"football.goalpost_a_right", "Goal A right post", {0.55382, 0.0}, goalpost},
        {"football.goalpost_b_left", "Goal B left post", {0.44618, 1.0}, goalpost},
        {"football.goalpost_b_right", "Goal B right post", {0.55382, 1.0}, goalpost},
    };
}

// Fractions of the 20 × 40 m court: the penalty mark is 0.15 × 40 = 6 m from the end line, the
// second mark 0.25 × 40 = 10 m and the restraint mark 0.125 × 40 = 5 m. The posts at 0.425 and
// 0.575 of the width are 8.5 m and 11.5 m across, a 3 m goal.
std::vector<SportLandmark> futsalLandmarks() {
    // Six entries share the category penaltySpot, three at each end, so the category alone does
    // not identify a mark; the code does.
    return {
        {"futsal.corner_sw", "Corner, end A left", {0.0, 0.0}, corner},
        {"futsal.corner_se", "Corner, end A right", {1.0, 0.0}, corner},
        {"futsal.corner_nw", "Corner, end B left", {0.0, 1.0}, corner},
        {"futsal.corner_ne", "Corner, end B right", {1.0, 1.0}, corner},
        {"futsal.centre_spot", "Centre mark", {0.5, 0.5}, centre},
        {"futsal.touchline_mid_left", "Left touchline midpoint", {0.0, 0.5}, touchline},
        {"futsal.touchline_mid_right", "Right touchline midpoint", {1.0, 0.5}, touchline},
        {"futsal.goal_line_mid_a", "End A midpoint", {0.5, 0.0}, goalLine},
        {"futsal.goal_line_mid_b", "End B midpoint", {0.5, 1.0}, goalLine},
        {"futsal.penalty_a", "Penalty mark, end A", {0.5, 0.15}, penaltySpot},
        {"futsal.penalty_b", "Penalty mark, end B", {0.5, 0.85}, penaltySpot},
        {"futsal.second_penalty_a", "10 m mark, end A", {0.5, 0.25}, penaltySpot},
        {"futsal.second_penalty_b", "10 m mark, end B", {0.5, 0.75}, penaltySpot},
        {"futsal.gk_restraint_a", "5 m restraint, end A", {0.5, 0.125}, penaltySpot},
        {"futsal.gk_restraint_b", "5 m restraint, end B", {0.5, 0.875}, penaltySpot},
        {"futsal.post_a_left", "Goal A left post", {0.425, 0.0}, goalpost},
        {"futsal.post_a_right", "Goal A right post", {0.575, 0.0}, goalpost},
        {"futsal.post_b_left", "Goal B left post", {0.425, 1.0}, goalpost},
        {"futsal.post_b_right", "Goal B right post", {0.575, 1.0}, goalpost},
    };
}

// On the same 20 × 40 m size as futsal, so the posts have the same fractions. The 7-metre line is
// 7 / 40 = 0.175 and the 4-metre restraint 4 / 40 = 0.1; end B takes 1 minus these.
std::vector<SportLandmark> handballLandmarks() {
    // Each line is represented by its midpoint at x = 0.5. The codes say "sideline" where the
    // category is touchline, so a category cannot be derived from the text of a code.
    return {
        {"handball.corner_sw", "Corner, end A left", {0.0, 0.0}, corner},
        {"handball.corner_se", "Corner, end A right", {1.0, 0.0}, corner},
        {"handball.corner_nw", "Corner, end B left", {0.0, 1.0}, corner},
        {"handball.corner_ne", "Corner, end B right", {1.0, 1.0}, corner},
        {"handball.centre_spot", "Centre mark", {0.5, 0.5}, centre},
        {"handball.sideline_mid_left", "Left sideline midpoint", {0.0, 0.5}, touchline},
        {"handball.sideline_mid_right", "Right sideline midpoint", {1.0, 0.5}, touchline},
        {"handball.goal_line_mid_a", "End A midpoint", {0.5, 0.0}, goalLine},
        {"handball.goal_line_mid_b", "End B midpoint", {0.5, 1.0}, goalLine},
        {"handball.seven_metre_a", "7-metre line, end A", {0.5, 0.175}, penaltySpot},
        {"handball.seven_metre_b", "7-metre line, end B", {0.5, 0.825}, penaltySpot},
        {"handball.four_metre_a", "4-metre restraint, end A", {0.5, 0.1}, penaltySpot},
        {"handball.four_metre_b", "4-metre restraint, end B", {0.5, 0.9}, penaltySpot},
        {"handball.post_a_left", "Goal A left post", {0.425, 0.0}, goalpost},
        {"handball.post_a_right", "Goal A right post", {0.575, 0.0}, goalpost},
        {"handball.post_b_left", "Goal B left post", {0.425, 1.0}, goalpost},
        {"handball.post_b_right", "Goal B right post", {0.575, 1.0}, goalpost},
    };
}

// Restricted-area landmarks exist at end A only.
std::vector<SportLandmark> basketballLandmarks() {
    // Fractions of the 15 × 28 m court. The free-throw line is 5.8 / 28 = 0.20714 from the end
    // line, and the restricted area's sides at 5.05 m and 9.95 m are 4.9 m apart. The baskets
    // carry the category goalpost but stand inside the court, 0.05625 × 28 = 1.575 m from the end
    // line, so readers must not expect every goalpost at y = 0 or 1.
    return {
        {"basketball.corner_sw", "Corner, end A left", {0.0, 0.0}, corner},
        {"basketball.corner_se", "Corner, end A right", {1.0, 0.0}, corner},
        {"basketball.corner_nw", "Corner, end B left", {0.0, 1.0}, corner},
        {"basketball.corner_ne", "Corner, end B right", {1.0, 1.0}, corner},
        {"basketball.centre_spot", "Centre circle", {0.5, 0.5}, centre},
        {"basketball.sideline_mid_left", "Left sideline midpoint", {0.0, 0.5}, touchline},
        {"basketball.sideline_mid_right", "Right sideline midpoint", {1.0, 0.5}, touchline},
        {"basketball.endline_mid_a", "End A midpoint", {0.5, 0.0}, goalLine},
        {"basketball.endline_mid_b", "End B midpoint", {0.5, 1.0}, goalLine},
        {"basketball.basket_a", "Basket, end A", {0.5, 0.05625}, goalpost},
        {"basketball.basket_b", "Basket, end B", {0.5, 0.94375}, goalpost},
        {"basketball.free_throw_a", "Free-throw line, end A", {0.5, 0.20714285714285713}, penaltySpot},
        {"basketball.free_throw_b", "Free-throw line, end B", {0.5, 0.7928571428571429}, penaltySpot},
        {"basketball.key_left_a", "Restricted area left, end A", {0.33666666666666667, 0.20714285714285713}, penaltyArea},
        {"basketball.key_right_a", "Restricted area right, end A", {0.6633333333333333, 0.20714285714285713}, penaltyArea},
    };
}

// The right posts stand at 37.8 m of 70: 0.5399999999999999, not the decimal 0.54.
std::vector<SportLandmark> rugbyLandmarks() {
    // Fractions of the 70 × 100 m field between the try lines, so y = 0 and 1 are the try lines
    // and the in-goal areas lie outside that range, from -0.22 to 1.22. The corner entries are
    // therefore where try lines meet touchlines, not the outer corners of the in-goal areas. The
    // 10-metre lines are measured from half-way: 0.4 is 40 m, 10 m short of 50 m. The 22-metre
    // lines borrow the category goalArea and the 10-metre lines penaltyArea.
    return {
        {"rugby.try_sw", "Try line A, left", {0.0, 0.0}, corner},
        {"rugby.try_se", "Try line A, right", {1.0, 0.0}, corner},
        {"rugby.try_nw", "Try line B, left", {0.0, 1.0}, corner},
        {"rugby.try_ne", "Try line B, right", {1.0, 1.0}, corner},
        {"rugby.halfway", "Half-way mark", {0.5, 0.5}, centre},
        {"rugby.touch_mid_left", "Left touchline midpoint", {0.0, 0.5}, touchline},
        {"rugby.touch_mid_right", "Right touchline midpoint", {1.0, 0.5}, touchline},
        {"rugby.try_mid_a", "Try line A midpoint", {0.5, 0.0}, goalLine},
        {"rugby.try_mid_b", "Try line B midpoint", {0.5, 1.0}, goalLine},
        {"rugby.twenty_two_a", "22-metre line, end A", {0.5, 0.22}, goalArea},
        {"rugby.twenty_two_b", "22-metre line, end B", {0.5, 0.78}, goalArea},
        {"rugby.ten_a", "10-metre line, end A", {0.5, 0.4}, penaltyArea},
        {"rugby.ten_b", "10-metre line, end B", {0.5, 0.6}, penaltyArea},
        {"rugby.post_a_left", "Goal A left post", {0.46, 0.0}, goalpost},
        {"rugby.post_a_right", "Goal A right post", {0.5399999999999999, 0.0}, goalpost},
        {"rugby.post_b_left", "Goal B left post", {0.46, 1.0}, goalpost},
        {"rugby.post_b_right", "Goal B right post", {0.5399999999999999, 1.0}, goalpost},
    };
}

std::array<PitchSpec, kSportCount> makePitches() {
    // widthM, lengthM, widthRange, lengthRange, lineWidthM, surfaceKind,
    // palette {surface, surround, line, post, surfaceAlt, rim, pad}, landmarks, endDepthM
    return {{
        {68, 105, {64, 75}, {100, 110}, 0.12, grass,
         {0xFF1F5D2A, 0xFF202529, 0xFFE8F1E4, 0xFFF5F8FC, 0xFF367B36, std::nullopt, std::nullopt},
         footballLandmarks(), std::nullopt},
        {20, 40, {20, 25}, {38, 42}, 0.08, wood,
         {0xFF5E92F3, 0xFF202529, 0xFFFFFFFF, 0xFFFFFFFF, std::nullopt, 0xFFFFB84C, std::nullopt},
         futsalLandmarks(), std::nullopt},
        {20, 40, {20, 20}, {40, 40}, 0.05, wood,
         {0xFFC9A36A, 0xFF202529, 0xFFFFFFFF, 0xFFB71C1C, 0xFFD4924A, 0xFFB71C1C, std::nullopt},
         handballLandmarks(), std::nullopt},
        {15, 28, {15, 15}, {28, 28}, 0.05, hardCourt,
         {0xFFD2A36A, 0xFF202529, 0xFFFFFFFF, 0xFFC5C8CC, 0xFFE87722, 0xFF8B5A2B, std::nullopt},
         basketballLandmarks(), std::nullopt},
        {70, 100, {68, 70}, {94, 100}, 0.1, grass,
         {0xFF246333, 0xFF202529, 0xFFF4F7F0, 0xFFF5F8FC, 0xFF2F7A3E, std::nullopt, 0xFF1B4F9C},
         rugbyLandmarks(), 22.0},
    }};
}
// clang-format on

}  // namespace

// Returns a reference into one table shared by all callers, so nothing is copied and the reference
// stays valid until static destruction at program exit.
const PitchSpec& pitchTable(int sport) {
    // Built on the first call rather than at program start, so static initialisers elsewhere can
    // already use it; the language guarantees a single initialisation even when threads make the
    // first call together.
    static const std::array<PitchSpec, kSportCount> pitches = makePitches();
    // The bounds check covers both ends: a negative index becomes a huge unsigned value, so -1
    // throws std::out_of_range just as kSportCount does.
    return pitches.at(static_cast<std::size_t>(sport));
}

}  // namespace corvane::sports::internal
