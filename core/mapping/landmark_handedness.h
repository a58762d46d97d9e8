#pragma once

#include <span>

namespace corvane::mapping {

/// One marked landmark for `landmarksAreMirrored`: where it lies in the image (y down) and on the
/// canonical pitch.
struct MirrorCheckPoint {
    double imageX = 0.0;
    double imageY = 0.0;
    double x = 0.0;
    double y = 0.0;
};

/// Whether the markers are placed as in a mirror image (left and right swapped, or a mirrored
/// photo). Image y grows downwards while the canonical frame is right-handed, so a real photo
/// reverses the orientation of every triangle of landmarks. Every triple i < j < k is compared:
/// a triple whose canonical or image cross product is below 1e-7 in magnitude is skipped; one whose
/// products differ in sign, or any non-finite product, answers false at once; otherwise the answer
/// is whether some triple kept its orientation. Fewer than four points are never mirrored.
bool landmarksAreMirrored(std::span<const MirrorCheckPoint> points);

}  // namespace corvane::mapping
