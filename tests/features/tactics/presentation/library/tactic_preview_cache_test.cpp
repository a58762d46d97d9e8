/*
 * Checks a cache of painted tactic pictures: which inputs give two pictures the same key, how
 * often and in what order requested pictures are painted, and which ones are given up when the
 * budget is full. The helpers build a card from an id and a start position, turn it into a plan
 * and the plan into a key, so a test can change one input and compare keys or ask the cache for
 * the image. Painting ends some time after the request, so the tests that request a picture wait
 * until busy() turns false before they judge the result.
 */
#include "features/tactics/presentation/library/tactic_preview_cache.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>
#include <vector>

#include "tests/support/picture_match.h"
#include "tests/support/qt_wait.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::waitUntil;

// Three players at half height, 0.1 apart from x on: the default gives 0.4, 0.5 and 0.6. The last
// one is on the other side, so a plan covers both. The tactic's id goes into each row, which lets
// the key test show that ids do not count.
std::vector<db::TacticPlacement> cachedPlayers(const std::string& id, double x = 0.4) {
    std::vector<db::TacticPlacement> players;
    for (int p = 0; p < 3; ++p) {
        db::TacticPlacement placement{};
        placement.id = id + "-p" + std::to_string(p);
        placement.tacticId = id;
        placement.side = p == 2 ? "opposition" : "own";
        placement.canonicalX = x + 0.1 * p;
        placement.canonicalY = 0.5;
        players.push_back(placement);
    }
    return players;
}

/// A card's item and the board its picture draws.
struct CachedCard {
    TacticLibraryItem item;
    TacticLibraryBoard board;
};

CachedCard cachedItem(const std::string& id, double x = 0.4) {
    CachedCard card;
    card.item.tactic.id = id;
    card.item.sportId = "football";
    card.board.placements = cachedPlayers(id, x);
    return card;
}

// At ratio 1 a picture of this box is 240 x 148 pixels. The pixel sizes and the byte budget in the
// tests below are worked out from it.
const QSizeF kBox(240, 148);

TacticPreviewPlan planOf(const CachedCard& item, QSizeF box = kBox, const TacticPreviewKits& kits = {}) {
    return TacticLibraryPreview::plan(item.item, item.board, kits, {box.width(), box.height()});
}

// The key sees only the finished plan, the box and the ratio, so a field of the card that plan()
// leaves out cannot tell two pictures apart.
TacticPreviewKey keyOf(const CachedCard& item, QSizeF box = kBox, qreal ratio = 1.0,
                       const TacticPreviewKits& kits = {}) {
    return TacticPreviewKey::of(planOf(item, box, kits), box, ratio);
}

TEST(TacticPreviewCacheTest, APictureIsKeyedByWhatItDrawsAndNotByWhichTacticDrawsIt) {
    const TacticPreviewKey base = keyOf(cachedItem("t1"));
    EXPECT_EQ(keyOf(cachedItem("t2")), base) << "two tactics that draw alike share one picture";
    CachedCard renamed = cachedItem("t1");
    renamed.item.tactic.name = "Renamed";
    EXPECT_EQ(keyOf(renamed), base) << "the name is not drawn";

    CachedCard moved = cachedItem("t1");
    std::vector<db::TacticPlacement> players = cachedPlayers("t1");
    // Only the middle player moves, from 0.5 to 0.55.
    players[1].canonicalX += 0.05;
    moved.board.placements = players;
    CachedCard camera = cachedItem("t1");
    camera.board.cameraConfig =
        R"({"azimuth":10.0,"elevation":40.0,"distance":60.0,"lookAtX":52.5,"lookAtY":34.0,"fovY":40.0})";
    CachedCard keeper = cachedItem("t1");
    players = cachedPlayers("t1");
    // The role is the only change here: place and side stay as in the base, so the key has to pick
    // up the goalkeeper's different look.
    players[0].roleCode = "GK";
    keeper.board.placements = players;
    TacticPreviewKits kits;
    kits.own = teams::KitLook::plainOf(0xFF123456);
    // Each row differs from the base in one respect, except the last: half the box at ratio 2 is
    // 120 x 74 times 2, again 240 x 148 pixels. Its key must still differ, so the pixel size alone
    // is not enough to identify a picture.
    const struct {
        const char* name;
        TacticPreviewKey key;
    } others[] = {
        {"a moved player", keyOf(moved)},
        {"another camera", keyOf(camera)},
        {"a goalkeeper's kit", keyOf(keeper)},
        {"the team's kit", keyOf(cachedItem("t1"), kBox, 1.0, kits)},
        {"another box", keyOf(cachedItem("t1"), QSizeF(168, 148))},
        {"twice the pixels", keyOf(cachedItem("t1"), kBox, 2.0)},
        {"half the box at twice the pixels", keyOf(cachedItem("t1"), kBox / 2, 2.0)},
    };
    for (const auto& other : others) {
        EXPECT_NE(other.key, base) << other.name;
    }
    // 240.5 * 2 = 481. Rounding the box to whole units before scaling would give 480 or 482.
    EXPECT_EQ(keyOf(cachedItem("t1"), QSizeF(240.5, 148), 2.0).width, 481);
}

