/*
 * Strokes the arcs in table order along one shared circle, then draws a horizontal bar from the
 * centre to the right in the first arc's colour. The measures are fractions of the given size, so
 * the mark scales as a whole, and the item fits it to its shorter side.
 */
#include "features/authentication/presentation/google_mark_item.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace corvane {

const std::vector<GoogleMarkArc>& googleMarkArcs() {
    // Each arc starts where the one before ends: -0.2 + 1.4 = 1.2, then 2.5, then 3.6. The last
    // ends at 5.0, which leaves about 1.08 radians open at the upper right.
    static const std::vector<GoogleMarkArc> arcs = {
        {-0.2, 1.4, 0xFF4285F4},  // blue
        {1.2, 1.3, 0xFF34A853},   // green
        {2.5, 1.1, 0xFFFBBC05},   // yellow
        {3.6, 1.4, 0xFFEA4335},   // red
    };
    return arcs;
}

void paintGoogleMark(QPainter& painter, double size) {
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = size * 0.16;
    const double radius = size * 0.36;
    const QPointF centre(size / 2, size / 2);
    // The pen is centred on this circle: at size 18 the radius is 6.48 and half the stroke 1.44,
    // so the ink reaches 7.92 of the 9 available.
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    for (const GoogleMarkArc& arc : googleMarkArcs()) {
        QPen pen(QColor::fromRgba(arc.color), stroke, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        // Qt counts angles anticlockwise in sixteenths of a degree: the screen's clockwise radians
        // are negated.
        painter.drawArc(circle, static_cast<int>(std::lround(-arc.start * kDegrees * 16)),
                        static_cast<int>(std::lround(-arc.sweep * kDegrees * 16)));
    }
    QPen bar(QColor::fromRgba(googleMarkArcs().front().color), stroke, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(bar);
    painter.drawLine(centre, QPointF(size * 0.86, centre.y()));
}

GoogleMarkItem::GoogleMarkItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setImplicitWidth(18);
    setImplicitHeight(18);
    setAntialiasing(true);
}

void GoogleMarkItem::paint(QPainter* painter) {
    paintGoogleMark(*painter, std::min(width(), height()));
}

}  // namespace corvane

#include "moc_google_mark_item.cpp"
