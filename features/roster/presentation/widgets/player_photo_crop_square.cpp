/*
 * Paints the crop preview in layers: fill, checkerboard, photo, shade and ring. The item keeps no
 * framing itself; it reads photo, offset and zoom from its controller at each paint, and the
 * controller's signals schedule the repaints.
 */
#include "features/roster/presentation/widgets/player_photo_crop_square.h"

#include <QPainter>
#include <QPainterPath>

#include "features/roster/presentation/widgets/player_photo_crop.h"

namespace corvane::roster {

PlayerPhotoCropSquare::PlayerPhotoCropSquare(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void PlayerPhotoCropSquare::setController(PlayerPhotoCropController* controller) {
    if (controller == _controller) {
        return;
    }
    // The pointer turns null by itself when the controller is destroyed, so only a living one is
    // disconnected; otherwise a replaced controller would go on triggering repaints here.
    if (_controller) {
        disconnect(_controller, nullptr, this, nullptr);
    }
    _controller = controller;
    if (_controller) {
        const auto repaint = [this] {
            update();
        };
        connect(_controller, &PlayerPhotoCropController::loadedChanged, this, repaint);
        connect(_controller, &PlayerPhotoCropController::zoomChanged, this, repaint);
        connect(_controller, &PlayerPhotoCropController::offsetChanged, this, repaint);
    }
    Q_EMIT controllerChanged();
    update();
}

void PlayerPhotoCropSquare::setRingColor(const QColor& color) {
    if (color != _ringColor) {
        _ringColor = color;
        Q_EMIT ringColorChanged();
        update();
    }
}

void PlayerPhotoCropSquare::paint(QPainter* painter) {
    // The square takes the shorter side and sits at the top left: an item of 300 x 200 paints 200
    // x 200.
    const double side = std::min(width(), height());
    const QRectF square(0, 0, side, side);
    painter->save();
    painter->setClipRect(square);
    painter->fillRect(square, QColor::fromRgba(kFill));
    // Rounded up so the last partial cell is covered: 200 / 12 gives 17 cells, and the clip cuts
    // the overrun.
    const int cells = static_cast<int>(std::ceil(side / kCheckerCell));
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            if ((row + column) % 2 == 0) {
                painter->fillRect(
                    QRectF(column * kCheckerCell, row * kCheckerCell, kCheckerCell, kCheckerCell),
                    QColor::fromRgba(kChecker));
            }
        }
    }
    // Drawn over the checkerboard, which stays visible wherever the photo is transparent or
    // absent.
    if (_controller && _controller->loaded()) {
        const QPointF offset = _controller->offset();
        PlayerPhotoCrop::paintPlayerPhoto(*painter, _controller->image(), {offset.x(), offset.y()}, side,
                                          _controller->zoom());
    }
    // The shade outside the circle: the square and its inscribed oval, filled even-odd.
    QPainterPath shade;
    // Points inside the circle lie in both shapes and stay clear; the corners lie in the square
    // alone and are shaded.
    shade.setFillRule(Qt::OddEvenFill);
    shade.addRect(square);
    shade.addEllipse(square);
    painter->fillPath(shade, QColor::fromRgba(kShade));
    painter->setPen(QPen(_ringColor, kRingWidth));
    painter->setBrush(Qt::NoBrush);
    // A pen is centred on its outline, so the inset of 1.5 keeps the whole 3 pixel ring inside the
    // clip.
    painter->drawEllipse(square.adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2, -kRingWidth / 2));
    painter->restore();
}

}  // namespace corvane::roster

#include "moc_player_photo_crop_square.cpp"
