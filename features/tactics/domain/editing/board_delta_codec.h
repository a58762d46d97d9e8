#pragma once

#include "core/json/json_fwd.h"
#include "features/tactics/domain/editing/board_delta.h"

namespace corvane::tactics {

/// The wire form of a delta, as live ops carry it.
namespace BoardDeltaCodec {

/// Each of the ten parts under its own key, only when not empty: the row lists in list order as
/// row JSON, the id sets sorted by UTF-16 code units. An empty delta is {}.
OrderedJson toJson(const BoardDelta& delta);

/// Reads the wire form. Throws `db::FormatException` with "Expected a list of rows", "Expected a
/// row object", "Expected a list of ids" or "Malformed board row: …", or the row reader's own
/// format error; absent and null parts are empty; unknown keys are ignored.
BoardDelta fromJson(const OrderedJson& map);

}  // namespace BoardDeltaCodec

}  // namespace corvane::tactics
