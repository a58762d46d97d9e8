#pragma once

#include <QPainter>
#include <QSizeF>
#include <cstdint>

#include "core/geometry/point2.h"
#include "features/tactics/domain/arrows/line_kind.h"

namespace corvane::tactics {

/// The badge's size for the step of an arrow of that kind at the scale, with the label measured as
/// on the screen.
QSizeF stepBadgeExtent(LineKind kind, std::int64_t step, double scale);

/// Paints the step badge centred on `center` (board pixels).
void paintStepBadge(QPainter& canvas, geometry::Point2 center, LineKind kind, std::int64_t step, double scale);

}  // namespace corvane::tactics
