#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/geometry/point2.h"
#include "features/tactics/domain/arrows/stroke_path.h"

namespace corvane::tactics {

/// The smoothing of a freehand pointer trace into a compact arrow path.
namespace StrokeSmoothing {

/// The least distance between two accepted trace points, canonical units.
inline constexpr double kMinStep = 0.004;

/// Whether `next` lies at least 0.004 from the last accepted point.
bool accepts(geometry::Point2 last, geometry::Point2 next);
/// The trace smoothed and simplified to at most 64 points: straight when it stays within 0.012 of
/// its chord, nothing when that chord is shorter than 0.004 (or for fewer than two points).
std::optional<StrokePath> condense(std::span<const geometry::Point2> trace);

}  // namespace StrokeSmoothing

/// The points of one freehand drawing gesture, starting at the point of the start anchor.
class FreehandCapture {
public:
    explicit FreehandCapture(std::vector<geometry::Point2> points = {}) : points_(std::move(points)) {}

    const std::vector<geometry::Point2>& points() const { return points_; }

    /// Appends the point unless it lies within 0.004 of the last captured one; whether it did.
    bool add(geometry::Point2 point);
    /// At least two points, and one of them at least 0.008 from the first.
    bool isDrawing() const;
    /// Adds the final point, then the condensed path when the gesture drew anything.
    std::optional<StrokePath> finish(geometry::Point2 point);

private:
    std::vector<geometry::Point2> points_;
};

}  // namespace corvane::tactics
