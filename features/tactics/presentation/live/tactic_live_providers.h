#pragma once

// The live session's place in the provider container: the own member as a peer of a tactic's
// session, the session objects made over the backend client, and the controller per tactic that
// the editor's live seam is given.
#include <memory>
#include <optional>
#include <string>

#include "core/database/tables/profiles_table.h"
#include "core/database/tables/tactics_table.h"
#include "core/providers/provider_container.h"
#include "features/authentication/domain/session_state.h"
#include "features/tactics/presentation/live/tactic_live_session_controller.h"
#include "features/workspaces/domain/workspace_access.h"

namespace corvane::tactics {

/// The own member as a peer of the tactic's session: none without a cloud session, a loaded tactic
/// or an active membership of its workspace. The name is the trimmed nickname, else the person
/// label; a viewer, or a workspace revoked on this device, may not write.
std::optional<TacticPeer> tacticSessionSelf(const SessionState& session,
                                            const std::optional<db::Tactic>& tactic,
                                            const WorkspaceAccess& access,
                                            const std::optional<db::Profile>& profile);

/// The intervals of every controller; tests put another record in its place.
extern const Provider<TacticLiveSessionTiming> tacticLiveSessionTimingProvider;

/// The controller of a tactic's live session, while an editor watches it. Without a backend client
/// it stays idle. It makes a new session whenever the own peer changes by value.
extern const ProviderFamily<TacticLiveSessionController, std::string> tacticLiveSessionControllerProvider;

/// The editor's live seam over the controller, to override `editorLiveSessionProvider` with.
ProviderOverride liveSessionsForEditors();

}  // namespace corvane::tactics
