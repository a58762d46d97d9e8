#pragma once

// The field views screens' small drawings, turned from their plans into QPainter calls: the camera
// minimap, the look-at mark over the board and the calibration photo's markers. Usable on a QImage.
#include <QColor>
#include <QPainter>
#include <optional>
#include <string>

#include "features/field_views/presentation/rules/calibration_viewer.h"
#include "features/field_views/presentation/rules/minimap_mapper.h"

namespace corvane::field_views {

struct MinimapColors {
    QColor accent;
    QColor target;
    /// The sport pitch's palette.
    QColor line;
    QColor surface;
    QColor surround;

    /// The sport's palette with the given accent and target colours.
    static MinimapColors forSport(std::string_view sportId, QColor accent, QColor target);
};

/// The box, the pitch with its halfway line and centre circle, the field-of-view wedge, the eye and
/// the target, in that order.
void paintMinimap(QPainter& painter, const MinimapPlan& plan, const MinimapColors& colors);

/// A circle of radius 11 and a 28-pixel cross round `centre`.
void paintLookAtMark(QPainter& painter, geometry::Point2 centre, const QColor& color);

struct CalibrationMarkerColors {
    QColor fill;
    QColor selected;
    QColor poorFit;
    QColor good;
    QColor label;
};

/// One marker in its content rectangle, numbered `number`.
void paintCalibrationMarker(QPainter& painter, const mapping::ViewRect& rect, CalibrationMarkerRing ring,
                            int number, const CalibrationMarkerColors& colors);

}  // namespace corvane::field_views
