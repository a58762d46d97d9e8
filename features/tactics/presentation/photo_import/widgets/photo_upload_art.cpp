/*
 * Draws the upload area's decoration: a dashed rounded frame and a small sketch of a tactic sheet.
 * The frame is cut into separate dash paths by arc length, each then stroked with a solid pen. The
 * sketch is drawn in fixed coordinates scaled to the item, from back to front, so the order of its
 * steps decides what covers what.
 */
#include "features/tactics/presentation/photo_import/widgets/photo_upload_art.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

namespace corvane::tactics {

PhotoUploadBorderItem::PhotoUploadBorderItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

// Each dash starts kPeriod after the previous one, and the last is cut at the path's end. An empty
// path has length 0 and gives no dashes; kPeriod must be positive for the loop to end.
std::vector<QPainterPath> PhotoUploadBorderItem::dashes(const QPainterPath& path) {
    std::vector<QPainterPath> out;
    const double length = path.length();
    for (double start = 0.0; start < length; start += kPeriod) {
        const double end = std::min(start + kDash, length);
        QPainterPath dash;
        // Sampled finely enough that the rounded corners stay round.
        const int steps = std::max(2, static_cast<int>(std::ceil((end - start) / 0.5)));
        for (int i = 0; i <= steps; ++i) {
            const double at = start + (end - start) * i / steps;
            // On curves a path's percent does not grow evenly with its length, so the length is
            // converted first; otherwise the dashes would come out uneven at the corners.
            const QPointF point = path.pointAtPercent(path.percentAtLength(at));
            if (i == 0) {
                dash.moveTo(point);
            } else {
                dash.lineTo(point);
            }
        }
        out.push_back(dash);
    }
    return out;
}

void PhotoUploadBorderItem::setColor(const QColor& color) {
    if (color == _color) {
        return;
    }
    _color = color;
    update();
    Q_EMIT colorChanged();
}

void PhotoUploadBorderItem::paint(QPainter* painter) {
    QPainterPath frame;
    // The inset of 1 keeps the stroke, which reaches 0.65 to either side, inside the item.
    frame.addRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 12, 12);
    painter->setRenderHint(QPainter::Antialiasing);
    // Flat caps keep each dash at its computed length; other caps would extend it into the gaps.
    painter->setPen(QPen(_color, 1.3, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    for (const QPainterPath& dash : dashes(frame)) {
        painter->drawPath(dash);
    }
}

PhotoTacticSketchItem::PhotoTacticSketchItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void PhotoTacticSketchItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    // All that follows uses a 280 × 190 sheet. An item of 560 × 380 doubles it, and one of another
    // aspect stretches it.
    painter->scale(width() / 280.0, height() / 190.0);
    const QColor line(0xAE, 0xB8, 0xC4);

    // 1. The back sheet, turned by −0.1 rad about the centre.
    painter->save();
    // QPainter rotates about the origin and in degrees, so the centre is moved there and back, and
    // −0.1 rad becomes about −5.7°. The save and restore keep the turn from affecting the front
    // sheet.
    painter->translate(140, 95);
    painter->rotate(-0.1 * 180.0 / M_PI);
    painter->translate(-140, -95);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xE5, 0xE9, 0xEE));
    painter->drawRoundedRect(QRectF(QPointF(23, 14), QPointF(258, 167)), 12, 12);
    painter->restore();

    // 2. The front sheet over a soft shadow of elevation 4.
    const QRectF front(QPointF(31, 25), QPointF(261, 180));
    painter->setPen(Qt::NoPen);
    // The largest layer comes first. For i = 4 it is shifted down by 3 and extended by 2 at the
    // sides and bottom, so its lower edge lies at 180 + 3 + 2 = 185.
    for (int i = 4; i >= 1; --i) {
        painter->setBrush(QColor(0, 0, 0, static_cast<int>(0.26 * 255 / 4)));
        painter->drawRoundedRect(front.translated(0, i * 0.75).adjusted(-i * 0.5, 0, i * 0.5, i * 0.5),
                                 12 + i, 12 + i);
    }
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(front, 12, 12);

    // 3. The pitch.
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(line, 1.7));
    painter->drawRoundedRect(QRectF(QPointF(46, 40), QPointF(244, 163)), 3, 3);
    painter->drawLine(QPointF(145, 40), QPointF(145, 163));
    painter->drawEllipse(QPointF(145, 101), 19, 19);
    painter->drawRect(QRectF(QPointF(46, 67), QPointF(82, 134)));
    painter->drawRect(QRectF(QPointF(208, 67), QPointF(244, 134)));

    // 4. Four crosses.
    painter->setPen(QPen(QColor(0x4F, 0xC7, 0xB2), 2.5));
    for (const QPointF c : {QPointF(100, 88), QPointF(108, 139), QPointF(136, 65), QPointF(188, 68)}) {
        painter->drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
        painter->drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
    }

    // 5. A dashed run.
    QPainterPath run(QPointF(137, 68));
    // The curve is pulled towards the middle point without touching it; halfway along it passes
    // (191.5, 100).
    run.quadTo(QPointF(239, 96), QPointF(151, 140));
    QPen dashed(line, 1.7);
    // Dash patterns count in pen widths, so dividing by 1.7 gives dashes of 6 and gaps of 5 sheet
    // units.
    dashed.setDashPattern({6.0 / 1.7, 5.0 / 1.7});
    painter->setPen(dashed);
    painter->drawPath(run);

    // 6. Two dots.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0x00, 0x54, 0x5C));
    painter->drawEllipse(QPointF(53, 42), 9, 9);
    painter->drawEllipse(QPointF(237, 158), 9, 9);
}

}  // namespace corvane::tactics

#include "moc_photo_upload_art.cpp"
