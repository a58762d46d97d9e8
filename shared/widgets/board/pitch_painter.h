#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <span>
#include <string>

#include "core/geometry/pitch_camera.h"
#include "core/mapping/pitch_frustum_clip.h"
#include "core/surfaces/surface_scene.h"
#include "shared/widgets/board/plan/pitch_goals.h"

namespace corvane::board {

using surfaces::PitchPaintStyle;

/// The switches of a pitch painter beside its camera and sport. The last three select the two
/// overlay modes that repaint goal parts over the ball.
struct PitchPainterOptions {
    PitchPaintStyle paintStyle = PitchPaintStyle::board;
    /// Goal net meshes, when goals are drawn.
    bool paintNetMesh = true;
    /// The goals themselves (frames, nets, posts, baskets).
    bool paintEquipment = true;
    /// Only the goal nets (the net overlay mode).
    bool paintRoofOnly = false;
    /// Only the goal-frame faces nearer than this view depth, metres (the front frame mode).
    std::optional<double> frameOcclusionDepth{};
    /// The net overlay of one end only (0 or 1).
    std::optional<int> netEnd{};
};

/// Draws a sport's pitch seen through a camera: surround, grass or court, markings, goals and a
/// vignette. Points in pitch metres are clipped against the view frustum (guard band 4) before they
/// are projected, so lines behind the eye never cross the screen.
class PitchPainter {
public:
    PitchPainter(geometry::PitchCamera camera, std::string sportId, PitchPainterOptions options = {});

    const geometry::PitchCamera& camera() const { return _camera; }
    const std::string& sportId() const { return _sportId; }
    const PitchPainterOptions& options() const { return _options; }

    /// Paints into the rectangle (0, 0) to `size`.
    void paint(QPainter& canvas, QSizeF size) const;

    /// Whether a picture made by `old` shows something else: any camera state field or the aspect,
    /// the sport or an option differs. The pitch size is not compared (it follows from the sport).
    bool shouldRepaint(const PitchPainter& old) const;

    /// The base line width for a rectangle, pixels: 0.35 % of its shorter side, at least 1.
    static double lineWidth(const QRectF& rect);

private:
    const mapping::PitchFrustumClip& frustum() const;
    std::optional<QPointF> pixel(const QRectF& rect, const geometry::PitchPoint& point) const;
    std::optional<QPainterPath> fillPath(const QRectF& rect,
                                         std::span<const geometry::PitchPoint> polygon) const;
    void addPolyline(QPainterPath& path, const QRectF& rect,
                     std::span<const geometry::PitchPoint> points) const;
    void stroke(QPainter& canvas, const QRectF& rect, std::span<const geometry::PitchPoint> points,
                const QPen& pen) const;
    double faceDepth(std::span<const geometry::PitchPoint> face) const;
    void drawPolylines(QPainter& canvas, const QRectF& rect, const QPen& pen,
                       const std::vector<PitchPolyline>& strands) const;

    void paintGrass(QPainter& canvas, const QRectF& rect) const;
    void paintMarkings(QPainter& canvas, const QRectF& rect) const;
    void paintVignette(QPainter& canvas, const QRectF& rect) const;
    void paintGoals(QPainter& canvas, const QRectF& rect) const;
    void paintBasketballShadows(QPainter& canvas, const QRectF& rect) const;
    void paintBasketballGoals(QPainter& canvas, const QRectF& rect) const;
    void paintSolidGoalFrames(QPainter& canvas, const QRectF& rect, GoalKind kind) const;
    void paintRugbyGoals(QPainter& canvas, const QRectF& rect, const QPen& postPen) const;
    void paintWireframeGoals(QPainter& canvas, const QRectF& rect) const;
    void paintOverlayNet(QPainter& canvas, const QRectF& rect) const;
    std::optional<double> netCellMeters(const QRectF& rect, GoalKind kind, int end) const;

    geometry::PitchCamera _camera;
    std::string _sportId;
    PitchPainterOptions _options;
    // Made on the first paint and kept for the painter's life.
    mutable std::optional<mapping::PitchFrustumClip> _frustum;
};

}  // namespace corvane::board
