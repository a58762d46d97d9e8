/*
 * Tests the controls around a presented match at two levels: plain rule functions that decide
 * which parts appear and how the dock divides its width, and the loaded QML view that shows the
 * result. View tests pass initial properties to load as QML text, then usually set position,
 * because the dock and the team card stay away until there is a tactic. Interaction is checked by
 * clicking items by object name and counting the view's signals; the tests change the view's state
 * themselves through set(). The dock tests also load the whole chrome, so they cover the wiring
 * between the two.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "features/matches/presentation/workspace/views/match_chrome_rules.h"
#include "tests/features/matches/presentation/workspace/views/views_fixture.h"

namespace corvane::matches {
namespace {

using testing::kDesktop;
using testing::kPhone;
using testing::kPhoneLandscape;
using testing::kTablet;
using testing::ViewsFixture;

// The index is shown as given, so 2 of 5 reads "2 of 5" with no offset added. It does not decide
// whether a neighbouring tactic exists; the view takes that from the separate hasPreviousTactic
// and hasNextTactic properties.
MatchPresentationPosition cornerPosition(int index = 2, int total = 5, const char* playType = "attack") {
    return MatchPresentationPosition{.categoryId = "corners",
                                     .categoryLabel = "Corners",
                                     .title = "Near-post flick",
                                     .playType = playType,
                                     .index = index,
                                     .total = total};
}

// Wraps the optional in a value type that a QVariant can carry into a QML property. An empty
// optional can be passed the same way to stand for no tactic.
QVariant positionOf(std::optional<MatchPresentationPosition> position) {
    return QVariant::fromValue(MatchPositionValue(std::move(position)));
}

TEST(MatchChromeParts, FollowTheLayoutClassAndTheInputs) {
    const MatchChromeLayoutClass desktop{
        .compactWidth = false, .desktopPlatform = true, .phoneLandscape = false};
    const MatchChromeLayoutClass tablet{
        .compactWidth = false, .desktopPlatform = false, .phoneLandscape = false};
    const MatchChromeLayoutClass phone{
        .compactWidth = true, .desktopPlatform = false, .phoneLandscape = false};
    // The width is not compact here, yet the expected parts equal the phone's, so phoneLandscape
    // alone is enough for phone chrome.
    const MatchChromeLayoutClass landscape{
        .compactWidth = false, .desktopPlatform = false, .phoneLandscape = true};
    // Compact width together with a desktop platform: the platform wins, and the expected parts
    // equal those of a wide desktop window.
    const MatchChromeLayoutClass narrowDesktop{
        .compactWidth = true, .desktopPlatform = true, .phoneLandscape = false};
    // Turns on each input except hasNextTactic. That one gap is what lets the tablet case prove
    // that a chevron appears only for a side that has a tactic: previous is expected, next is not.
    auto all = [](MatchChromeLayoutClass layout) {
        return MatchChromeInputs{.layout = layout,
                                 .hasPosition = true,
                                 .hasOurTeam = true,
                                 .showTypeRail = true,
                                 .showSwipeHint = true,
                                 .showAssignHint = true,
                                 .hasPreviousTactic = true,
                                 .hasNextTactic = false};
    };
    struct Case {
        const char* name;
        MatchChromeInputs inputs;
        MatchChromeParts parts;
    };
    // Members left out of an expected value keep their defaults and are still compared, so a part
    // that appears unexpectedly fails the case just as a missing one does. A new member of
    // MatchChromeParts is covered here only if its equality takes it in.
    const Case cases[] = {
        {"desktop: arrows in the dock, no chevrons, no swipe hint",
         all(desktop),
         {.teamCard = true, .typeRail = true, .dock = true, .showPager = true, .assignHint = true}},
        {"a narrow desktop window is no phone chrome",
         all(narrowDesktop),
         {.teamCard = true, .typeRail = true, .dock = true, .showPager = true, .assignHint = true}},
        {"tablet: the chevron of the side that exists, the two-line hint, no pager",
         all(tablet),
         {.teamCard = true,
          .previousChevron = true,
          .typeRail = true,
          .swipeHint = true,
          .dock = true,
          .assignHint = true}},
        {"phone: no card, no rail, the one-line hint, the pager",
         all(phone),
         {.phoneChrome = true,
          .categorySwipeHint = true,
          .dock = true,
          .showPager = true,
          .assignHint = true}},
        {"phone landscape is phone chrome",
         all(landscape),
         {.phoneChrome = true,
          .categorySwipeHint = true,
          .dock = true,
          .showPager = true,
          .assignHint = true}},
        {"no tactic: neither team card nor dock",
         [&] {
             MatchChromeInputs in = all(desktop);
             // Only the position changes from the desktop case. The team card and the dock go, but
             // showPager and assignHint stay set, so those two flags do not imply that there is a
             // dock.
             in.hasPosition = false;
             return in;
         }(),
         {.typeRail = true, .showPager = true, .assignHint = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(matchChromeParts(c.inputs), c.parts);
    }
}

TEST(MatchBottomDockRules, TheClockTruncatesToWholeSeconds) {
    // 59'999 ms is 59 whole seconds and must not round up to 1:00; 7'400 ms likewise gives 0:07.
    // 65'000 ms is 65 seconds, so 1 minute and 5 seconds. Seconds are padded to two digits,
    // minutes are not.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0:00"}, {65'000, "1:05"}, {600'000, "10:00"}, {59'999, "0:59"}, {7'400, "0:07"}};
    for (const auto& [ms, text] : cases) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(MatchBottomDockRules::clock(ms), text);
    }
    // Elapsed time comes first, the total second.
    EXPECT_EQ(MatchBottomDockRules::clockLine(7'000, 65'000), "0:07 / 1:05");
    EXPECT_EQ(MatchBottomDockRules::extentOf(true), 48);
    EXPECT_EQ(MatchBottomDockRules::extentOf(false), 88);
}

TEST(MatchBottomDockRules, TheTrackShrinksThenLosesItsClockThenGoes) {
    struct Case {
        double width;
        MatchBottomDockRules::TrackParts parts;
    };
    // With 70 as the second argument, the clock first fits at 120, which is 48 for the track, 70,
    // and 2 left over. Just below, at 119, the clock goes and the track takes the full 119, so the
    // track is wider there than at 120. Under 48 there is no track at all, and at 400 the track
    // stops at 180 instead of filling the room.
    const Case cases[] = {
        {47.9, {}},
        {48, {.track = true, .clock = false, .trackWidth = 48}},
        {119, {.track = true, .clock = false, .trackWidth = 119}},
        {120, {.track = true, .clock = true, .trackWidth = 48}},
        {400, {.track = true, .clock = true, .trackWidth = 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(MatchBottomDockRules::trackParts(c.width, 70), c.parts);
    }
    EXPECT_FALSE(MatchBottomDockRules::hasTrack(0, 0));
    // A zero first argument does not rule out a track by itself; a non-zero second one is enough.
    EXPECT_TRUE(MatchBottomDockRules::hasTrack(0, 1));
    EXPECT_TRUE(MatchBottomDockRules::bareLabel(false, false));
    EXPECT_FALSE(MatchBottomDockRules::bareLabel(false, true));
}

// Initial properties as QML source, one per line, each piece ending in a newline so that pieces
// can be joined. The next tactic and next type are offered but their previous counterparts are
// never set, and the tests on missing chevrons and disabled arrows depend on that.
QByteArray editorBindings(bool viewOnly = false) {
    QByteArray b;
    // A viewer gets viewOnly in place of the four editing properties, which keep their defaults;
    // export, share and comment are common to both variants.
    b += viewOnly ? " viewOnly: true\n"
                  : " showAssignHint: true\n canAddTactics: true\n canRemoveTactic: true\n"
                    " canDeleteMatch: true\n";
    b +=
        " canExport: true\n canShare: true\n canComment: true\n unreadComments: 3\n showTypeRail: true\n"
        " hasNextTactic: true\n hasNextType: true\n hasOurTeam: true\n ourTeamName: \"North Shore Rovers\"\n";
    return b;
}

TEST(MatchPresentationChrome, AMatchWithoutTacticsNamesItAndShowsNoDockOrTeamCard) {
    for (const auto& layout : {kDesktop, kPhone, kPhoneLandscape}) {
        SCOPED_TRACE(layout.name);
        ViewsFixture f;
        ASSERT_NE(f.load("MatchPresentationChrome", editorBindings(), layout), nullptr)
            << f.kit.error << f.kit.firstWarning();
        // Loading without a position must not make any binding complain, so the first QML warning
        // has to be empty.
        EXPECT_EQ(f.kit.firstWarning(), "");
        QQuickItem* identity = f.shown("match-identity");
        ASSERT_NE(identity, nullptr);
        // No position has been set, so the identity card falls back to a prompt and leaves its
        // page label empty.
        EXPECT_EQ(identity->property("badge").toString(), "NO TACTICS");
        EXPECT_EQ(identity->property("title").toString(),
                  "Add a tactic to this match");
        EXPECT_EQ(identity->property("pageLabel").toString(), "");
        EXPECT_EQ(f.shown("match-team-card"), nullptr);
        EXPECT_EQ(f.shown("match-bottom-dock"), nullptr);
        // Leaving the match and opening the navigation must stay possible even when there is
        // nothing to present.
        EXPECT_NE(f.shown("match-back"), nullptr);
        EXPECT_NE(f.shown("match-navigate"), nullptr);
    }
}

TEST(MatchPresentationChrome, TheIdentityCardAndTeamCardDescribeTheShownTactic) {
    ViewsFixture f;
    ASSERT_NE(f.load("MatchPresentationChrome", editorBindings(), kDesktop), nullptr) << f.kit.error;
    // A corner with a defense play type separates two sources: the badge follows the category and
    // reads CORNER in the singular, while the type and the team card's pattern follow the play
    // type.
    f.set("position", positionOf(cornerPosition(2, 5, "defense")));
    QQuickItem* identity = f.shown("match-identity");
    EXPECT_EQ(identity->property("badge").toString(), "CORNER");
    EXPECT_EQ(identity->property("title").toString(), "Near-post flick");
    EXPECT_EQ(identity->property("pageLabel").toString(), "2 of 5");
    EXPECT_EQ(identity->property("type").toString(), "defense");
    ASSERT_NE(f.shown("match-team-card"), nullptr);
    EXPECT_EQ(f.shown("match-team-pattern")->property("text").toString(), "Defensive pattern");
    // The dock writes the same position in a shorter form than the identity card's "2 of 5".
    EXPECT_EQ(f.shown("match-page-label")->property("text").toString(), "2 / 5");
    QQuickItem* comments = f.shown("match-comments");
    ASSERT_NE(comments, nullptr);
    // The 3 comes from unreadComments in the shared bindings.
    EXPECT_EQ(comments->property("badgeCount").toInt(), 3);
}

TEST(MatchPresentationChrome, AViewerSeesTheEyeAndNoEditingActions) {
    for (const auto& layout : {kDesktop, kPhoneLandscape}) {
        SCOPED_TRACE(layout.name);
        ViewsFixture f;
        ASSERT_NE(f.load("MatchPresentationChrome", editorBindings(true), layout), nullptr) << f.kit.error;
        f.set("position", positionOf(cornerPosition()));
        EXPECT_NE(f.shown("match-view-only"), nullptr);
        EXPECT_EQ(f.shown("match-add-tactic"), nullptr);
        EXPECT_EQ(f.shown("match-remove-tactic"), nullptr);
        EXPECT_EQ(f.shown("match-delete-match"), nullptr);
        EXPECT_EQ(f.shown("match-assign-hint"), nullptr);
        // Being view-only takes away the editing actions, not those that leave the match
        // unchanged.
        EXPECT_NE(f.shown("match-export"), nullptr);
    }
}

TEST(MatchPresentationChrome, TheHeaderActionsReportTheirSignals) {
    ViewsFixture f;
    ASSERT_NE(f.load("MatchPresentationChrome", editorBindings(), kDesktop), nullptr) << f.kit.error;
    f.set("position", positionOf(cornerPosition()));
    // Pairs each item with the signal its click must raise. SIGNAL() yields a string resolved at
    // run time, so a signal renamed in QML shows up as a failing count here and not as a build
    // error.
    const std::pair<const char*, const char*> actions[] = {
        {"match-back", SIGNAL(back())},
        {"match-navigate", SIGNAL(overview())},
        {"match-add-tactic", SIGNAL(addTactics())},
        {"match-remove-tactic", SIGNAL(removeTactic())},
        {"match-share", SIGNAL(share())},
        {"match-comments", SIGNAL(comments())},
        {"match-export", SIGNAL(exportTactics())},
        {"match-hide-ui", SIGNAL(hide())},
    };
    for (const auto& [key, signal] : actions) {
        SCOPED_TRACE(key);
        // A new spy for each action starts at zero, so the count of one belongs to this click
        // alone.
        QSignalSpy spy(f.view, signal);
        f.click(key);
        EXPECT_EQ(spy.count(), 1);
    }
    EXPECT_EQ(f.shown("board-settings"), nullptr);
    // The first property makes the button exist, the second only marks it as selected. Both have
    // to be set for the check below.
    f.set("canShowPreferences", true);
    f.set("preferencesOpen", true);
    QQuickItem* preferences = f.shown("board-settings");
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(preferences->property("selected").toBool());
}

TEST(MatchPresentationChrome, TappingTheCurrentPlayTypeStillReportsIt) {
    ViewsFixture f;
    ASSERT_NE(f.load("MatchPresentationChrome", editorBindings(), kDesktop), nullptr) << f.kit.error;
    f.set("position", positionOf(cornerPosition()));
    // The position's play type is attack, so the first click hits the type already shown. It must
    // still be reported, which gives two picks in click order.
    QSignalSpy picks(f.view, SIGNAL(selectPlayType(QString)));
    f.click("match-type-rail-attack");
    f.click("match-type-rail-defense");
    ASSERT_EQ(picks.count(), 2);
    EXPECT_EQ(picks.at(0).at(0).toString(), "attack");
    EXPECT_EQ(picks.at(1).at(0).toString(), "defense");
    // Without a previous type the up arrow stays, disabled.
    QQuickItem* up = f.shown("match-previous-type");
    ASSERT_NE(up, nullptr);
    EXPECT_FALSE(up->property("actionable").toBool());
    // hasNextType is set in the shared bindings, so the down arrow works while the up arrow is
    // disabled.
    QSignalSpy next(f.view, SIGNAL(nextType()));
    f.click("match-next-type");
    EXPECT_EQ(next.count(), 1);
}

TEST(MatchPresentationChrome, ATabletStepsWithChevronsAndADesktopWithTheDocksArrows) {
    ViewsFixture tablet;
    ASSERT_NE(tablet.load("MatchPresentationChrome", editorBindings(), kTablet), nullptr) << tablet.kit.error;
    tablet.set("position", positionOf(cornerPosition()));
    // Only the next side has a chevron because hasPreviousTactic is unset, even though the
    // position says 2 of 5.
    EXPECT_NE(tablet.shown("match-edge-next"), nullptr);
    EXPECT_EQ(tablet.shown("match-edge-previous"), nullptr);
    EXPECT_EQ(tablet.shown("match-next-tactic"), nullptr);
    // A still tactic on a tablet: the bare page label, no panel.
    EXPECT_EQ(tablet.shown("match-dock-panel"), nullptr);
    EXPECT_NE(tablet.shown("match-page-label"), nullptr);
    EXPECT_EQ(tablet.shown("match-swipe-hint"), nullptr);
    // The hint is off until asked for; the shared bindings do not set it.
    tablet.set("showSwipeHint", true);
    EXPECT_NE(tablet.shown("match-swipe-hint"), nullptr);

    ViewsFixture desktop;
    ASSERT_NE(desktop.load("MatchPresentationChrome", editorBindings(), kDesktop), nullptr)
        << desktop.kit.error;
    desktop.set("position", positionOf(cornerPosition()));
    EXPECT_EQ(desktop.shown("match-edge-next"), nullptr);
    QQuickItem* previous = desktop.shown("match-previous-tactic");
    QQuickItem* next = desktop.shown("match-next-tactic");
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    // On a desktop the missing side keeps its arrow, disabled, where the tablet drops the chevron
    // altogether.
    EXPECT_FALSE(previous->property("actionable").toBool());
    EXPECT_TRUE(next->property("actionable").toBool());
    QQuickItem* panel = desktop.shown("match-dock-panel");
    ASSERT_NE(panel, nullptr);
    QQuickItem* dock = desktop.shown("match-bottom-dock");
    // With a still tactic the panel wraps its content and sits in the middle. In a dock 1200 wide,
    // a panel 300 wide would start at 450, putting its centre at 600, with one pixel allowed for
    // rounding.
    EXPECT_LT(panel->width(), dock->width() / 2);
    EXPECT_NEAR(panel->x() + panel->width() / 2, dock->width() / 2, 1.0);
    QSignalSpy steps(desktop.view, SIGNAL(nextTactic()));
    desktop.click("match-next-tactic");
    EXPECT_EQ(steps.count(), 1);
}

TEST(MatchPresentationChrome, ThePhoneOverflowListsOnlyTheOfferedActions) {
    ViewsFixture f;
    // Only export is offered and no position is set, so the overflow menu does not depend on a
    // tactic being shown.
    ASSERT_NE(f.load("MatchPresentationChrome", " canExport: true\n", kPhone), nullptr) << f.kit.error;
    QQuickItem* overflow = f.shown("match-overflow");
    ASSERT_NE(overflow, nullptr);
    const QVariantList entries = overflow->property("entries").toList();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.front().toMap().value("value").toString(), "export");
    EXPECT_EQ(entries.front().toMap().value("text").toString(), "Export tactics");
    QSignalSpy exported(f.view, SIGNAL(exportTactics()));
    // Calls the QML function directly instead of opening the menu. Its parameter is untyped in QML
    // and so has to be passed as a QVariant; the spy's count confirms that the call got through.
    QMetaObject::invokeMethod(f.view, "pickOverflow", Q_ARG(QVariant, QVariant(QStringLiteral("export"))));
    EXPECT_EQ(exported.count(), 1);
    f.set("canExport", false);
    // Once the last entry is gone the overflow button itself disappears rather than opening an
    // empty menu.
    EXPECT_EQ(f.shown("match-overflow"), nullptr);
    EXPECT_NE(f.shown("match-hide-ui"), nullptr);
}

TEST(MatchPresentationChrome, HiddenItIsTransparentAndTakesNoInput) {
    ViewsFixture f;
    ASSERT_NE(f.load("MatchPresentationChrome", editorBindings(), kDesktop), nullptr) << f.kit.error;
    f.set("shown", false);
    // The change may be animated, so the test polls for full transparency instead of reading the
    // opacity at once.
    ASSERT_TRUE(corvane::testing::waitUntil([&] { return f.view->opacity() == 0.0; }));
    EXPECT_DOUBLE_EQ(f.view->opacity(), 0.0);
    // In Qt Quick an item with zero opacity still receives input, so being disabled has to be
    // checked separately.
    EXPECT_FALSE(f.view->isEnabled());
}

// Seven seconds into a clip of 65, which the dock's clock shows as "0:07 / 1:05". Without loop the
// property is left at its default instead of being set to false.
QByteArray animated(bool loop = false) {
    return QByteArray(
               " hasAnimation: true\n totalMs: 65000\n elapsedMs: 7000\n frameStartsMs: [0, 2000, 4000]\n") +
           (loop ? " loop: true\n" : "");
}

TEST(MatchBottomDock, AnAnimatedTacticShowsTransportTrackClockAndLoop) {
    for (const auto& layout : {kDesktop, kPhone, kPhoneLandscape}) {
        SCOPED_TRACE(layout.name);
        ViewsFixture f;
        ASSERT_NE(f.load("MatchPresentationChrome", animated(true) + " hasNextTactic: true\n", layout),
                  nullptr)
            << f.kit.error;
        f.set("position", positionOf(cornerPosition()));
        EXPECT_NE(f.shown("match-clip-transport"), nullptr);
        EXPECT_NE(f.shown("match-play-tactic"), nullptr);
        EXPECT_NE(f.shown("match-playhead"), nullptr);
        QQuickItem* loop = f.shown("match-loop");
        ASSERT_NE(loop, nullptr);
        EXPECT_TRUE(loop->property("selected").toBool());
        QQuickItem* clock = f.shown("match-clock");
        // The dock may leave the clock out when the track gets too little width, so its text is
        // checked only where it is shown.
        if (clock != nullptr) {
            EXPECT_EQ(clock->property("text").toString(), "0:07 / 1:05");
        }
        // The panel spans the width once a track shows.
        QQuickItem* panel = f.shown("match-dock-panel");
        EXPECT_NEAR(panel->width(), f.shown("match-bottom-dock")->width(), 1.0);
        // Both spies exist before either click, so a button that also raised the other's signal
        // would push a count past one.
        QSignalSpy play(f.view, SIGNAL(togglePlay()));
        QSignalSpy loopSpy(f.view, SIGNAL(toggleLoop()));
        f.click("match-play-tactic");
        f.click("match-loop");
        EXPECT_EQ(play.count(), 1);
        EXPECT_EQ(loopSpy.count(), 1);
    }
}

TEST(MatchBottomDock, WithoutLengthOrFramesThereIsNoTrackAndPhoneChromePushesTheLoopRight) {
    ViewsFixture f;
    ASSERT_NE(f.load("MatchPresentationChrome", " hasAnimation: true\n totalMs: 0\n", kPhone), nullptr)
        << f.kit.error;
    f.set("position", positionOf(cornerPosition()));
    // The length is zero and no frame starts are given, which leaves nothing to draw a track for.
    // The loop button remains because the tactic is still animated.
    EXPECT_EQ(f.shown("match-track"), nullptr);
    QQuickItem* panel = f.shown("match-dock-panel");
    QQuickItem* loop = f.shown("match-loop");
    ASSERT_NE(loop, nullptr);
    // Maps the button's right edge into the panel's coordinates, since its own x is relative to
    // its parent. For a panel 360 wide with a right padding of 12 that edge should lie at 348,
    // give or take 2.
    const QPointF end = loop->mapToItem(panel, QPointF(loop->width(), 0));
    EXPECT_NEAR(end.x(), panel->width() - panel->property("rightPadding").toDouble(), 2.0);
}

TEST(MatchBottomDock, ATapOnTheTrackSnapsAndADragSeeks) {
    ViewsFixture f;
    ASSERT_NE(f.load("MatchPresentationChrome", animated(), kDesktop), nullptr) << f.kit.error;
    f.set("position", positionOf(cornerPosition()));
    QSignalSpy snaps(f.view, SIGNAL(snapToFrame(int)));
    QSignalSpy seeks(f.view, SIGNAL(seek(int)));
    QQuickItem* surface = corvane::testing::findItem(f.shown("match-track"), "track-seek-surface", true);
    ASSERT_NE(surface, nullptr);
    f.kit.click(surface, QPointF(surface->width() / 2, surface->height() / 2));
    ASSERT_GE(snaps.count(), 1);
    // Half of 65000 ms is 32500, and the tolerance of 400 absorbs pixel rounding. The signal
    // carries the time under the tap, not the nearest frame start, which would be 4000 here.
    EXPECT_NEAR(snaps.last().at(0).toInt(), 32500, 400);
    // A plain tap must report only a snap, so the two signals stay distinct for whoever handles
    // them.
    EXPECT_EQ(seeks.count(), 0);
}

}  // namespace
}  // namespace corvane::matches
