#pragma once

#include <QFuture>
#include <memory>
#include <optional>
#include <string>

#include "core/database/app_database.h"
#include "core/sync/mutation_writer.h"
#include "core/time/clock.h"
#include "features/playsage/data/playsage_context.h"
#include "features/playsage/domain/playsage_proposal.h"
#include "features/tactics/domain/editing/board_edit.h"

namespace corvane::playsage {

/// Captures the open tactic as the coach's context, and writes an accepted proposal to its board.
class PlaysageContextStore {
public:
    struct Options {
        std::shared_ptr<AppDatabase> database;
        std::shared_ptr<MutationWriter> writer;
        /// New row ids (UUID v7 by default).
        std::function<std::string()> newId{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
    };

    explicit PlaysageContextStore(Options options);

    /// All reads in one transaction. Fails with "workspace_denied" when the workspace is revoked on
    /// this device or deleted, or the tactic deleted.
    QFuture<PlaysageContext> capture(std::string tacticId, std::string language,
                                     std::optional<std::string> fallbackTeamId, OrderedJson view) const;
    /// The same reads on a session already inside a transaction (a write's, when applying).
    static PlaysageContext captureIn(db::DatabaseSession& session, const std::string& tacticId,
                                     const std::string& language,
                                     const std::optional<std::string>& fallbackTeamId,
                                     const OrderedJson& view);

    /// The plan as board rows in one write under the tactic's root: recaptured and refused as
    /// "stale_proposal" when the board or the view changed since `context`, checked again, then
    /// placements, the ball, arrows, frames and poses, block notes and rebound notes; the edit from
    /// the board before to the board after. `view` is the board's view now (the context's when none).
    /// Fails with "workspace_denied" when the tactic's workspace is not the active one.
    QFuture<std::optional<tactics::BoardEdit>> apply(PlaysageContext context, PlaysageProposal proposal,
                                                     std::optional<OrderedJson> view) const;

private:
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<MutationWriter> _writer;
    std::function<std::string()> _newId;
    std::shared_ptr<const Clock> _clock;
};

}  // namespace corvane::playsage
