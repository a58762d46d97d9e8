/*
 * Turns the four kinds of live-session message into JSON and back, and rejects payloads that break
 * their shape. `TacticSessionMessage::decode` picks a reader by event name, and the readers share
 * the small helpers below, which throw as soon as a key does not fit. In the other direction
 * `toJson` hands over to whichever message the variant holds. An op's board changes go through
 * `BoardDeltaCodec` in both directions, and a received op is then measured against `kMaxOpRows`.
 * The event names in `event` and `decode`, and the key names in the writers and readers, have to
 * stay in step.
 */
#include "features/tactics/domain/collaboration/tactic_session_message.h"

#include <cmath>
#include <stdexcept>

#include "core/database/tables/database_errors.h"
#include "core/json/json.h"
#include "core/json/json_read.h"
#include "features/tactics/domain/collaboration/tactic_peer.h"
#include "features/tactics/domain/editing/board_delta_codec.h"

namespace corvane::tactics {
namespace {

// Serves both an absent key (`value` is null, reported as "null") and a present one of the wrong
// type (reported as its JSON). The readers dereference their pointer right after the check that
// calls this, so it must never return.
[[noreturn]] void missingKey(std::string_view key, const OrderedJson* value) {
    throw db::FormatException("Missing \"" + std::string(key) + "\"",
                              value == nullptr ? std::string("null") : json::compact(*value));
}

// An empty text counts as missing, so the ids read through here are never empty in a decoded
// message.
std::string requiredText(const OrderedJson& json, std::string_view key) {
    const OrderedJson* value = json::member(json, key);
    if (value == nullptr || !value->is_string() || value->get_ref<const std::string&>().empty()) {
        missingKey(key, value);
    }
    return value->get<std::string>();
}

// Integers pass as well as fractions. Finiteness is not checked here; the gesture reader does that
// for both coordinates together.
double requiredReal(const OrderedJson& json, std::string_view key) {
    const OrderedJson* value = json::member(json, key);
    if (value == nullptr || !value->is_number()) {
        missingKey(key, value);
    }
    return value->get<double>();
}

// An absent key and an explicit null both mean "not set". Another type throws
// `std::invalid_argument`, unlike the required readers, which throw `db::FormatException`.
std::optional<std::string> optionalText(const OrderedJson& json, std::string_view key) {
    const OrderedJson* value = json::member(json, key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throw std::invalid_argument("\"" + std::string(key) + "\" is not a text");
    }
    return value->get<std::string>();
}

struct VerbName {
    TacticOpVerb verb;
    std::string_view name;
};
// Read in both directions, by `nameOf` when sending and by the op reader when receiving. The names
// travel between devices, so renaming one makes ops from a device with the other name decode as
// "edited".
constexpr VerbName kVerbNames[] = {{TacticOpVerb::moved, "moved"},
                                   {TacticOpVerb::drewPass, "drewPass"},
                                   {TacticOpVerb::addedNote, "addedNote"},
                                   {TacticOpVerb::deleted, "deleted"},
                                   {TacticOpVerb::edited, "edited"}};

// Counts changed rows and removed ids alike, so an op made up of deletions is limited too.
std::size_t rowCountOf(const BoardDelta& delta) {
    return delta.placements.size() + delta.arrows.size() + delta.notes.size() + delta.frames.size() +
           delta.poses.size() + delta.removedPlacementIds.size() + delta.removedArrowIds.size() +
           delta.removedNoteIds.size() + delta.removedFrameIds.size() + delta.removedPoseIds.size();
}

}  // namespace

// Placement leaves the switch and shares the last return, so the function also yields a name for a
// value outside the enum.
std::string_view nameOf(TacticGestureKind kind) {
    switch (kind) {
        case TacticGestureKind::arrow:
            return "arrow";
        case TacticGestureKind::note:
            return "note";
        case TacticGestureKind::placement:
            break;
    }
    return "placement";
}

std::string_view nameOf(TacticOpVerb verb) {
    for (const VerbName& entry : kVerbNames) {
        if (entry.verb == verb) {
            return entry.name;
        }
    }
    return "edited";
}

std::vector<std::string> TacticCursorMessage::selection() const {
    return selectionOf(selectedEntityId, selectedEntityIds);
}

OrderedJson TacticCursorMessage::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["actorId"] = actorId;
    // The coordinates are written as a pair or not at all, which is how the reader recognises a
    // cursor that is off the pitch.
    if (point) {
        json["x"] = point->x;
        json["y"] = point->y;
    }
    if (selectedEntityId) {
        json["selectedEntityId"] = *selectedEntityId;
    }
    if (selectedEntityIds) {
        json["selectedEntityIds"] = *selectedEntityIds;
    }
    return json;
}

