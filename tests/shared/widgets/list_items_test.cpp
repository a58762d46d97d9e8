#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "shared/widgets/crest_image_source.h"
#include "tests/support/held_image_cache.h"
#include "tests/support/screen_harness.h"
#include "tests/support/swipe_gesture.h"

namespace corvane {
namespace {

using testing::KitFixture;
using testing::waitUntil;

TEST(MarqueeText, ScrollsOnlyWhatOverflowsAndNotWithAnimationsOff) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Column {
        MarqueeText { objectName: "fits"; width: 400; text: "Short" }
        MarqueeText { objectName: "long"; width: 80; text: "A title far too long for the card" }
    })"),
              nullptr)
        << f.error;
    QQuickItem* fits = f.find("fits");
    EXPECT_EQ(fits->property("mode").toString(), "plain");
    QQuickItem* overflow = f.find("long");
    EXPECT_EQ(overflow->property("mode").toString(), "scrolling");
    const auto timing = overflow->property("timing").value<widgets::MarqueeTimingValue>();
    const double textWidth = overflow->property("textWidth").toDouble();
    // Worked out from the measured width, since fonts differ between machines. A width of 220
    // gives 252 / 36 = 7 s, so 7000 + 1200 = 8200 ms. The formula holds only while the slide stays
    // between its limits of 400 ms and 30 s.
    EXPECT_EQ(timing.cycleMs, std::llround((textWidth + 32) / 36 * 1000) + 1200);
    auto* cycle = overflow->findChild<QObject*>("marquee-cycle");
    ASSERT_NE(cycle, nullptr);
    EXPECT_TRUE(cycle->property("running").toBool());
    // Halfway through the slide the copies have moved half the distance.
    const double h = 1200.0 / static_cast<double>(timing.cycleMs);
    // Sets the progress by hand instead of waiting for the clock. With a width of 220, h is about
    // 0.146, this value about 0.573, and the offset must be -126.
    overflow->setProperty("value", h + (1 - h) / 2);
    EXPECT_NEAR(KitFixture::find(overflow, "marquee-offset")->x(), -(textWidth + 32) / 2, 1e-6);

    // Exactly fitting does not scroll; one pixel less room does.
    fits->setWidth(fits->property("textWidth").toDouble());
    EXPECT_EQ(fits->property("mode").toString(), "plain");
    // Uses the text's own measured width, so the test stands exactly on the threshold whatever the
    // font.
    fits->setWidth(fits->property("textWidth").toDouble() - 1);
    EXPECT_EQ(fits->property("mode").toString(), "scrolling");

    // The switch sits on a singleton shared by the engine's items, so turning it off must reach
    // texts that are already loaded and stop their running cycle.
    QObject* kit = f.engine().singletonInstance<QObject*>(qmlTypeId("Corvane.UiKit", 1, 0, "UiKit"));
    ASSERT_NE(kit, nullptr);
    kit->setProperty("animationsEnabled", false);
    EXPECT_EQ(overflow->property("mode").toString(), "ellipsis");
    EXPECT_FALSE(cycle->property("running").toBool());
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// The delete handler answers at once and the secondary one only when control returns to the event
// loop, so both ways of answering are covered. The second row would say yes to its action, which
// makes a swipe wrongly accepted there visible as a removal.
constexpr const char* kRows = R"(Column {
    id: rows
    property var answers: []
    property bool deleteAnswer: false
    SwipeToDelete {
        objectName: "both"
        width: 300; height: 50
        deletable: true
        hasSecondary: true
        onDeleteRequested: { rows.answers = rows.answers.concat(["delete"]); respond(rows.deleteAnswer) }
        // A later answer, as after a confirmation dialog.
        onSecondaryRequested: { rows.answers = rows.answers.concat(["secondary"]); Qt.callLater(respond, false) }
        Rectangle { anchors.fill: parent; color: "white" }
    }
    SwipeToDelete {
        objectName: "secondaryOnly"
        width: 300; height: 50
        hasSecondary: true
        onSecondaryRequested: respond(true)
        Rectangle { anchors.fill: parent; color: "white" }
    }
})";

