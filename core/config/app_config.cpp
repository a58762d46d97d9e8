/*
 * Builds the configuration from two build-time texts, trimming both so that one made only of
 * blanks counts as missing in hasSupabase.
 */
#include "core/config/app_config.h"

#include "core/errors/app_exception.h"
#include "core/text/utf16.h"

namespace corvane {

AppConfig AppConfig::fromValues(std::string_view backendUrl, std::string_view publishableKey) {
    return AppConfig{text::trim(backendUrl), text::trim(publishableKey)};
}

AppConfig AppConfig::load() {
    return fromValues(CORVANE_BACKEND_URL, CORVANE_PUBLISHABLE_KEY);
}

const Provider<AppConfig> appConfigProvider{
    "appConfigProvider", [](ProviderRef&) -> AppConfig {
        // Reached only when no override replaced this provider.
        throw UnimplementedError("AppConfig must be loaded in bootstrap");
    }};

}  // namespace corvane
