/*
 * Draws equipment as flat-coloured polygons and thin lines, each cut against the view frustum in
 * pitch space, then projected to pixels. Pieces are painted in the order given, while a piece made
 * of faces has them sorted far to near and painted recursively. Backboards need more than order: a
 * piece behind one is clipped by the board's projected outline when the eye is on the court side.
 */
#include "shared/widgets/board/pitch_equipment_painter.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>

#include "core/mapping/pitch_frustum_clip.h"
#include "core/surfaces/basketball_pitch_paths.h"
#include "shared/widgets/board/painting/qt_paint.h"
#include "shared/widgets/board/pixel_path.h"

namespace corvane::board {

namespace {

// Made for a single paint: it refers to the caller's painter and camera, which must outlive it,
// and its cached backboard outlines hold for that camera and size alone.
class EquipmentCanvas {
public:
    EquipmentCanvas(QPainter& canvas, const geometry::PitchCamera& camera, QSizeF size)
        : _canvas(canvas), _camera(camera), _clip(camera, 4.0), _size(size) {}

    void paint(const PitchEquipmentPiece& piece) {
        if (!piece.faces.empty()) {
            for (const PitchEquipmentPiece& face : sortedFarToNear(piece.faces, _camera)) {
                paint(face);
            }
            // Markings go on after all faces, so the board cannot cover them, and are left out
            // when seen from behind. The first test asks whether an end is given, so end 0 passes.
            if (piece.backboardEnd && eyeOnCourtSide(_camera, *piece.backboardEnd)) {
                for (const PitchEquipmentPiece& marking : piece.markings) {
                    paint(marking);
                }
            }
            return;
        }
        if (piece.isLine && !piece.behindBackboardEnd) {
            // Lines (net strands, rings, frame edges) need no clip: drawn straight, without a path.
            _canvas.setPen(
                QPen(tactics::toQColor(piece.color), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Clipping can break a line into several runs; each gets its own polyline, so no
            // stroke bridges the part that was cut away.
            for (const auto& run : _clip.visibleRuns(piece.points)) {
                QPolygonF line;
                for (const geometry::PitchPoint& p : run) {
                    if (const auto q = place(p)) {
                        line.append(*q);
                    }
                }
                _canvas.drawPolyline(line);
            }
            return;
        }
        QPainterPath path;
        if (piece.isLine) {
            for (const auto& run : _clip.visibleRuns(piece.points)) {
                addRun(path, run, false);
            }
        } else {
            addRun(path, _clip.clipPolygon(piece.points), true);
        }
        if (path.isEmpty()) {
            return;
        }
        // Keeps the backboard clip set below from carrying over to the next piece.
        _canvas.save();
        if (piece.behindBackboardEnd && eyeOnCourtSide(_camera, *piece.behindBackboardEnd)) {
            const QPainterPath& board = backboard(*piece.behindBackboardEnd);
            // A face clear of the board's box would come out the same without the clip; the clip
            // covers only the face's box, since the raster engine's cost of a clip path is its area.
            const QRectF box = path.boundingRect().adjusted(-2, -2, 2, 2);
            if (!board.isEmpty() && box.intersects(board.boundingRect())) {
                QPainterPath visible;
                // The visible area is the box minus the board. The box's margin of 2 leaves room
                // for the pen, which at width 1.1 reaches 0.55 beyond the path.
                visible.addRect(box);
                _canvas.setClipPath(visible.subtracted(board), Qt::IntersectClip);
            }
        }
        const QColor color = tactics::toQColor(piece.color);
        if (piece.isLine) {
            _canvas.setBrush(Qt::NoBrush);
            _canvas.setPen(QPen(color, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        } else {
            _canvas.setPen(Qt::NoPen);
            _canvas.setBrush(color);
        }
        _canvas.drawPath(path);
        _canvas.restore();
    }

private:
    std::optional<QPointF> place(const geometry::PitchPoint& p) const {
        const auto ndc = _camera.viewProjection().transformPoint(p.x, p.y, p.z);
        if (!ndc) {
            return std::nullopt;
        }
        // Maps -1..1 to pixels with y turned downwards: in an 800 by 400 view, (0.5, 0.5) lands at
        // (600, 100).
        return QPointF((ndc->x + 1) / 2 * _size.width(), (1 - ndc->y) / 2 * _size.height());
    }

    void addRun(QPainterPath& path, const std::vector<geometry::PitchPoint>& points, bool close) const {
        appendPixelRun(
            path, points, [this](const geometry::PitchPoint& p) { return place(p); }, close);
    }

    // The end's projected backboard, made once per end and paint (empty when it does not project).
    const QPainterPath& backboard(int end) {
        // An unset entry means not made yet, while a set but empty path means the board does not
        // project, so that result is kept as well.
        std::optional<QPainterPath>& cached = _backboards[end == 0 ? 0 : 1];
        if (!cached) {
            cached.emplace();
            addRun(*cached, _clip.clipPolygon(surfaces::BasketballPitchPaths::backboardFace(end)), true);
        }
        return *cached;
    }

    QPainter& _canvas;
    const geometry::PitchCamera& _camera;
    std::array<std::optional<QPainterPath>, 2> _backboards;
    mapping::PitchFrustumClip _clip;
    QSizeF _size;
};

}  // namespace

std::vector<PitchEquipmentPiece> sortedFarToNear(std::vector<PitchEquipmentPiece> pieces,
                                                 const geometry::PitchCamera& camera) {
    // Depths are taken once per piece, before any piece is moved from, and the sort then shifts
    // small pairs instead of whole pieces.
    std::vector<std::pair<double, std::size_t>> order;
    order.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        order.emplace_back(pieces[i].depth(camera), i);
    }
    // Stable, so pieces of equal depth keep their list order: depths 5, 9, 5 come out as indices
    // 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<PitchEquipmentPiece> sorted;
    sorted.reserve(pieces.size());
    for (const auto& [depth, index] : order) {
        sorted.push_back(std::move(pieces[index]));
    }
    return sorted;
}

void PitchEquipmentPainter::paint(QPainter& canvas, QSizeF size) const {
    canvas.save();
    canvas.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    // One canvas serves the whole list, so pieces behind the same backboard share its outline.
    EquipmentCanvas target(canvas, _camera, size);
    for (const PitchEquipmentPiece& piece : _pieces) {
        target.paint(piece);
    }
    canvas.restore();
}

}  // namespace corvane::board