// A negative `dx` moves towards the start, which asks for deletion; a positive one asks for the
// secondary action.
void swipe(KitFixture& f, QQuickItem* row, double dx) {
    ::corvane::testing::swipeAcross(&f.window(), row, dx);
}

TEST(SwipeToDelete, OnlyAYesRemovesTheRow) {
    KitFixture f;
    ASSERT_NE(f.load(kRows), nullptr) << f.error;
    QQuickItem* both = f.find("both");
    QQuickItem* surface = KitFixture::find(both, "swipe-surface");
    swipe(f, both, -200);
    // The answer is waited for first: the surface also rests at 0 before the swipe, so its
    // position alone would prove nothing.
    EXPECT_TRUE(
        waitUntil([&] { return f.root->property("answers").toStringList() == QStringList{"delete"}; }));
    EXPECT_TRUE(waitUntil([&] { return surface->x() == 0; })) << "a no slides the row back";
    EXPECT_FALSE(both->property("removed").toBool());

    swipe(f, both, 200);
    EXPECT_TRUE(waitUntil([&] { return f.root->property("answers").toStringList().contains("secondary"); }));
    EXPECT_TRUE(waitUntil([&] { return surface->x() == 0; }));

    // The handler reads this property at each swipe, so the same row that refused before now
    // agrees.
    f.root->setProperty("deleteAnswer", true);
    swipe(f, both, -200);
    EXPECT_TRUE(waitUntil([&] { return both->property("removed").toBool(); }));

    QQuickItem* secondaryOnly = f.find("secondaryOnly");
    QQuickItem* other = KitFixture::find(secondaryOnly, "swipe-surface");
    swipe(f, secondaryOnly, -200);
    // Nothing is expected to happen, so there is no condition to wait for; pending events are
    // given time to run before the check.
    f.settle();
    EXPECT_EQ(other->x(), 0) << "a row with only a secondary action cannot be swiped towards the start";
    EXPECT_FALSE(secondaryOnly->property("removed").toBool());
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST(CrestImageSource, DownloadsStoragePathsAndDropsOutdatedResults) {
    // Requests pile up in `pending` in the order they were made, and calling an entry's `second`
    // delivers its result.
    testing::HeldImageCache cache("team-logos/");
    QTemporaryDir dir;
    const QString file = dir.filePath("crest.png");
    // The pixels do not matter in this test; the file only has to exist.
    QImage(8, 8, QImage::Format_ARGB32).save(file);

    widgets::CrestImageSource source;
    source.setPath("team-logos/w1/a.png");
    EXPECT_TRUE(source.source().isEmpty()) << "a storage path shows nothing until it is downloaded";
    ASSERT_EQ(cache.pending.size(), 1u);
    cache.pending[0].second(file);
    EXPECT_EQ(source.source(), QUrl::fromLocalFile(file));

    source.setPath("team-logos/w1/b.png");
    source.setPath("  https://example.org/c.png ");
    EXPECT_EQ(source.source(), QUrl("https://example.org/c.png")) << "a URL shows at once as a network image";
    // One request each for a, b and the URL: a web address is shown at once but still goes through
    // the cache. The spaces around it were trimmed.
    ASSERT_EQ(cache.pending.size(), 3u);
    // The path has moved on since b was asked for, so its result must not replace the crest now
    // shown.
    cache.pending[1].second(file);  // the late result of b
    EXPECT_EQ(source.source(), QUrl("https://example.org/c.png"));
    cache.pending[2].second(std::nullopt);  // a failed download keeps the URL
    EXPECT_EQ(source.source(), QUrl("https://example.org/c.png"));

    cache.cached["team-logos/w1/d.png"] = file;
    source.setPath("team-logos/w1/d.png");
    EXPECT_EQ(source.source(), QUrl::fromLocalFile(file)) << "a cached file shows without a download";
    EXPECT_EQ(cache.pending.size(), 3u);

    // A path on disk is looked up directly: a missing file gives an empty source, an existing one
    // its file URL.
    source.setPath(dir.filePath("missing.png"));
    EXPECT_TRUE(source.source().isEmpty());
    source.setPath(file);
    EXPECT_EQ(source.source(), QUrl::fromLocalFile(file));
    source.setPath("   ");
    EXPECT_TRUE(source.source().isEmpty());

    // A result that arrives after the crest is gone is dropped.
    auto* gone = new widgets::CrestImageSource();
    gone->setPath("team-logos/w1/e.png");
    delete gone;
    // The last entry belongs to the deleted source, so the callback must notice that its receiver
    // is gone before touching it.
    cache.pending.back().second(file);
}

/// A red square picture of that side saved in `dir`.
QString redCrestIn(const QTemporaryDir& dir, int side) {
    const QString file = dir.filePath("crest.png");
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::red);
    image.save(file);
    return file;
}

