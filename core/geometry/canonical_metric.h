#pragma once

#include <cmath>

#include "core/geometry/point2.h"

namespace corvane::geometry {

/// The metre scale of a pitch: canonical x runs over `widthM`, canonical y over `lengthM`. The end
/// depth of a pitch plays no part in it.
struct CanonicalMetric {
    double widthM = 0.0;
    double lengthM = 0.0;

    /// The metric of a pitch description (anything with `widthM` and `lengthM`, normally
    /// `sports::PitchSpec`).
    template <typename Pitch>
    static constexpr CanonicalMetric of(const Pitch& pitch) {
        return {pitch.widthM, pitch.lengthM};
    }

    /// A canonical difference in metres: (dx · widthM, dy · lengthM).
    constexpr Point2 toMetres(Point2 canonicalDelta) const {
        return {canonicalDelta.x * widthM, canonicalDelta.y * lengthM};
    }

    /// The distance in metres between two canonical points.
    double distanceM(Point2 a, Point2 b) const {
        const double dx = (b.x - a.x) * widthM;
        const double dy = (b.y - a.y) * lengthM;
        return std::sqrt(dx * dx + dy * dy);
    }

    friend constexpr bool operator==(CanonicalMetric a, CanonicalMetric b) {
        return a.widthM == b.widthM && a.lengthM == b.lengthM;
    }
};

}  // namespace corvane::geometry
