#pragma once

#include <optional>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"
#include "features/authentication/domain/session_state.h"

namespace corvane {

/// The session state; its listeners hear it only when a recomputation changed it.
using SessionNotifier = Observable<SessionState>;

/// The session of the run, derived again from the current authentication session and the
/// configuration on every authentication event (value or error).
extern const Provider<SessionNotifier> sessionProvider;

}  // namespace corvane
