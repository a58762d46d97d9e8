/*
 * Draws sport balls and the board markers that contain them. Both markers centre a square in their
 * box, paint a shadow where one applies and hand over to `paintBallPicture`, which chooses between
 * a projected panel ball, a ball painted from gradients and seams, and an SVG picture. The
 * painters save and restore the canvas, so their shifts and clips do not leak to the caller.
 */
#include "shared/widgets/board/ball_painters.h"

#include <QFile>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <algorithm>
#include <numbers>

#include "core/painting/ball_mesh_palette.h"
#include "shared/widgets/board/box_shadow.h"
#include "shared/widgets/board/painting/football_ball_painter.h"
#include "shared/widgets/board/plan/painted_ball.h"

namespace corvane::board {

namespace {

bool isPanelBall(std::string_view asset) {
    return asset == BallAssets::football || asset == BallAssets::handball;
}

bool isPaintedBall(std::string_view asset) {
    return asset == BallAssets::basketball || asset == BallAssets::rugby;
}

// Tries the resource path first and stops at the first one that exists; if neither does, nothing
// is drawn. The length is passed along because a `string_view` need not end in a null character.
void paintPictureFile(QPainter& canvas, std::string_view asset, QRectF box) {
    // Pictures ship in the resources; a path the resources do not hold may still be a file.
    for (const QString& path : {QStringLiteral(":/corvane/board/") +
                                    QString::fromUtf8(asset.data(), static_cast<qsizetype>(asset.size())),
                                QString::fromUtf8(asset.data(), static_cast<qsizetype>(asset.size()))}) {
        if (QFile::exists(path)) {
            QSvgRenderer(path).render(&canvas, box);
            return;
        }
    }
}

}  // namespace

void SportBallPainter::paint(QPainter& canvas, QSizeF size) const {
    // Half the shorter side, so the ball fits a box that is not square: 60 by 40 gives 20. An
    // empty box returns before `save`, which keeps save and restore paired.
    const double r = std::min(size.width(), size.height()) / 2;
    if (r <= 0) {
        return;
    }
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.translate(size.width() / 2, size.height() / 2);
    if (_rugby) {
        // The angle is given in radians and `rotate` wants degrees: -0.45 becomes about -25.8, a
        // counterclockwise tilt. The scale comes after it, so the flattening follows the tilted
        // axis.
        canvas.rotate(-0.45 * 180.0 / std::numbers::pi);
        canvas.scale(1.0, kRugbyThickness);
    }
    QPainterPath sphere;
    sphere.addEllipse(QPointF(0, 0), r, r);
    // Intersecting keeps a clip the caller has already set, and it cuts off seams and pebbles at
    // the ball's edge.
    canvas.setClipPath(sphere, Qt::IntersectClip);
    // Gradient radii are fractions of the ball's box, whose side is 2r.
    QRadialGradient body(QPointF(-0.38 * r, -0.48 * r), 1.18 * 2 * r);
    const QRgb stops[] = {_rugby ? 0xFFCE783Du : 0xFFF4A24Du, _rugby ? 0xFF99471Eu : 0xFFCF651Fu,
                          _rugby ? 0xFF482211u : 0xFF632B12u};
    body.setColorAt(0.0, QColor::fromRgba(stops[0]));
    body.setColorAt(0.56, QColor::fromRgba(stops[1]));
    body.setColorAt(1.0, QColor::fromRgba(stops[2]));
    canvas.fillPath(sphere, body);
    // Smaller balls skip the pebbles. Below r = 25 the floor of 0.35 applies: r = 20 would give
    // only 0.28.
    if (r >= 12) {
        const double q = std::max(0.014 * r, 0.35);
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(QColor::fromRgba(0x260F0803));
        for (const BallPebble& pebble : ballPebbles(_spin, _rugby)) {
            const double dot = pebble.depthScale * q;
            canvas.drawEllipse(QPointF(pebble.center.x * r, pebble.center.y * r), dot, dot);
        }
    }
    const QPen seamPen(QColor::fromRgba(_rugby ? 0xFF4A2515 : 0xFF402614), std::max(0.045 * r, 0.65),
                       Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPainterPath seams;
    for (const auto& run : ballSeamRuns(_spin, _rugby)) {
        // `front()` requires that a run holds at least one point. Each run starts with its own
        // `moveTo`, so separate seams are not joined by a line.
        seams.moveTo(run.front().x * r, run.front().y * r);
        for (std::size_t i = 1; i < run.size(); ++i) {
            seams.lineTo(run[i].x * r, run[i].y * r);
        }
    }
    canvas.strokePath(seams, seamPen);
    QRadialGradient gloss(QPointF(-0.35 * r, -0.5 * r), 0.65 * 2 * r);
    gloss.setColorAt(0.0, QColor::fromRgba(0x30FFFFFF));
    gloss.setColorAt(1.0, QColor::fromRgba(0x00FFFFFF));
    canvas.fillPath(sphere, gloss);
    QPainterPath rim;
    // Pulling the circle in by half the pen width of 0.8 keeps the whole stroke inside the clip;
    // on the radius itself, the outer half would be cut away.
    rim.addEllipse(QPointF(0, 0), r - 0.4, r - 0.4);
    canvas.strokePath(rim, QPen(QColor::fromRgba(0x660E0906), 0.8));
    canvas.restore();
}

void paintBallPicture(QPainter& canvas, std::string_view asset, double side, double spin,
                      const tactics::ProjectedFootballBall* ball) {
    // Only panel balls use `ball`, and only painted ones use `spin`. Without a projection a panel
    // ball falls back to a billboard of radius `side / 2`.
    if (isPanelBall(asset)) {
        const tactics::ProjectedFootballBall shown =
            ball != nullptr ? *ball : tactics::billboardFootballBall(side / 2);
        tactics::FootballBallPainter(shown, tactics::BallMeshPalette::forIconAsset(asset))
            .paint(canvas, QSizeF(side, side));
    } else if (isPaintedBall(asset)) {
        SportBallPainter(asset == BallAssets::rugby, spin).paint(canvas, QSizeF(side, side));
    } else {
        paintPictureFile(canvas, asset, QRectF(0, 0, side, side));
    }
}

void BallMarkerPainter::paint(QPainter& canvas, QSizeF size) const {
    const double d = diameter();
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    // The marker keeps exactly its diameter, centred in whatever box it gets.
    canvas.translate((size.width() - d) / 2, (size.height() - d) / 2);
    // Drawn before the ball, so the ball covers the inner part of the shadow.
    if (_selected) {
        paintSelectedShadows(canvas, _accent, circleShape(QPointF(d / 2, d / 2), d / 2));
    }
    const tactics::ProjectedFootballBall shown = _lifted ? _ball.scaled() : _ball;
    paintBallPicture(canvas, _object.iconAsset, d, _spin, &shown);
    canvas.restore();
}

void FieldObjectMarkerPainter::paint(QPainter& canvas, QSizeF size) const {
    const double d = drawnSize();
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.translate((size.width() - d) / 2, (size.height() - d) / 2);
    QColor ink = QColor::fromRgba(0xFF0A1524);
    // Replaces the full alpha of the ink; a highlighted object gets the stronger shadow.
    ink.setAlphaF(_highlighted ? 0.35f : 0.28f);
    paintBoxShadow(canvas, _highlighted ? BoxShadow{ink, {0, 6}, 12, 0} : BoxShadow{ink, {0, 1}, 2, 0},
                   circleShape(QPointF(d / 2, d / 2), d / 2));
    paintBallPicture(canvas, _object.iconAsset, d, 0.0);
    canvas.restore();
}

}  // namespace corvane::board
