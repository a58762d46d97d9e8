/*
 * Dismisses the swipe hint through one controller, then opens the same preferences file again to
 * show that the flag reached the disk and is read at construction.
 */
#include "features/matches/data/match_presentation_prefs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tests/core/database/database_test_support.h"

namespace corvane::matches {
namespace {

using ::corvane::testing::await;

TEST(MatchPresentationPrefs, TheDismissedHintIsStoredOnceAndReadOnTheNextStart) {
    QTemporaryDir folder;
    const std::string file = folder.filePath("preferences.json").toStdString();
    {
        MatchPresentationPrefsController prefs(SharedPreferences::open(file));
        EXPECT_FALSE(prefs.state().swipeHintDismissed);
        int published = 0;
        const Subscription listening = prefs.listen([&](const MatchPresentationPrefs&) { ++published; });
        await(prefs.dismissSwipeHint());
        await(prefs.dismissSwipeHint());
        EXPECT_TRUE(prefs.state().swipeHintDismissed);
        // The second dismissal finds the flag already set, so listeners hear of one change, not
        // two.
        EXPECT_EQ(published, 1);
    }
    // The first controller is gone by now, so the value must come from what was stored.
    const auto reopened = SharedPreferences::open(file);
    EXPECT_EQ(reopened->getBool(MatchPresentationPrefsController::kSwipeHintDismissedKey), true);
    EXPECT_TRUE(MatchPresentationPrefsController(reopened).state().swipeHintDismissed);
}

}  // namespace
}  // namespace corvane::matches
