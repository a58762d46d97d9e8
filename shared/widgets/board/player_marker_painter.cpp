/*
 * Works out where a player marker's pieces stand and draws them. `layout` supplies the part
 * rectangles: `paintParts` and `extent` both start from it, and the badge and caption painters
 * draw in its boxes. `paint` normally goes through `picture`, which runs `paintParts` into an
 * image covering `extent`, and keeps that image for later calls. The kept sprite and extent are
 * checked against the box and scale but not the look, which holds because the look and colours
 * have no setters. Const methods write these caches, so one painter must not be used from two
 * threads at once.
 */
#include "shared/widgets/board/player_marker_painter.h"

#include <QPainterPath>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "shared/models/player_labels.h"
#include "shared/widgets/board/board_text.h"
#include "shared/widgets/board/box_shadow.h"
#include "shared/widgets/board/device_pixels.h"
#include "shared/widgets/board/jersey_painter.h"
#include "shared/widgets/board/painting/image_blur.h"

namespace corvane::board {

namespace {

constexpr QRgb kMarkerInk = 0xFF0A1524;
constexpr QRgb kFocusGold = 0xFFFFD54F;

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

double colorLuminance(const QColor& color) {
    return teams::kitLuminance(color.rgba());
}

// Keeps a letter together with its combining marks: an "e" followed by a separate accent is two
// code units, and both are returned. Without a boundary ahead, as in an empty word, the word comes
// back as it is.
QString firstGrapheme(const QString& word) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? word.left(end) : word;
}

// `captionWidth`, `layout` and `paintCaption` all build their text here, so a tag is measured with
// the same font it is drawn in. A nameScale of 1.2 gives size 12.
BoardText captionText(const models::MarkerAppearance& appearance, const QString& text) {
    return BoardText::line(text, appearance.nameScale * 10, 500, 0.0, 1.1);
}

// `layout` measures the outside number with this and `paintOutsideNumber` draws with it, both at
// numberScale * 26; a different size in one of them would make the digits miss their box. The
// badge builds its own text.
BoardText shirtNumberText(double fontSize, int number) {
    return BoardText::line(QString::number(number), fontSize, 800, -0.4, 1.0);
}

// Treats a blank label like an absent one, so a label of spaces makes no empty tag and adds no
// width.
std::optional<QString> shownHeight(const std::optional<QString>& label) {
    if (!label) {
        return std::nullopt;
    }
    const QString trimmed = label->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QString lastNameOf(const QString& name) {
    return QString::fromStdString(models::playerLastName(name.toStdString()));
}

// A 24-unit archive box, outlined.
void paintArchiveIcon(QPainter& canvas, QRectF box) {
    canvas.save();
    canvas.translate(box.topLeft());
    canvas.scale(box.width() / 24.0, box.height() / 24.0);
    QPainterPath icon;
    icon.addRect(QRectF(3, 4, 18, 4));
    icon.moveTo(5, 8);
    icon.lineTo(5, 20);
    icon.lineTo(19, 20);
    icon.lineTo(19, 8);
    icon.moveTo(10, 12);
    icon.lineTo(14, 12);
    canvas.strokePath(icon, QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    canvas.restore();
}

}  // namespace

QString playerInitials(const QString& name) {
    const QStringList parts =
        name.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.front().isEmpty()) {
        return QStringLiteral("?");
    }
    QString initials = firstGrapheme(parts.front());
    if (parts.size() > 1) {
        initials += firstGrapheme(parts.back());
    }
    return initials.toUpper();
}

// The extra is 4 of padding on each side plus, when selected, 1 on each side for the border.
// `layout` adds the same amounts on its own, so the two must change together or the preferred box
// no longer fits the tag.
double captionWidth(const models::MarkerAppearance& appearance, const QString& name,
                    const std::optional<QString>& heightLabel, bool selected) {
    const double extra = selected ? 10.0 : 8.0;
    double width = captionText(appearance, lastNameOf(name)).width() + extra;
    if (const auto height = shownHeight(heightLabel)) {
        width = std::max(width, captionText(appearance, *height).width() + extra);
    }
    return width;
}

QColor PlayerMarkerPainter::baseColor() const {
    if (_look.archived) {
        return _colors.surfaceContainer;
    }
    return _look.kitLook ? QColor::fromRgba(_look.kitLook->primary) : _colors.primary;
}

teams::KitLook PlayerMarkerPainter::kitWorn() const {
    if (_look.archived || !_look.kitLook) {
        return teams::KitLook::plainOf(baseColor().rgba());
    }
    return *_look.kitLook;
}

QSizeF PlayerMarkerPainter::preferredSize() const {
    // Same size rule as in `layout`: a marker without a size is 40, or 43.2 while lifted.
    const double size = _look.size.value_or(40.0) * (_look.lifted ? 1.08 : 1.0);
    const bool heights = shownHeight(_look.heightLabel).has_value();
    double width = size;
    if (_look.showName || heights) {
        width =
            std::max(width, captionWidth(_look.appearance, _look.name, _look.heightLabel, _look.selected));
    }
    return {width, size + _look.appearance.captionReserve(_look.shirtNumber.has_value(), heights,
                                                          _look.showName, size)};
}

PlayerMarkerLayout PlayerMarkerPainter::layout(QSizeF box) const {
    PlayerMarkerLayout layout;
    const double s = _look.size.value_or(40.0) * (_look.lifted ? 1.08 : 1.0);
    layout.markerSize = s;
    // Limits how far the badge follows the marker: a size of 20 gives 0.7 instead of 0.5, and 80
    // gives 1.6 instead of 2.
    layout.badgeScale = std::clamp(s / 40.0, 0.7, 1.6);
    // Only a box narrower than the marker shrinks the token; a wider one centres it. With s = 40,
    // a box 30 wide gives fit 0.75 and a 30-pixel token, while a box 60 wide keeps fit at 1 and
    // starts the token at x = 10.
    const double fit = box.width() > 0 && box.width() < s ? box.width() / s : 1.0;
    layout.token = QRectF((box.width() - s * fit) / 2, 0, s * fit, s * fit);
    // Turns a rectangle in marker units (0 to s) into box coordinates. The captions and the
    // outside number skip it, since they keep their full size when the token shrinks.
    const auto inToken = [&](QRectF r) {
        return QRectF(layout.token.left() + r.left() * fit, r.top() * fit, r.width() * fit, r.height() * fit);
    };
    const models::MarkerAppearance& appearance = _look.appearance;
    const double center = box.width() / 2;
    // How far the first caption moves up into the token square. The portrait disc ends at 0.84 of
    // the size (0.04 + 0.8), so 0.16 puts the caption one pixel below it. At size 40 nameTop is 41
    // for a circle, 34.6 for a portrait and 33 for a jersey.
    const double overlap = _look.shape == PlayerMarkerShape::circle     ? 0.0
                           : _look.shape == PlayerMarkerShape::portrait ? 0.16 * s
                                                                        : 0.2 * s;
    const double nameTop = s - overlap + 1;
    const auto height = shownHeight(_look.heightLabel);
    const double heightTop = nameTop + (_look.showName ? appearance.nameTagHeight() + 1 : 0.0);
    const double numberTop = heightTop + (height ? appearance.nameTagHeight() + 1 : 0.0);
    const double border = _look.selected ? 2.0 : 0.0;
    const auto caption = [&](const QString& text, double top) {
        const double width = captionText(appearance, text).width() + 8 + border;
        return QRectF(center - width / 2, top, width, appearance.nameTagHeight() + border);
    };
    if (_look.showName) {
        layout.parts[QStringLiteral("player-name-tag")] = caption(lastNameOf(_look.name), nameTop);
    }
    if (height) {
        layout.parts[QStringLiteral("player-height-tag")] = caption(*height, heightTop);
    }
    // `paintJerseyToken` tests the same condition to put the number on the shirt. If the two
    // differed, a jersey's number would show twice or not at all.
    const bool inside = appearance.playerDisplay == models::PlayerDisplay::jersey &&
                        appearance.numberPlacement == models::NumberPlacement::inside;
    // The badge is for round avatars without a name caption; with the name shown, a circle carries
    // no number. It reaches 12 * k right of the token and 8 * k below it: at size 40 the smallest
    // badge, 28 by 24, runs from (24, 24) to (52, 48).
    if (_look.shirtNumber && _look.shape == PlayerMarkerShape::circle && !_look.showName) {
        const double k = layout.badgeScale;
        const BoardText number = BoardText::line(QString::number(*_look.shirtNumber), 16 * k, 800, -0.4, 1.0);
        const double w = std::max(28 * k, number.width() + 12 * k);
        const double h = std::max(24 * k, number.height() + 4 * k);
        layout.parts[QStringLiteral("player-shirt-number")] =
            inToken(QRectF(s + 12 * k - w, s + 8 * k - h, w, h));
    } else if (_look.shirtNumber && _look.shape != PlayerMarkerShape::circle &&
               (_look.shape == PlayerMarkerShape::portrait || !inside)) {
        const BoardText number = shirtNumberText(appearance.numberScale * 26, *_look.shirtNumber);
        layout.parts[QStringLiteral("player-shirt-number")] =
            QRectF(center - number.width() / 2, numberTop, number.width(), number.height());
        // This colour also tells the two uses of the number key apart: `paintParts` draws a badge
        // when it is empty and an outlined number when it is set.
        layout.outsideNumberColor = QColor::fromRgba(kitWorn().outsideNumberColor());
    }
    if (_look.shape == PlayerMarkerShape::jersey && (_look.showShadow || _look.selected)) {
        // The same oval as in `paintJerseyToken`, which writes its top as x - 0.02x - 0.2x, that
        // is 0.78x.
        layout.parts[QStringLiteral("player-selection-halo")] =
            inToken(QRectF(0.16 * s, 0.78 * s, 0.68 * s, 0.2 * s));
    }
    if (_look.shape != PlayerMarkerShape::jersey && !_look.photo) {
        const double d = _look.shape == PlayerMarkerShape::portrait ? 0.8 * s : s;
        const QPointF corner =
            _look.shape == PlayerMarkerShape::portrait ? QPointF(0.1 * s, 0.04 * s) : QPointF();
        layout.parts[QStringLiteral("player-photo-initials")] = inToken(QRectF(corner, QSizeF(d, d)));
    }
    return layout;
}

QRectF PlayerMarkerPainter::extent(QSizeF box) const {
    if (_extent && _extent->first == box) {
        return _extent->second;
    }
    const PlayerMarkerLayout layout = this->layout(box);
    // The badge can reach past the box, so the box alone would cut it off in the sprite.
    QRectF extent = QRectF(QPointF(0, 0), box).united(layout.token);
    for (const auto& [key, part] : layout.parts) {
        extent = extent.united(part);
    }
    double margin = std::max(20.0, 0.35 * layout.markerSize);
    if (_look.focused) {
        // The focus glow: 7 px of growth, its spread and three sigmas of its blur.
        const double grown = 1.0 + 14.0 / layout.markerSize;
        // These figures follow the glow in `paintJerseyToken`: at size 40 grown is 1.35 and the
        // spread 5.4. A larger glow there needs a larger margin here, or the sprite's edge cuts
        // it.
        margin = std::max(margin, 9.0 + 4.0 * grown + 3.0 * blurSigmaOfRadius(10.0 * grown));
    }
    _extent.emplace(box, extent.adjusted(-margin, -margin, margin, margin));
    return _extent->second;
}

void PlayerMarkerPainter::paint(QPainter& canvas, QSizeF box) const {
    const QTransform device = canvas.deviceTransform();
    const double scale = device.m11();
    // A sprite fits only an upright canvas with one equal, positive scale. Rotation, shear,
    // mirroring and uneven scaling draw the parts directly, as does an empty box, and leave the
    // kept sprite alone.
    if (device.type() > QTransform::TxScale || scale <= 0 || scale != device.m22() || box.isEmpty()) {
        paintParts(canvas, box);
        return;
    }
    // The canvas's offset is not compared, so moving the marker reuses the image, while zooming
    // rebuilds it.
    if (!_sprite || _sprite->box != box || _sprite->scale != scale) {
        _sprite = Sprite{picture(box, scale), box, scale, extent(box)};
    }
    // Placed on whole device pixels, so the image is copied rather than resampled.
    drawOnDevicePixels(canvas, _sprite->extent.topLeft(), _sprite->image);
}

QImage PlayerMarkerPainter::picture(QSizeF box, double scale) const {
    const QRectF extent = this->extent(box);
    // The scaled size is rounded to the nearest pixel, so the extra pixel keeps the last row and
    // column when it rounds down: 100.4 becomes 101 rather than 100.
    QImage image((extent.size() * scale).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter layer(&image);
    scaleToDevicePixelRatio(layer);
    layer.translate(-extent.topLeft());
    paintParts(layer, box);
    layer.end();
    return image;
}

void PlayerMarkerPainter::paintParts(QPainter& canvas, QSizeF box) const {
    const PlayerMarkerLayout layout = this->layout(box);
    const double s = layout.markerSize;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    // The token square, scaled down when the box is narrower than the marker.
    canvas.save();
    canvas.translate(layout.token.topLeft());
    canvas.scale(layout.token.width() / s, layout.token.width() / s);
    switch (_look.shape) {
        case PlayerMarkerShape::jersey:
            paintJerseyToken(canvas, layout);
            break;
        case PlayerMarkerShape::circle:
            paintCircleToken(canvas, QRectF(0, 0, s, s));
            break;
        case PlayerMarkerShape::portrait:
            paintCircleToken(canvas, QRectF(0.1 * s, 0.04 * s, 0.8 * s, 0.8 * s));
            break;
    }
    if (_look.archived) {
        paintArchiveIcon(canvas, QRectF(-2, -2, 14, 14));
    }
    canvas.restore();
    // The canvas is back in box coordinates here, which the parts are already in; drawing them
    // before the restore would shift and scale them twice.
    if (layout.parts.contains(QStringLiteral("player-shirt-number")) && !layout.outsideNumberColor) {
        paintBadge(canvas, layout);
    }
    if (const auto found = layout.parts.find(QStringLiteral("player-name-tag"));
        found != layout.parts.end()) {
        paintCaption(canvas, found->second, lastNameOf(_look.name));
    }
    if (const auto found = layout.parts.find(QStringLiteral("player-height-tag"));
        found != layout.parts.end()) {
        paintCaption(canvas, found->second, *shownHeight(_look.heightLabel));
    }
    if (layout.outsideNumberColor) {
        paintOutsideNumber(canvas, layout);
    }
    canvas.restore();
}

void PlayerMarkerPainter::paintJerseyToken(QPainter& canvas, const PlayerMarkerLayout& layout) const {
    const double x = layout.markerSize;
    const QPointF centre(x / 2, x / 2);
    if (_look.showShadow || _look.selected) {
        const QRectF halo(0.16 * x, x - 0.02 * x - 0.2 * x, 0.68 * x, 0.2 * x);
        const QColor color = _look.selected
                                 ? _colors.accent
                                 : withAlpha(QColor::fromRgba(kMarkerInk), _look.lifted ? 0.35 : 0.18);
        QPainterPath oval;
        oval.addEllipse(halo);
        if (_look.selected) {
            tactics::paintBlurred(canvas, halo, 6.0,
                                  [&](QPainter& layer) { layer.fillPath(oval, withAlpha(color, 0.28)); });
            canvas.strokePath(QPainterPath(oval).translated(0, 0), QPen(color, 2));
        } else {
            tactics::paintBlurred(canvas, halo, 4.0, [&](QPainter& layer) { layer.fillPath(oval, color); });
        }
    }
    if (_look.focused) {
        // A gold glow round the token, grown so that it clears the shirt's edge.
        const double scale = 1.0 + 14.0 / x;
        paintBoxShadow(canvas, {withAlpha(QColor::fromRgba(kFocusGold), 0.85), {}, 10.0 * scale, 4.0 * scale},
                       circleShape(centre, x / 2 * scale));
    }
    if (_look.selected) {
        // The selection rim: a larger shirt tinted entirely in the accent behind the real one.
        const double scale = 1.0 + 11.3 / x;
        canvas.save();
        // Scales about the token's centre, so the rim sticks out evenly: at size 40 the square
        // becomes 51.3 wide, 5.65 more on each side.
        canvas.translate(centre);
        canvas.scale(scale, scale);
        canvas.translate(-centre);
        QImage rim(QSize(static_cast<int>(std::ceil(x)) + 2, static_cast<int>(std::ceil(x)) + 2),
                   QImage::Format_ARGB32_Premultiplied);
        rim.fill(Qt::transparent);
        {
            QPainter layer(&rim);
            layer.setRenderHint(QPainter::Antialiasing, true);
            JerseyPainter(teams::KitLook::plainOf(_colors.accent.rgba()), std::nullopt, std::nullopt,
                          _look.longSleeves)
                .paint(layer, QSizeF(x, x));
            // SourceIn keeps the alpha already painted and replaces the colour, which turns
            // whatever the shirt painter drew into one flat accent silhouette.
            layer.setCompositionMode(QPainter::CompositionMode_SourceIn);
            layer.fillRect(rim.rect(), _colors.accent);
        }
        canvas.drawImage(QPointF(0, 0), rim);
        canvas.restore();
    }
    const models::MarkerAppearance& appearance = _look.appearance;
    const bool inside = appearance.playerDisplay == models::PlayerDisplay::jersey &&
                        appearance.numberPlacement == models::NumberPlacement::inside;
    JerseyPainter(kitWorn(), inside ? _look.shirtNumber : std::nullopt, appearance.numberScale * 26,
                  _look.longSleeves)
        .paint(canvas, QSizeF(x, x));
}

void PlayerMarkerPainter::paintCircleToken(QPainter& canvas, const QRectF& circle) const {
    const QColor c = baseColor();
    const QPointF centre = circle.center();
    const double radius = circle.width() / 2;
    const auto shape = circleShape(centre, radius);
    QPainterPath disc = shape(0);
    // A photo replaces the whole avatar: this branch returns early, so shadow, ink outline and
    // initials are left out, and focus or selection shows as a border, gold when both apply.
    if (_look.photo) {
        canvas.save();
        canvas.setClipPath(disc, Qt::IntersectClip);
        const QImage& photo = *_look.photo;
        // Cover: the photo's shorter side fills the circle.
        const double scale = std::max(circle.width() / photo.width(), circle.height() / photo.height());
        // A 200 by 100 photo in a 40-pixel circle is scaled by 0.4 to 80 by 40 and centred, so the
        // clip hides 20 pixels on either side.
        const QSizeF drawn(photo.width() * scale, photo.height() * scale);
        canvas.drawImage(QRectF(centre - QPointF(drawn.width() / 2, drawn.height() / 2), drawn), photo);
        canvas.restore();
        const QColor border = _look.focused    ? QColor::fromRgba(kFocusGold)
                              : _look.selected ? _colors.accent
                                               : QColor(Qt::transparent);
        if (border.alpha() > 0) {
            // The 3-pixel pen is centred on its path, so moving the path in by 1.5 keeps the
            // border within the circle.
            canvas.strokePath(circleShape(centre, radius - 1.5)(0), QPen(border, 3));
        }
        return;
    }
    if (_look.showShadow) {
        paintBoxShadow(canvas,
                       _look.lifted ? BoxShadow{withAlpha(QColor::fromRgba(kMarkerInk), 0.35), {0, 6}, 12, 0}
                                    : BoxShadow{withAlpha(QColor::fromRgba(kMarkerInk), 0.28), {0, 1}, 2, 0},
                       shape);
    }
    paintBoxShadow(canvas, {withAlpha(QColor::fromRgba(kMarkerInk), 0.9), {}, 0, 1}, shape);
    if (_look.focused) {
        paintBoxShadow(canvas, {withAlpha(QColor::fromRgba(kFocusGold), 0.85), {}, 10, 5}, shape);
    }
    // Painted after the outline and the glow: the 3-pixel accent ring covers the 1-pixel ink
    // outline, while the glow's spread of 5 still shows beyond it.
    if (_look.selected) {
        paintBoxShadow(canvas, {_colors.accent, {}, 0, 3}, shape);
    }
    canvas.fillPath(disc, c);
    const QColor ink = _look.archived            ? _colors.onSurface
                       : colorLuminance(c) > 0.5 ? withAlpha(Qt::black, 0.87)
                                                 : QColor(Qt::white);
    const BoardText initials =
        BoardText::line(playerInitials(_look.name), 0.3 * circle.width(), 700, 0.0, 1.2);
    initials.fill(canvas, centre - QPointF(initials.width() / 2, initials.height() / 2), ink);
}

void PlayerMarkerPainter::paintBadge(QPainter& canvas, const PlayerMarkerLayout& layout) const {
    const QRectF badge = layout.parts.at(QStringLiteral("player-shirt-number"));
    // The badge box has already been through the token's fit, but badgeScale has not, so it is
    // applied here to text, corners and pen: a 40-pixel marker shrunk to a 30-pixel token gives k
    // = 0.75.
    const double k = layout.badgeScale * layout.token.width() / layout.markerSize;
    const auto shape = roundedRectShape(badge, 4 * k);
    paintBoxShadow(canvas, {withAlpha(QColor::fromRgba(kMarkerInk), 0.28), {0, 1}, 2, 0}, shape);
    canvas.fillPath(shape(0), QColor::fromRgba(kMarkerInk));
    // Half the pen's width comes off each side and off the corner radius (4 - 0.75 = 3.25), so the
    // white line's outer edge follows the badge's edge.
    canvas.strokePath(roundedRectShape(badge.adjusted(0.75 * k, 0.75 * k, -0.75 * k, -0.75 * k), 3.25 * k)(0),
                      QPen(Qt::white, 1.5 * k));
    const BoardText number = BoardText::line(QString::number(*_look.shirtNumber), 16 * k, 800, -0.4, 1.0);
    number.fill(canvas, badge.center() - QPointF(number.width() / 2, number.height() / 2), Qt::white);
}

void PlayerMarkerPainter::paintCaption(QPainter& canvas, const QRectF& box, const QString& text) const {
    QPainterPath shape;
    shape.addRoundedRect(box, 4, 4);
    canvas.fillPath(shape, _colors.labelFill);
    const double border = _look.selected ? 1.0 : 0.0;
    if (_look.selected) {
        QPainterPath edge;
        edge.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
        canvas.strokePath(edge, QPen(_colors.accent, 1));
    }
    const BoardText line = captionText(_look.appearance, text);
    // A selected tag is 2 wider and taller than a plain one; the text moves down by 1 to stay
    // clear of the accent line.
    line.fill(canvas, QPointF(box.center().x() - line.width() / 2, box.top() + 1 + border),
              _colors.labelText);
}

void PlayerMarkerPainter::paintOutsideNumber(QPainter& canvas, const PlayerMarkerLayout& layout) const {
    const QRectF box = layout.parts.at(QStringLiteral("player-shirt-number"));
    const QColor fill = *layout.outsideNumberColor;
    const QColor outline = _look.selected                            ? _colors.accent
                           : teams::kitLuminance(fill.rgba()) > 0.55 ? QColor::fromRgba(0xFF111111)
                                                                     : QColor::fromRgba(0xFFF8F8F8);
    const BoardText number = shirtNumberText(_look.appearance.numberScale * 26, *_look.shirtNumber);
    // The outline goes first so that the fill covers its inner part and the digits keep their full
    // weight.
    number.stroke(canvas, box.topLeft(), outline, 3);
    number.fill(canvas, box.topLeft(), fill);
}

QString PlayerMarkerPainter::accessibleLabel() const {
    // Built from the look, not the layout, so a name or number that is not drawn is still read
    // out, and the name is the full one rather than the caption's last name.
    QStringList parts{_look.name};
    if (_look.shirtNumber) {
        parts << QStringLiteral("number %1").arg(*_look.shirtNumber);
    }
    if (const auto height = shownHeight(_look.heightLabel)) {
        parts << *height;
    }
    if (_look.selected) {
        parts << QStringLiteral("selected");
    }
    if (_look.archived) {
        parts << QStringLiteral("archived");
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace corvane::board
