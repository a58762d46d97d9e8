/*
 * Requests marker pictures from a cache and checks when it paints and when it hands back a picture
 * it already holds. The helper builds the key and the painter from the same look, colours, box and
 * scale, then passes both to the cache. Hits and misses are read from the paint count and from
 * whether two shared pointers are equal. The remaining checks compare a cached picture with direct
 * painting and follow which picture is dropped once the byte budget is exceeded.
 */
#include "shared/widgets/board/marker_sprite_cache.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>

#include "tests/support/picture_match.h"

namespace corvane::board {
namespace {

// The kit and the number must be set here, because cases below change the kit through its pointer
// access or reset either one to mean \"none\".
PlayerMarkerLook baseLook() {
    PlayerMarkerLook look;
    look.name = QStringLiteral("Ana Costa");
    look.shirtNumber = 7;
    look.kitLook = teams::KitLook::plainOf(0xFF1E5BD6);
    look.size = 40.0;
    return look;
}

// One box for all requests, so differences in keys come from the look, the colours or the scale.
constexpr QSizeF kBox(48, 70);

// The key has to be built from the very values the painter gets; a value left out of one of them
// would let the cache return a picture of something else.
std::shared_ptr<const MarkerSprite> spriteOf(MarkerSpriteCache& cache, const PlayerMarkerLook& look,
                                             const MarkerColors& colors = {}, double scale = 1.0) {
    const PlayerMarkerPainter painter(look, colors);
    return cache.sprite(markerSpriteKey(look, colors, kBox, scale), painter, kBox, scale);
}

TEST(MarkerSpriteCache, AChangeOfWhatTheMarkerShowsPaintsItAnew) {
    struct Case {
        std::string name;
        std::function<void(PlayerMarkerLook&, MarkerColors&, double&)> change;
    };
    const Case cases[] = {
        {"kit colour", [](PlayerMarkerLook& l, MarkerColors&, double&) { l.kitLook->primary = 0xFFD6312B; }},
        {"kit pattern",
         [](PlayerMarkerLook& l, MarkerColors&, double&) { l.kitLook->style = teams::KitStyle::stripes; }},
        {"no kit", [](PlayerMarkerLook& l, MarkerColors&, double&) { l.kitLook.reset(); }},
        {"name", [](PlayerMarkerLook& l, MarkerColors&, double&) { l.name = QStringLiteral("Ana Costas"); }},
        {"number", [](PlayerMarkerLook& l, MarkerColors&, double&) { l.shirtNumber = 17; }},
        {"number gone", [](PlayerMarkerLook& l, MarkerColors&, double&) { l.shirtNumber.reset(); }},
        {"height", [](PlayerMarkerLook& l, MarkerColors&, double&) { l.heightLabel = QStringLiteral("185 cm"); }},
        {"selected", [](PlayerMarkerLook& l, MarkerColors&, double&) { l.selected = true; }},
        {"size step", [](PlayerMarkerLook& l, MarkerColors&, double&) { l.size = 41.0; }},
        {"appearance",
         [](PlayerMarkerLook& l, MarkerColors&, double&) { l.appearance.numberScale = 1.2; }},
        {"theme accent",
         [](PlayerMarkerLook&, MarkerColors& c, double&) { c.accent = QColor::fromRgba(0xFFD97706); }},
        {"theme label",
         [](PlayerMarkerLook&, MarkerColors& c, double&) { c.labelText = QColor::fromRgba(0xFF101010); }},
        {"pixel ratio", [](PlayerMarkerLook&, MarkerColors&, double& scale) { scale = 2.0; }},
    };
    // A fresh cache for each case makes the expected paint count exactly 2: the base look and its
    // changed form.
    for (const Case& c : cases) {
        MarkerSpriteCache cache;
        const PlayerMarkerLook look = baseLook();
        const auto first = spriteOf(cache, look);
        // Colours and scale start at the defaults used for the first picture, and each case alters
        // a single value, so a failure names the input that the key missed.
        PlayerMarkerLook changed = look;
        MarkerColors colors;
        double scale = 1.0;
        c.change(changed, colors, scale);
        EXPECT_NE(markerSpriteKey(look, {}, kBox, 1.0), markerSpriteKey(changed, colors, kBox, scale)) << c.name;
        const auto second = spriteOf(cache, changed, colors, scale);
        // This compares addresses. The first picture is still held here, so its address can't have
        // been reused for the second.
        EXPECT_NE(first, second) << c.name;
        EXPECT_EQ(cache.paintCount(), 2) << c.name;
        EXPECT_EQ(second->scale, scale) << c.name;
        EXPECT_EQ(second->image.devicePixelRatio(), scale) << c.name;
    }
}

TEST(MarkerSpriteCache, TheSameLookIsPaintedOnceAndMatchesThePainter) {
    MarkerSpriteCache cache;
    const PlayerMarkerLook look = baseLook();
    const auto first = spriteOf(cache, look);
    const auto again = spriteOf(cache, look);
    EXPECT_EQ(first, again);
    EXPECT_EQ(cache.paintCount(), 1);

    // Drawn at the marker's box, the picture shows what the painter paints straight.
    const QRect frame(0, 0, 160, 160);
    QImage kept(frame.size(), QImage::Format_ARGB32_Premultiplied);
    // The two images share their pixels until the first fill, which detaches them, so painting one
    // doesn't touch the other.
    QImage straight = kept;
    kept.fill(Qt::transparent);
    straight.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is read below and before another
        // painter is opened on it.
        QPainter painter(&kept);
        painter.translate(50, 30);
        ASSERT_TRUE(first->fits(painter));
        first->draw(painter);
    }
    {
        QPainter painter(&straight);
        painter.translate(50, 30);
        // Same origin and box as the cached drawing, but without the cache, which gives the
        // reference picture.
        PlayerMarkerPainter(look, MarkerColors{}).paintParts(painter, kBox);
    }
    // The picture lands on whole pixels, the straight paint a fraction of one beside.
    EXPECT_LT(testing::pictureDifference(straight, kept, 40).share, 0.01);

