/*
 * Loads the theme mode at construction and, on a change, updates the observable state before the
 * store, undoing the update when the write fails.
 */
#include "shared/l10n/theme_mode_controller.h"

namespace corvane {

// `_state` is initialized from `_preferences`, not from the moved-from parameter, so
// `_preferences` must stay declared before `_state`.
ThemeModeController::ThemeModeController(std::shared_ptr<SharedPreferences> preferences)
    : _preferences(std::move(preferences))
    , _state(themeModeNamed(_preferences->getString(std::string(preferenceKey)))) {}

bool ThemeModeController::setThemeMode(ThemeMode mode) {
    const ThemeMode before = _state.state();
    _state.set(mode);
    if (!_preferences->setString(std::string(preferenceKey), std::string(themeModeName(mode)))) {
        _state.set(before);
        return false;
    }
    return true;
}

const Provider<ThemeModeController> themeModeControllerProvider(
    "themeModeControllerProvider", [](ProviderRef& ref) {
        return std::make_shared<ThemeModeController>(ref.watch(sharedPreferencesProvider));
    });

}  // namespace corvane
