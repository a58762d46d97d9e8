/*
 * Compares the turning direction of landmark triples on the pitch and in the image to detect a
 * mirrored placement. One contradicting triple settles the answer as false, while true needs the
 * loops to run to their end.
 */
#include "core/mapping/landmark_handedness.h"

#include <cmath>

namespace corvane::mapping {

namespace {

constexpr double kDegenerateCross = 1e-7;

}  // namespace

bool landmarksAreMirrored(std::span<const MirrorCheckPoint> points) {
    const std::size_t n = points.size();
    if (n < 4) {
        return false;
    }
    bool mirrored = false;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            for (std::size_t k = j + 1; k < n; ++k) {
                const MirrorCheckPoint& a = points[i];
                const MirrorCheckPoint& b = points[j];
                const MirrorCheckPoint& c = points[k];
                // Twice the signed area of the triangle. Canonical (0, 0), (1, 0), (0, 1) gives 1;
                // seen at (0.2, 0.8), (0.8, 0.8), (0.2, 0.2) the image product is -0.36, so the
                // signs differ and the placement is not mirrored.
                const double canonical = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                const double image = (b.imageX - a.imageX) * (c.imageY - a.imageY) -
                                     (b.imageY - a.imageY) * (c.imageX - a.imageX);
                // Has to precede the sign test, where a NaN would pass for a negative product.
                if (!std::isfinite(canonical) || !std::isfinite(image)) {
                    return false;
                }
                if (std::fabs(canonical) < kDegenerateCross || std::fabs(image) < kDegenerateCross) {
                    continue;
                }
                if ((canonical > 0) != (image > 0)) {
                    return false;
                }
                mirrored = true;
            }
        }
    }
    return mirrored;
}

}  // namespace corvane::mapping
