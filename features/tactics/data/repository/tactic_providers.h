#pragma once

// The tactic repository in the provider container, and the stream providers built on it. Every
// raise of the sync revision builds a new repository, and with it every provider below starts its
// query again. Family members stay alive until the container is disposed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream_value.h"
#include "core/providers/provider_container.h"
#include "features/workspaces/data/workspace_providers.h"
#include "core/sync/sync_revision.h"
#include "features/tactics/data/repository/tactic_repository.h"

namespace corvane::tactics {

extern const Provider<TacticRepository> tacticRepositoryProvider;

extern const ProviderFamily<StreamValue<std::optional<db::Tactic>>, std::string> tacticByIdProvider;
/// Keyed by workspace id: the library's compact rows.
extern const ProviderFamily<StreamValue<SharedRows<TacticLibraryRow>>, std::string> tacticsProvider;
/// Keyed by workspace id: the same tactics as whole rows, for a screen that reads their board
/// preferences.
extern const ProviderFamily<StreamValue<SharedRows<db::Tactic>>, std::string> workspaceTacticsProvider;
extern const ProviderFamily<StreamValue<std::vector<db::TacticPlacement>>, std::string> placementsProvider;
extern const ProviderFamily<StreamValue<std::vector<db::TacticFrame>>, std::string> framesProvider;
extern const ProviderFamily<StreamValue<std::vector<db::TacticFramePose>>, std::string> framePosesProvider;
extern const ProviderFamily<StreamValue<std::vector<db::TacticAction>>, std::string> arrowsProvider;
extern const ProviderFamily<StreamValue<std::vector<db::TacticNote>>, std::string> notesProvider;
extern const ProviderFamily<StreamValue<std::map<std::string, std::int64_t>>, std::string>
    tacticMatchUsageProvider;

/// The sport of a tactic as a plain value: the workspace's sport until the first read answers,
/// then the latest resolved sport; a failed read keeps the last one.
class TacticSportId : public Observable<std::string> {
public:
    TacticSportId(const Stream<std::string>& sports, WorkspaceAccessNotifier& workspace);

    /// The read has answered once: before that the value is only the workspace's sport.
    bool answered() const { return _answered; }

private:
    bool _answered = false;
    Subscription _workspaceSubscription;
    Subscription _subscription;
};
extern const ProviderFamily<TacticSportId, std::string> tacticSportIdProvider;

}  // namespace corvane::tactics