TacticCursorMessage TacticCursorMessage::fromJson(const OrderedJson& json) {
    TacticCursorMessage message;
    const auto x = json::realMember(json, "x");
    const auto y = json::realMember(json, "y");
    // If either coordinate yields no number, the message simply has no point and the rest is still
    // read. Two numbers of which one is infinite or NaN reject the whole message.
    if (x && y) {
        if (!std::isfinite(*x) || !std::isfinite(*y)) {
            throw db::FormatException("Non-finite cursor", json::compact(json));
        }
        message.point = geometry::Point2{*x, *y};
    }
    message.actorId = requiredText(json, "actorId");
    message.selectedEntityId = optionalText(json, "selectedEntityId");
    message.selectedEntityIds = readTextSet(json, "selectedEntityIds");
    return message;
}

// Compares the effective selections, not the stored lists: primary "a" with no list equals primary
// "a" with the list ["a"], and ["a", "b"] equals ["b", "a"]. The primary ids must still match.
bool operator==(const TacticCursorMessage& a, const TacticCursorMessage& b) {
    const bool samePoint = a.point.has_value() == b.point.has_value() &&
                           (!a.point || (a.point->x == b.point->x && a.point->y == b.point->y));
    return a.actorId == b.actorId && samePoint && a.selectedEntityId == b.selectedEntityId &&
           sameSelection(a.selection(), b.selection());
}

// Has to agree with `operator==`, so it hashes `selection()` through the order-independent
// `selectionHash` and not the raw list. Hashing the list directly would give equal messages
// different hashes.
std::size_t hashOf(const TacticCursorMessage& message) {
    std::size_t hash = std::hash<std::string>{}(message.actorId);
    // Each step depends on the hash so far, so the order of the calls matters: points (3, 5) and
    // (5, 3) are not bound to collide as they would with a plain xor.
    const auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    if (message.point) {
        mix(std::hash<double>{}(message.point->x));
        mix(std::hash<double>{}(message.point->y));
    }
    mix(std::hash<std::string>{}(message.selectedEntityId.value_or("")));
    mix(selectionHash(message.selection()));
    return hash;
}

OrderedJson TacticGestureMessage::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["actorId"] = actorId;
    json["entityId"] = entityId;
    json["kind"] = nameOf(kind);
    json["x"] = x;
    json["y"] = y;
    if (frameId) {
        json["frameId"] = *frameId;
    }
    return json;
}

TacticGestureMessage TacticGestureMessage::fromJson(const OrderedJson& json) {
    TacticGestureMessage message;
    const OrderedJson* kind = json::member(json, "kind");
    // A missing or non-text kind becomes a text that matches no branch below, so it ends in the
    // same exception as an unknown name. Nothing falls back to the struct's default kind.
    const std::string kindText =
        kind != nullptr && kind->is_string() ? kind->get<std::string>() : std::string();
    if (kindText == "placement") {
        message.kind = TacticGestureKind::placement;
    } else if (kindText == "arrow") {
        message.kind = TacticGestureKind::arrow;
    } else if (kindText == "note") {
        message.kind = TacticGestureKind::note;
    } else {
        throw db::FormatException("Unknown gesture kind", kind == nullptr ? "null" : json::compact(*kind));
    }
    message.actorId = requiredText(json, "actorId");
    message.entityId = requiredText(json, "entityId");
    message.x = requiredReal(json, "x");
    message.y = requiredReal(json, "y");
    // `is_number` also accepts an infinite or NaN double, so the range check has to follow the two
    // reads.
    if (!std::isfinite(message.x) || !std::isfinite(message.y)) {
        throw db::FormatException("Non-finite gesture point", json::compact(json));
    }
    message.frameId = optionalText(json, "frameId");
    return message;
}

OrderedJson TacticLockMessage::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["actorId"] = actorId;
    json["entityId"] = entityId;
    json["claim"] = claim;
    return json;
}

