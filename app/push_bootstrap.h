#pragma once

// Connects push messaging to the application: a delivered message refreshes the shared content, an
// opened one refreshes and then opens its screen.
#include <QFuture>
#include <memory>

#include "core/providers/provider_container.h"
#include "core/push/push_payload.h"

namespace corvane {

/// What a push message refreshes: the user's shares, the notification inbox and, for a comment,
/// its thread; by default the sharing repositories of the container.
class PushRefreshSources {
public:
    virtual ~PushRefreshSources() = default;
    virtual QFuture<void> pullMine() = 0;
    virtual QFuture<void> pullInbox() = 0;
    virtual QFuture<void> pullThread(std::string entityId, ContentEntityType type) = 0;
};

extern const Provider<std::shared_ptr<PushRefreshSources>> pushRefreshSourcesProvider;

/// Each step awaited in order; a failed step ends the refresh quietly.
QFuture<void> refreshFromPush(std::shared_ptr<PushRefreshSources> sources, PushPayload payload);

/// Creating it installs the message and open handlers on the push service.
struct PushBootstrap {};
extern const Provider<PushBootstrap> pushBootstrapProvider;

}  // namespace corvane
