#pragma once

// What each sharing repository is built over.
#include <memory>
#include <optional>
#include <string>

#include "core/backend/backend_client.h"
#include "core/database/app_database.h"
#include "core/time/clock.h"
#include "features/profiles/data/profile_repository.h"

namespace corvane::sharing {

struct SharingSources {
    /// None in local mode.
    std::shared_ptr<BackendClient> client{};
    std::shared_ptr<AppDatabase> database{};
    std::shared_ptr<ProfileRepository> profiles{};
    /// None when nobody is signed in.
    std::optional<std::string> userId{};
    std::shared_ptr<const Clock> clock = SystemClock::shared();
};

}  // namespace corvane::sharing
