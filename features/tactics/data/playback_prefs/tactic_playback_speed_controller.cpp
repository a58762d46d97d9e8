/*
 * Holds the chosen playback speed, tells observers when it changes and stores its name in the
 * preferences; the provider builds the controller over the shared preferences.
 */
#include "features/tactics/data/playback_prefs/tactic_playback_speed_controller.h"

#include <string>

namespace corvane::tactics {

// The base class is built first, so the stored name is read through `preferences` before that
// pointer is moved into the member.
TacticPlaybackSpeedController::TacticPlaybackSpeedController(std::shared_ptr<SharedPreferences> preferences)
    : Observable<TacticPlaybackSpeed>(TacticPlaybackSpeeds::fromStored(preferences->getString(kSpeedKey)))
    , _preferences(std::move(preferences)) {}

void TacticPlaybackSpeedController::cycle() {
    switch (state()) {
        case TacticPlaybackSpeed::slower:
            choose(TacticPlaybackSpeed::standard);
            return;
        case TacticPlaybackSpeed::standard:
            choose(TacticPlaybackSpeed::faster);
            return;
        case TacticPlaybackSpeed::faster:
            choose(TacticPlaybackSpeed::slower);
            return;
    }
}

void TacticPlaybackSpeedController::choose(TacticPlaybackSpeed speed) {
    // An equal speed is neither told nor stored again.
    if (speed == state()) {
        return;
    }
    set(speed);
    // Comes after `set`, so the new speed holds in memory even if storing it throws.
    _preferences->setString(kSpeedKey, std::string(TacticPlaybackSpeeds::name(speed)));
}

const Provider<TacticPlaybackSpeedController> tacticPlaybackSpeedProvider(
    "tacticPlaybackSpeedProvider", [](ProviderRef& ref) {
        return std::make_shared<TacticPlaybackSpeedController>(ref.watch(sharedPreferencesProvider));
    });

}  // namespace corvane::tactics
