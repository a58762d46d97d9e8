#pragma once

// The cloud form of the six synchronised root rows: one JSON object per root with every key of its
// table present (an absent value is null), reals as stored, times as ISO 8601 UTC text. Reading a
// cloud row back gives the table's partial row with every column set but the local-only ones;
// `version` absent gives 1, times absent give `now`, and `is_dirty` is false.
#include <vector>

#include "core/database/tables/field_view_reference_points_table.h"
#include "core/database/tables/field_views_table.h"
#include "core/database/tables/match_tactics_table.h"
#include "core/database/tables/matches_table.h"
#include "core/database/tables/players_table.h"
#include "core/database/tables/tactics_table.h"
#include "core/database/tables/teams_table.h"
#include "core/json/json_fwd.h"
#include "core/json/json_read.h"
#include "core/time/timestamp.h"

namespace corvane::RootRowCodec {

OrderedJson teamToCloud(const db::Team& row);
OrderedJson playerToCloud(const db::Player& row);
/// `points` in the order the caller read them (by display order) become "reference_points".
OrderedJson fieldViewToCloud(const db::FieldView& row, const std::vector<db::FieldViewReferencePoint>& points);
/// The board aggregate goes under "board" unchanged.
OrderedJson tacticToCloud(const db::Tactic& row, const OrderedJson& board);
OrderedJson matchToCloud(const db::Matche& row);
/// The line-up aggregate goes under "lineup" unchanged.
OrderedJson matchTacticToCloud(const db::MatchTactic& row, const OrderedJson& lineup);

/// A required text that is missing, null or not a string, an optional text of another kind, a
/// malformed date of birth or a numeric time out of range gives an error value; other unreadable
/// values take their defaults.
json::ReadResult<db::TeamsCompanion> teamFromCloud(const OrderedJson& row, Timestamp now);
json::ReadResult<db::PlayersCompanion> playerFromCloud(const OrderedJson& row, Timestamp now);
json::ReadResult<db::FieldViewsCompanion> fieldViewFromCloud(const OrderedJson& row, Timestamp now);
json::ReadResult<db::TacticsCompanion> tacticFromCloud(const OrderedJson& row, Timestamp now);
json::ReadResult<db::MatchesCompanion> matchFromCloud(const OrderedJson& row, Timestamp now);
json::ReadResult<db::MatchTacticsCompanion> matchTacticFromCloud(const OrderedJson& row, Timestamp now);

}  // namespace corvane::RootRowCodec
