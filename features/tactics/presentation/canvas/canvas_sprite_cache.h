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
    /// the key is new.
    QImage get(const std::string& key, const QRect& box, const std::function<void(QPainter&)>& paint);
    /// A picture of `box` painted by `paint` in board coordinates, kept nowhere.
    static QImage paintOnce(const QRect& box, const std::function<void(QPainter&)>& paint);
    /// Ends a build: what it did not ask for goes.
    void endBuild();
    void clear();
    std::size_t size() const { return _live.size() + _used.size(); }

private:
    std::map<std::string, QImage, std::less<>> _live;
    std::map<std::string, QImage, std::less<>> _used;
};

/// Points rounded to a twentieth of a pixel, as part of a sprite key.
std::string pointsKey(const std::vector<geometry::Point2>& points);

}  // namespace corvane::tactics
