#pragma once

// The stored playback speed: a per-device preference under "tactic_playback_speed" (the speed's
// name), read by every screen that plays tactics and changed by the timeline's speed control.
#include <memory>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"
#include "core/storage/shared_preferences.h"
#include "features/tactics/domain/playback/tactic_playback.h"

namespace corvane::tactics {

class TacticPlaybackSpeedController : public Observable<TacticPlaybackSpeed> {
public:
    static constexpr const char* kSpeedKey = "tactic_playback_speed";

    /// Reads the stored name; anything else is `standard`.
    explicit TacticPlaybackSpeedController(std::shared_ptr<SharedPreferences> preferences);

    /// slower → standard → faster → slower, stored at once (kept in memory when the store fails).
    void cycle();
    /// An equal speed changes and writes nothing.
    void choose(TacticPlaybackSpeed speed);

private:
    std::shared_ptr<SharedPreferences> _preferences;
};

/// Lives as long as the container, over `sharedPreferencesProvider`.
extern const Provider<TacticPlaybackSpeedController> tacticPlaybackSpeedProvider;

}  // namespace corvane::tactics
