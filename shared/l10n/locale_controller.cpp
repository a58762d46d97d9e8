/*
 * Keeps the chosen locale in an observable and mirrors it to the preferences store; the stored
 * text and a newly set code pass through the same decoding.
 */
#include "shared/l10n/locale_controller.h"

#include "shared/l10n/labels/app_locales.h"

namespace corvane {

LocaleController::LocaleController(std::shared_ptr<SharedPreferences> preferences)
    : _preferences(std::move(preferences)) {
    const auto stored = _preferences->getString(std::string(preferenceKey));
    _state.set(AppLocales::decode(stored ? std::optional<std::string_view>(*stored) : std::nullopt));
}

bool LocaleController::setLocaleCode(std::string_view code) {
    // A copy, because auto drops the reference: the rollback below needs the value from before the
    // set.
    const auto before = _state.state();
    _state.set(AppLocales::decode(code));
    if (!_preferences->setString(std::string(preferenceKey), AppLocales::encode(_state.state()))) {
        _state.set(before);
        return false;
    }
    return true;
}

const Provider<LocaleController> localeControllerProvider("localeControllerProvider", [](ProviderRef& ref) {
    return std::make_shared<LocaleController>(ref.watch(sharedPreferencesProvider));
});

}  // namespace corvane
