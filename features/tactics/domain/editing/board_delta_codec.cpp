/*
 * Turns a board delta into JSON and back, one key for each of its parts. Writing passes row lists
 * through writeRows and id sets through writeIds; reading mirrors this with readRows and readIds
 * under the same key strings, so a key changed on one side has to change on the other. Malformed
 * input ends in an exception, and no half-read delta reaches the caller.
 */
#include "features/tactics/domain/editing/board_delta_codec.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/database/tables/database_errors.h"
#include "core/json/json.h"
#include "core/json/json_read.h"
#include "core/text/utf16.h"

namespace corvane::tactics {
namespace {

template <typename Row>
void writeRows(OrderedJson& out, const char* key, const std::vector<Row>& rows) {
    if (rows.empty()) {
        return;
    }
    OrderedJson array = OrderedJson::array();
    for (const Row& row : rows) {
        array.push_back(row.toJson());
    }
    out[key] = std::move(array);
}

void writeIds(OrderedJson& out, const char* key, const OrderedIdSet& ids) {
    if (ids.empty()) {
        return;
    }
    // Sorting a copy leaves the delta untouched and makes the output independent of insertion
    // order: ids added as b, a are written as a, b. Since OrderedIdSet equality compares order, a
    // delta read back can differ from the one written.
    std::vector<std::string> sorted = ids.inOrder();
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b) { return text::lessByUtf16(a, b); });
    out[key] = sorted;
}

template <typename Row>
std::vector<Row> readRows(const OrderedJson& map, const char* key) {
    const OrderedJson* part = json::member(map, key);
    if (part == nullptr || part->is_null()) {
        return {};
    }
    if (!part->is_array()) {
        throw db::FormatException("Expected a list of rows", json::compact(*part));
    }
    std::vector<Row> rows;
    rows.reserve(part->size());
    for (const OrderedJson& element : *part) {
        if (!element.is_object()) {
            throw db::FormatException("Expected a row object", json::compact(element));
        }
        // Format errors of the row reader pass through unchanged. Other standard exceptions, such
        // as a JSON type error, become a format error carrying the row's text, so callers meet one
        // exception type for bad rows.
        try {
            rows.push_back(Row::fromJson(element));
        } catch (const db::FormatException&) {
            throw;
        } catch (const std::exception& error) {
            throw db::FormatException(std::string("Malformed board row: ") + error.what(), json::compact(element));
        }
    }
    return rows;
}

// Accepts ids that are not strings: 7 becomes "7", and anything but strings and integers becomes
// its compact JSON text, so null reads as the id "null".
std::string idText(const OrderedJson& element) {
    if (element.is_string()) {
        return element.get<std::string>();
    }
    if (element.is_number_integer()) {
        // Unsigned values take their own path because those above the signed 64-bit range would
        // otherwise come out negative.
        return element.is_number_unsigned() ? std::to_string(element.get<std::uint64_t>())
                                            : std::to_string(element.get<std::int64_t>());
    }
    return json::compact(element);
}

OrderedIdSet readIds(const OrderedJson& map, const char* key) {
    const OrderedJson* part = json::member(map, key);
    if (part == nullptr || part->is_null()) {
        return {};
    }
    if (!part->is_array()) {
        throw db::FormatException("Expected a list of ids", json::compact(*part));
    }
    // Repeated ids collapse into the first one, also across types: 7 and "7" give a single id.
    OrderedIdSet ids;
    for (const OrderedJson& element : *part) {
        ids.insert(idText(element));
    }
    return ids;
}

}  // namespace

OrderedJson BoardDeltaCodec::toJson(const BoardDelta& delta) {
    OrderedJson out = OrderedJson::object();
    writeRows(out, "placements", delta.placements);
    writeRows(out, "arrows", delta.arrows);
    writeRows(out, "notes", delta.notes);
    writeRows(out, "frames", delta.frames);
    writeRows(out, "poses", delta.poses);
    writeIds(out, "removedPlacementIds", delta.removedPlacementIds);
    writeIds(out, "removedArrowIds", delta.removedArrowIds);
    writeIds(out, "removedNoteIds", delta.removedNoteIds);
    writeIds(out, "removedFrameIds", delta.removedFrameIds);
    writeIds(out, "removedPoseIds", delta.removedPoseIds);
    return out;
}

BoardDelta BoardDeltaCodec::fromJson(const OrderedJson& map) {
    BoardDelta delta;
    delta.placements = readRows<db::TacticPlacement>(map, "placements");
    delta.arrows = readRows<db::TacticAction>(map, "arrows");
    delta.notes = readRows<db::TacticNote>(map, "notes");
    delta.frames = readRows<db::TacticFrame>(map, "frames");
    delta.poses = readRows<db::TacticFramePose>(map, "poses");
    delta.removedPlacementIds = readIds(map, "removedPlacementIds");
    delta.removedArrowIds = readIds(map, "removedArrowIds");
    delta.removedNoteIds = readIds(map, "removedNoteIds");
    delta.removedFrameIds = readIds(map, "removedFrameIds");
    delta.removedPoseIds = readIds(map, "removedPoseIds");
    return delta;
}

}  // namespace corvane::tactics
