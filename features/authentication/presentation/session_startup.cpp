/*
 * Builds the provider overrides through which the start-up gets its session, connectivity, session
 * store and browser opener. The first two pass through `followProvider`, so their holders stay the
 * same objects while the mirrored providers rebuild.
 */
#include "features/authentication/presentation/session_startup.h"

#include <QDesktopServices>
#include <QUrl>

#include "features/authentication/data/auth_repository.h"
#include "features/authentication/data/connectivity.h"
#include "features/authentication/data/kept_session.h"
#include "features/authentication/data/session_provider.h"
#include "features/authentication/presentation/provider_bridge.h"

namespace corvane {

StartupSession startupSessionOf(const SessionState& state) {
    // The values are matched by position, so the three neighbouring flags could be swapped without
    // a type error.
    return {state.userId(), state.displayName(), state.localMode(), state.signedIn(), state.cloudSession()};
}

std::vector<ProviderOverride> sessionStartupOverrides() {
    return {startupSessionProvider.overrideWith([](ProviderRef& ref) {
                return followProvider<StartupSession>(ref, sessionProvider, &startupSessionOf);
            }),
            // The start-up's connectivity: the device's, as the online-features condition reads it.
            startupConnectivityProvider.overrideWith([](ProviderRef& ref) {
                // The value passes unchanged: an empty optional stays empty, so "not known yet"
                // does not turn into offline.
                return followProvider<std::optional<bool>>(ref, isOnlineProvider,
                                                           [](const std::optional<bool>& online) { return online; });
            }),
            secureSessionStoreOverride(), browserOpenerProvider.overrideWithValue(BrowserOpener([](const std::string& url) {
                // Strict parsing leaves a malformed address invalid instead of correcting it.
                return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
            }))};
}

}  // namespace corvane
