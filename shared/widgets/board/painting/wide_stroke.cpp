#include "shared/widgets/board/painting/wide_stroke.h"

#include <QLineF>
#include <QList>
#include <QPaintEngine>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane::tactics {
namespace {

// Flat ends that only meet leave a seam of half-covered pixels, so they overlap by at least this
// much (device pixels).
constexpr double kOverlap = 0.5;
// How far a lengthened end may stand out of the round join it replaces (device pixels).
constexpr double kOvershoot = 0.2;
// Curves are flattened this many times finer than Qt's default, to the stroker's quarter pixel.
constexpr double kFlattening = 2.0;

struct WideLines {
    QList<QLineF> lines;
    std::vector<QPointF> dots;
};

bool overlapsHidden(const QPainter& canvas, const QPen& pen) {
    const QPainter::CompositionMode mode = canvas.compositionMode();
    return mode == QPainter::CompositionMode_Source ||
           (mode == QPainter::CompositionMode_SourceOver && pen.color().alpha() == 255 &&
            canvas.opacity() >= 1.0);
}

// One sub-path in device pixels as lines and dots; false where a join or cap cannot be drawn so.
bool addSubpath(WideLines& out, QPolygonF points, const QPen& pen, double half) {
    points.erase(std::unique(points.begin(), points.end(),
                             [](QPointF a, QPointF b) { return QLineF(a, b).length() < 1e-6; }),
                 points.end());
    const bool closed = points.size() > 3 && QLineF(points.front(), points.back()).length() < 1e-6;
    if (closed) {
        points.removeLast();
    }
    const auto count = static_cast<std::size_t>(points.size());
    if (count < 2) {
        return true;  // a stroke of no length shows nothing
    }
    const std::size_t segments = closed ? count : count - 1;
    const auto at = [&](std::size_t i) {
        return points[static_cast<qsizetype>(i % count)];
    };
    std::vector<QPointF> directions(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        const QPointF d = at(i + 1) - at(i);
        directions[i] = d / std::hypot(d.x(), d.y());
    }
    // How far the stretches reach past each point, and whether a dot stands there: at an end, as its
    // cap asks; at a join, to its miter point when the turn is gentle, else into the round join's dot
    // as far as their corners stay inside the overshoot.
    const double intoDot = std::min(kOverlap, std::sqrt(kOvershoot * (2 * half + kOvershoot)));
    std::vector<double> reach(count);
    std::vector<bool> dot(count);
    bool drawable = true;
    for (std::size_t v = 0; v < count; ++v) {
        if (!closed && (v == 0 || v + 1 == count)) {
            dot[v] = pen.capStyle() == Qt::RoundCap;
            reach[v] = pen.capStyle() == Qt::SquareCap ? half : (dot[v] ? intoDot : 0.0);
            continue;
        }
        const QPointF a = directions[(v + segments - 1) % segments];
        const QPointF b = directions[v % segments];
        const double turn = std::acos(std::clamp(a.x() * b.x() + a.y() * b.y(), -1.0, 1.0));
        // Lengthened to its miter point, and by the overlap at least, an end's outer corner stands
        // hypot(length, half) - half out of the round join.
        const double length = std::max(half * std::tan(turn / 2), kOverlap);
        if (std::hypot(length, half) - half <= kOvershoot) {
            reach[v] = length;
        } else {
            dot[v] = true;
            reach[v] = intoDot;
            drawable = drawable && pen.joinStyle() == Qt::RoundJoin;
        }
    }
    for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t end = (i + 1) % count;
        out.lines.append(QLineF(at(i) - directions[i] * reach[i], at(end) + directions[i] * reach[end]));
    }
    for (std::size_t v = 0; v < count; ++v) {
        if (dot[v]) {
            out.dots.push_back(at(v));
        }
    }
    return drawable;
}

}  // namespace

void strokeWide(QPainter& canvas, const QPainterPath& path, const QPen& pen) {
    // Logical points to device pixels, the device's own pixel ratio included.
    const QTransform device = canvas.deviceTransform();
    const double scale = std::abs(device.m11());
    // Only the raster engine strokes so slowly; a recording or a document keeps the one path.
    const bool raster =
        canvas.paintEngine() != nullptr && canvas.paintEngine()->type() == QPaintEngine::Raster;
    bool drawable = raster && pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern &&
                    !pen.isCosmetic() && pen.widthF() > 0.0 && scale > 0.0 &&
                    device.type() <= QTransform::TxScale && std::abs(scale - std::abs(device.m22())) < 1e-9 &&
                    overlapsHidden(canvas, pen);
    WideLines wide;
    if (drawable) {
        const double half = pen.widthF() * scale / 2;
        const QTransform fine = device * QTransform::fromScale(kFlattening, kFlattening);
        for (QPolygonF& polygon : path.toSubpathPolygons(fine)) {
            for (QPointF& p : polygon) {
                p /= kFlattening;
            }
            if (!addSubpath(wide, std::move(polygon), pen, half)) {
                drawable = false;
                break;
            }
        }
    }
    if (!drawable) {
        canvas.setPen(pen);
        canvas.setBrush(Qt::NoBrush);
        canvas.drawPath(path);
        return;
    }
    canvas.save();
    // Painter coordinates become device pixels. Resetting the transform would not do: the device's
    // pixel ratio stays under it, and would scale the device pixels again.
    canvas.setWorldTransform(device.inverted() * canvas.worldTransform());
    QPen flat = pen;
    flat.setWidthF(pen.widthF() * scale);
    flat.setCapStyle(Qt::FlatCap);
    canvas.setPen(flat);
    canvas.drawLines(wide.lines);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(pen.brush());
    for (const QPointF& dot : wide.dots) {
        canvas.drawEllipse(dot, flat.widthF() / 2, flat.widthF() / 2);
    }
    canvas.restore();
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
}

}  // namespace corvane::tactics
