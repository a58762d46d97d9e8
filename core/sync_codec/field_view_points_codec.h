#pragma once

// The reference points of a calibrated field view as one bare JSON array under "reference_points"
// of the view's cloud row. Database writes live in core/sync.
#include <string>
#include <vector>

#include "core/database/tables/field_view_reference_points_table.h"
#include "core/json/json_fwd.h"
#include "core/json/json_read.h"
#include "core/time/timestamp.h"

namespace corvane::FieldViewPointsCodec {

/// One object per point in the given order. "err" is written whenever it is not null, so that a
/// residual error of 0 survives a round trip; "ord" is left out when it is 0.
OrderedJson serialize(const std::vector<db::FieldViewReferencePoint>& points);

/// Points without "code" are skipped; a point without "id" gets "<view id>:<code>:<n>" and without
/// "ord" the order n, n counting the points accepted before it. A "code" or "id" of another kind
/// than text fails the decode with an error value.
json::ReadResult<std::vector<db::FieldViewReferencePointsCompanion>> decode(const std::string& fieldViewId,
                                                                            const OrderedJson& value, Timestamp now);

}  // namespace corvane::FieldViewPointsCodec
