#pragma once

// Follows the signed-in session for the whole run: on a user change it resets the workspace
// hydration and reports launch phases, lists the memberships and marks the hydration ready from
// local data, and for an online user with a cloud session pulls the workspaces (within 8 seconds)
// before it starts the sync scheduler, the push service and a first synchronisation.
#include <QFuture>
#include <memory>
#include <string>

#include "core/providers/provider_container.h"

namespace corvane {

namespace session_bootstrap_detail {
struct State;
}

class SessionBootstrap {
public:
    static constexpr int kCloudHydrationLimitMs = 8000;

    explicit SessionBootstrap(std::shared_ptr<session_bootstrap_detail::State> state) : _state(std::move(state)) {}

    /// Continue without the cloud: hydrate from local data only. Fails with the hydration's failure.
    QFuture<void> enterOffline() const;

private:
    std::shared_ptr<session_bootstrap_detail::State> _state;
};

/// How long a cloud hydration may hold the launch screen (8 seconds; tests shorten it).
extern const Provider<int> cloudHydrationLimitProvider;

/// Creating it starts the bootstrap; the root view keeps it alive for the whole run.
extern const Provider<SessionBootstrap> sessionBootstrapProvider;

/// The language code sent with a push registration: the stored choice, or "en" when it follows the
/// system.
std::string pushLocaleCode(const std::string& storedLocaleCode);

}  // namespace corvane
