#pragma once

#include <optional>

#include "core/providers/provider_container.h"
#include "core/sync/sync_revision.h"
#include "features/authentication/domain/session_state.h"

namespace corvane {

/// The session state with listeners that hear it only when a recomputation changed it.
class SessionNotifier : public Notifier<SessionState> {
public:
    using Notifier::Notifier;
    /// Publishes `next` when it differs from the current state.
    void update(SessionState next) {
        if (!(next == state())) {
            publish(std::move(next));
        }
    }
};

/// The session of the run, derived again from the current authentication session and the
/// configuration on every authentication event (value or error).
extern const Provider<SessionNotifier> sessionProvider;

}  // namespace corvane
