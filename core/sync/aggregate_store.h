#pragma once

// Reading the aggregates of synced roots from the local tables and writing pulled aggregates back.
// All of it runs on the database worker inside the caller's transaction (none opens its own), so a
// failure rolls back with the caller's other writes.
//
// A child row whose id is held by a row of another root (another tactic, match tactic or field view)
// is never touched: such a record is skipped, with every pose under a skipped placement or frame,
// and reported as a "foreign_child_row" diagnostic. Ids repeated within one aggregate still let the
// later record win.
#include <optional>
#include <string>
#include <vector>

#include "core/database/database_session.h"
#include "core/json/json_fwd.h"
#include "core/json/json_read.h"
#include "core/sync/sync_diagnostic.h"
#include "core/sync_codec/field_view_points_codec.h"
#include "core/sync_codec/match_lineup_codec.h"
#include "core/sync_codec/tactic_board_codec.h"
#include "core/time/timestamp.h"

namespace corvane {

/// What an explode reports: an error value when the aggregate could not be decoded (then nothing was
/// written), else the diagnostics of the records it skipped.
using ExplodeResult = json::ReadResult<std::vector<SyncDiagnostic>>;

namespace TacticBoardCodec {
/// The board of one tactic in at most six reads. Throws RowCountException when the tactic row is
/// missing.
OrderedJson serialize(db::DatabaseSession& session, const std::string& tacticId);
/// Replaces the tactic's placements, frames (with their poses), arrows and notes by those of the
/// aggregate (none for nullptr). Match-arrow flags in the aggregate rewrite the tactic's layer
/// visibility sets, nothing else of the row.
ExplodeResult explode(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson* aggregate,
                      std::optional<Timestamp> now = std::nullopt);
}  // namespace TacticBoardCodec

namespace MatchLineupCodec {
OrderedJson serialize(db::DatabaseSession& session, const std::string& matchTacticId);
/// Replaces the match tactic's slots and assignments by those of the aggregate (none for nullptr).
ExplodeResult explode(db::DatabaseSession& session, const std::string& matchTacticId,
                      const OrderedJson* aggregate, std::optional<Timestamp> now = std::nullopt);
}  // namespace MatchLineupCodec

namespace FieldViewPointsCodec {
/// Replaces the view's reference points by those decoded from `value` (none for nullptr or a value
/// that is not an array), stamped with the current time.
ExplodeResult explode(db::DatabaseSession& session, const std::string& fieldViewId, const OrderedJson* value);
}  // namespace FieldViewPointsCodec

}  // namespace corvane
