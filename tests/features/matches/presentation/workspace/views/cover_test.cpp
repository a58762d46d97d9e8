/*
 * Tests the full-screen category cover, first through the layer that creates and removes covers
 * and then on its own for its entrance. The layer is driven by its label: an empty one leaves it
 * disabled, a changed one brings a new cover item, and new supporting text updates the existing
 * item. A tap is reported through dismissed(), after which the test clears the label itself to
 * make the cover go.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "tests/features/matches/presentation/workspace/views/views_fixture.h"

namespace corvane::matches {
namespace {

using testing::kDesktop;
using testing::kPhoneLandscape;
using testing::ViewsFixture;

TEST(MatchCoverLayer, OnlyANewLabelMakesANewCoverAndATapDismisses) {
    for (const auto& layout : {kDesktop, kPhoneLandscape}) {
        SCOPED_TRACE(layout.name);
        ViewsFixture f;
        ASSERT_NE(f.load("MatchCoverLayer", "", layout), nullptr) << f.kit.error << f.kit.firstWarning();
        EXPECT_FALSE(f.view->isEnabled()) << "no label: taps reach the board";
        EXPECT_EQ(f.shown("match-category-cover"), nullptr);

        f.set("label", "Corners");
        f.set("supporting", "3 tactics");
        QQuickItem* first = f.shown("match-category-cover");
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(f.view->isEnabled());
        EXPECT_EQ(f.shown("match-cover-label")->property("text").toString(), "CORNERS");
        EXPECT_EQ(f.shown("match-cover-supporting")->property("text").toString(), "3 tactics");

        f.set("supporting", "1 tactic on this match");
        // The same pointer means the same item, so changing the supporting text did not restart
        // the entrance.
        EXPECT_EQ(f.shown("match-category-cover"), first) << "the same label keeps its cover";
        EXPECT_EQ(f.shown("match-cover-supporting")->property("text").toString(), "1 tactic on this match");

        f.set("label", "Attack");
        QQuickItem* second = f.shown("match-category-cover");
        ASSERT_NE(second, nullptr);
        // first is only compared and never dereferenced, since the old cover may be destroyed by
        // now.
        EXPECT_NE(second, first) << "a new label replays the entrance";

        QSignalSpy dismissed(f.view, SIGNAL(dismissed()));
        f.kit.click(second);
        EXPECT_EQ(dismissed.count(), 1);
        f.set("label", "");
        EXPECT_FALSE(f.view->isEnabled());
        // Input is released as soon as the label is empty, but the cover item may take a while to
        // leave, so its absence is polled for.
        EXPECT_TRUE(corvane::testing::waitUntil([&] { return f.shown("match-category-cover") == nullptr; }));
    }
}

TEST(MatchCategoryCover, TheEntrancePlaysOnceOver420Milliseconds) {
    ViewsFixture f;
    ASSERT_NE(f.load("MatchCategoryCover", " label: \"Defense\"\n supporting: \"4 tactics\"\n", kDesktop),
              nullptr)
        << f.kit.error;
    // Looked up as a plain QObject by object name, because an animation is not a visual item that
    // shown() could return.
    QObject* entrance = f.view->findChild<QObject*>("match-cover-entrance");
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->property("duration").toInt(), 420);
    // The final opacity and bar width hold only once progress reaches 1, so the checks below have
    // to wait for it.
    ASSERT_TRUE(
        corvane::testing::waitUntil([&] { return f.view->property("progress").toDouble() >= 1.0; }));
    EXPECT_FALSE(entrance->property("running").toBool());
    EXPECT_DOUBLE_EQ(f.view->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(f.shown("match-cover-bar")->width(), 72.0);
}

}  // namespace
}  // namespace corvane::matches