TEST(TacticPreviewCacheTest, CardsWaitingForOnePictureGetItPaintedOnceAsTheBoardDrawsIt) {
    TacticPreviewCache cache;
    QSignalSpy painted(&cache, &TacticPreviewCache::painted);
    const CachedCard item = cachedItem("t1");
    const TacticPreviewKey key = keyOf(item, kBox, 2.0);
    EXPECT_FALSE(cache.find(key));
    cache.request(key, planOf(item), kBox, 2.0);
    // The first request is still in work, so this one has to join it. A second paint would raise
    // both counts below to 2.
    cache.request(key, planOf(item), kBox, 2.0);
    EXPECT_TRUE(cache.busy());
    ASSERT_TRUE(waitUntil([&] { return !cache.busy(); }));
    EXPECT_EQ(painted.count(), 1);
    EXPECT_EQ(cache.paintedCount(), 1);
    const std::optional<QImage> image = cache.find(key);
    ASSERT_TRUE(image);
    // The image is measured in device pixels: 240 x 148 at ratio 2. The comparison that follows
    // allows no difference at all from a direct render.
    EXPECT_EQ(image->size(), QSize(480, 296));
    ::corvane::testing::expectSamePicture("preview-cache-painted",
                                          TacticLibraryPreview::render(item.item, item.board, {}, QSize(240, 148), 2.0), *image,
                                          {.channel = 0, .share = 0.0});
    // Asked again once painted: nothing more is painted.
    cache.request(key, planOf(item), kBox, 2.0);
    // A repaint started by the repeated request would end within this wait and show in the count.
    ASSERT_TRUE(waitUntil([&] { return !cache.busy(); }));
    EXPECT_EQ(cache.paintedCount(), 1);
}

TEST(TacticPreviewCacheTest, TheNewestPictureIsPaintedFirstAndOneNobodyWaitsForIsNot) {
    // One worker: the first picture paints while the others wait their turn.
    TacticPreviewCache cache(TacticPreviewCache::kDefaultBudgetBytes, 1);
    std::vector<TacticPreviewKey> order;
    QObject::connect(&cache, &TacticPreviewCache::painted,
                     [&](const TacticPreviewKey& key) { order.push_back(key); });
    std::vector<TacticPreviewKey> keys;
    for (int i = 0; i < 4; ++i) {
        // The id is the same for all four, but x starts at 0.1, 0.2, 0.3 and 0.4, so the four keys
        // differ.
        const CachedCard item = cachedItem("t", 0.1 + 0.1 * i);
        keys.push_back(keyOf(item));
        cache.request(keys.back(), planOf(item), kBox, 1.0);
    }
    // The card of the second went on to another tactic before its turn.
    cache.drop(keys[1]);
    ASSERT_TRUE(waitUntil([&] { return !cache.busy(); }));
    // Picture 0 has the only worker before the others arrive. Of those waiting, 3 is newer than 2
    // and goes first, and 1 was dropped before its turn.
    EXPECT_EQ(order, (std::vector<TacticPreviewKey>{keys[0], keys[3], keys[2]}));
    EXPECT_FALSE(cache.find(keys[1]));
}

TEST(TacticPreviewCacheTest, KeptPicturesStayWithinTheBudgetTheLeastRecentlyUsedGoingFirst) {
    // Four bytes a pixel make 142,080 bytes a picture. The budget of two and a half is 355,200, so
    // two pictures fit and a third, at 426,240, does not.
    const std::size_t picture = 240 * 148 * 4;
    TacticPreviewCache cache(2 * picture + picture / 2);
    std::vector<TacticPreviewKey> keys;
    // Waits after each request, so the pictures enter the cache in the order of the calls. A
    // failed ASSERT inside a lambda leaves only the lambda, and the test goes on.
    const auto paint = [&](int i) {
        const CachedCard item = cachedItem("t", 0.1 + 0.1 * i);
        keys.push_back(keyOf(item));
        cache.request(keys.back(), planOf(item), kBox, 1.0);
        ASSERT_TRUE(waitUntil([&] { return !cache.busy(); }));
    };
    paint(0);
    paint(1);
    // The first is shown again: the second is now the one used longest ago.
    EXPECT_TRUE(cache.find(keys[0]));
    // This goes over the budget, so one picture has to leave. Without the find() above it would be
    // picture 0, the first one painted.
    paint(2);
    EXPECT_TRUE(cache.find(keys[0]));
    EXPECT_FALSE(cache.find(keys[1]));
    EXPECT_TRUE(cache.find(keys[2]));
    EXPECT_LE(cache.keptBytes(), 2 * picture + picture / 2);
}

}  // namespace
}  // namespace corvane::tactics