    // The picture was made at scale 1, so a painter enlarged to 1.5 must be refused; drawing it
    // there would mean resampling.
    QPainter scaled(&kept);
    scaled.scale(1.5, 1.5);
    EXPECT_FALSE(first->fits(scaled));
}

TEST(MarkerSpriteCache, KeepsToItsBudgetDroppingTheLeastRecentlyUsed) {
    const PlayerMarkerLook look = baseLook();
    MarkerSpriteCache probe;
    // The budget is measured from a real picture rather than fixed: three and a half pictures'
    // worth, so three fit and a fourth forces one out.
    const std::size_t one = spriteOf(probe, look)->image.sizeInBytes();
    MarkerSpriteCache cache(3 * one + one / 2);
    const auto numbered = [&](int number) {
        PlayerMarkerLook l = look;
        l.shirtNumber = number;
        return l;
    };
    // Only the shirt number varies, so the box and scale, and with them the picture's size in
    // bytes, stay the same.
    for (int number = 1; number <= 3; ++number) {
        spriteOf(cache, numbered(number));
    }
    spriteOf(cache, numbered(1));  // used again: 2 is now the oldest
    // From oldest to newest the cache holds 2, 3, 1. Adding 4 is the fourth paint and pushes out
    // 2, leaving 3, 1, 4.
    const auto held = spriteOf(cache, numbered(4));
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_LE(cache.bytes(), 3 * one + one / 2);
    EXPECT_EQ(cache.paintCount(), 4);
    // Asking for 1 and 3 must not paint, which proves they survived; asking for 2 then paints a
    // fifth time, which proves it was the one dropped. Asking for 2 first would push out another
    // picture and spoil the check.
    spriteOf(cache, numbered(1));
    spriteOf(cache, numbered(3));
    EXPECT_EQ(cache.paintCount(), 4);
    spriteOf(cache, numbered(2));
    EXPECT_EQ(cache.paintCount(), 5);
    // A picture handed out stays whole after the cache dropped it.
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_FALSE(held->image.isNull());
}

}  // namespace
}  // namespace corvane::board
