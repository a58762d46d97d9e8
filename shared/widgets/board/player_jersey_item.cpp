/*
 * Wraps the jersey painter as a QML item: each property change emits changed, which schedules a
 * repaint, and paint builds a fresh painter from the current properties.
 */
#include "shared/widgets/board/player_jersey_item.h"

#include <QPainter>
#include <algorithm>

namespace corvane::board {

PlayerJerseyItem::PlayerJerseyItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(36, 36);
    connect(this, &PlayerJerseyItem::changed, this, [this] { update(); });
}

JerseyPainter PlayerJerseyItem::painter() const {
    // A fully transparent number colour is passed on as 0.
    const teams::KitLook look{teams::kitStyleFromStored(_kitStyle.toStdString()), _kitPrimary.rgba(),
                              _kitSecondary.rgba(), _numberColor.alpha() > 0 ? _numberColor.rgba() : 0U, 0};
    return JerseyPainter(look, _shirtNumber >= 0 ? std::optional<int>(_shirtNumber) : std::nullopt,
                         _numberSize > 0 ? std::optional<double>(_numberSize) : std::nullopt, _longSleeves);
}

void PlayerJerseyItem::paint(QPainter* canvas) {
    // A square picture in the middle of the item, as wide as its shorter side.
    const double side = std::min(width(), height());
    canvas->save();
    // Centres the square: an item of 60 by 40 gets a side of 40, shifted 10 to the right.
    canvas->translate((width() - side) / 2, (height() - side) / 2);
    painter().paint(*canvas, QSizeF(side, side));
    canvas->restore();
}

}  // namespace corvane::board

#include "moc_player_jersey_item.cpp"
