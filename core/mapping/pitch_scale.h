#pragma once

#include <optional>
#include <vector>

#include "core/geometry/point2.h"
#include "core/mapping/field_projection.h"

namespace corvane::mapping {

/// The drawn size in pixels of a player marker at a canonical point: the view's pixels per metre
/// (10 when nothing can be measured) × player height / 0.53. In a camera view (`cameraView`, the
/// board shows an orbit camera) the scale at the point is damped towards the view's median, so
/// near markers grow and far ones shrink much less than the perspective; in a photo view every
/// marker takes the median.
double playerJerseyExtent(geometry::Point2 canonical, bool cameraView, const FieldProjection& projection,
                          double viewHeightPx, double viewWidthPx, double pitchLengthM, double playerHeightM,
                          double pitchWidthM);

/// The middle value, or the mean of the two middle values of an even count; nothing for no values.
std::optional<double> medianOf(std::vector<double> values);

}  // namespace corvane::mapping
