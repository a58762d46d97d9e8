#pragma once

#include <QPainterPath>
#include <optional>
#include <span>

#include "core/geometry/pitch_point.h"

namespace corvane::board {

/// Appends one sub-path through the pixels of `points`: a point that `project` cannot place is
/// skipped, so the line bridges it; the first placed point starts the sub-path.
template <typename Project>
void appendPixelRun(QPainterPath& path, std::span<const geometry::PitchPoint> points, const Project& project,
                    bool close = false) {
    bool started = false;
    for (const geometry::PitchPoint& p : points) {
        const std::optional<QPointF> q = project(p);
        if (!q) {
            continue;
        }
        if (started) {
            path.lineTo(*q);
        } else {
            path.moveTo(*q);
            started = true;
        }
    }
    if (started && close) {
        path.closeSubpath();
    }
}

}  // namespace corvane::board
