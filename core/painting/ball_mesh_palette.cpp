/*
 * Supplies the colour sets for a panel ball and shades a single projected face with them.
 */
#include "core/painting/ball_mesh_palette.h"

#include "core/geometry/reals.h"
#include "core/sports/sport_registry.h"

namespace corvane::tactics {

BallMeshPalette BallMeshPalette::football() {
    return {0xFF141414, 0xFFF3F3F3, 0xFF141414, 0xFF1A1A1A, 0xFF1A1A1A, 0xFF2A2A2A, 0xFFF8F8F8, 0xFFC8C8C8, {}, 0.0};
}

BallMeshPalette BallMeshPalette::handball() {
    BallMeshPalette palette{0xFFFF6A12, 0xFFF7F4F0, 0xFF4A7FD4, 0xFF4A5160, 0xFF5A6270,
                            0xFF5C4E42, 0xFFFFF6EE, 0xFFE0D2C2, {}, 0.62};
    // Pentagons fill panel indexes 0 to 11 of the mesh, so these three are hexagons.
    for (int index : {13, 17, 21}) {
        palette.accentPanels.set(static_cast<std::size_t>(index));
    }
    return palette;
}

BallMeshPalette BallMeshPalette::forIconAsset(std::string_view iconAsset) {
    return iconAsset == sports::HandballProfile().ball().iconAsset ? handball() : football();
}

// The range check comes first because `bitset::test` throws beyond 31. With ambient 0.62, a shade
// of 0.5 gives 0.62 + 0.38 × 0.5 = 0.81 of the way to the base colour.
Argb BallMeshPalette::fillFor(const ProjectedBallFace& face) const {
    const bool accent = face.index >= 0 && face.index < 32 && accentPanels.test(static_cast<std::size_t>(face.index));
    const Argb base = face.isPentagon ? pentagonColor : (accent ? accentColor : hexagonColor);
    const double t = geometry::clampReal(face.shade, 0.0, 1.0);
    return lerpArgb(shadowColor, base, ambient + (1.0 - ambient) * t);
}

}  // namespace corvane::tactics
