#pragma once

#include <optional>

#include "core/geometry/point2.h"

namespace corvane::playsage {

/// Where the floating coach panel lies in its dialog area, logical pixels.
struct PlaysageFloatingFrame {
    static constexpr double kInset = 12.0;
    static constexpr double kMaxWidth = 420.0;
    static constexpr double kExpandedHeight = 760.0;
    static constexpr double kCollapsedHeight = 280.0;

    /// Inside the inset area.
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    /// The fixed height when expanded; the most the natural height may take when collapsed.
    double height = 0.0;

    /// The area is the dialog less the keyboard and the inset on every side; the position (the right
    /// edge, vertically centred, when none) is clamped inside it.
    static PlaysageFloatingFrame layout(double dialogWidth, double dialogHeight, double keyboardHeight,
                                        bool collapsed, std::optional<geometry::Point2> position);

    geometry::Point2 position() const { return {x, y}; }
};

}  // namespace corvane::playsage
