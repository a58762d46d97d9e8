#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>
#include <string_view>

#include "core/painting/projected_football_ball.h"
#include "core/sports/object_catalog.h"

namespace corvane::board {

/// The ball pictures that choose a look: a panel mesh for the football and the handball, painted
/// seams for the basketball and the rugby ball; any other picture is drawn as it is.
namespace BallAssets {
inline constexpr std::string_view football = "assets/IMAGES/football-ball.svg";
inline constexpr std::string_view handball = "assets/IMAGES/handball-ball.svg";
inline constexpr std::string_view basketball = "assets/IMAGES/basketball-ball.svg";
inline constexpr std::string_view rugby = "assets/IMAGES/rugby-ball.svg";
}  // namespace BallAssets

/// A basketball or a rugby ball painted procedurally in the box's centre: a shaded sphere (the
/// rugby ball squashed and tilted into an ellipse), pebbles on balls of 12 px radius and more,
/// seams turned by the spin with the pen lifted where they pass behind, gloss and a rim.
class SportBallPainter {
public:
    /// The rugby ball's thickness as a share of its length.
    static constexpr double kRugbyThickness = 0.64;

    SportBallPainter(bool rugby, double spin) : _rugby(rugby), _spin(spin) {}

    void paint(QPainter& canvas, QSizeF size) const;
    bool shouldRepaint(const SportBallPainter& old) const {
        return _rugby != old._rugby || _spin != old._spin;
    }

private:
    bool _rugby;
    double _spin;
};

/// The ball of a board: the sport's ball object drawn at a projected ball, in a box of the ball's
/// diameter (8 % larger while dragged), with the selection glow when selected.
class BallMarkerPainter {
public:
    BallMarkerPainter(sports::FieldObject object, tactics::ProjectedFootballBall ball, bool selected,
                      bool lifted, double spin, QColor accent)
        : _object(std::move(object))
        , _ball(std::move(ball))
        , _selected(selected)
        , _lifted(lifted)
        , _spin(spin)
        , _accent(accent) {}

    /// The side of the box the marker is drawn in.
    double diameter() const { return 2.0 * _ball.radius * (_lifted ? 1.08 : 1.0); }
    void paint(QPainter& canvas, QSizeF size) const;

private:
    sports::FieldObject _object;
    tactics::ProjectedFootballBall _ball;
    bool _selected;
    bool _lifted;
    double _spin;
    QColor _accent;
};

/// The round marker of a field object in the catalog and as the drop preview: 40 px unless sized,
/// 8 % larger and with the stronger shadow when highlighted.
class FieldObjectMarkerPainter {
public:
    FieldObjectMarkerPainter(sports::FieldObject object, std::optional<double> size, bool highlighted)
        : _object(std::move(object)), _size(size), _highlighted(highlighted) {}

    double drawnSize() const { return _size.value_or(40.0) * (_highlighted ? 1.08 : 1.0); }
    void paint(QPainter& canvas, QSizeF size) const;

private:
    sports::FieldObject _object;
    std::optional<double> _size;
    bool _highlighted;
};

/// The ball's picture in a square: the panel mesh, the painted ball or the picture file.
void paintBallPicture(QPainter& canvas, std::string_view asset, double side, double spin,
                      const tactics::ProjectedFootballBall* ball = nullptr);

}  // namespace corvane::board
