#pragma once

// The teams of both sides of the matches shared with the user, so that a shared match of another
// workspace shows its teams' names.
#include <vector>

#include "core/database/tables/teams_table.h"
#include "core/providers/provider_container.h"
#include "features/sharing/data/sharing_providers.h"

namespace corvane::sharing {

/// The live teams whose ids are the home and away team ids of `sharedMatchesProvider`'s matches,
/// by name; an empty list while the shared matches have no value yet, and for no ids.
extern const Provider<StreamValue<std::vector<db::Team>>> inboxMatchTeamsProvider;

}  // namespace corvane::sharing
