#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <optional>
#include <span>

namespace corvane::tactics {

enum class ArrowHandleLook {
    /// The start and end grips.
    endpoint,
    /// Bend and vertex grips.
    bend,
    /// A height knob, standing on its stem above its ground point.
    heightKnob,
};

/// One grip of the selected arrow, centred on its point, in local pixels.
struct ArrowHandleMark {
    QPointF centre;
    ArrowHandleLook look = ArrowHandleLook::endpoint;
    /// Where a height knob's stem meets the grass.
    std::optional<QPointF> ground{};
};

/// What the marks cover on screen, shadows and stems included.
QRectF arrowHandleBounds(std::span<const ArrowHandleMark> marks);

/// Paints the marks in order in the highlight colour, each with its soft shadow; a knob's stem and
/// ground dot go under the knob.
void paintArrowHandles(QPainter& canvas, std::span<const ArrowHandleMark> marks, const QColor& highlight);

}  // namespace corvane::tactics
