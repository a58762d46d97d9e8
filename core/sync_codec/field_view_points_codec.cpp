/*
 * Converts between the reference points of a field view and the JSON array carried in its cloud
 * row. Both directions use the same short keys, so a key changed in one must change in the other.
 * Decoding stops at the first type error and hands it back as a failure value, so a caller gets a
 * finished list or none.
 */
#include "core/sync_codec/field_view_points_codec.h"

#include "core/json/json_read.h"
#include "core/sync_codec/aggregate_json.h"

namespace corvane::FieldViewPointsCodec {

using AggregateJson::put;
using json::member;

OrderedJson serialize(const std::vector<db::FieldViewReferencePoint>& points) {
    OrderedJson out = OrderedJson::array();
    for (const db::FieldViewReferencePoint& row : points) {
        OrderedJson point = OrderedJson::object();
        point["id"] = row.id;
        point["code"] = row.landmarkCode;
        put(point, "cx", row.canonicalX);
        put(point, "cy", row.canonicalY);
        put(point, "u", row.imageU);
        put(point, "v", row.imageV);
        put(point, "err", row.residualError);
        put<std::int64_t>(point, "ord", row.displayOrder, 0);
        out.push_back(std::move(point));
    }
    return out;
}

json::ReadResult<std::vector<db::FieldViewReferencePointsCompanion>> decode(const std::string& fieldViewId,
                                                                            const OrderedJson& value, Timestamp now) {
    using Result = json::ReadResult<std::vector<db::FieldViewReferencePointsCompanion>>;
    std::vector<db::FieldViewReferencePointsCompanion> points;
    try {
        for (const OrderedJson* entry : AggregateJson::list(&value)) {
            // Both texts are read before the test for a missing code, so an id of the wrong kind
            // fails the decode even on a point that would be skipped.
            auto code = AggregateJson::readText(*entry, "code");
            auto id = AggregateJson::readText(*entry, "id");
            if (!code) {
                continue;
            }
            // Counted before the push: with view "fv" and two points accepted so far, a third with
            // code "spot" and no id becomes "fv:spot:2". The initializers run in order, so the id
            // copies the code before landmarkCode moves it away. A missing coordinate becomes 0,
            // while a missing error stays empty.
            const auto accepted = static_cast<std::int64_t>(points.size());
            points.push_back(db::FieldViewReferencePointsCompanion{
                .id = id ? std::move(*id) : fieldViewId + ":" + *code + ":" + std::to_string(accepted),
                .fieldViewId = fieldViewId,
                .landmarkCode = std::move(*code),
                .canonicalX = AggregateJson::readDouble(member(*entry, "cx")).value_or(0),
                .canonicalY = AggregateJson::readDouble(member(*entry, "cy")).value_or(0),
                .imageU = AggregateJson::readDouble(member(*entry, "u")).value_or(0),
                .imageV = AggregateJson::readDouble(member(*entry, "v")).value_or(0),
                .residualError = AggregateJson::readDouble(member(*entry, "err")),
                .displayOrder = AggregateJson::readInt(member(*entry, "ord")).value_or(accepted),
                .createdAt = now,
                .updatedAt = now});
        }
    } catch (const AggregateTypeError& error) {
        return Result::failure("Unreadable reference points of field view " + fieldViewId + ": " + error.what());
    }
    return Result::success(std::move(points));
}

}  // namespace corvane::FieldViewPointsCodec
