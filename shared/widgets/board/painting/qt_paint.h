/*
 * Converts the core's colours and points to the Qt types that painting calls take; a span becomes
 * a polygon in the same point order, with no closing point added.
 */
#pragma once

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <span>

#include "core/geometry/point2.h"
#include "core/painting/argb.h"

namespace corvane::tactics {

inline QColor toQColor(Argb color) { return QColor::fromRgba(color); }

inline QPointF toQPoint(geometry::Point2 point) { return {point.x, point.y}; }

inline QPolygonF toQPolygon(std::span<const geometry::Point2> points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (geometry::Point2 p : points) {
        polygon.append(toQPoint(p));
    }
    return polygon;
}

}  // namespace corvane::tactics
