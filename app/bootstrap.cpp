#include "app/bootstrap.h"

#include <QUrl>
#include <QtGlobal>
#include <atomic>

#include "app/sharing/sharing_wiring.h"
#include "app/sync/sync_wiring.h"
#include "core/errors/app_exception.h"
#include "core/errors/error_text.h"
#include "core/sync/remote_image_store.h"
#include "features/authentication/presentation/session_startup.h"
#include "features/playsage/presentation/playsage_coach.h"
#include "features/tactics/presentation/live/tactic_live_providers.h"
#include "features/workspaces/presentation/workspace_startup.h"

namespace corvane {

namespace {

constexpr const char* kDuplicateKeyDown =
    "A KeyDownEvent is dispatched, but the state shows that the physical key is already pressed";

std::atomic<QtMessageHandler> previousHandler = nullptr;

void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String(kDuplicateKeyDown))) {
        return;
    }
    if (QtMessageHandler previous = previousHandler.load()) {
        previous(type, context, message);
    } else {
        // No earlier hook: the default presentation, printed to the console.
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

template <typename F>
auto step(const char* what, F&& run) {
    try {
        return run();
    } catch (...) {
        throw BootstrapFailure(std::string(what) + ": " + describeError(std::current_exception()));
    }
}

}  // namespace

void _ignoreDuplicateMacosKeyDownAssertion() {
    // Installing twice must not make the filter its own predecessor.
    const QtMessageHandler current = qInstallMessageHandler(filterMessage);
    if (current != filterMessage) {
        previousHandler = current;
    }
}

BootstrapSteps BootstrapSteps::platformDefaults() {
    BootstrapSteps steps;
    steps.initializeBackend = [](const AppConfig& config) {
        const QUrl url(QString::fromStdString(config.backendUrl), QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != "https" && url.scheme() != "http") || url.host().isEmpty()) {
            throw AppException("The backend address is not a web address: " + config.backendUrl);
        }
    };
    steps.openPreferences = [] {
        return SharedPreferences::openDefault();
    };
    steps.prepareImageStore = [] {
        RemoteImageStore::instance().prepare();
    };
    return steps;
}

std::vector<ProviderOverride> BootstrapOutcome::overrides() const {
    auto store = preferences;
    std::vector<ProviderOverride> overrides = {
        appConfigProvider.overrideWithValue(config),
        sharedPreferencesProvider.overrideWith([store](ProviderRef&) { return store; })};
    // The start-up's seams, served by the session, workspace and sync subsystems.
    for (auto&& more : {sessionStartupOverrides(), workspaceStartupOverrides(), syncWiringOverrides()}) {
        overrides.insert(overrides.end(), more.begin(), more.end());
    }
    // The editor's live seam, served by the live-session controllers.
    overrides.push_back(tactics::liveSessionsForEditors());
    // The editor's coach seam, served by the coach panel.
    overrides.push_back(playsage::playsageEditorOverride());
    // The editor's and the match workspace's sharing seams, served by the sharing providers.
    for (auto&& shared : sharingWiringOverrides()) {
        overrides.push_back(std::move(shared));
    }
    return overrides;
}

BootstrapOutcome bootstrap(const BootstrapSteps& steps, const AppConfig& config) {
    // The platform's edge-to-edge system UI mode exists only on phones; on the desktop the window
    // already owns its whole client area.
    _ignoreDuplicateMacosKeyDownAssertion();
    BootstrapOutcome outcome;
    outcome.config = config;
    if (config.hasSupabase()) {
        step("Initialising the backend client failed", [&] { steps.initializeBackend(config); });
    }
    outcome.preferences = step("Opening the preferences failed", [&] {
        auto store = steps.openPreferences();
        if (!store) {
            throw AppException("no preferences store");
        }
        return store;
    });
    step("Preparing the image cache failed", [&] { steps.prepareImageStore(); });
    return outcome;
}

}  // namespace corvane
