#pragma once

#include <memory>

#include "app/routing/app_router.h"
#include "core/providers/provider_container.h"

namespace corvane {

/// The router of the run: it starts at "/launch", and runs its redirect again (one event-loop turn
/// later) whenever the startup readiness, the entry condition or the memberships change.
extern const Provider<std::shared_ptr<AppRouter>> appRouterProvider;

}  // namespace corvane
