#pragma once

// The startup gate: which screen a user may see while the application starts.
#include <optional>
#include <string>

#include "shared/startup/startup_ports.h"

namespace corvane {

namespace AppStartup {
/// The path to redirect to, or none to stay: the launch screen until ready, the sign-in screen
/// without entry, the first-run sport choice when it is needed, else away from those three to
/// the matches library.
std::optional<std::string> next(bool entry, const std::string& location, bool needsSport, bool ready);
}  // namespace AppStartup

/// The session is signed in or in local mode.
bool startupEntry(const StartupSession& session);
/// Ready when the user is not signed in at all, else when the hydration is ready.
bool startupReady(const StartupSession& session, const WorkspaceHydrationFlags& hydration);

/// The startup readiness, recomputed whenever the session or the hydration changes.
extern const Provider<Observable<bool>> appStartupReadyProvider;

}  // namespace corvane
