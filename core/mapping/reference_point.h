#pragma once

#include <optional>
#include <string>

#include "core/geometry/point2.h"
#include "core/mapping/homography.h"

namespace corvane::mapping {

/// One landmark marked on a photo, stored as a row of `field_view_reference_points`.
struct ReferencePoint {
    /// The landmark's code ("football.corner_sw").
    std::string landmarkCode;
    /// The landmark's position on the canonical pitch.
    geometry::Point2 canonical;
    /// Where it was marked: 0..1 of the image width and height from the top left, y down.
    geometry::Point2 image;
    /// The image distance left after the last fit, in the same normalised units.
    std::optional<double> residualError{};
    /// Display order.
    int order = 0;

    /// Code, canonical point and order kept; an absent argument keeps the current value, so a
    /// residual cannot be cleared here.
    ReferencePoint copyWith(std::optional<geometry::Point2> nextImage,
                            std::optional<double> nextResidual = std::nullopt) const {
        return {landmarkCode, canonical, nextImage.value_or(image),
                nextResidual ? nextResidual : residualError, order};
    }

    Correspondence correspondence() const { return {canonical, image}; }

    /// Whether both image coordinates lie within −1e-9..1.000000001, the tolerance of every
    /// unit-square check of the mapping code (a NaN does not).
    bool imageIsOnPhoto() const { return isOnImage(image.x) && isOnImage(image.y); }
    static constexpr bool isOnImage(double coordinate) {
        return coordinate >= -1e-9 && coordinate <= 1.000000001;
    }

    friend bool operator==(const ReferencePoint&, const ReferencePoint&) = default;
};

}  // namespace corvane::mapping
