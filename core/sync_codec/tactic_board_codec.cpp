/*
 * Converts a tactic's board between table rows and one JSON object with the sections placements,
 * frames, actions and notes, each pose nested in its frame. encode builds the object from rows.
 * decode goes the other way, dropping entries and references it cannot keep and returning an error
 * value when a read throws AggregateTypeError. canonical runs decode and then encode, so that
 * different spellings of one board come out alike. remapIds skips the rows and rewrites ids
 * directly in the JSON. The JSON keys and fallback values are written out separately for each
 * direction and have to agree.
 */
#include "core/sync_codec/tactic_board_codec.h"

#include <map>
#include <unordered_set>

#include "core/json/json_read.h"
#include "core/sync_codec/aggregate_json.h"
#include "core/sync_codec/id_remapper.h"

namespace corvane::TacticBoardCodec {

namespace {

using AggregateJson::put;
using Ids = std::unordered_set<std::string>;

// Shared by the encoding and the decoding side, so both agree on what a missing colour means. The
// values need 64 bits or an unsigned type: 0xFFF5F8FC is 4294310140, above the largest signed
// 32-bit integer.
constexpr std::int64_t kDefaultStrokeColor = 0xFFF5F8FC;
constexpr std::int64_t kDefaultInkColor = 0xFF1A1A1A;
constexpr std::int64_t kDefaultPaperColor = 0xFFFFF3B0;

// The last argument of the four-argument put calls is the column's fallback and has to match the
// one in decodeOrThrow, here "own" for the side and 0 for rotation and order. The tactic id and
// the row times are not written; decode takes them from its own arguments.
OrderedJson placementObject(const db::TacticPlacement& row) {
    OrderedJson out = OrderedJson::object();
    out["id"] = row.id;
    put(out, "pid", row.playerId);
    put<std::string>(out, "side", row.side, "own");
    put(out, "role", row.roleCode);
    put(out, "x", row.canonicalX);
    put(out, "y", row.canonicalY);
    put<double>(out, "rot", row.rotationDegrees, 0.0);
    put<std::int64_t>(out, "ord", row.displayOrder, 0);
    return out;
}

// The frame id is left out because the pose sits inside its frame's object. decodeOrThrow fills it
// in again from the enclosing frame.
OrderedJson poseObject(const db::TacticFramePose& row) {
    OrderedJson out = OrderedJson::object();
    out["id"] = row.id;
    out["p"] = row.placementId;
    put(out, "x", row.canonicalX);
    put(out, "y", row.canonicalY);
    put<double>(out, "rot", row.rotationDegrees, 0.0);
    return out;
}

// The camera column holds JSON text and is decoded first, so "cam" carries a JSON value and not a
// quoted string. A frame with no poses gets no "poses" key at all, instead of an empty array.
OrderedJson frameObject(const db::TacticFrame& row, const std::vector<const db::TacticFramePose*>& poses) {
    OrderedJson out = OrderedJson::object();
    out["id"] = row.id;
    out["i"] = row.frameIndex;
    put<std::int64_t>(out, "dur", row.durationMs, 800);
    put(out, "cam", AggregateJson::decodeJsonText(row.cameraConfig));
    if (!poses.empty()) {
        OrderedJson list = OrderedJson::array();
        for (const db::TacticFramePose* pose : poses) {
            list.push_back(poseObject(*pose));
        }
        out["poses"] = std::move(list);
    }
    return out;
}

// Turns the stored path text into an array of rounded pairs. Text that gives no array yields
// nothing, and actionObject then omits "path"; an empty stored array still yields an empty array.
std::optional<OrderedJson> pathOf(const std::optional<std::string>& column) {
    const auto parsed = AggregateJson::decodeJsonText(column);
    if (!parsed || !parsed->is_array()) {
        return std::nullopt;
    }
    OrderedJson pairs = OrderedJson::array();
    for (const OrderedJson& point : *parsed) {
        // Points with fewer than two values are skipped, and values after the second are not
        // copied: [[1,2,9],[3]] comes out as the single pair made from 1 and 2.
        if (!point.is_array() || point.size() < 2) {
            continue;
        }
        if (!point[0].is_number() || !point[1].is_number()) {
            // A point of the right length with a non-number in its first two places is an error,
            // not a skip. encode does not catch it, so the exception reaches encode's caller.
            throw AggregateTypeError("A stored path point is not a pair of numbers: " + json::compact(point));
        }
        pairs.push_back(OrderedJson::array({AggregateJson::round(point[0].get<double>()),
                                            AggregateJson::round(point[1].get<double>())}));
    }
    return pairs;
}

OrderedJson actionObject(const db::TacticAction& row) {
    OrderedJson out = OrderedJson::object();
    out["id"] = row.id;
    put(out, "f", row.frameId);
    put<std::string>(out, "k", row.kind, "run");
    put<std::string>(out, "ss", row.strokeStyle, "dash");
    put<double>(out, "sw", row.strokeWidth, 2.0);
    put<std::int64_t>(out, "sc", row.strokeColor, kDefaultStrokeColor);
    put(out, "x1", row.startX);
    put(out, "y1", row.startY);
    put(out, "x2", row.endX);
    put(out, "y2", row.endY);
    if (auto path = pathOf(row.pathPoints)) {
        out["path"] = std::move(*path);
    }
    put<double>(out, "mh", row.midHeight, 0.0);
    put<double>(out, "eh", row.endHeight, 0.0);
    put(out, "sp", row.startPlacementId);
    put(out, "sa", row.startAnchor);
    put(out, "ep", row.endPlacementId);
    put(out, "ea", row.endAnchor);
    put<bool>(out, "first", row.showOnFirstFrame, false);
    put<std::int64_t>(out, "ord", row.displayOrder, 0);
    put<double>(out, "t", row.stepT, 0.5);
    return out;
}

// Notes reuse short keys with other meanings than actions: "k" falls back to "sticky" here and to
// "run" there. "vertices" is handed on as the column's text, unlike an action's path, which
// becomes a real array.
OrderedJson noteObject(const db::TacticNote& row) {
    OrderedJson out = OrderedJson::object();
    out["id"] = row.id;
    put<std::string>(out, "body", row.body, "");
    put<std::string>(out, "font", row.font, "sans");
    put<std::string>(out, "fs", row.fontSize, "md");
    put<std::int64_t>(out, "ink", row.inkColor, kDefaultInkColor);
    put<std::int64_t>(out, "paper", row.paperColor, kDefaultPaperColor);
    put(out, "x", row.canonicalX);
    put(out, "y", row.canonicalY);
    put<double>(out, "w", row.width, 0.2);
    put<std::string>(out, "o", row.orientation, "upright");
    put<std::string>(out, "k", row.kind, "sticky");
    put(out, "sp", row.sourcePlacementId);
    put(out, "tp", row.targetPlacementId);
    put(out, "f", row.frameId);
    put(out, "ex", row.extentX);
    put(out, "ey", row.extentY);
    put(out, "vertices", row.zoneVertices);
    put(out, "h", row.height);
    put<double>(out, "rot", row.rotationDegrees, 0.0);
    put<bool>(out, "first", row.showOnFirstFrame, false);
    put<std::int64_t>(out, "ord", row.displayOrder, 0);
    return out;
}

/// A reference kept only when it is a text naming an accepted element.
std::optional<std::string> referenceIn(const OrderedJson& object, const char* key, const Ids& accepted) {
    // A reference to an unknown element is cleared without an error and its owner is kept. With
    // placements p1 and p2 accepted, an action whose "ep" is "p9" still decodes, but with no end
    // placement.
    const OrderedJson* value = json::member(object, key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    std::string id = value->get<std::string>();
    return accepted.count(id) != 0 ? std::optional(std::move(id)) : std::nullopt;
}

// The fallback applies whenever readDouble yields no value. integerOr and textOr follow the same
// pattern for their types.
double realOr(const OrderedJson& object, const char* key, double fallback) {
    return AggregateJson::readDouble(json::member(object, key)).value_or(fallback);
}
std::int64_t integerOr(const OrderedJson& object, const char* key, std::int64_t fallback) {
    return AggregateJson::readInt(json::member(object, key)).value_or(fallback);
}
std::string textOr(const OrderedJson& object, const char* key, const char* fallback) {
    return AggregateJson::readText(object, key).value_or(fallback);
}

// Builds all rows in one pass over the sections, whose order matters: poses are checked against
// placementIds, and actions and notes against both id sets, so placements and frames must be
// complete before anything refers to them. Every row gets `tacticId` or its frame's id, and `now`
// as both creation and update time.
DecodedBoard decodeOrThrow(const std::string& tacticId, const OrderedJson& aggregate, Timestamp now) {
    using AggregateJson::readText;
    using json::member;
    DecodedBoard board;
    Ids placementIds;
    for (const OrderedJson* entry : AggregateJson::list(member(aggregate, "placements"))) {
        auto id = readText(*entry, "id");
        if (!id) {
            continue;
        }
        // These texts are read before the duplicate check, so an error thrown by a read fails the
        // whole board even when the entry would have been dropped as a repeat.
        auto playerId = readText(*entry, "pid");
        auto side = textOr(*entry, "side", "own");
        auto roleCode = readText(*entry, "role");
        // The first placement with a given id wins and later ones are dropped. The set also
        // records the id for the reference checks further down.
        if (!placementIds.insert(*id).second) {
            continue;
        }
        board.placements.push_back(db::TacticPlacementsCompanion{
            .id = *id,
            .tacticId = tacticId,
            .playerId = std::move(playerId),
            .side = std::move(side),
            .roleCode = std::move(roleCode),
            .canonicalX = realOr(*entry, "x", 0),
            .canonicalY = realOr(*entry, "y", 0),
            .rotationDegrees = realOr(*entry, "rot", 0),
            .displayOrder = integerOr(*entry, "ord", 0),
            .createdAt = now,
            .updatedAt = now});
    }
    Ids frameIds;
    for (const OrderedJson* entry : AggregateJson::list(member(aggregate, "frames"))) {
        auto id = readText(*entry, "id");
        // An entry without an id never reaches the insert. A repeated frame is dropped together
        // with its nested poses; they are not merged into the first frame of that id.
        if (!id || !frameIds.insert(*id).second) {
            continue;
        }
        // The fallback index counts the frames accepted so far, not the position in the array. For
        // frames A, A, B without "i", A gets 0, the repeat is dropped and B gets 1. The id is
        // copied, not moved, because the poses below still need it.
        board.frames.push_back(db::TacticFramesCompanion{
            .id = *id,
            .tacticId = tacticId,
            .frameIndex = integerOr(*entry, "i", static_cast<std::int64_t>(board.frames.size())),
            .durationMs = integerOr(*entry, "dur", 800),
            .cameraConfig =
                AggregateJson::readJsonText(member(*entry, "cam"), AggregateJson::JsonShape::camera),
            .createdAt = now,
            .updatedAt = now});
        for (const OrderedJson* pose : AggregateJson::list(member(*entry, "poses"))) {
            auto poseId = readText(*pose, "id");
            auto placementId = readText(*pose, "p");
            // A pose needs both its own id and an accepted placement. Without the placement it is
            // dropped whole, whereas an action or note merely loses the reference.
            if (!poseId || !placementId || placementIds.count(*placementId) == 0) {
                continue;
            }
            board.poses.push_back(db::TacticFramePosesCompanion{
                .id = std::move(*poseId),
                .frameId = *id,
                .placementId = std::move(*placementId),
                .canonicalX = realOr(*pose, "x", 0),
                .canonicalY = realOr(*pose, "y", 0),
                .rotationDegrees = realOr(*pose, "rot", 0),
                .createdAt = now,
                .updatedAt = now});
        }
    }
    // All five texts are read before the id is tested, so a read that throws fails the board even
    // for an action with no id. Unlike placements and frames, actions are not filtered for
    // repeated ids.
    for (const OrderedJson* entry : AggregateJson::list(member(aggregate, "actions"))) {
        auto id = readText(*entry, "id");
        auto kind = textOr(*entry, "k", "run");
        auto strokeStyle = textOr(*entry, "ss", "dash");
        auto startAnchor = readText(*entry, "sa");
        auto endAnchor = readText(*entry, "ea");
        if (!id) {
            continue;
        }
        // The path is stored as compact JSON text exactly as it came, with neither rounding nor a
        // check of its points. Both happen in pathOf when the row is encoded again. Anything but
        // an array leaves the column null.
        const OrderedJson* path = member(*entry, "path");
        board.actions.push_back(db::TacticActionsCompanion{
            .id = std::move(*id),
            .tacticId = tacticId,
            .frameId = referenceIn(*entry, "f", frameIds),
            .kind = std::move(kind),
            .strokeStyle = std::move(strokeStyle),
            .strokeWidth = realOr(*entry, "sw", 2.0),
            .strokeColor = integerOr(*entry, "sc", kDefaultStrokeColor),
            .startX = realOr(*entry, "x1", 0),
            .startY = realOr(*entry, "y1", 0),
            .endX = realOr(*entry, "x2", 0),
            .endY = realOr(*entry, "y2", 0),
            .pathPoints =
                path != nullptr && path->is_array() ? std::optional(json::compact(*path)) : std::nullopt,
            .midHeight = realOr(*entry, "mh", 0),
            .endHeight = realOr(*entry, "eh", 0),
            .startPlacementId = referenceIn(*entry, "sp", placementIds),
            .startAnchor = std::move(startAnchor),
            .endPlacementId = referenceIn(*entry, "ep", placementIds),
            .endAnchor = std::move(endAnchor),
            .showOnFirstFrame = AggregateJson::readBool(member(*entry, "first")).value_or(false),
            .displayOrder = integerOr(*entry, "ord", 0),
            .stepT = realOr(*entry, "t", 0.5),
            .createdAt = now,
            .updatedAt = now});
    }
    // Follows the pattern of the actions: the texts are read first, then entries without an id are
    // skipped. It needs the finished placementIds and frameIds for its three references.
    for (const OrderedJson* entry : AggregateJson::list(member(aggregate, "notes"))) {
        auto id = readText(*entry, "id");
        auto body = textOr(*entry, "body", "");
        auto font = textOr(*entry, "font", "sans");
        auto fontSize = textOr(*entry, "fs", "md");
        auto orientation = textOr(*entry, "o", "upright");
        auto kind = textOr(*entry, "k", "sticky");
        if (!id) {
            continue;
        }
        // Kept as opaque text when it is a string; any other kind gives null. Extents and height
        // likewise have no fallback, so a missing value stays distinct from 0.
        const OrderedJson* vertices = member(*entry, "vertices");
        board.notes.push_back(db::TacticNotesCompanion{
            .id = std::move(*id),
            .tacticId = tacticId,
            .body = std::move(body),
            .font = std::move(font),
            .fontSize = std::move(fontSize),
            .inkColor = integerOr(*entry, "ink", kDefaultInkColor),
            .paperColor = integerOr(*entry, "paper", kDefaultPaperColor),
            .canonicalX = realOr(*entry, "x", 0),
            .canonicalY = realOr(*entry, "y", 0),
            .width = realOr(*entry, "w", 0.2),
            .orientation = std::move(orientation),
            .kind = std::move(kind),
            .sourcePlacementId = referenceIn(*entry, "sp", placementIds),
            .targetPlacementId = referenceIn(*entry, "tp", placementIds),
            .frameId = referenceIn(*entry, "f", frameIds),
            .zoneVertices = vertices != nullptr && vertices->is_string()
                                ? std::optional(vertices->get<std::string>())
                                : std::nullopt,
            .extentX = AggregateJson::readDouble(member(*entry, "ex")),
            .extentY = AggregateJson::readDouble(member(*entry, "ey")),
            .height = AggregateJson::readDouble(member(*entry, "h")),
            .rotationDegrees = realOr(*entry, "rot", 0),
            .showOnFirstFrame = AggregateJson::readBool(member(*entry, "first")).value_or(false),
            .displayOrder = integerOr(*entry, "ord", 0),
            .createdAt = now,
            .updatedAt = now});
    }
    return board;
}

}  // namespace

// Rows are written in the order the caller passes them; nothing is sorted here. An empty section
// is left out, so a board without rows is just {"v":1}. A pose whose frame is not in `frames` does
// not appear in the result.
OrderedJson encode(const std::vector<db::TacticPlacement>& placements, const std::vector<db::TacticFrame>& frames,
                   const std::vector<db::TacticFramePose>& poses, const std::vector<db::TacticAction>& actions,
                   const std::vector<db::TacticNote>& notes, const std::set<std::string>& hiddenMatchArrowIds,
                   const std::set<std::string>& shownMatchArrowIds) {
    // Groups the poses by frame once, keeping their order within each frame. The map holds
    // pointers into `poses`, which stay valid because the vector is not changed during the call.
    std::map<std::string, std::vector<const db::TacticFramePose*>, std::less<>> posesByFrame;
    for (const db::TacticFramePose& pose : poses) {
        posesByFrame[pose.frameId].push_back(&pose);
    }
    static const std::vector<const db::TacticFramePose*> kNoPoses;
    OrderedJson out = OrderedJson::object();
    out["v"] = 1;
    if (!placements.empty()) {
        OrderedJson list = OrderedJson::array();
        for (const auto& row : placements) {
            list.push_back(placementObject(row));
        }
        out["placements"] = std::move(list);
    }
    if (!frames.empty()) {
        OrderedJson list = OrderedJson::array();
        for (const auto& row : frames) {
            const auto group = posesByFrame.find(row.id);
            list.push_back(frameObject(row, group == posesByFrame.end() ? kNoPoses : group->second));
        }
        out["frames"] = std::move(list);
    }
    if (!actions.empty()) {
        OrderedJson list = OrderedJson::array();
        for (const auto& row : actions) {
            OrderedJson object = actionObject(row);
            // The match flags come from the two id sets, not from the action row. Only true is
            // ever written; an arrow in neither set has neither key.
            if (hiddenMatchArrowIds.count(row.id) != 0) {
                object["hidden_in_matches"] = true;
            }
            if (shownMatchArrowIds.count(row.id) != 0) {
                object["shown_in_matches"] = true;
            }
            list.push_back(std::move(object));
        }
        out["actions"] = std::move(list);
    }
    if (!notes.empty()) {
        OrderedJson list = OrderedJson::array();
        for (const auto& row : notes) {
            list.push_back(noteObject(row));
        }
        out["notes"] = std::move(list);
    }
    return out;
}

// Only AggregateTypeError becomes an error value; other exceptions pass through. A failure yields
// no partial board, just a message naming the tactic.
json::ReadResult<DecodedBoard> decode(const std::string& tacticId, const OrderedJson& aggregate, Timestamp now) {
    try {
        return json::ReadResult<DecodedBoard>::success(decodeOrThrow(tacticId, aggregate, now));
    } catch (const AggregateTypeError& error) {
        return json::ReadResult<DecodedBoard>::failure(std::string("Unreadable board of tactic ") + tacticId + ": " +
                                                       error.what());
    }
}

// Gives boards with the same content the same form. An action that lacks "k" and one with "k" set
// to "run" decode to equal kinds and so encode alike. Keys within an entry that the codec does not
// know are lost, as are references to unknown elements.
OrderedJson canonical(const OrderedJson& aggregate) {
    if (!aggregate.is_object()) {
        return aggregate;
    }
    // The tactic id and time given here cannot show in the result, because encode writes neither.
    // An aggregate that fails to decode is returned unchanged.
    const auto decoded = decode("", aggregate, Timestamp{});
    if (!decoded.ok()) {
        return aggregate;
    }
    const DecodedBoard& board = decoded.value();
    std::vector<db::TacticPlacement> placements;
    for (const auto& record : board.placements) {
        placements.push_back(db::TacticPlacement{}.copyWith(record));
    }
    std::vector<db::TacticFrame> frames;
    for (const auto& record : board.frames) {
        // Only the columns frameObject reads are copied. A column newly added to the encoded frame
        // has to be copied here too, or canonical would drop it. The same holds for the poses
        // below.
        db::TacticFrame frame;
        frame.id = record.id.value();
        frame.frameIndex = record.frameIndex.value();
        frame.durationMs = record.durationMs.value();
        frame.cameraConfig = record.cameraConfig.value();
        frames.push_back(std::move(frame));
    }
    std::vector<db::TacticFramePose> poses;
    for (const auto& record : board.poses) {
        db::TacticFramePose pose;
        pose.id = record.id.value();
        // encode finds a pose's frame through this id, so without it the pose would be missing
        // from the output.
        pose.frameId = record.frameId.value();
        pose.placementId = record.placementId.value();
        pose.canonicalX = record.canonicalX.value();
        pose.canonicalY = record.canonicalY.value();
        pose.rotationDegrees = record.rotationDegrees.value();
        poses.push_back(std::move(pose));
    }
    std::vector<db::TacticAction> actions;
    std::set<std::string> hidden;
    std::set<std::string> shown;
    for (const auto& record : board.actions) {
        actions.push_back(db::TacticAction{}.copyWith(record));
    }
    // The arrows' match flags belong to the tactic's layers, which the decode leaves to the applier.
    for (const OrderedJson* entry : AggregateJson::list(json::member(aggregate, "actions"))) {
        const auto id = AggregateJson::readText(*entry, "id");
        for (auto& [key, ids] : {std::pair{"hidden_in_matches", &hidden}, std::pair{"shown_in_matches", &shown}}) {
            const OrderedJson* flag = json::member(*entry, key);
            // Only a JSON true counts. A flag that is false, missing or of another kind leaves the
            // id out of the set, so encode writes no key for it.
            if (id && flag != nullptr && *flag == true) {
                ids->insert(*id);
            }
        }
    }
    std::vector<db::TacticNote> notes;
    for (const auto& record : board.notes) {
        notes.push_back(db::TacticNote{}.copyWith(record));
    }
    const OrderedJson encoded = encode(placements, frames, poses, actions, notes, hidden, shown);
    // Starts from the input so that "v" and unknown top-level keys survive as they were; only the
    // four sections are replaced. A section that encode left out is erased, which makes an empty
    // "actions" array equal to a missing one.
    OrderedJson out = aggregate;
    for (const char* key : {"placements", "frames", "actions", "notes"}) {
        const auto found = encoded.find(key);
        if (found != encoded.end()) {
            out[key] = *found;
        } else {
            out.erase(key);
        }
    }
    return out;
}

// Works on the JSON itself, so unknown keys inside an entry are kept, while top-level keys other
// than "v" and the four sections are not. One IdRemapper serves the whole board, letting
// references follow ids assigned in another section.
OrderedJson remapIds(const OrderedJson& aggregate, const IdGenerator& nextId) {
    sync_codec_detail::IdRemapper ids(nextId);
    OrderedJson out = OrderedJson::object();
    const OrderedJson* version = json::member(aggregate, "v");
    out["v"] = version != nullptr ? *version : OrderedJson(1);
    const auto copySection = [&](const char* key, const auto& adjust) {
        const OrderedJson* section = json::member(aggregate, key);
        // A missing or non-array section is left out of the copy, whereas an empty array stays an
        // empty array.
        if (section == nullptr || !section->is_array()) {
            return;
        }
        OrderedJson list = OrderedJson::array();
        for (const OrderedJson* entry : AggregateJson::list(section)) {
            OrderedJson copy = *entry;
            // The id is looked up from the untouched original entry, then replaces the one in the
            // copy. `adjust` runs afterwards and changes the copy alone, so the input aggregate is
            // never modified.
            copy["id"] = ids.element(*entry);
            adjust(copy);
            list.push_back(std::move(copy));
        }
        out[key] = std::move(list);
    };
    // Placements and then frames go first, so their ids have passed through the remapper before
    // the actions and notes that refer to them.
    copySection("placements", [](OrderedJson&) {});
    copySection("frames", [&](OrderedJson& frame) {
        const auto poses = frame.find("poses");
        if (poses == frame.end() || !poses->is_array()) {
            return;
        }
        // The new list is built aside and assigned last, because the loop reads through pointers
        // into the old poses array.
        OrderedJson list = OrderedJson::array();
        for (const OrderedJson* pose : AggregateJson::list(&*poses)) {
            OrderedJson copy = *pose;
            copy["id"] = ids.element(*pose);
            // The placement is a required reference here, matching decodeOrThrow, which drops a
            // pose without one. Actions and notes use the plain form for references they can do
            // without.
            ids.requiredReference(copy, "p");
            list.push_back(std::move(copy));
        }
        *poses = std::move(list);
    });
    copySection("actions", [&](OrderedJson& action) {
        ids.reference(action, "f");
        ids.reference(action, "sp");
        ids.reference(action, "ep");
    });
    copySection("notes", [&](OrderedJson& note) {
        ids.reference(note, "f");
        ids.reference(note, "sp");
        ids.reference(note, "tp");
    });
    return out;
}

}  // namespace corvane::TacticBoardCodec
