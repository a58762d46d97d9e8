/*
 * Shows a sample marker that follows the settings while they are edited. The setters store a value
 * and emit changed, which the constructor ties to update(), so a new value leads to a repaint.
 * paint() asks markerBox() for the marker's natural size, works out the scale and offset that fit
 * it into the panel, and lets the painter from marker() draw there. marker() and markerBox() read
 * the same appearance and must use the same size and captions, or the marker would sit off centre.
 */
#include "shared/widgets/board/marker_appearance_preview_item.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace corvane::board {

namespace {

// Shared by marker() and markerBox(), so the caption measured is the one painted.
const QString kSampleName = QStringLiteral("Alex Morgan");

}  // namespace

MarkerAppearancePreviewItem::MarkerAppearancePreviewItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitHeight(132);
    setAcceptedMouseButtons(Qt::NoButton);
    setObjectName(QStringLiteral("marker-preview"));
    // Tied to the signal and not to the setters, because accent is a MEMBER property without a
    // setter here and reports its change through changed alone.
    connect(this, &MarkerAppearancePreviewItem::changed, this, [this] { update(); });
}

void MarkerAppearancePreviewItem::setAppearance(const MarkerAppearanceValue& appearance) {
    if (appearance == _appearance) {
        return;
    }
    _appearance = appearance;
    Q_EMIT changed();
}

void MarkerAppearancePreviewItem::setKitPrimary(const QColor& color) {
    if (color.rgba() == _kit.primary) {
        return;
    }
    // Replaces the whole kit look, not just its primary colour.
    _kit = teams::KitLook::plainOf(color.rgba());
    Q_EMIT changed();
}

PlayerMarkerPainter MarkerAppearancePreviewItem::marker() const {
    const models::MarkerAppearance& appearance = _appearance.value;
    MarkerColors colors;
    colors.accent = _accent;
    return PlayerMarkerPainter(
        {.name = kSampleName,
         .shirtNumber = 10,
         .kitLook = _kit,
         .showShadow = true,
         .showName = appearance.showNames,
         .heightLabel =
             appearance.showHeights ? std::optional<QString>(QStringLiteral("185 cm")) : std::nullopt,
         .shape = appearance.playerDisplay == models::PlayerDisplay::photo ? PlayerMarkerShape::portrait
                                                                           : PlayerMarkerShape::jersey,
         .size = appearance.jerseyScale * 48,
         .appearance = appearance},
        colors);
}

QSizeF MarkerAppearancePreviewItem::markerBox() const {
    const models::MarkerAppearance& appearance = _appearance.value;
    // Must match the size given in marker(): 48 px at scale 1, 72 px at 1.5.
    const double m = appearance.jerseyScale * 48;
    const std::optional<QString> height =
        appearance.showHeights ? std::optional<QString>(QStringLiteral("185 cm")) : std::nullopt;
    const double width = appearance.showNames || appearance.showHeights
                             ? std::max(m, captionWidth(appearance, kSampleName, height))
                             : m;
    return {width, m + appearance.captionReserve(true, appearance.showHeights, appearance.showNames, m)};
}

void MarkerAppearancePreviewItem::paint(QPainter* canvas) {
    canvas->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(0, 0, width(), height()), 8, 8);
    canvas->fillPath(panel, QColor::fromRgba(0xFF16794A));
    const QSizeF box = markerBox();
    // The panel stays visible without a marker, and the divisions below need sides above zero.
    if (box.isEmpty()) {
        return;
    }
    // Scaled down, never up, and centred in the panel.
    const double scale = std::min({1.0, width() / box.width(), height() / box.height()});
    // Moved before scaling, so the offset counts in panel pixels. A box of 200 x 264 in a panel of
    // 300 x 132 gets scale 0.5 and the offset (100, 0).
    canvas->translate((width() - box.width() * scale) / 2, (height() - box.height() * scale) / 2);
    canvas->scale(scale, scale);
    marker().paint(*canvas, box);
}

}  // namespace corvane::board

#include "moc_marker_appearance_preview_item.cpp"
