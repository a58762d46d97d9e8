/*
 * Turns painted markers into reusable images and hands them out by key. A caller builds the key
 * from all that shapes the picture, asks the cache for the sprite, and can check fits() before it
 * draws. The map finds entries and the list orders them by use; both hold the same keys, and the
 * byte count must change along with them.
 */
#include "shared/widgets/board/marker_sprite_cache.h"

#include <QTransform>
#include <cmath>

#include "shared/widgets/board/device_pixels.h"

namespace corvane::board {
namespace {

// to_string writes six decimals, so values closer than that share a key. The bar keeps neighbours
// apart: 1 and 23 cannot read like 12 and 3.
void appendNumber(std::string& key, double value) {
    key += std::to_string(value);
    key += '|';
}

void appendColor(std::string& key, const QColor& color) {
    key += std::to_string(color.rgba());
    key += '|';
}

}  // namespace

// Rotation and shear are ruled out by the type, mirroring by the comparison with a positive scale.
// The match is exact, so a slightly different zoom does not fit.
bool MarkerSprite::fits(const QPainter& canvas) const {
    const QTransform device = canvas.deviceTransform();
    return device.type() <= QTransform::TxScale && device.m11() == scale && device.m22() == scale;
}

void MarkerSprite::draw(QPainter& canvas) const {
    drawOnDevicePixels(canvas, extent.topLeft(), image);
}

std::string markerSpriteKey(const PlayerMarkerLook& look, const MarkerColors& colors, QSizeF box, double scale) {
    std::string key = look.name.toStdString();
    key += '|';
    key += std::to_string(look.shirtNumber.value_or(-1));
    key += '|';
    if (const auto& kit = look.kitLook) {
        key += std::to_string(static_cast<int>(kit->style)) + ":" + std::to_string(kit->primary) + ":" +
               std::to_string(kit->secondary) + ":" + std::to_string(kit->onShirtNumberArgb) + ":" +
               std::to_string(kit->outsideNumberArgb);
    }
    key += '|';
    // The two has_value flags tell a missing height label from an empty one, which add the same
    // text below.
    for (const bool flag : {look.selected, look.focused, look.lifted, look.showShadow, look.archived, look.showName,
                            look.longSleeves, look.heightLabel.has_value(), look.photo.has_value()}) {
        key += flag ? '1' : '0';
    }
    key += '|';
    key += look.heightLabel.value_or(QString()).toStdString();
    key += '|';
    key += std::to_string(static_cast<int>(look.shape));
    key += '|';
    // No size and a size of 40 give the same key, which holds only while the painter treats them
    // alike.
    appendNumber(key, look.size.value_or(40.0));
    key += look.appearance.toJson().dump();
    key += '|';
    if (look.photo) {
        // Identifies the image data without reading pixels; the same photo loaded twice counts as
        // two.
        key += std::to_string(look.photo->cacheKey());
        key += '|';
    }
    for (const QColor& color : {colors.accent, colors.labelFill, colors.labelText, colors.primary,
                                colors.surfaceContainer, colors.onSurface}) {
        appendColor(key, color);
    }
    appendNumber(key, box.width());
    appendNumber(key, box.height());
    appendNumber(key, scale);
    return key;
}

std::shared_ptr<const MarkerSprite> MarkerSpriteCache::sprite(const std::string& key,
                                                             const PlayerMarkerPainter& painter, QSizeF box,
                                                             double scale) {
    // On a hit the painter, box and scale are ignored, so the key has to cover them. splice moves
    // the list node without copying it, which keeps the stored iterator valid.
    if (const auto found = _sprites.find(key); found != _sprites.end()) {
        _recent.splice(_recent.begin(), _recent, found->second.used);
        return found->second.sprite;
    }
    auto made = std::make_shared<MarkerSprite>(MarkerSprite{painter.picture(box, scale), painter.extent(box), scale});
    ++_paintCount;
    const auto bytesOf = [](const MarkerSprite& sprite) { return static_cast<std::size_t>(sprite.image.sizeInBytes()); };
    _bytes += bytesOf(*made);
    _recent.push_front(key);
    _sprites.emplace(key, Entry{made, _recent.begin()});
    // The newest picture always stays, whatever its size.
    while (_bytes > _budget && _recent.size() > 1) {
        // The list still owns the key used for this lookup, so the node goes last, after the bytes
        // are taken off and the entry is erased.
        const auto oldest = _sprites.find(_recent.back());
        _bytes -= bytesOf(*oldest->second.sprite);
        _sprites.erase(oldest);
        _recent.pop_back();
    }
    return made;
}

// The paint count runs on, as it counts over the cache's whole life.
void MarkerSpriteCache::clear() {
    _sprites.clear();
    _recent.clear();
    _bytes = 0;
}

}  // namespace corvane::board
