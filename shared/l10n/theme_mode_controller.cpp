#include "shared/l10n/theme_mode_controller.h"

#include <array>

namespace corvane {

namespace {

constexpr std::array<std::string_view, 3> kNames{"light", "dark", "system"};

}  // namespace

std::string_view themeModeName(ThemeMode mode) {
    return kNames[static_cast<std::size_t>(mode)];
}

ThemeMode themeModeNamed(std::optional<std::string_view> name) {
    for (std::size_t i = 0; name && i < kNames.size(); ++i) {
        if (kNames[i] == *name) {
            return static_cast<ThemeMode>(i);
        }
    }
    return ThemeMode::system;
}

ThemeModeController::ThemeModeController(std::shared_ptr<SharedPreferences> preferences)
    : _preferences(std::move(preferences))
    , _state(themeModeNamed(_preferences->getString(std::string(preferenceKey)))) {}

bool ThemeModeController::setThemeMode(ThemeMode mode) {
    _state.set(mode);
    return _preferences->setString(std::string(preferenceKey), std::string(themeModeName(mode)));
}

const Provider<ThemeModeController> themeModeControllerProvider(
    "themeModeControllerProvider", [](ProviderRef& ref) {
        return std::make_shared<ThemeModeController>(ref.watch(sharedPreferencesProvider));
    });

}  // namespace corvane
