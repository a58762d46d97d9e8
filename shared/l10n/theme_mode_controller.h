#pragma once

// The theme mode preference: light, dark or following the system, read once from the preferences
// store and written back on every change.
#include <memory>
#include <optional>
#include <string_view>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"
#include "core/storage/shared_preferences.h"
#include "shared/l10n/labels/theme_mode.h"

namespace corvane {

class ThemeModeController {
public:
    static constexpr std::string_view preferenceKey = "theme_mode";

    explicit ThemeModeController(std::shared_ptr<SharedPreferences> preferences);

    ThemeMode state() const { return _state.state(); }

    /// Sets the state first, so that listeners rebuild at once, then stores the mode's name.
    /// Returns whether the store saved it; a failed write puts the old mode back, as the store
    /// still holds it (`SharedPreferences::lastWriteFailure` says why).
    bool setThemeMode(ThemeMode mode);

    Subscription listen(std::function<void(const ThemeMode&)> listener) {
        return _state.listen(std::move(listener));
    }

private:
    std::shared_ptr<SharedPreferences> _preferences;
    Observable<ThemeMode> _state;
};

/// Lives as long as the container; watches `sharedPreferencesProvider`.
extern const Provider<ThemeModeController> themeModeControllerProvider;

}  // namespace corvane