TacticLockMessage TacticLockMessage::fromJson(const OrderedJson& json) {
    TacticLockMessage message;
    message.actorId = requiredText(json, "actorId");
    message.entityId = requiredText(json, "entityId");
    const OrderedJson* claim = json::member(json, "claim");
    // The flag must be a real boolean. Falling back to the member's default of true would turn a
    // malformed release into a claim.
    if (claim == nullptr || !claim->is_boolean()) {
        missingKey("claim", claim);
    }
    message.claim = claim->get<bool>();
    return message;
}

OrderedJson TacticOpMessage::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["actorId"] = actorId;
    json["localSeq"] = localSeq;
    json["verb"] = nameOf(verb);
    json["delta"] = BoardDeltaCodec::toJson(delta);
    return json;
}

// The delta's shape is checked first but its contents are decoded last, so an op with a bad sender
// or sequence number is rejected before the larger work starts.
TacticOpMessage TacticOpMessage::fromJson(const OrderedJson& json) {
    const OrderedJson* delta = json::member(json, "delta");
    if (delta == nullptr || !delta->is_object()) {
        throw db::FormatException("Missing op delta", delta == nullptr ? "null" : json::compact(*delta));
    }
    TacticOpMessage message;
    message.actorId = requiredText(json, "actorId");
    const OrderedJson* seq = json::member(json, "localSeq");
    if (seq == nullptr || !seq->is_number()) {
        missingKey("localSeq", seq);
    }
    // Covers senders that write the number as a real: 7.0 and 7.9 both give 7. The bound keeps the
    // cast within 64 bits, and below it a double still represents whole numbers exactly.
    if (seq->is_number_float()) {
        const double value = seq->get<double>();
        // A fraction is dropped; a number no integer holds is no sequence number.
        if (!std::isfinite(value) || std::fabs(value) > 9.0e15) {
            missingKey("localSeq", seq);
        }
        message.localSeq = static_cast<std::int64_t>(std::trunc(value));
    } else {
        message.localSeq = seq->is_number_unsigned() ? static_cast<std::int64_t>(seq->get<std::uint64_t>())
                                                     : seq->get<std::int64_t>();
    }
    // An unknown or missing verb does not reject the op, unlike an unknown gesture kind. The delta
    // is still taken, and the op is labelled as a plain edit.
    message.verb = TacticOpVerb::edited;
    if (const OrderedJson* verb = json::member(json, "verb"); verb != nullptr && verb->is_string()) {
        for (const VerbName& entry : kVerbNames) {
            if (entry.name == verb->get_ref<const std::string&>()) {
                message.verb = entry.verb;
            }
        }
    }
    message.delta = BoardDeltaCodec::fromJson(*delta);
    // The limit is inclusive: 2000 rows pass and 2001 throw. The count needs the decoded delta, so
    // it comes after the codec.
    if (rowCountOf(message.delta) > kMaxOpRows) {
        throw db::FormatException("Op delta too large", std::to_string(rowCountOf(message.delta)) + " rows");
    }
    return message;
}

std::string_view TacticSessionMessage::event() const {
    // The numbers are positions in the variant declared in the header. Reordering its alternatives
    // would send messages under the wrong event name without a compile error.
    switch (value.index()) {
        case 0:
            return "cursor";
        case 1:
            return "gesture";
        case 2:
            return "lock";
        default:
            return "op";
    }
}

const std::string& TacticSessionMessage::actorId() const {
    // The lambda spells out its reference return type; with a deduced one it would return a copy
    // and this method a dangling reference. The result lives as long as the held message.
    return std::visit([](const auto& message) -> const std::string& { return message.actorId; }, value);
}

OrderedJson TacticSessionMessage::toJson() const {
    return std::visit([](const auto& message) { return message.toJson(); }, value);
}

// An unknown event returns nothing without looking at the payload, while a known event with a bad
// payload throws, so callers can tell the two apart.
std::optional<TacticSessionMessage> TacticSessionMessage::decode(std::string_view event,
                                                                 const OrderedJson& payload) {
    if (event == "cursor") {
        return TacticSessionMessage{TacticCursorMessage::fromJson(payload)};
    }
    if (event == "gesture") {
        return TacticSessionMessage{TacticGestureMessage::fromJson(payload)};
    }
    if (event == "lock") {
        return TacticSessionMessage{TacticLockMessage::fromJson(payload)};
    }
    if (event == "op") {
        return TacticSessionMessage{TacticOpMessage::fromJson(payload)};
    }
    return std::nullopt;
}

}  // namespace corvane::tactics
