/*
 * Checks how marker appearance, board layer visibility and tactic playback speed are read from and
 * written to SharedPreferences. Each case builds its own in-memory store, seeds it with raw
 * strings where needed and puts controllers on top, so that stored text and controller state can
 * be compared. Loading leaves the store as it was: unusable text gives a default state and stays
 * in place until a real change overwrites it.
 */
#include "features/settings/data/board_preferences.h"

#include <gtest/gtest.h>

#include <vector>

#include "features/tactics/data/playback_prefs/tactic_playback_speed_controller.h"

namespace corvane::settings {
namespace {

TEST(BoardPreferencesTest, NothingStoredGivesTheBuiltInDefaultsAndWritesNothing) {
    const auto preferences = SharedPreferences::inMemory();
    // The override makes both providers use this store, so the empty key list below also covers
    // whatever they would have written.
    ProviderContainer container(
        {sharedPreferencesProvider.overrideWith([preferences](ProviderRef&) { return preferences; })});
    EXPECT_EQ(container.read(markerAppearanceProvider)->state(), models::MarkerAppearance{});
    EXPECT_EQ(container.read(boardLayerVisibilityProvider)->state(), BoardLayerVisibility{});
    EXPECT_TRUE(preferences->keys().empty());
}

TEST(BoardPreferencesTest, BrokenStoredTextReadsAsDefaultAndStaysUntilTheNextSet) {
    const auto preferences = SharedPreferences::inMemory();
    // This text is valid JSON of the wrong shape, while the layer text below does not parse at
    // all; both must end in defaults.
    preferences->setString("marker_appearance", "[1,2]");
    preferences->setString("board_layer_visibility", "{not json");
    MarkerAppearanceController appearance(preferences);
    BoardLayerVisibilityController layers(preferences);
    EXPECT_EQ(appearance.state(), models::MarkerAppearance{});
    EXPECT_EQ(layers.state(), BoardLayerVisibility{});
    EXPECT_EQ(preferences->getString("marker_appearance"), "[1,2]");

    const BoardLayerVisibility noBall = BoardLayerVisibility{}.copyWith({.showBall = false});
    EXPECT_TRUE(layers.set(noBall));
    EXPECT_EQ(BoardLayerVisibility::decode(preferences->getString("board_layer_visibility")), noBall);
    // A second controller on the same store acts like a restart: it has to find the hidden ball in
    // the stored text.
    EXPECT_EQ(BoardLayerVisibilityController(preferences).state(), noBall);
}

TEST(BoardPreferencesTest, SetNotifiesAtOnceAndAnEqualValueNeitherNotifiesNorWrites) {
    const auto preferences = SharedPreferences::inMemory();
    MarkerAppearanceController controller(preferences);
    std::vector<double> heard;
    const Subscription listening = controller.listen(
        [&heard](const models::MarkerAppearance& next) { heard.push_back(next.jerseyScale); });

    // The state already equals the default, so set reports success although no listener runs and
    // the key stays absent.
    EXPECT_TRUE(controller.set(models::MarkerAppearance{}));
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(preferences->containsKey("marker_appearance"));

    const models::MarkerAppearance bigger = models::MarkerAppearance{}.copyWith({.jerseyScale = 1.4});
    controller.set(bigger);
    EXPECT_EQ(heard, std::vector<double>{1.4});
    EXPECT_EQ(preferences->getString("marker_appearance"), bigger.encode());

    controller.set(bigger);
    EXPECT_EQ(heard.size(), 1u);
}

TEST(BoardPreferencesTest, PlaybackSpeedLoadsUnknownNamesAsStandardAndCyclesAround) {
    const auto preferences = SharedPreferences::inMemory();
    preferences->setString("tactic_playback_speed", "fast");
    tactics::TacticPlaybackSpeedController speed(preferences);
    EXPECT_EQ(speed.state(), tactics::TacticPlaybackSpeed::standard);

    int heard = 0;
    const Subscription listening = speed.listen([&heard](const tactics::TacticPlaybackSpeed&) { ++heard; });
    // The comparison is with the state, not with the stored text: "fast" was loaded as standard,
    // so choosing standard is no change and "fast" stays stored.
    speed.choose(tactics::TacticPlaybackSpeed::standard);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(preferences->getString("tactic_playback_speed"), "fast");

    // Two steps lead from standard to slower by way of another speed, and each one notifies, which
    // makes heard 2.
    speed.cycle();
    speed.cycle();
    EXPECT_EQ(speed.state(), tactics::TacticPlaybackSpeed::slower);
    EXPECT_EQ(preferences->getString("tactic_playback_speed"), "slower");
    EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace corvane::settings
