#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/geometry/point2.h"

namespace corvane::tactics {

/// Pictures of board items kept from one build to the next under a key that names everything they
/// show (their screen points, style and flags): a build that moves one player repaints only what
/// moved. A picture not asked for during a build is dropped at its end.
class CanvasSpriteCache {
public:
    /// The picture of `box` (board pixels) under `key`, painted by `paint` in board coordinates when
    /// the key is new, at the cache's scale.
    QImage get(const std::string& key, const QRect& box, const std::function<void(QPainter&)>& paint);
    /// A picture of `box` painted by `paint` in board coordinates at `scale` device pixels a board
    /// pixel, kept nowhere. Drawn with `board::drawOnDevicePixels` at the box's top left, it lands
    /// where `paint` would have painted.
    static QImage paintOnce(const QRect& box, const std::function<void(QPainter&)>& paint, double scale = 1.0);
    /// The device pixels a board pixel the pictures are painted at: the scale the board is drawn at,
    /// so that drawing one is a copy. A new scale drops every picture.
    void setScale(double scale);
    double scale() const { return _scale; }
    /// Ends a build: what it did not ask for goes.
    void endBuild();
    void clear();
    std::size_t size() const { return _live.size() + _used.size(); }

private:
    std::map<std::string, QImage, std::less<>> _live;
    std::map<std::string, QImage, std::less<>> _used;
    double _scale = 1.0;
};

/// Points rounded to a twentieth of a pixel, as part of a sprite key.
std::string pointsKey(const std::vector<geometry::Point2>& points);

}  // namespace corvane::tactics
