#pragma once

#include <string>

#include "core/providers/provider_container.h"

namespace corvane {

/// The build-time configuration. Without both a backend address and a key the app runs in local
/// mode and never contacts a backend.
struct AppConfig {
    std::string backendUrl;
    std::string publishableKey;

    /// The configuration this build was made with.
    static AppConfig load();
    /// The configuration of the given texts, trimmed.
    static AppConfig fromValues(std::string_view backendUrl, std::string_view publishableKey);

    bool hasSupabase() const { return !backendUrl.empty() && !publishableKey.empty(); }

    bool operator==(const AppConfig&) const = default;
};

/// Fails until the bootstrap overrides it with the loaded configuration.
extern const Provider<AppConfig> appConfigProvider;

}  // namespace corvane
