#pragma once

#include <QPainter>
#include <QSizeF>

#include "core/painting/ball_mesh_palette.h"
#include "core/painting/projected_football_ball.h"

namespace corvane::tactics {

/// Paints a projected ball centred in a paint area; the caller sizes the area to the ball's
/// diameter and places it at the ball's centre.
class FootballBallPainter {
public:
    FootballBallPainter(ProjectedFootballBall ball, BallMeshPalette palette)
        : _ball(std::move(ball)), _palette(std::move(palette)) {}

    const ProjectedFootballBall& ball() const { return _ball; }
    const BallMeshPalette& palette() const { return _palette; }

    void paint(QPainter& canvas, QSizeF size) const;

    /// The ball moves and spins with every frame of playback, so a repaint is never skipped.
    bool shouldRepaint(const FootballBallPainter&) const { return true; }

private:
    ProjectedFootballBall _ball;
    BallMeshPalette _palette;
};

}  // namespace corvane::tactics
