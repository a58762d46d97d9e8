#pragma once

#include "core/geometry/point2.h"
#include "core/sports/sport_profile.h"

namespace corvane::sports {

/// Keeps dragged players, notes and the ball inside the part of the board where they may stand.
/// All points are canonical.
class SportInteractionBounds {
public:
    explicit SportInteractionBounds(const SportProfile& profile);

    /// x clamped to 0..1, y to minY / L .. maxY / L: rugby players may stand in the in-goal areas,
    /// the other sports keep them on the pitch. The bounds of every player and note drag.
    geometry::Point2 player(geometry::Point2 point) const;

    /// Like `player`, except that in front of a goal mouth the ball may go into the goal, up to the
    /// goal's depth behind the line (football 2 m between the posts). Rugby uses `player`.
    geometry::Point2 ball(geometry::Point2 point) const;

    /// Whether `player` leaves the point unchanged.
    bool contains(geometry::Point2 point) const;

    /// The extent along the length, metres: minus the end depth, and the length plus it.
    double minY() const { return -_endDepthM; }
    double maxY() const { return _lengthM + _endDepthM; }

private:
    double _widthM;
    double _lengthM;
    double _endDepthM;
    bool _ballFollowsPlayers;
    double _goalWidthM;
    double _goalDepthM;
};

}  // namespace corvane::sports
