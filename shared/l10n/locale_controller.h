#pragma once

// The display language preference: a supported locale, or absent to follow the system. Read once
// from the preferences store and written back on every change.
#include <memory>
#include <optional>
#include <string_view>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"
#include "core/storage/shared_preferences.h"
#include "l10n/messages/locale.h"

namespace corvane {

class LocaleController {
public:
    static constexpr std::string_view preferenceKey = "locale_code";

    explicit LocaleController(std::shared_ptr<SharedPreferences> preferences);

    /// The chosen supported locale; absent while the system's language is followed.
    const std::optional<Locale>& state() const { return _state.state(); }

    /// Sets the state to the supported locale the code resolves to ("system" or empty: follow the
    /// system), then stores that state's code, so an unsupported code is stored as what it became.
    /// Returns whether the store saved it; a failed write puts the old locale back.
    bool setLocaleCode(std::string_view code);

    Subscription listen(std::function<void(const std::optional<Locale>&)> listener) {
        return _state.listen(std::move(listener));
    }

private:
    std::shared_ptr<SharedPreferences> _preferences;
    Observable<std::optional<Locale>> _state;
};

/// Lives as long as the container; watches `sharedPreferencesProvider`.
extern const Provider<LocaleController> localeControllerProvider;

}  // namespace corvane
