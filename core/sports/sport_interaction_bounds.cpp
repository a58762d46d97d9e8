/*
 * Limits board points to the area open to players or to the ball. Points are fractions of the
 * pitch's width and length, while the sizes are kept in metres, so each limit is divided by the
 * width or the length before it is used. The constructor copies what it needs from the profile,
 * and the pitch's width and length must not be zero. The ball's rule differs from the players'
 * only across a goal mouth.
 */
#include "core/sports/sport_interaction_bounds.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/geometry/reals.h"

namespace corvane::sports {

namespace {

struct GoalMouth {
    std::string_view sportId;
    double widthM;
    double depthM;
};

// Where the ball may enter a goal, metres. Basketball has no goal mouth, and rugby's ball keeps
// to the players' bounds.
constexpr std::array<GoalMouth, 3> kGoalMouths = {{
    {"football", 7.32, 2.0},
    {"futsal", 3.0, 1.0},
    {"handball", 3.0, 1.0},
}};

}  // namespace

SportInteractionBounds::SportInteractionBounds(const SportProfile& profile)
    : _widthM(profile.pitch().widthM)
    , _lengthM(profile.pitch().lengthM)
    , _endDepthM(profile.pitch().endDepthOrZero())
    , _ballFollowsPlayers(profile.id() == "rugby")
    , _goalWidthM(0.0)
    , _goalDepthM(0.0) {
    // A sport without an entry keeps both sizes at 0, which shrinks the mouth to x exactly 0.5 and
    // its reach to nothing.
    for (const GoalMouth& mouth : kGoalMouths) {
        if (mouth.sportId == profile.id()) {
            _goalWidthM = mouth.widthM;
            _goalDepthM = mouth.depthM;
        }
    }
}

geometry::Point2 SportInteractionBounds::player(geometry::Point2 point) const {
    return {geometry::clampReal(point.x, 0.0, 1.0),
            geometry::clampReal(point.y, minY() / _lengthM, maxY() / _lengthM)};
}

geometry::Point2 SportInteractionBounds::ball(geometry::Point2 point) const {
    if (_ballFollowsPlayers) {
        return player(point);
    }
    // Clamped before the mouth test, so a ball dragged off the side is judged by the x it will end
    // up with.
    const double x = geometry::clampReal(point.x, 0.0, 1.0);
    // Half the mouth as a fraction of the width: football's 7.32 m on a 68 m wide pitch gives 7.32
    // / 136, about 0.054, so x from about 0.446 to 0.554 is in front of the goal.
    if (std::fabs(x - 0.5) <= _goalWidthM / (2 * _widthM)) {
        const double reach = _goalDepthM / _lengthM;
        return {x, geometry::clampReal(point.y, -reach, 1 + reach)};
    }
    return player(point);
}

bool SportInteractionBounds::contains(geometry::Point2 point) const {
    // This tests the players' limits, so a ball that `ball` lets into a goal can still count as
    // outside here.
    return player(point) == point;
}

}  // namespace corvane::sports
