#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "core/mapping/field_projection.h"

namespace corvane::tactics {

// A view of the unit square shrunk into the middle 80 % of the view; one metre of height lifts a
// point by 0.01 of the view. `refuses` names the canonical points it cannot map.
class InsetProjection final : public mapping::FieldProjection {
public:
    explicit InsetProjection(std::function<bool(geometry::Point2)> refuses = {}) : _refuses(std::move(refuses)) {}

    std::optional<geometry::Point2> toView(geometry::Point2 c) const override {
        if (_refuses && _refuses(c)) {
            return std::nullopt;
        }
        return geometry::Point2{0.1 + 0.8 * c.x, 0.1 + 0.8 * c.y};
    }
    std::optional<geometry::Point2> toCanonical(geometry::Point2) const override { return std::nullopt; }
    std::optional<geometry::Point2> toViewElevated(geometry::Point2 c, double heightM) const override {
        const std::optional<geometry::Point2> ground = toView(c);
        return ground ? std::optional(geometry::Point2{ground->x, ground->y - 0.01 * std::max(heightM, 0.0)}) : std::nullopt;
    }
    bool isVisible(geometry::Point2) const override { return true; }
    std::vector<geometry::Point2> coveragePolygon() const override { return {}; }
    std::optional<double> distanceToViewer(geometry::Point2, double) const override { return std::nullopt; }

private:
    std::function<bool(geometry::Point2)> _refuses;
};

}  // namespace corvane::tactics
