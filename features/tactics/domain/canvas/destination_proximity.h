#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/geometry/point2.h"
#include "core/painting/player_foot_anchors.h"

namespace corvane::tactics {

/// Pixel radii of the screen-space snap, whatever the zoom.
inline constexpr double kProximityCaptureRadiusPx = 44.0;
inline constexpr double kProximityStrongRadiusPx = 22.0;

/// A place on a player where an arrow may end: a foot (or hand) and its screen point.
struct SeatRecord {
    PlayerFoot foot = PlayerFoot::plant;
    geometry::Point2 screen;
};

/// A score target with its canonical point and where it shows on screen.
struct ScoreSeatRecord {
    std::string id;
    geometry::Point2 point;
    geometry::Point2 screen;
};

/// A screen rectangle, local pixels; left and top inside, right and bottom outside.
struct ScreenBox {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool contains(geometry::Point2 p) const {
        return p.x >= left && p.y >= top && p.x < left + width && p.y < top + height;
    }
};

/// One player as the snap sees it: the jersey box (if drawn), the plant's screen point and its seats.
struct PlayerTargetRecord {
    std::string id;
    std::optional<ScreenBox> jersey{};
    geometry::Point2 plantScreen;
    std::vector<SeatRecord> seats;
};

/// What a screen-space search found: a player's seat, or a score target (no placement id).
struct DestinationCandidate {
    std::optional<std::string> placementId{};
    geometry::Point2 screen;
    double distance = 0.0;
    bool strong = false;
    PlayerFoot foot = PlayerFoot::plant;
    std::optional<std::string> scoreId{};
    std::optional<geometry::Point2> scorePoint{};

    friend bool operator==(const DestinationCandidate&, const DestinationCandidate&) = default;
};

class DestinationProximity {
public:
    /// The player (or score seat) the pointer snaps to. A player inside whose jersey the pointer lies,
    /// or whose seat or plant is within 22 px, is a strong snap that no score seat replaces.
    static std::optional<DestinationCandidate> nearestJersey(geometry::Point2 pointer,
                                                             std::span<const PlayerTargetRecord> targets,
                                                             std::span<const ScoreSeatRecord> scores = {});
    /// The score seat nearest to the pointer within 44 px; the first wins equal distances.
    static std::optional<DestinationCandidate> nearest(geometry::Point2 pointer,
                                                       std::span<const ScoreSeatRecord> scores);
};

}  // namespace corvane::tactics
