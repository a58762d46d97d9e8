/*
 * Paints one instruction zone in three layers: fill, outline, then label with its blurred shadow.
 * A fading zone takes its gradient and label position from the BlockedLaneFade helpers, which
 * treat the first outline point as the lane's origin, so the order of points matters there. Other
 * zones use a flat fill and the mean of their points.
 */
#include "features/tactics/presentation/canvas/board_zone_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPen>

#include "shared/widgets/board/jersey_painter.h"
#include "shared/widgets/board/painting/image_blur.h"

namespace corvane::tactics {

namespace BlockedLaneFade {

QPointF mouthOf(std::span<const QPointF> points) {
    if (points.empty()) {
        return {};
    }
    if (points.size() >= 3) {
        // For a lane from (0, 0) with next points (100, -20) and (100, 20), the mouth is (100, 0)
        // and the label anchor (35, 0). Later points have no effect.
        return (points[1] + points[2]) / 2.0;
    }
    return points.back();
}

QPointF labelAnchorOf(std::span<const QPointF> points) {
    if (points.empty()) {
        return {};
    }
    return points.front() + (mouthOf(points) - points.front()) * 0.35;
}

}  // namespace BlockedLaneFade

namespace {

// Needs at least one point, which paintInstructionZone's size check ensures. The colour holds for
// 70 % of the way and then fades. The clear stop keeps the same red, green and blue, so only
// opacity changes, and past the mouth the gradient stays transparent.
QLinearGradient laneGradient(std::span<const QPointF> points, QColor colour) {
    QLinearGradient gradient(points.front(), BlockedLaneFade::mouthOf(points));
    QColor clear = colour;
    clear.setAlpha(0);
    gradient.setColorAt(0.0, colour);
    gradient.setColorAt(0.7, colour);
    gradient.setColorAt(1.0, clear);
    return gradient;
}

}  // namespace

void paintInstructionZone(QPainter& canvas, const BoardInstructionZone& zone) {
    const std::span<const QPointF> points(zone.outline);
    if (points.size() < 3) {
        return;
    }
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    const QPolygonF polygon(QList<QPointF>(points.begin(), points.end()));
    canvas.setPen(Qt::NoPen);
    if (zone.fade) {
        canvas.setBrush(laneGradient(points, zone.fill));
    } else {
        canvas.setBrush(zone.fill);
    }
    canvas.drawPolygon(polygon);

    const bool bold = zone.selected || zone.peer;
    // The pen starts without a paint, and each branch below gives it one. A peer's colour wins
    // over the selection's.
    QPen edge(Qt::NoBrush, bold ? 2.4 : 1.4);
    if (zone.peer) {
        edge.setColor(*zone.peer);
    } else if (zone.selected) {
        edge.setColor(QColor::fromRgba(0xFFF8FAFC));
    } else if (zone.fade) {
        edge.setBrush(laneGradient(points, zone.fill));
    } else {
        QColor colour = zone.fill;
        // Replaces the fill's alpha, so a faint fill at 0.2 still gets an edge at 0.9.
        colour.setAlphaF(0.9);
        edge.setColor(colour);
    }
    canvas.setPen(edge);
    // Without this the second polygon would fill again and darken a translucent zone.
    canvas.setBrush(Qt::NoBrush);
    canvas.drawPolygon(polygon);

    const QString label = zone.label.trimmed();
    if (!label.isEmpty()) {
        QPointF anchor;
        if (zone.fade) {
            anchor = BlockedLaneFade::labelAnchorOf(points);
        } else {
            // The mean of the vertices, not the centre of the area: closely spaced points pull the
            // label towards them.
            for (const QPointF& point : points) {
                anchor += point;
            }
            anchor /= static_cast<double>(points.size());
        }
        QFont font;
        font.setPixelSize(12);
        font.setWeight(QFont::Bold);
        canvas.setFont(font);
        const QRectF text = QFontMetricsF(font).boundingRect(label);
        const QRectF box(anchor.x() - text.width() / 2.0, anchor.y() - text.height() / 2.0, text.width(),
                         text.height());
        const double blur = board::blurSigmaOfRadius(4.0);
        // The shadow uses the same box and font as the text drawn after it, so the two line up.
        paintBlurred(canvas, box, blur, [&](QPainter& layer) {
            layer.setFont(font);
            layer.setPen(QColor::fromRgba(0x99000000));
            layer.drawText(box, Qt::AlignCenter | Qt::TextDontClip, label);
        });
        canvas.setPen(zone.ink);
        canvas.drawText(box, Qt::AlignCenter | Qt::TextDontClip, label);
    }
    canvas.restore();
}

}  // namespace corvane::tactics
