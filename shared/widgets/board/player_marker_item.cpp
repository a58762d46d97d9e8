/*
 * Collects the QML properties into a look and a set of colours, and builds a new marker painter
 * from them whenever it needs a size, a part's place, a label or a picture. Ordinary properties go
 * through changed to relayout, while the photo has its own path of decoding, photoChanged and a
 * repaint.
 */
#include "shared/widgets/board/player_marker_item.h"

#include <QPainter>
#include <QQuickWindow>
#include <QUrl>
#include <cmath>

#include "shared/widgets/board/board_pictures.h"

namespace corvane::board {

PlayerMarkerItem::PlayerMarkerItem(QQuickItem* parent)
    : QQuickPaintedItem(parent), _photoFile([this] {
        decodePhoto();
        Q_EMIT photoChanged();
        update();
    }) {
    setAntialiasing(true);
    connect(this, &PlayerMarkerItem::changed, this, &PlayerMarkerItem::relayout);
    // No signal fires during construction, so the first implicit size is set by hand.
    relayout();
}

void PlayerMarkerItem::setPhoto(const QString& photo) {
    if (!_photoFile.setPath(photo)) {
        return;
    }
    decodePhoto();
    Q_EMIT photoChanged();
    update();
}

void PlayerMarkerItem::decodePhoto() {
    // Dropped first, so that a path without a file does not leave the previous photo showing.
    _photo.reset();
    const std::optional<QString>& file = _photoFile.file();
    if (!file) {
        return;
    }
    // Decoded at the size the marker shows it, not at the camera's resolution.
    const double ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    // With the default size of 40 and a pixel ratio of 2 this is 40 * 1.08 * 2 = 86.4, rounded up
    // to 87 pixels.
    const int side = static_cast<int>(std::ceil((_markerSize > 0 ? _markerSize : 40.0) * 1.08 * ratio));
    _photo = decodedPicture(*file, side);
}

PlayerMarkerPainter PlayerMarkerItem::painter() const {
    PlayerMarkerLook look;
    look.name = _name;
    if (_shirtNumber >= 0) {
        look.shirtNumber = _shirtNumber;
    }
    if (_kitPrimary.alpha() > 0) {
        look.kitLook = teams::KitLook{teams::kitStyleFromStored(_kitStyle.toStdString()), _kitPrimary.rgba(),
                                      _kitSecondary.rgba(), 0, 0};
    }
    look.selected = _selected;
    look.focused = _focused;
    look.lifted = _lifted;
    look.showShadow = _showShadow;
    look.archived = _archived;
    look.showName = _showName;
    if (!_heightLabel.isEmpty()) {
        look.heightLabel = _heightLabel;
    }
    // Any other string, the empty one included, gives the jersey.
    look.shape = _shape == QLatin1String("circle")     ? PlayerMarkerShape::circle
                 : _shape == QLatin1String("portrait") ? PlayerMarkerShape::portrait
                                                       : PlayerMarkerShape::jersey;
    // Otherwise the look keeps its own default size.
    if (_markerSize > 0) {
        look.size = _markerSize;
    }
    look.longSleeves = _longSleeves;
    look.appearance = _appearance.value;
    look.photo = _photo;
    MarkerColors colors;
    colors.accent = _accent;
    colors.labelFill = _labelFill;
    colors.labelText = _labelText;
    colors.primary = _themePrimary;
    return PlayerMarkerPainter(std::move(look), colors);
}

void PlayerMarkerItem::relayout() {
    const QSizeF size = painter().preferredSize();
    setImplicitSize(size.width(), size.height());
    // Needed even when the size stays the same, as a change of colour alone must still repaint.
    update();
}

QRectF PlayerMarkerItem::partRect(const QString& key) const {
    // Lays out with the same size as paint, so the rectangle matches what is drawn.
    const PlayerMarkerLayout layout = painter().layout(QSizeF(width(), height()));
    const auto found = layout.parts.find(key);
    return found == layout.parts.end() ? QRectF() : found->second;
}

void PlayerMarkerItem::paint(QPainter* canvas) {
    painter().paint(*canvas, QSizeF(width(), height()));
}

}  // namespace corvane::board

#include "moc_player_marker_item.cpp"
