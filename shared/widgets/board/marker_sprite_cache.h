#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "shared/widgets/board/player_marker_painter.h"

namespace corvane::board {

/// A player marker rasterised once: its pixels over `extent` (relative to the marker's box) at
/// `scale` device pixels a logical pixel.
struct MarkerSprite {
    QImage image;
    QRectF extent;
    double scale = 1.0;

    /// Whether drawing it on `canvas` is a copy: the painter only moves and scales by `scale`.
    bool fits(const QPainter& canvas) const;
    /// Draws it for a marker whose box starts at the painter's origin, on whole device pixels.
    void draw(QPainter& canvas) const;
};

/// What a marker's picture shows: every field of its look, the theme's colours it is painted in,
/// its box and the pixel ratio. Two markers of one key paint the same pixels.
std::string markerSpriteKey(const PlayerMarkerLook& look, const MarkerColors& colors, QSizeF box, double scale);

/// Markers' pictures by their key, so that a board whose camera turns or whose players move draws
/// each look once per size step and copies it after. Pictures are handed out shared, and stay valid
/// while held, also on other threads; the cache itself is used from one thread. The least recently
/// used pictures go once the cache holds more than its budget of bytes.
class MarkerSpriteCache {
public:
    explicit MarkerSpriteCache(std::size_t budgetBytes = 48u << 20) : _budget(budgetBytes) {}

    /// The picture of the marker `painter` paints in `box` at `scale`, painted when the key is new.
    std::shared_ptr<const MarkerSprite> sprite(const std::string& key, const PlayerMarkerPainter& painter,
                                               QSizeF box, double scale);

    std::size_t size() const { return _sprites.size(); }
    std::size_t bytes() const { return _bytes; }
    /// How many pictures were painted afresh.
    int paintCount() const { return _paintCount; }
    void clear();

private:
    struct Entry {
        std::shared_ptr<const MarkerSprite> sprite;
        std::list<std::string>::iterator used;
    };
    std::size_t _budget;
    std::size_t _bytes = 0;
    int _paintCount = 0;
    std::map<std::string, Entry, std::less<>> _sprites;
    /// Keys, the most recently used first.
    std::list<std::string> _recent;
};

}  // namespace corvane::board
