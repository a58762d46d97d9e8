/*
 * Passes points through unchanged in both directions, with one x limit that toView and
 * toViewElevated apply and the other queries ignore.
 */
#pragma once

#include <optional>
#include <vector>

#include "core/mapping/field_projection.h"

namespace corvane::testing {

/// A projection whose view is the canonical square itself; canonical points left of `refuseBelowX`
/// cannot be shown.
class FlatProjection final : public mapping::FieldProjection {
public:
    explicit FlatProjection(double refuseBelowX = -1e9) : _refuseBelowX(refuseBelowX) {}
    std::optional<geometry::Point2> toView(geometry::Point2 c) const override {
        // The comparison is strict: with a limit of 0.5, x = 0.4 gives nullopt and x = 0.5 comes
        // back as itself.
        return c.x < _refuseBelowX ? std::nullopt : std::optional<geometry::Point2>(c);
    }
    std::optional<geometry::Point2> toCanonical(geometry::Point2 v) const override { return v; }
    // The height plays no part, so the same x limit decides.
    std::optional<geometry::Point2> toViewElevated(geometry::Point2 c, double) const override {
        return toView(c);
    }
    bool isVisible(geometry::Point2) const override { return true; }
    std::vector<geometry::Point2> coveragePolygon() const override { return {}; }
    std::optional<double> distanceToViewer(geometry::Point2, double) const override { return std::nullopt; }

private:
    double _refuseBelowX;
};

}  // namespace corvane::testing
