/*
 * Checks the conditions of an import one after another and stops at the first that fails, telling
 * the view why. Only the key lookup has to wait, so it comes last.
 */
#include "features/import/data/sports_import_access.h"

#include "core/config/app_config.h"
#include "core/coroutines/future_task.h"
#include "features/authentication/data/online_features.h"
#include "features/authentication/data/session_provider.h"
#include "features/import/data/sports_api_key_store.h"

namespace corvane::import {

namespace {

void snackIfMounted(const ImportGateView& view, const std::string& text) {
    // mounted must be set, as calling an empty function throws; showSnackbar may be missing.
    if (view.mounted() && view.showSnackbar) {
        view.showSnackbar(text);
    }
}

}  // namespace

QFuture<bool> SportsImportAccess::ensureReady(ProviderContainer& container, ImportGateView view) {
    if (!OnlineFeatures::ensureAvailable(container, view.mounted(), view.showCatalogSnackbar)) {
        co_return false;
    }
    if (!container.read(appConfigProvider)->hasSupabase()) {
        snackIfMounted(view, kNoBackendText);
        co_return false;
    }
    const SessionState session = container.read(sessionProvider)->state();
    if (!session.signedIn() || session.localMode()) {
        snackIfMounted(view, kSignedOutText);
        co_return false;
    }
    // The container is a reference and is last used here, before the wait; afterwards only the
    // held store and the view's copy are touched.
    const std::shared_ptr<SportsApiKeyStore> store = container.read(sportsApiKeyStoreProvider);
    if (co_await awaitFuture(store->hasKey())) {
        co_return true;
    }
    // The view may have gone during the wait, so it is asked again.
    if (view.mounted()) {
        snackIfMounted(view, kNoKeyText);
        if (view.replaceLocation) {
            view.replaceLocation(kSettingsLocation);
        }
    }
    co_return false;
}

}  // namespace corvane::import
