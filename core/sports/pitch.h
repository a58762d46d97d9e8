#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/point2.h"

namespace corvane::sports {

/// A colour as a 32-bit ARGB value, alpha in the top byte.
using ArgbColor = std::uint32_t;

/// The range of real pitch sizes a sport allows, metres.
struct PitchDimensionRange {
    double min = 0.0;
    double max = 0.0;
};

enum class PitchSurfaceKind { grass, wood, hardCourt };

/// A sport's pitch colours. Four are always present; `surfaceAlt`, `rim` and `pad` only where the
/// sport has them.
struct PitchPalette {
    ArgbColor surface = 0;
    /// The backdrop around the playing surface.
    ArgbColor surround = 0;
    ArgbColor line = 0;
    ArgbColor post = 0;
    /// The colour of alternate surface bands (stripes, goal areas, restricted areas).
    std::optional<ArgbColor> surfaceAlt;
    std::optional<ArgbColor> rim;
    std::optional<ArgbColor> pad;

    /// `surfaceAlt`, or `surface` where the sport has none, as every reader of it takes it.
    ArgbColor surfaceAltOrSurface() const { return surfaceAlt.value_or(surface); }
};

/// Landmark kinds. Stored by name ("corner", "goalLine", …) in the database.
enum class LandmarkCategory {
    corner,
    centre,
    touchline,
    goalLine,
    penaltyArea,
    goalArea,
    penaltySpot,
    goalpost
};

/// The stored name of a category: "corner", "centre", "touchline", "goalLine", "penaltyArea",
/// "goalArea", "penaltySpot", "goalpost".
std::string_view name(LandmarkCategory category);

/// The category of a stored name, compared exactly; nothing for any other text.
std::optional<LandmarkCategory> landmarkCategoryNamed(std::string_view name);

/// A named point of a pitch, the vocabulary of photo calibration. `code` is unique across sports
/// and is stored ("football.corner_sw").
struct SportLandmark {
    std::string code;
    /// English display text.
    std::string label;
    /// Canonical point.
    geometry::Point2 point;
    LandmarkCategory category = LandmarkCategory::corner;
    bool isActive = true;
};

/// A sport's pitch. Canonical (x, y) lies at (x · widthM, y · lengthM, 0) in pitch metres.
struct PitchSpec {
    /// Width across, touchline to touchline, metres (canonical x).
    double widthM = 0.0;
    /// Length from end A to end B, goal line to goal line or try line to try line, metres
    /// (canonical y).
    double lengthM = 0.0;
    PitchDimensionRange widthRange;
    PitchDimensionRange lengthRange;
    /// Width of the painted lines, metres.
    double lineWidthM = 0.0;
    PitchSurfaceKind surfaceKind = PitchSurfaceKind::grass;
    PitchPalette palette;
    /// In list order, which is the stored order.
    std::vector<SportLandmark> landmarks;
    /// Depth of the in-goal area behind each end line, metres; only rugby has one.
    std::optional<double> endDepthM;

    /// `endDepthM`, 0 when absent, as every reader of it takes it.
    double endDepthOrZero() const { return endDepthM.value_or(0.0); }

    /// The height at which player figures stand on this pitch, metres: the short side / 68 × 1.8,
    /// at least 0.45 (football 1.8, basketball 0.45); 1.8 for a pitch without size.
    double playerHeightMeters() const;

    /// The on-screen size in pixels of a player jersey standing at a canonical point: the pitch-scale
    /// service `playerJerseyExtent` (point, damping flag, projection, view height and width in
    /// pixels, pitch length and width, player height) over this pitch, times `jerseyScale`. That
    /// service belongs to field mapping, which builds on this module, so it is found beside the
    /// projection's type where this is used.
    template <typename FieldProjection>
    double jerseyExtent(geometry::Point2 canonical, bool damped, const FieldProjection& projection,
                        double viewHeightPx, double viewWidthPx, double jerseyScale = 1.0) const {
        return playerJerseyExtent(canonical, damped, projection, viewHeightPx, viewWidthPx, lengthM, widthM,
                                  playerHeightMeters()) *
               jerseyScale;
    }
};

}  // namespace corvane::sports