TEST(CrestImage, PlaceholderUntilThePictureAndTheClip) {
    testing::HeldImageCache cache("team-logos/");
    QTemporaryDir dir;
    const QString file = redCrestIn(dir, 8);
    KitFixture f;
    ASSERT_NE(f.load(R"(Row {
        CrestImage { objectName: "missing"; size: 40; circular: true; path: "/no/such/file.png"; placeholderColor: "blue" }
        CrestImage { objectName: "stored"; size: 40; path: "team-logos/w1/a.png" }
    })"),
              nullptr)
        << f.error;
    QQuickItem* missing = f.find("missing");
    // A circular crest has a radius of half its size, 40 / 2; the plain one below has 8.
    EXPECT_DOUBLE_EQ(KitFixture::find(missing, "crest-frame")->property("radius").toDouble(), 20);
    EXPECT_TRUE(KitFixture::find(missing, "crest-placeholder")->isVisible());
    QQuickItem* stored = f.find("stored");
    EXPECT_DOUBLE_EQ(KitFixture::find(stored, "crest-frame")->property("radius").toDouble(), 8);
    EXPECT_TRUE(KitFixture::find(stored, "crest-placeholder")->isVisible());
    // Only the storage path asks the cache for anything; the missing local file does not.
    ASSERT_EQ(cache.pending.size(), 1u);
    cache.pending[0].second(file);
    // The picture is not shown as soon as the path arrives, so the placeholder is checked only
    // after this.
    EXPECT_TRUE(waitUntil([&] { return stored->property("showingPicture").toBool(); }));
    EXPECT_FALSE(KitFixture::find(stored, "crest-placeholder")->isVisible());
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// The picture keeps to its rounded shape on every renderer, the software one included (these tests
// run on it): a round crest's centre shows the picture, the corners of its square do not.
TEST(CrestImage, ThePictureStaysInsideItsCircle) {
    QTemporaryDir dir;
    const QString file = redCrestIn(dir, 32);
    KitFixture f;
    ASSERT_NE(f.load(QStringLiteral(R"(Rectangle {
        width: 80; height: 80; color: "white"
        CrestImage { objectName: "round"; x: 20; y: 20; size: 40; circular: true; path: "%1" }
    })").arg(file).toUtf8()),
              nullptr)
        << f.error;
    QQuickItem* round = f.find("round");
    ASSERT_TRUE(waitUntil([&] { return round->property("showingPicture").toBool(); }));
    // Takes a point in the crest's own coordinates and grabs the window anew on each call, so a
    // repeated call sees later frames. The loose limits allow for smoothed pixels.
    const auto redAt = [&](QPointF at) {
        const QColor colour = f.window().grabWindow().pixelColor(round->mapToScene(at).toPoint());
        return colour.red() > 200 && colour.green() < 80;
    };
    // The centre must turn red before the corners are read: until the picture is drawn they would
    // pass without proving anything.
    EXPECT_TRUE(waitUntil([&] { return redAt({20, 20}); }));
    // Each point lies inside the 40 by 40 square but outside the circle of radius 20: (1, 1) is
    // about 26.9 from the centre and (38.5, 38.5) about 26.2.
    for (const QPointF corner : {QPointF(1, 1), QPointF(38.5, 1), QPointF(1, 38.5), QPointF(38.5, 38.5)}) {
        EXPECT_FALSE(redAt(corner)) << corner.x() << "," << corner.y();
    }
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

}  // namespace
}  // namespace corvane
