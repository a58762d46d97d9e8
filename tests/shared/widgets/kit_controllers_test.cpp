/*
 * Tests the logic behind several kit controls without loading any QML. Inputs go in through
 * setters, the derived values are read back, and signal spies check that notifications come for
 * real changes. PlatformMotion is a single shared instance, so the tests that set its override or
 * write its settings files put it back before they end; otherwise later tests in the same program
 * would start from their leftovers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>

#include "shared/widgets/dropdown_selection.h"
#include "shared/widgets/marquee_controller.h"
#include "shared/widgets/platform_motion.h"
#include "shared/widgets/playback_track_layout.h"
#include "shared/widgets/swipe_row_controller.h"
#include "shared/widgets/ui_kit.h"

namespace corvane::widgets {
namespace {

TEST(PlatformMotion, TheOverrideTurnsTheKitsAnimationsOffAndOnAgain) {
    UiKitObject kit(nullptr);
    QSignalSpy changed(&kit, &UiKitObject::animationsEnabledChanged);
    // The override goes to the shared instance, not to `kit`, so this also checks that a kit made
    // earlier follows it.
    PlatformMotion::setOverride(false);
    EXPECT_FALSE(kit.animationsEnabled());
    EXPECT_FALSE(PlatformMotion::instance().animationsEnabled());
    // A kit made while animations are off starts off.
    EXPECT_FALSE(UiKitObject(nullptr).animationsEnabled());
    PlatformMotion::setOverride(true);
    EXPECT_TRUE(kit.animationsEnabled());
    EXPECT_EQ(changed.count(), 2);
    // An empty override hands the decision back to the desktop's setting, which the test of the
    // settings files depends on.
    PlatformMotion::setOverride(std::nullopt);
}

#if defined(Q_OS_LINUX)
TEST(PlatformMotion, ReadsTheDesktopsAnimationSettingWhereItIsWritten) {
    const struct {
        const char* file;
        const char* text;
        bool enabled;
    } cases[] = {
        {"kdeglobals", "[KDE]\nAnimationDurationFactor=0\n", false},
        {"kdeglobals", "[KDE]\nAnimationDurationFactor=0.5\n", true},
        {"gtk-3.0/settings.ini", "[Settings]\ngtk-enable-animations=false\n", false},
        {"gtk-3.0/settings.ini", "[Settings]\ngtk-enable-animations=true\n", true},
        {"unrelated.ini", "[Settings]\nanything=1\n", true},
    };
    // Tests run with the test folders of QStandardPaths, so the files go there and leave again.
    const QDir config(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text);
        // The folder has to exist before a file in it can be opened for writing; `mkpath` also
        // succeeds when it is already there.
        ASSERT_TRUE(config.mkpath(QStringLiteral("gtk-3.0")));
        const QString path = config.filePath(QString::fromLatin1(c.file));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        // Closing flushes the text to disk, so that `refresh` finds the complete file.
        file.close();
        PlatformMotion::instance().refresh();
        EXPECT_EQ(PlatformMotion::instance().animationsEnabled(), c.enabled);
        // The file goes before the next case, because a leftover that turns animations off could
        // decide that case too; "unrelated.ini" expects true only as long as no such file remains.
        QFile::remove(path);
    }
    // Reads the settings once more with the files gone, so the shared instance does not keep the
    // value of the last case.
    PlatformMotion::instance().refresh();
}
#endif

TEST(SwipeRowController, AsksOncePerSwipeAndOnlyTheAnswerEndsTheWait) {
    SwipeRowController row;
    row.setDeletable(true);
    QSignalSpy deletes(&row, &SwipeRowController::deleteRequested);
    QSignalSpy secondaries(&row, &SwipeRowController::secondaryRequested);
    QSignalSpy answers(&row, &SwipeRowController::answered);

    row.respond(true);
    EXPECT_EQ(answers.count(), 0) << "an answer without a swipe asked about does nothing";
    EXPECT_FALSE(row.release(-119, 300)) << "short of 40 % the row slides back";
    EXPECT_FALSE(row.release(200, 300)) << "a row without a second action is not swiped towards the end";
    EXPECT_EQ(deletes.count() + secondaries.count(), 0);

    // Exactly 40 % is enough: 0.4 * 300 = 120, so -119 slid back and -120 asks. A negative offset
    // is a swipe towards the start, which asks for the deletion.
    EXPECT_TRUE(row.release(-120, 300));
    EXPECT_EQ(deletes.count(), 1);
    EXPECT_TRUE(row.waiting());
    EXPECT_EQ(row.asked(), "start");
    // The first answer ends the wait, so the `true` after it is dropped and the one signal carries
    // `false`.
    row.respond(false);
    row.respond(true);
    ASSERT_EQ(answers.count(), 1) << "the second answer finds nothing waiting";
    EXPECT_EQ(answers.at(0).at(0).toString(), "start");
    EXPECT_FALSE(answers.at(0).at(1).toBool());
    EXPECT_FALSE(row.waiting());

    row.setHasSecondary(true);
    // The row can ask again because the earlier swipe was answered. The same distance in the
    // positive direction now reaches the second action, which was refused before
    // `setHasSecondary`.
    EXPECT_TRUE(row.release(120, 300));
    EXPECT_EQ(secondaries.count(), 1);
    EXPECT_EQ(row.asked(), "end");
    EXPECT_EQ(row.childShape(1.5, false, 12), (RowShapeValue{12, 1.5}));
}

TEST(MarqueeController, FollowsItsInputsAndNotifiesOnlyChanges) {
    MarqueeController marquee;
    // Text and room are equally wide, the limit at which the text still fits and stays plain.
    marquee.setAvailableWidth(100);
    marquee.setTextWidth(100);
    EXPECT_EQ(marquee.mode(), "plain");
    QSignalSpy modes(&marquee, &MarqueeController::modeChanged);
    QSignalSpy timings(&marquee, &MarqueeController::timingChanged);
    QSignalSpy offsets(&marquee, &MarqueeController::offsetChanged);

    marquee.setValue(0.9);
    EXPECT_EQ(marquee.offset(), 0) << "a text that fits stands still";
    marquee.setTextWidth(100);
    EXPECT_EQ(modes.count() + timings.count() + offsets.count(), 0);

    marquee.setTextWidth(140);
    EXPECT_EQ(marquee.mode(), "scrolling");
    EXPECT_EQ(marquee.timing(), MarqueeTimingValue::of(MarqueeTiming::forTextWidth(140)));
    // The value 0.9 was set while the text stood still and is kept, so the offset matches it as
    // soon as the text becomes too wide.
    EXPECT_DOUBLE_EQ(marquee.offset(), MarqueeTiming::forTextWidth(140).offsetAt(0.9));
    EXPECT_EQ(modes.count(), 1);
    EXPECT_EQ(timings.count(), 1);

    // The text is still too wide but may not move, so it is cut short, and the offset returns to 0
    // although the value is still 0.9.
    marquee.setAnimationsEnabled(false);
    EXPECT_EQ(marquee.mode(), "ellipsis");
    EXPECT_EQ(marquee.offset(), 0);
    marquee.setAnimationsEnabled(true);
    // Animations are on again first, so the ellipsis here comes from the width alone.
    marquee.setAvailableWidth(-1);
    EXPECT_EQ(marquee.mode(), "ellipsis") << "an unbounded width never scrolls";
}

TEST(PlaybackTrackLayout, PlacesMarkersAndPlayheadForTheTimesAndWidth) {
    PlaybackTrackLayout track;
    track.setWidth(300);
    track.setFrameStartsMs({0, 1000, 2000});
    EXPECT_EQ(track.markerLefts(), (QList<qreal>{2, 134, 266})) << "without a total the frames spread evenly";
    track.setTotalMs(4000);
    track.setElapsedMs(1000);
    // With a total, a marker stands at its share of a 264 wide span that starts at 2: 1000 of 4000
    // ms gives 2 + 264 * 0.25 = 68, and 2000 ms gives 2 + 132 = 134.
    EXPECT_EQ(track.markerLefts(), (QList<qreal>{2, 68, 134}));
    EXPECT_DOUBLE_EQ(track.fraction(), 0.25);
    EXPECT_DOUBLE_EQ(track.playheadLeft(), 70);

    QSignalSpy markers(&track, &PlaybackTrackLayout::markerLeftsChanged);
    track.setElapsedMs(2000);
    EXPECT_EQ(markers.count(), 0) << "playing moves the playhead only";
    track.setCompact(true);
    // Compact keeps the 264 wide span but starts it at 4, so each marker shifts by 2.
    EXPECT_EQ(track.markerLefts(), (QList<qreal>{4, 70, 136}));
    track.setFrameStartsMs({0});
    // The middle of the compact span is 4 + 132 = 136; the frame's start at 0 ms would otherwise
    // put it at 4.
    EXPECT_EQ(track.markerLefts(), (QList<qreal>{136})) << "a single frame is centred";
}

TEST(DropdownSelection, IndexOfTheFirstEqualValue) {
    DropdownSelection selection;
    EXPECT_EQ(selection.index(), -1);
    selection.setValues({"a", "b", "b"});
    selection.setCurrent("b");
    // "b" stands at 1 and at 2, and the first match wins.
    EXPECT_EQ(selection.index(), 1);
    selection.setCurrent(QVariant());
    EXPECT_EQ(selection.index(), -1) << "no value selects nothing";
    selection.setCurrent("c");
    EXPECT_EQ(selection.index(), -1);
}

}  // namespace
}  // namespace corvane::widgets
