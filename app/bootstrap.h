#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/config/app_config.h"
#include "core/providers/provider_container.h"
#include "core/storage/shared_preferences.h"

namespace corvane {

/// The start-up steps that talk to the platform, as seams: the defaults are the real ones, tests
/// replace them.
struct BootstrapSteps {
    /// Initialises the backend client; called only when the backend is configured.
    std::function<void(const AppConfig&)> initializeBackend;
    /// Opens the preferences store.
    std::function<std::shared_ptr<SharedPreferences>()> openPreferences;
    /// Creates the image cache folder.
    std::function<void()> prepareImageStore;

    static BootstrapSteps platformDefaults();
};

/// What the bootstrap prepared: the configuration and the preferences store, which enter the
/// process's provider container as overrides.
struct BootstrapOutcome {
    AppConfig config;
    std::shared_ptr<SharedPreferences> preferences;

    std::vector<ProviderOverride> overrides() const;
};

/// A failed start-up step; `what()` says which and why.
class BootstrapFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Runs the start-up steps in order (key-event filter, configuration, backend client when configured,
/// preferences store, image cache folder). Throws `BootstrapFailure` when a step fails.
BootstrapOutcome bootstrap(const BootstrapSteps& steps, const AppConfig& config);

/// Installs the filter that drops the framework's spurious report of a key pressed twice; every
/// other report reaches the previous handler.
void _ignoreDuplicateMacosKeyDownAssertion();

}  // namespace corvane
