#pragma once

#include <optional>
#include <vector>

#include "core/geometry/pitch_camera.h"
#include "core/geometry/point2.h"
#include "core/mapping/field_mapping.h"

namespace corvane::mapping {

/// How the board sees the pitch, over a calibrated photo or through a 3-D camera: canonical pitch
/// points (unit square) to view points (0..1 across and down the view, y down) and back. Nothing
/// here throws for geometry it cannot map: such points give nothing, and visibility gives false.
class FieldProjection {
public:
    virtual ~FieldProjection() = default;

    virtual std::optional<geometry::Point2> toView(geometry::Point2 canonical) const = 0;
    virtual std::optional<geometry::Point2> toCanonical(geometry::Point2 view) const = 0;
    /// The view point of the canonical point lifted `heightM` metres above the grass.
    virtual std::optional<geometry::Point2> toViewElevated(geometry::Point2 canonical, double heightM) const = 0;
    virtual bool isVisible(geometry::Point2 canonical) const = 0;
    /// Canonical polygon of the pitch area the view covers.
    virtual std::vector<geometry::Point2> coveragePolygon() const = 0;
    /// Depth in metres in front of the viewer of the point at `heightM`, or nothing when the
    /// projection has no depth.
    virtual std::optional<double> distanceToViewer(geometry::Point2 canonical, double heightM = 0.0) const = 0;

protected:
    FieldProjection() = default;
    FieldProjection(const FieldProjection&) = default;
    FieldProjection& operator=(const FieldProjection&) = default;
};

/// A calibrated photo: canonical points through the field view's homography.
class HomographyProjection final : public FieldProjection {
public:
    /// `lengthM`: the pitch length that one metre of height is measured along (the board uses 105).
    explicit HomographyProjection(FieldMapping mapping, double lengthM = 105.0)
        : _mapping(std::move(mapping)), _lengthM(lengthM) {}

    const FieldMapping& mapping() const { return _mapping; }
    double lengthM() const { return _lengthM; }

    std::optional<geometry::Point2> toView(geometry::Point2 canonical) const override;
    std::optional<geometry::Point2> toCanonical(geometry::Point2 view) const override;
    /// The photo has no vertical axis: the point is lifted up the image by the local length of one
    /// metre along the pitch per metre of height (0.008 per metre where that length is degenerate).
    std::optional<geometry::Point2> toViewElevated(geometry::Point2 canonical, double heightM) const override;
    /// The mapping's visibility; false for a point the homography sends to infinity.
    bool isVisible(geometry::Point2 canonical) const override;
    std::vector<geometry::Point2> coveragePolygon() const override { return _mapping.visiblePolygon(); }
    std::optional<double> distanceToViewer(geometry::Point2, double = 0.0) const override { return std::nullopt; }

private:
    FieldMapping _mapping;
    double _lengthM;
};

/// A 3-D view through a pitch camera.
class CameraProjection final : public FieldProjection {
public:
    /// `margin`: the fraction of the view by which a point may lie outside it and still count as
    /// visible.
    explicit CameraProjection(const geometry::PitchCamera& camera, double margin = 0.04)
        : _camera(camera), _margin(margin) {}

    const geometry::PitchCamera& camera() const { return _camera; }
    double margin() const { return _margin; }

    std::optional<geometry::Point2> toView(geometry::Point2 canonical) const override {
        return _camera.projectCanonical(canonical);
    }
    std::optional<geometry::Point2> toCanonical(geometry::Point2 view) const override {
        return _camera.canonicalOnPlane(view);
    }
    std::optional<geometry::Point2> toViewElevated(geometry::Point2 canonical, double heightM) const override {
        return _camera.projectCanonical(canonical, heightM);
    }
    /// In front of the eye and within −margin..1 + margin on both axes, bounds included.
    bool isVisible(geometry::Point2 canonical) const override;
    /// The whole unit square.
    std::vector<geometry::Point2> coveragePolygon() const override;
    std::optional<double> distanceToViewer(geometry::Point2 canonical, double heightM = 0.0) const override {
        return _camera.viewDepth(canonical.x * _camera.widthM(), canonical.y * _camera.lengthM(), heightM);
    }

private:
    geometry::PitchCamera _camera;
    double _margin;
};

}  // namespace corvane::mapping
