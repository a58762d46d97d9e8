#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace corvane::tactics {

/// One item of the board in the far-to-near paint order.
template <typename Item>
struct BoardPaintSprite {
    /// Distance from the viewer: a larger depth is farther and painted earlier.
    double depth = 0.0;
    Item item;
    /// The item is an arrow or a span of a lofted arrow.
    bool isArrow = false;
    /// Painted after every arrow that would otherwise be painted after it (the players at the ends
    /// of a pass on a match board stay on top of its line).
    bool aboveArrows = false;
};

/// The items in paint order: farthest first, an arrow before any other item of equal depth, ties
/// in the given order; items marked above the arrows that sort before the nearest arrow move to
/// just after it.
template <typename Item>
std::vector<Item> paintFarToNear(const std::vector<BoardPaintSprite<Item>>& sprites) {
    // Sorting indices moves no items; a stable sort keeps the given order on ties.
    std::vector<std::uint32_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0u);
    // A depth that is not a number sorts as the nearest, so that the ordering stays strict.
    const auto depthOf = [&](std::uint32_t i) {
        const double depth = sprites[i].depth;
        return std::isnan(depth) ? -std::numeric_limits<double>::infinity() : depth;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const double da = depthOf(a);
        const double db = depthOf(b);
        if (da != db) {
            return da > db;
        }
        return sprites[a].isArrow && !sprites[b].isArrow;
    });

    std::size_t lastArrow = order.size();
    for (std::size_t i = order.size(); i-- > 0;) {
        if (sprites[order[i]].isArrow) {
            lastArrow = i;
            break;
        }
    }

    std::vector<Item> painted;
    painted.reserve(sprites.size());
    std::vector<std::uint32_t> heldBack;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const BoardPaintSprite<Item>& sprite = sprites[order[i]];
        if (sprite.aboveArrows && lastArrow != order.size() && i < lastArrow) {
            heldBack.push_back(order[i]);
            continue;
        }
        painted.push_back(sprite.item);
        if (i == lastArrow) {
            for (std::uint32_t held : heldBack) {
                painted.push_back(sprites[held].item);
            }
        }
    }
    return painted;
}

/// A run of a lofted arrow's lifted points, first and last index inclusive.
struct PaintSpan {
    std::size_t first = 0;
    std::size_t last = 0;

    friend bool operator==(const PaintSpan&, const PaintSpan&) = default;
};

/// The spans into which a lofted arrow of `pointCount` lifted points is cut, so that each can be
/// placed at its own depth: four segments each, the last taking five rather than leave one alone;
/// consecutive spans share their boundary point. None for fewer than two points.
std::vector<PaintSpan> loftedPaintSpans(std::size_t pointCount);

}  // namespace corvane::tactics
