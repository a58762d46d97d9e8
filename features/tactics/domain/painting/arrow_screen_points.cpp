/*
 * Turns an arrow's path into pixel points by sampling it with its lift, projecting each sample and
 * scaling the result by the view size. A lifted arrow also gets the track of the same samples on
 * the ground; for a flat one that track stays empty.
 */
#include "features/tactics/domain/painting/arrow_screen_points.h"

namespace corvane::tactics {

ArrowScreenPoints projectArrowStroke(const StrokePath& path, const ArrowLift& lift,
                                     const mapping::FieldProjection& projection, double viewWidth,
                                     double viewHeight) {
    const std::vector<ElevatedPoint> samples = sampleElevated(path, lift);
    const bool lofted = !lift.isFlat();
    ArrowScreenPoints screen;
    screen.points.reserve(samples.size());
    if (lofted) {
        screen.groundTrack.reserve(samples.size());
    }
    const auto toPixels = [&](geometry::Point2 view) { return geometry::Point2{view.x * viewWidth, view.y * viewHeight}; };
    for (const ElevatedPoint& sample : samples) {
        const std::optional<geometry::Point2> raised = sample.heightM > 0
                                                           ? projection.toViewElevated(sample.point, sample.heightM)
                                                           : projection.toView(sample.point);
        // Samples without a projection are dropped. The raised and ground points are dropped
        // independently, so the two lists can differ in length and must not be paired by index.
        if (raised) {
            screen.points.push_back(toPixels(*raised));
        }
        if (lofted) {
            if (const std::optional<geometry::Point2> ground = projection.toView(sample.point)) {
                screen.groundTrack.push_back(toPixels(*ground));
            }
        }
    }
    return screen;
}

}  // namespace corvane::tactics
