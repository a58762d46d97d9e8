/*
 * Keeps the chosen locale in memory, seeded from the stored preference; a set that changes the
 * decoded value tells the listeners before it is written back.
 */
#include "app/l10n/locale_controller.h"

#include "app/l10n/labels/app_locales.h"

namespace corvane {

LocaleController::LocaleController(std::shared_ptr<SharedPreferences> preferences)
    : _preferences(std::move(preferences)) {
    const auto stored = _preferences->getString(std::string(preferenceKey));
    _state = AppLocales::decode(stored ? std::optional<std::string_view>(*stored) : std::nullopt);
}

bool LocaleController::setLocaleCode(std::string_view code) {
    std::optional<Locale> next = AppLocales::decode(code);
    if (next != _state) {
        _state = std::move(next);
        _listeners.notify(_state);
    }
    // Written even when the state did not change; what is stored is the encoding of the decoded
    // state, not the text passed in.
    return _preferences->setString(std::string(preferenceKey), AppLocales::encode(_state));
}

const Provider<LocaleController> localeControllerProvider("localeControllerProvider", [](ProviderRef& ref) {
    return std::make_shared<LocaleController>(ref.watch(sharedPreferencesProvider));
});

}  // namespace corvane
