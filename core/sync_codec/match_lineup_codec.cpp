/*
 * Turns the slots and assignments of a match tactic into one JSON object, reads such an object
 * back into insertable records, and gives an object fresh ids without going through records. Slots
 * are the anchor throughout: decoding collects their ids first and tests assignments against them,
 * and remapping uses one id table for both sections so that the links between them hold. Type
 * errors are thrown inside the decoder and leave it as failure values.
 */
#include "core/sync_codec/match_lineup_codec.h"

#include <unordered_set>

#include "core/json/json_read.h"
#include "core/sync_codec/aggregate_json.h"
#include "core/sync_codec/id_remapper.h"

namespace corvane::MatchLineupCodec {

namespace {

using AggregateJson::put;
using AggregateJson::readText;
using json::member;

// Slots must be read before assignments, because the second loop accepts only slot ids that the
// first one collected. The order of the two sections in the JSON does not matter.
DecodedLineup decodeOrThrow(const std::string& matchTacticId, const OrderedJson& aggregate, Timestamp now) {
    DecodedLineup lineup;
    std::unordered_set<std::string> slotIds;
    for (const OrderedJson* entry : AggregateJson::list(member(aggregate, "slots"))) {
        // The four texts are read before the entry can be skipped, so a wrong kind of value fails
        // the whole line-up even in an entry without an id.
        auto id = readText(*entry, "id");
        auto source = readText(*entry, "src");
        auto side = readText(*entry, "side").value_or("own");
        auto role = readText(*entry, "role");
        // The insert both tests and records the id, and it copies the text, so the id can still be
        // moved into the record below.
        if (!id || !slotIds.insert(*id).second) {
            continue;
        }
        lineup.slotRecords.push_back(db::MatchSlotsCompanion{
            .id = std::move(*id),
            .matchTacticId = matchTacticId,
            .sourceSlotId = std::move(source),
            .side = std::move(side),
            .roleCode = std::move(role),
            .canonicalX = AggregateJson::readDouble(member(*entry, "x")).value_or(0),
            .canonicalY = AggregateJson::readDouble(member(*entry, "y")).value_or(0),
            .rotationDegrees = AggregateJson::readDouble(member(*entry, "rot")).value_or(0),
            .displayOrder = AggregateJson::readInt(member(*entry, "ord")).value_or(0),
            .createdAt = now,
            .updatedAt = now});
    }
    std::unordered_set<std::string> takenSlots;
    std::unordered_set<std::string> takenPlayers;
    for (const OrderedJson* entry : AggregateJson::list(member(aggregate, "assignments"))) {
        auto id = readText(*entry, "id");
        auto slot = readText(*entry, "s");
        auto player = readText(*entry, "p");
        if (!id || !slot || !player || slotIds.count(*slot) == 0) {
            continue;
        }
        // A taken slot ends the test early and leaves the player free. After s1 with p1, the pair
        // s1 with p2 is dropped but s2 with p2 is still kept. The pair s2 with p1, however, is
        // dropped and uses up s2.
        if (!takenSlots.insert(*slot).second || !takenPlayers.insert(*player).second) {
            continue;
        }
        lineup.assignments.push_back(db::MatchAssignmentsCompanion{.id = std::move(*id),
                                                                   .matchTacticId = matchTacticId,
                                                                   .slotId = std::move(*slot),
                                                                   .playerId = std::move(*player),
                                                                   .createdAt = now,
                                                                   .updatedAt = now});
    }
    return lineup;
}

}  // namespace

OrderedJson encode(const std::vector<db::MatchAssignment>& assignments, const std::vector<db::MatchSlot>& slots) {
    OrderedJson out = OrderedJson::object();
    out["v"] = 1;
    // An empty section is left out, so a line-up with no rows is just {"v":1}.
    if (!slots.empty()) {
        OrderedJson list = OrderedJson::array();
        for (const db::MatchSlot& row : slots) {
            OrderedJson slot = OrderedJson::object();
            slot["id"] = row.id;
            put(slot, "src", row.sourceSlotId);
            // The defaults "own", 0.0 and 0 must match the fallbacks in decodeOrThrow, since a
            // field equal to its default is not written.
            put<std::string>(slot, "side", row.side, "own");
            put(slot, "role", row.roleCode);
            put(slot, "x", row.canonicalX);
            put(slot, "y", row.canonicalY);
            put<double>(slot, "rot", row.rotationDegrees, 0.0);
            put<std::int64_t>(slot, "ord", row.displayOrder, 0);
            list.push_back(std::move(slot));
        }
        out["slots"] = std::move(list);
    }
    if (!assignments.empty()) {
        OrderedJson list = OrderedJson::array();
        for (const db::MatchAssignment& row : assignments) {
            list.push_back(OrderedJson{{"id", row.id}, {"s", row.slotId}, {"p", row.playerId}});
        }
        out["assignments"] = std::move(list);
    }
    return out;
}

json::ReadResult<DecodedLineup> decode(const std::string& matchTacticId, const OrderedJson& aggregate, Timestamp now) {
    try {
        return json::ReadResult<DecodedLineup>::success(decodeOrThrow(matchTacticId, aggregate, now));
    } catch (const AggregateTypeError& error) {
        return json::ReadResult<DecodedLineup>::failure("Unreadable line-up of match tactic " + matchTacticId + ": " +
                                                        error.what());
    }
}

OrderedJson remapIds(const OrderedJson& aggregate, const IdGenerator& nextId) {
    // One table serves both sections. If slot "a" becomes "n1", an assignment whose "s" is "a"
    // also gets "n1", while its own unseen id draws a new one.
    sync_codec_detail::IdRemapper ids(nextId);
    OrderedJson out = OrderedJson::object();
    const OrderedJson* version = member(aggregate, "v");
    out["v"] = version != nullptr ? *version : OrderedJson(1);
    for (const char* key : {"slots", "assignments"}) {
        const OrderedJson* section = member(aggregate, key);
        // A section that is not an array is dropped from the result, and top-level keys other than
        // "v" and these two are not carried over.
        if (section == nullptr || !section->is_array()) {
            continue;
        }
        OrderedJson list = OrderedJson::array();
        for (const OrderedJson* entry : AggregateJson::list(section)) {
            OrderedJson copy = *entry;
            copy["id"] = ids.element(*entry);
            // The view makes this a comparison of text; comparing the bare pointers would compare
            // addresses.
            if (std::string_view(key) == "assignments") {
                ids.requiredReference(copy, "s");
            }
            list.push_back(std::move(copy));
        }
        out[key] = std::move(list);
    }
    return out;
}

}  // namespace corvane::MatchLineupCodec
