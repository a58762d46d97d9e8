#pragma once

// The player repository in the provider container and the two roster stream families. A raise of
// the sync revision builds a new repository, and with it every family member starts its query again.
// None of them is disposed when nothing watches it any more.
#include <string>
#include <vector>

#include "core/async/stream_value.h"
#include "core/providers/provider_container.h"
#include "features/roster/data/player_repository.h"

namespace corvane::roster {

extern const Provider<PlayerRepository> playerRepositoryProvider;

/// Keyed by team id: `watchRoster` of that team.
extern const ProviderFamily<StreamValue<std::vector<db::Player>>, std::string> rosterProvider;
/// Keyed by workspace id: `watchWorkspaceRosters` of that workspace.
extern const ProviderFamily<StreamValue<std::vector<db::Player>>, std::string> workspaceRostersProvider;

}  // namespace corvane::roster
