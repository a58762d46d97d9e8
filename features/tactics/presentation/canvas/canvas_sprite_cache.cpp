/*
 * Keeps painted pictures between builds in two maps: _used holds what the current build has asked
 * for, _live what remains from the previous one. get moves a picture from _live to _used or paints
 * it, and endBuild drops what is left in _live. Without endBuild after each build, nothing unused
 * would go.
 */
#include "features/tactics/presentation/canvas/canvas_sprite_cache.h"

#include <cmath>

#include "shared/widgets/board/device_pixels.h"

namespace corvane::tactics {

QImage CanvasSpriteCache::get(const std::string& key, const QRect& box,
                              const std::function<void(QPainter&)>& paint) {
    // A key asked for twice in a build shares one picture. On a hit neither box nor paint is
    // looked at.
    if (const auto used = _used.find(key); used != _used.end()) {
        return used->second;
    }
    if (auto live = _live.find(key); live != _live.end()) {
        QImage kept = live->second;
        _live.erase(live);
        _used.emplace(key, kept);
        return kept;
    }
    QImage sprite = paintOnce(box, paint, _scale);
    _used.emplace(key, sprite);
    return sprite;
}

QImage CanvasSpriteCache::paintOnce(const QRect& box, const std::function<void(QPainter&)>& paint,
                                    double scale) {
    // The picture starts on the device pixel its top left is drawn at (see drawOnDevicePixels) and
    // reaches past the box's far edge.
    const QPoint origin(static_cast<int>(std::lround(box.left() * scale)),
                        static_cast<int>(std::lround(box.top() * scale)));
    // With left 3, width 5 and scale 1.5, the origin is 5 (4.5 rounded) and the far edge 12,
    // giving 7 pixels.
    const QSize pixels(static_cast<int>(std::ceil((box.left() + box.width()) * scale)) - origin.x(),
                       static_cast<int>(std::ceil((box.top() + box.height()) * scale)) - origin.y());
    // An empty box still gets one pixel, since QPainter cannot paint on a null image.
    QImage sprite(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    sprite.setDevicePixelRatio(scale);
    sprite.fill(Qt::transparent);
    {
        QPainter painter(&sprite);
        board::scaleToDevicePixelRatio(painter);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(-QPointF(origin) / scale);
        paint(painter);
    }
    return sprite;
}

void CanvasSpriteCache::setScale(double scale) {
    if (scale > 0.0 && scale != _scale) {
        _scale = scale;
        clear();
    }
}

void CanvasSpriteCache::endBuild() {
    // The move leaves _used in an unspecified state, so it is cleared before the next build.
    _live = std::move(_used);
    _used.clear();
}

void CanvasSpriteCache::clear() {
    _live.clear();
    _used.clear();
}

std::string pointsKey(const std::vector<geometry::Point2>& points) {
    std::string key;
    key.reserve(points.size() * 12);
    for (const geometry::Point2& p : points) {
        // An x of 1.26 or 1.27 gives 25 and 1.28 gives 26, so smaller shifts can share a key. The
        // separators keep 1,23 apart from 12,3.
        key += std::to_string(std::lround(p.x * 20.0));
        key += ',';
        key += std::to_string(std::lround(p.y * 20.0));
        key += ';';
    }
    return key;
}

}  // namespace corvane::tactics
