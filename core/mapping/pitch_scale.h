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

/// `playerJerseyExtent` at many points of one view: the view's median is worked out once (it samples
/// a grid over the pitch), not once per marker. Keeps a reference to the projection.
class PlayerJerseyExtents {
public:
    PlayerJerseyExtents(bool cameraView, const FieldProjection& projection, double viewHeightPx,
                        double viewWidthPx, double pitchLengthM, double playerHeightM, double pitchWidthM);
    double at(geometry::Point2 canonical) const;

private:
    const FieldProjection* _projection;
    bool _cameraView;
    double _viewHeightPx;
    double _viewWidthPx;
    double _pitchLengthM;
    double _playerHeightM;
    double _pitchWidthM;
    std::optional<double> _overall;
};

/// The middle value, or the mean of the two middle values of an even count; nothing for no values.
std::optional<double> medianOf(std::vector<double> values);

}  // namespace corvane::mapping
