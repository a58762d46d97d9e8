#pragma once

// The gate of every import from the sports-data service: cloud features available, a backend
// configured, a user signed in, and a key stored; a user without a key is sent to the settings'
// sports-data section. Its texts are fixed English ones.
#include <QFuture>
#include <functional>
#include <string>

#include "core/providers/provider_container.h"

namespace corvane::import {

/// What the gate needs of the view that asks.
struct ImportGateView {
    /// Whether the view is still shown; nothing is shown or navigated once it is gone.
    std::function<bool()> mounted;
    /// A plain snackbar with the text.
    std::function<void(const std::string& text)> showSnackbar;
    /// A snackbar with the localized text of a catalog key (the online-features reasons).
    std::function<void(const std::string& messageKey)> showCatalogSnackbar;
    /// Replaces the current location with the path.
    std::function<void(const std::string& location)> replaceLocation;
    /// The picked rows are being written (the requests may take a while): the view shows its
    /// progress until the flow's future finishes.
    std::function<void()> importStarted{};
};

namespace SportsImportAccess {

inline constexpr const char* kNoBackendText = "Sign in online to search API-Sports.";
inline constexpr const char* kSignedOutText = "Sign in to search API-Sports.";
inline constexpr const char* kNoKeyText = "Add your API-Sports key";
inline constexpr const char* kSettingsLocation = "/settings?need=sports-key";

/// True when an import may open its picker. The configuration and the session are read at the
/// time of the call; the key only after the online check. A failing key lookup fails the future.
QFuture<bool> ensureReady(ProviderContainer& container, ImportGateView view);

}  // namespace SportsImportAccess

}  // namespace corvane::import
