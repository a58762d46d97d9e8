#pragma once

// The soft shadow on the grass under each shown player and ball, and the chevron in front of a
// player that shows which way it faces.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "core/geometry/point2.h"
#include "core/mapping/field_projection.h"

namespace corvane::board {

struct GroundSubject {
    /// Canonical pitch position.
    geometry::Point2 point;
    /// Height above the ground, metres.
    double heightM = 0.0;
    /// The ball (or another field object) rather than a player.
    bool isObject = false;
    /// The way the subject faces, degrees from the pitch's x axis.
    double headingDeg = 0.0;
    bool showDirection = false;
    /// The chevron's length, metres.
    double directionScale = 1.0;
};

/// One subject's shadow and chevron in pixels of a W × H box; a part whose points do not all map is
/// absent.
struct GroundShadowShape {
    /// 25 points, the last equal to the first.
    std::optional<std::vector<geometry::Point2>> outline;
    /// Black at this alpha, blurred by `sigma` pixels.
    double alpha = 0.0;
    double sigma = 0.0;
    /// Left arm, tip, right arm.
    std::optional<std::array<geometry::Point2, 3>> chevron;
    /// Pixels.
    double chevronWidth = 0.0;
};

/// The shapes of every subject, in the subjects' order.
std::vector<GroundShadowShape> groundShadowShapes(const mapping::FieldProjection& projection,
                                                  double pitchWidthM, double pitchLengthM,
                                                  std::span<const GroundSubject> subjects, double widthPx,
                                                  double heightPx);

}  // namespace corvane::board
