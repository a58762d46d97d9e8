#pragma once

#include <vector>

#include "core/geometry/point2.h"
#include "core/mapping/field_projection.h"
#include "features/tactics/domain/arrows/arrow_lift.h"
#include "features/tactics/domain/arrows/stroke_path.h"

namespace corvane::tactics {

/// An arrow's path on screen, pixels.
struct ArrowScreenPoints {
    /// The elevated samples of the path, each raised by its height.
    std::vector<geometry::Point2> points;
    /// For a lofted flight, the same samples on the grass: the direction of travel for the head,
    /// which the raised points lose in the near-vertical drop at the landing. Empty for a flat arrow.
    std::vector<geometry::Point2> groundTrack;
};

/// The path's elevated samples (`sampleElevated`) through the field projection into a view of
/// `viewWidth` × `viewHeight` pixels; samples the projection cannot map are left out.
ArrowScreenPoints projectArrowStroke(const StrokePath& path, const ArrowLift& lift,
                                     const mapping::FieldProjection& projection, double viewWidth,
                                     double viewHeight);

}  // namespace corvane::tactics
