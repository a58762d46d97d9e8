/*
 * Loads small QML scenes into a window, drives them with synthetic mouse input and checks the
 * playback track, the tabular text and the transport buttons by what comes out. Handlers in the
 * track scenes append strings such as "seek 2000" to an `events` property on the root, which the
 * tests read back and clear between phases. Other checks read item geometry, properties or grabbed
 * pixels. Each test stops if its scene fails to load and ends by expecting no warnings.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/support/screen_harness.h"

namespace corvane {
namespace {

using testing::KitFixture;

// The root's `total` and `starts` feed the track through bindings, so a test can change them later
// with setProperty on the root and the track follows. The strings in `events` stand in the order
// the signals came. cameraChanges has two entries for three frame starts, a mismatch
// MarkersAndPlayhead depends on.
constexpr const char* kTrack = R"(Item {
    property var events: []
    PlaybackTrack {
        objectName: "track"
        x: 50
        y: 100
        width: 300
        height: 44
        totalMs: parent.total
        elapsedMs: 1000
        frameStartsMs: parent.starts
        cameraChanges: [false, true]
        selectedFrame: 1
        onScrubbed: ms => parent.events = parent.events.concat(["scrub " + ms])
        onSought: ms => parent.events = parent.events.concat(["seek " + ms])
        framesTappable: true; onFrameTapped: i => parent.events = parent.events.concat(["frame " + i])
    }
    property int total: 4000
    property var starts: [0, 1000, 3000]
})";

// Positions are in the seek surface's own coordinates, and the time is proportional to x over the
// track's width of 300.
TEST(PlaybackTrack, TapSeeksAndADragScrubsThenSeeksOnceAtTheEnd) {
    KitFixture f;
    ASSERT_NE(f.load(kTrack), nullptr) << f.error;
    QQuickItem* surface = f.find("track-seek-surface");
    ASSERT_NE(surface, nullptr);
    EXPECT_DOUBLE_EQ(surface->height(), 20);
    // 299 / 300 * 4000 is 3986.67, reported rounded as 3987.
    f.click(surface, QPointF(299, 10));
    EXPECT_EQ(f.root->property("events").toStringList(), QStringList{"seek 3987"});

    // Drops the click's entry, which would otherwise be the front of the list and add to the count
    // of seeks.
    f.root->setProperty("events", QVariantList());
    QWindow* window = &f.window();
    const QPoint start = surface->mapToScene({150, 10}).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // Over 4000 ms these stand for 2267, 3333, 4000, 0 and 1000: 400 and -100 lie off the track
    // and are clamped to its ends, and the same drag then carries on to 75.
    for (int x : {170, 250, 400, -100, 75}) {
        QTest::mouseMove(window, surface->mapToScene({double(x), 10}).toPoint());
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, surface->mapToScene({75, 10}).toPoint());
    const QStringList events = f.root->property("events").toStringList();
    // front() and back() need a list that is not empty, so a short one ends the test here.
    ASSERT_GE(events.size(), 3);
    EXPECT_EQ(events.front(), "seek 2000") << "the press seeks at once";
    EXPECT_TRUE(events.contains("scrub 4000")) << "beyond the end reports the total";
    EXPECT_TRUE(events.contains("scrub 0")) << "beyond the start reports 0";
    // One seek comes from the press and one from the release; a move that sought instead of
    // scrubbing would raise the count.
    EXPECT_EQ(events.filter("seek").size(), 2);
    EXPECT_EQ(events.back(), "seek 1000") << "one seek at the end, at the last position";
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Markers and playhead use different scales: marker centres run over 264, the width less 18 at
// each end, while the playhead runs over the full 300. The expected x values are left edges, hence
// the 16 and the 5 taken off.
TEST(PlaybackTrack, MarkersAndPlayhead) {
    KitFixture f;
    ASSERT_NE(f.load(kTrack), nullptr) << f.error;
    QQuickItem* track = f.find("track");
    QQuickItem* first = f.find("timeline-frame-0");
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->x(), 18 - 16);
    // Frame 1 starts at 1000 of 4000 ms, so its centre is at 0.25 * 264 + 18 = 84 and its left
    // edge at 68.
    EXPECT_DOUBLE_EQ(f.find("timeline-frame-1")->x(), 0.25 * 264 + 18 - 16);
    EXPECT_TRUE(KitFixture::find(f.find("timeline-frame-1"), "marker-camera")->isVisible());
    EXPECT_FALSE(KitFixture::find(f.find("timeline-frame-2"), "marker-camera")->isVisible())
        << "a short camera list marks only the frames it covers";
    QQuickItem* playhead = f.find("timeline-playhead");
    EXPECT_DOUBLE_EQ(playhead->x(), 300 * 0.25 - 5);
    EXPECT_DOUBLE_EQ(playhead->y(), 44 / 2.0 - 8);
    f.click(KitFixture::find(f.find("timeline-frame-2"), "marker-chip"));
    EXPECT_TRUE(f.root->property("events").toStringList().contains("frame 2"));

    // Nothing to play: no progress, no playhead, evenly spread markers; a tap reports 0 or 1.
    f.root->setProperty("total", 0);
    f.root->setProperty("events", QVariantList());
    f.settle();
    EXPECT_FALSE(f.find("timeline-playhead")->isVisible());
    EXPECT_FALSE(f.find("track-progress")->isVisible());
    // Without a total the start times give no position, so the index does: frame 1 of 0 to 2 sits
    // halfway, with its left edge at 134.
    EXPECT_DOUBLE_EQ(f.find("timeline-frame-1")->x(), 0.5 * 264 + 18 - 16);
    // 200 / 300 rounds to 1 and 100 / 300 to 0, the same results a total of 1 would give.
    f.click(f.find("track-seek-surface"), QPointF(200, 10));
    f.click(f.find("track-seek-surface"), QPointF(100, 10));
    EXPECT_EQ(f.root->property("events").toStringList(), (QStringList{"seek 1", "seek 0"}));

    // Dividing the index by the last index would be 0 / 0 for a single frame, so this case has a
    // result of its own.
    f.root->setProperty("starts", QVariantList{0});
    f.settle();
    EXPECT_DOUBLE_EQ(f.find("timeline-frame-0")->x(), 150 - 16) << "a single frame is centred";
    (void)track;
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// The playhead glows: primary at 35 %, blurred by 6, so the light fades away from the pill over
// several pixels on each side instead of stopping at a ring.
TEST(PlaybackTrack, ThePlayheadGlowFadesAwayFromThePill) {
    KitFixture f(true);
    // Half the time elapsed puts the playhead mid-track, the empty frame list leaves no markers,
    // and on black the green channel measures the glow's light alone.
    ASSERT_NE(f.load(R"(Rectangle {
        color: "black"
        PlaybackTrack { x: 50; y: 100; width: 300; height: 44; totalMs: 4000; elapsedMs: 2000; frameStartsMs: [] }
    })"),
              nullptr)
        << f.error;
    QQuickItem* playhead = f.find("timeline-playhead");
    QQuickItem* glow = KitFixture::find(playhead, "playhead-glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->property("color").value<QColor>(), f.theme()->withOpacity(f.theme()->primary(), 0.35));
    EXPECT_DOUBLE_EQ(glow->property("blur").toDouble(), 6);

    // Above the pill, where only the glow lies (the rail and the markers are beside it).
    const QImage frame = f.window().grabWindow();
    std::vector<int> fade;
    for (int above = 1; above <= 12; ++above) {
        // Grabbed pixels are in window coordinates, so the point is mapped out of the playhead;
        // fade[i] is the sample i + 1 pixels above its top edge.
        const QPoint at = playhead->mapToScene(QPointF(playhead->width() / 2, -above)).toPoint();
        fade.push_back(frame.pixelColor(at).green());
    }
    EXPECT_GT(fade.front(), 10) << "the glow is there next to the pill";
    EXPECT_GT(fade[4], 0) << "and still 5 pixels away";
    EXPECT_LE(fade.back(), 2);
    // Going outward, the light may rise by at most 1 and must fall by less than 30 per pixel: a
    // step from 60 to 20 would fail as an edge.
    for (std::size_t i = 1; i < fade.size(); ++i) {
        EXPECT_LE(fade[i], fade[i - 1] + 1) << i;
        EXPECT_LT(fade[i - 1] - fade[i], 30) << "no hard edge at " << i;
    }
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Clocks and the speed chip set their digits in tabular figures: every digit as wide as the widest,
// so a running clock keeps its width.
TEST(TabularText, EveryDigitTakesTheSameWidth) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Column {
        TabularText { objectName: "ones"; text: "1:11 / 1:11"; font: Theme.bodyMedium.font }
        TabularText { objectName: "eights"; text: "8:08 / 4:48"; font: Theme.bodyMedium.font }
        TabularText { objectName: "speed"; text: "1.5×"; font: Theme.labelLarge.font }
        TabularText { objectName: "empty"; text: ""; font: Theme.labelLarge.font }
        Text { objectName: "plain-ones"; text: "1:11 / 1:11"; font: Theme.bodyMedium.font }
        Text { objectName: "plain-eights"; text: "8:08 / 4:48"; font: Theme.bodyMedium.font }
    })"),
              nullptr)
        << f.error;
    const auto width = [&](const char* name) { return f.find(name)->implicitWidth(); };
    // Both strings have their separators in the same places, so only the digits can make the
    // widths differ. If the typeface's digits were already equally wide, the equality below would
    // hold without TabularText doing anything.
    EXPECT_LT(width("plain-ones"), width("plain-eights") - 4) << "the typeface's own digits are proportional";
    EXPECT_DOUBLE_EQ(width("ones"), width("eights"));
    EXPECT_GE(width("ones"), width("plain-eights") - 0.5);
    EXPECT_GT(width("speed"), 0);
    EXPECT_DOUBLE_EQ(width("empty"), 0);
    EXPECT_EQ(f.find("speed")->property("text").toString(), QString::fromUtf8("1.5×"));
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// The track above something that also handles presses: a MouseArea or a TapHandler.
QByteArray trackOver(const char* beneath) {
    // `beneath` goes in before the track because later siblings stack on top in QML. The snippet
    // may call host.log, so its entries and the track's share one list.
    return QByteArray(R"(Item {
    id: host
    property var events: []
    function log(e) { events = events.concat([e]) }
    )") + beneath +
           R"(
    PlaybackTrack {
        objectName: "track"
        x: 50
        y: 100
        width: 300
        height: 44
        totalMs: 4000
        frameStartsMs: []
        onSought: ms => host.log("seek " + ms)
        onScrubbed: ms => host.log("scrub " + ms)
    }
})";
}

TEST(PlaybackTrack, PressesAlsoReachWhatLiesBeneath) {
    const std::vector<std::pair<const char*, const char*>> beneath = {
        {"MouseArea",
         R"(MouseArea { anchors.fill: parent; onPressed: host.log("beneath press"); onClicked: host.log("beneath tap") })"},
        {"TapHandler", R"(Item { anchors.fill: parent; TapHandler { onTapped: host.log("beneath tap") } })"},
    };
    for (const auto& [kind, qml] : beneath) {
        SCOPED_TRACE(kind);
        // A new fixture for each kind starts with an empty event list.
        KitFixture f;
        ASSERT_NE(f.load(trackOver(qml)), nullptr) << f.error;
        QQuickItem* surface = f.find("track-seek-surface");
        f.click(surface, QPointF(150, 10));
        QStringList events = f.root->property("events").toStringList();
        EXPECT_TRUE(events.contains("seek 2000")) << events.join(", ").toStdString();
        EXPECT_TRUE(events.contains("beneath tap")) << events.join(", ").toStdString();

        // `kind` is a char pointer, so it is wrapped in a string to compare the text and not the
        // address.
        if (std::string(kind) == "MouseArea") {
            // The MouseArea beneath holds the press; the track still follows the drag to its end.
            f.root->setProperty("events", QVariantList());
            QWindow* window = &f.window();
            QTest::mousePress(window, Qt::LeftButton, {}, surface->mapToScene({150, 10}).toPoint());
            for (int x : {200, 250, 225}) {
                QTest::mouseMove(window, surface->mapToScene({double(x), 10}).toPoint());
            }
            QTest::mouseRelease(window, Qt::LeftButton, {}, surface->mapToScene({225, 10}).toPoint());
            events = f.root->property("events").toStringList();
            EXPECT_TRUE(events.contains("beneath press")) << events.join(", ").toStdString();
            // x = 200 gives 200 / 300 * 4000 = 2666.67, rounded to 2667; the release at 225 gives
            // the final 3000.
            EXPECT_TRUE(events.contains("scrub 2667")) << events.join(", ").toStdString();
            EXPECT_EQ(events.filter("seek").size(), 2) << events.join(", ").toStdString();
            EXPECT_EQ(events.filter("seek").last(), "seek 3000");
        }
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

TEST(PlaybackTransport, EnabledRulesAndOptionalButtons) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Column {
        PlaybackTransport {
            objectName: "playing"
            playing: true
            animationEnabled: true
            canStepBack: false
            onPlayPauseRequested: {}
            onPreviousRequested: {}
            onNextRequested: {}
            previousKey: "a-prev"; playKey: "a-play"; nextKey: "a-next"; loopKey: "a-loop"; speedKey: "a-speed"
            showsLoop: true; onLoopToggled: {}
            speed: "faster"
            showsSpeed: true; onSpeedCycled: {}
        }
        PlaybackTransport {
            animationEnabled: false
            onPlayPauseRequested: {}
            onPreviousRequested: {}
            onNextRequested: {}
            previousKey: "b-prev"; playKey: "b-play"; nextKey: "b-next"; loopKey: "b-loop"; speedKey: "b-speed"
            showsLoop: true; onLoopToggled: {}
            speed: "standard"
        }
    })"),
              nullptr)
        << f.error;
    // The key must exist, since the found item is dereferenced; the absent "b-speed" is therefore
    // tested through find itself.
    auto actionable = [&](const char* key) {
        return f.find(key)->property("actionable").toBool();
    };
    EXPECT_TRUE(actionable("a-prev")) << "playing keeps the previous button enabled at the first frame";
    EXPECT_TRUE(actionable("a-play"));
    EXPECT_EQ(f.find("a-play")->property("tooltip").toString(), "Pause");
    EXPECT_EQ(KitFixture::find(f.find("a-speed"), "speed-text")->property("text").toString(),
              QString::fromUtf8("1.5×"));
    // These buttons have their handlers connected just as in the first transport, so a missing
    // handler is not what disables them; here animationEnabled is false.
    EXPECT_FALSE(actionable("b-play"));
    EXPECT_FALSE(actionable("b-next"));
    EXPECT_FALSE(actionable("b-loop"));
    EXPECT_FALSE(actionable("b-prev"));
    EXPECT_EQ(f.find("b-speed"), nullptr) << "no speed chip without its action";
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

}  // namespace
}  // namespace corvane
