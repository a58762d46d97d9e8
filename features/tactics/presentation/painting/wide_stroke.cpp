#include "features/tactics/presentation/painting/wide_stroke.h"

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

QPointF unit(QPointF from, QPointF to) {
    const QPointF d = to - from;
    return d / std::hypot(d.x(), d.y());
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
    // An end that meets a dot reaches into it too, as far as its corners stay inside the overshoot.
    const double intoDot = std::min(kOverlap, std::sqrt(kOvershoot * (2 * half + kOvershoot)));
    const auto at = [&](std::size_t i) {
        return points[static_cast<qsizetype>(i % count)];
    };
    // How far segment `i` reaches past its start (end 0) or its end (end 1); a round join or cap
    // there is a dot.
    const auto reach = [&](std::size_t i, int end, bool& dot, bool& drawable) {
        const bool joined = closed || (end == 0 ? i > 0 : i + 1 < segments);
        if (!joined) {
            dot = pen.capStyle() == Qt::RoundCap;
            return pen.capStyle() == Qt::SquareCap ? half : (dot ? intoDot : 0.0);
        }
        const std::size_t other = end == 0 ? (i + segments - 1) % segments : (i + 1) % segments;
        const QPointF a = unit(at(i), at(i + 1));
        const QPointF b = unit(at(other), at(other + 1));
        const double turn = std::acos(std::clamp(a.x() * b.x() + a.y() * b.y(), -1.0, 1.0));
        // Lengthened to its miter point, and by the overlap at least, the end's outer corner stands
        // hypot(length, half) - half out of the round join.
        const double length = std::max(half * std::tan(turn / 2), kOverlap);
        if (std::hypot(length, half) - half <= kOvershoot) {
            return length;
        }
        dot = true;
        drawable = drawable && pen.joinStyle() == Qt::RoundJoin;
        return intoDot;
    };
    bool drawable = true;
    for (std::size_t i = 0; i < segments; ++i) {
        bool dotBefore = false;
        bool dotAfter = false;
        const double before = reach(i, 0, dotBefore, drawable);
        const double after = reach(i, 1, dotAfter, drawable);
        const QPointF d = unit(at(i), at(i + 1));
        out.lines.append(QLineF(at(i) - d * before, at(i + 1) + d * after));
        if (dotBefore) {
            out.dots.push_back(at(i));
        }
        // A joined end's dot is its neighbour's start dot.
        if (dotAfter && !closed && i + 1 == segments) {
            out.dots.push_back(at(i + 1));
        }
    }
    return drawable;
}

}  // namespace

void strokeWide(QPainter& canvas, const QPainterPath& path, const QPen& pen) {
    const QTransform device = canvas.combinedTransform();
    const double scale = std::abs(device.m11());
    // Only the raster engine strokes so slowly; a recording or a document keeps the one path.
    const bool raster =
        canvas.paintEngine() != nullptr && canvas.paintEngine()->type() == QPaintEngine::Raster;
    const bool lineable = raster && pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern &&
                          !pen.isCosmetic() && pen.widthF() > 0.0 && device.type() <= QTransform::TxScale &&
                          std::abs(scale - std::abs(device.m22())) < 1e-9 && overlapsHidden(canvas, pen);
    WideLines wide;
    bool drawable = lineable;
    if (lineable) {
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
    canvas.resetTransform();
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
