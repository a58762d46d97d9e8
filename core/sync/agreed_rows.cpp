#include "core/sync/agreed_rows.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/database/app_database.h"
#include "core/database/setting_keys.h"
#include "core/json/json.h"
#include "core/json/json_equality.h"
#include "core/json/json_read.h"
#include "core/sync/root_serializer.h"
#include "core/sync_codec/tactic_board_codec.h"
#include "core/sync_codec/tactic_board_merge.h"

namespace corvane::AgreedRows {

namespace {

bool hasId(const OrderedJson& entry, const std::string& id) {
    const OrderedJson* value = json::member(entry, "id");
    return value != nullptr && value->is_string() && value->get_ref<const std::string&>() == id;
}

OrderedJson* sectionOf(OrderedJson& board, const char* key) {
    const auto found = board.find(key);
    return found != board.end() && found->is_array() ? &*found : nullptr;
}

/// Removes the entries of `list` that `drop` names; whether any was there.
template <typename Drop>
bool eraseFrom(OrderedJson* list, Drop drop) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t before = list->size();
    OrderedJson kept = OrderedJson::array();
    for (OrderedJson& entry : *list) {
        if (!drop(entry)) {
            kept.push_back(std::move(entry));
        }
    }
    *list = std::move(kept);
    return list->size() != before;
}

/// Takes the poses `drop` names out of every frame of `board`; whether any was there.
template <typename Drop>
bool erasePoses(OrderedJson& board, Drop drop) {
    bool found = false;
    if (OrderedJson* frames = sectionOf(board, "frames")) {
        for (OrderedJson& frame : *frames) {
            if (frame.is_object()) {
                found = eraseFrom(sectionOf(frame, "poses"), drop) || found;
            }
        }
    }
    return found;
}

/// Takes the entity out of `board`, a player with its poses; whether it was there.
bool eraseEntity(OrderedJson& board, const std::string& section, const std::string& id) {
    if (!board.is_object()) {
        return false;
    }
    if (section == "poses") {
        return erasePoses(board, [&id](const OrderedJson& pose) { return hasId(pose, id); });
    }
    const bool found =
        eraseFrom(sectionOf(board, section.c_str()), [&id](const OrderedJson& entry) { return hasId(entry, id); });
    if (found && section == "placements") {
        erasePoses(board, [&id](const OrderedJson& pose) {
            return pose.is_object() && json::textMember(pose, "p") == std::optional<std::string>(id);
        });
    }
    return found;
}

/// The entry of `list` with `id`, or null.
OrderedJson* entryOf(OrderedJson* list, const std::string& id) {
    if (list != nullptr) {
        for (OrderedJson& entry : *list) {
            if (hasId(entry, id)) {
                return &entry;
            }
        }
    }
    return nullptr;
}

/// Puts `value` in `list` in place of the entry with `id`, or at its end.
void putEntry(OrderedJson& list, const std::string& id, OrderedJson value) {
    if (OrderedJson* existing = entryOf(&list, id)) {
        *existing = std::move(value);
    } else {
        list.push_back(std::move(value));
    }
}

OrderedJson& sectionFor(OrderedJson& board, const char* key) {
    OrderedJson& list = board[key];
    if (!list.is_array()) {
        list = OrderedJson::array();
    }
    return list;
}

/// Copies the entity from `from` into `to` (a frame without its poses, which are entities of
/// their own); an entity `from` lacks is left as `to` has it.
void copyEntity(const OrderedJson& from, OrderedJson& to, const std::string& section, const std::string& id) {
    OrderedJson source = from;
    if (section == "poses") {
        OrderedJson* frames = sectionOf(source, "frames");
        if (frames == nullptr) {
            return;
        }
        for (OrderedJson& frame : *frames) {
            OrderedJson* pose = frame.is_object() ? entryOf(sectionOf(frame, "poses"), id) : nullptr;
            if (pose == nullptr) {
                continue;
            }
            const auto frameId = json::textMember(frame, "id");
            OrderedJson* target = frameId ? entryOf(sectionOf(to, "frames"), *frameId) : nullptr;
            if (target != nullptr && target->is_object()) {
                putEntry(sectionFor(*target, "poses"), id, *pose);
            }
            return;
        }
        return;
    }
    OrderedJson* entry = entryOf(sectionOf(source, section.c_str()), id);
    if (entry == nullptr) {
        return;
    }
    if (section == "frames") {
        const OrderedJson* kept = entryOf(sectionOf(to, "frames"), id);
        (*entry)["poses"] = kept != nullptr && kept->is_object() && kept->contains("poses") ? kept->at("poses")
                                                                                          : OrderedJson::array();
    }
    putEntry(sectionFor(to, section.c_str()), id, std::move(*entry));
}

/// The entity `section`/`id` of `board` (a frame without its poses), or null; a pose also names its frame.
std::optional<OrderedJson> entityIn(const OrderedJson& board, const std::string& section, const std::string& id) {
    OrderedJson source = board;
    if (section == "poses") {
        OrderedJson* frames = sectionOf(source, "frames");
        if (frames == nullptr) {
            return std::nullopt;
        }
        for (OrderedJson& frame : *frames) {
            if (OrderedJson* pose = frame.is_object() ? entryOf(sectionOf(frame, "poses"), id) : nullptr) {
                return *pose;
            }
        }
        return std::nullopt;
    }
    OrderedJson* entry = entryOf(sectionOf(source, section.c_str()), id);
    if (entry == nullptr) {
        return std::nullopt;
    }
    if (section == "frames" && entry->is_object()) {
        entry->erase("poses");
    }
    return *entry;
}

/// The entities of `board` as (section, id): its players, arrows, notes, frames and their poses.
Removals entitiesOf(const OrderedJson& board) {
    Removals out;
    const auto each = [&out](const OrderedJson* list, const char* section) {
        if (list == nullptr || !list->is_array()) {
            return;
        }
        for (const OrderedJson& entry : *list) {
            if (auto id = entry.is_object() ? json::textMember(entry, "id") : std::nullopt) {
                out.emplace_back(section, std::move(*id));
            }
        }
    };
    for (const char* section : {"placements", "actions", "notes", "frames"}) {
        each(json::member(board, section), section);
    }
    if (const OrderedJson* frames = json::member(board, "frames"); frames != nullptr && frames->is_array()) {
        for (const OrderedJson& frame : *frames) {
            if (frame.is_object()) {
                each(json::member(frame, "poses"), "poses");
            }
        }
    }
    return out;
}

/// A list of noted entity values kept in the setting `key`; empty when there is none.
OrderedJson readList(db::DatabaseSession& session, const std::string& key) {
    const auto text = AppDatabase::setting(session, key);
    OrderedJson list = text ? OrderedJson::parse(*text, nullptr, false) : OrderedJson::array();
    return list.is_array() ? list : OrderedJson::array();
}

void keepList(db::DatabaseSession& session, const std::string& key, const OrderedJson& list) {
    if (list.empty()) {
        AppDatabase::removeSetting(session, key);
    } else {
        AppDatabase::setSetting(session, key, json::compact(list));
    }
}

std::string sentKey(const std::string& tacticId) {
    return setting_keys::kLiveSentOpsPrefix + tacticId;
}

std::string mirroredKey(const std::string& tacticId) {
    return setting_keys::kLiveMirroredPrefix + tacticId;
}

using EntityKey = std::pair<std::string, std::string>;

/// The entity a noted op or mirror names: its section and id.
EntityKey noteKey(const OrderedJson& note) {
    return {json::textMember(note, "s").value_or(""), json::textMember(note, "id").value_or("")};
}

/// Every entity of `board` by section and id (a frame without its poses, a pose by its own id).
std::map<EntityKey, OrderedJson> entityValuesOf(const OrderedJson& board) {
    std::map<EntityKey, OrderedJson> out;
    if (!board.is_object()) {
        return out;
    }
    for (const char* section : {"placements", "actions", "notes", "frames"}) {
        const auto list = board.find(section);
        if (list == board.end() || !list->is_array()) {
            continue;
        }
        for (const OrderedJson& entry : *list) {
            const auto id = json::textMember(entry, "id");
            if (!id) {
                continue;
            }
            OrderedJson value = entry;
            if (std::string_view(section) == "frames") {
                value.erase("poses");
                const auto poses = entry.find("poses");
                if (poses != entry.end() && poses->is_array()) {
                    for (const OrderedJson& pose : *poses) {
                        if (auto poseId = json::textMember(pose, "id")) {
                            out.emplace(EntityKey{"poses", std::move(*poseId)}, pose);
                        }
                    }
                }
            }
            out.emplace(EntityKey{section, std::move(*id)}, std::move(value));
        }
    }
    return out;
}

const OrderedJson* find(const std::map<EntityKey, OrderedJson>& entities, const EntityKey& key) {
    const auto found = entities.find(key);
    return found == entities.end() ? nullptr : &found->second;
}

/// The pose `id` of `board` as the merge names it, "frame/player"; none when the board lacks it.
std::optional<std::string> poseKeyIn(const OrderedJson& board, const std::string& id) {
    const OrderedJson* frames = json::member(board, "frames");
    if (frames == nullptr || !frames->is_array()) {
        return std::nullopt;
    }
    for (const OrderedJson& frame : *frames) {
        const OrderedJson* poses = frame.is_object() ? json::member(frame, "poses") : nullptr;
        if (poses == nullptr || !poses->is_array()) {
            continue;
        }
        for (const OrderedJson& pose : *poses) {
            if (hasId(pose, id)) {
                const auto frameId = json::textMember(frame, "id");
                const auto player = json::textMember(pose, "p");
                if (!frameId || !player) {
                    return std::nullopt;
                }
                return *frameId + "/" + *player;
            }
        }
    }
    return std::nullopt;
}

bool same(const OrderedJson* a, const OrderedJson* b) {
    return a == nullptr || b == nullptr ? a == b : json::sameValue(*a, *b);
}

/// Whether two values of the entity `key` are the same edit: a frame's index is its place among the
/// frames, which another frame added or deleted before it moves without an edit of the frame.
bool sameEdit(const EntityKey& key, const OrderedJson* a, const OrderedJson* b) {
    if (a == nullptr || b == nullptr || key.first != "frames") {
        return same(a, b);
    }
    const std::string_view index[] = {"i"};
    return json::sameValue(*a, *b, json::SameValueRules{.skippedKeys = index});
}

bool sameEdit(const EntityKey& key, const std::optional<OrderedJson>& a,
              const std::optional<OrderedJson>& b) {
    return sameEdit(key, a ? &*a : nullptr, b ? &*b : nullptr);
}

/// Whether `value` (an entity of a board, or none) is what a noted op sent (`sent`, null for a deletion).
bool shows(const std::optional<OrderedJson>& value, const OrderedJson& sent) {
    return value ? !sent.is_null() && json::sameValue(*value, sent) : sent.is_null();
}

/// The poses that go with a frame or a player of `board`, by pose id; none for other entities.
std::map<std::string, OrderedJson> posesWith(const OrderedJson& board, const EntityKey& key) {
    std::map<std::string, OrderedJson> out;
    const bool frame = key.first == "frames";
    if ((!frame && key.first != "placements") || !board.is_object()) {
        return out;
    }
    const auto frames = board.find("frames");
    if (frames == board.end() || !frames->is_array()) {
        return out;
    }
    for (const OrderedJson& entry : *frames) {
        const auto poses = entry.find("poses");
        if (!entry.is_object() || poses == entry.end() || !poses->is_array() || (frame && !hasId(entry, key.second))) {
            continue;
        }
        for (const OrderedJson& pose : *poses) {
            const auto id = json::textMember(pose, "id");
            if (id && (frame || json::textMember(pose, "p") == std::optional<std::string>(key.second))) {
                out.emplace(*id, pose);
            }
        }
    }
    return out;
}

/// Whether `here` holds a pose that `agreed` lacks or holds otherwise: one this device set, not one
/// it only took away.
bool posedHere(const std::map<std::string, OrderedJson>& here, const std::map<std::string, OrderedJson>& agreed) {
    return std::any_of(here.begin(), here.end(), [&agreed](const auto& pose) {
        const auto found = agreed.find(pose.first);
        return found == agreed.end() || !json::sameValue(pose.second, found->second);
    });
}

}  // namespace

OrderedJson canonicalRow(const OrderedJson& row) {
    OrderedJson out = row;
    const auto board = out.find("board");
    if (board != out.end() && board->is_object()) {
        *board = TacticBoardCodec::canonical(*board);
    }
    return out;
}

std::optional<OrderedJson> read(db::DatabaseSession& session, const std::string& tacticId) {
    const auto text = AppDatabase::setting(session, setting_keys::kPullMergeBasePrefix + tacticId);
    if (!text) {
        return std::nullopt;
    }
    OrderedJson row = OrderedJson::parse(*text, nullptr, false);
    return row.is_object() ? std::optional<OrderedJson>(canonicalRow(row)) : std::nullopt;
}

void keep(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& row) {
    const std::string key = setting_keys::kPullMergeBasePrefix + tacticId;
    const OrderedJson* deleted = json::member(row, "deleted_at");
    if (deleted != nullptr && !deleted->is_null()) {
        AppDatabase::removeSetting(session, key);
        return;
    }
    AppDatabase::setSetting(session, key, json::compact(row));
}

namespace {

/// Forgets this device's noted ops of each entity a peer's op changed on the board (`before` to
/// `after`): the peer's op came after them here, so the cloud showing one of their values again is
/// the cloud lagging the peer's op or a later change, not a peer's push of this device's op.
void forgetSentOver(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& sent,
                    const OrderedJson& before, const OrderedJson& after) {
    if (sent.empty()) {
        return;
    }
    const auto was = entityValuesOf(before.value("board", OrderedJson::object()));
    const auto now = entityValuesOf(after.value("board", OrderedJson::object()));
    OrderedJson kept = OrderedJson::array();
    for (const OrderedJson& entry : sent) {
        const EntityKey key = noteKey(entry);
        if (sameEdit(key, find(was, key), find(now, key))) {
            kept.push_back(entry);
        }
    }
    if (kept.size() != sent.size()) {
        keepList(session, sentKey(tacticId), kept);
    }
}

}  // namespace

void mirrorAgreed(db::DatabaseSession& session, const std::string& tacticId, const std::function<void()>& mirror,
                  const Removals& removed) {
    const auto agreed = read(session, tacticId);
    const SyncRoot root{SyncRootTable::tactics, tacticId};
    const OrderedJson sent = readList(session, sentKey(tacticId));
    const auto before = agreed || !sent.empty() ? RootSerializer::serialize(session, root) : std::nullopt;
    mirror();
    if (!before) {
        return;  // nothing agreed yet: a clean board counts as agreed as it stands
    }
    const auto after = RootSerializer::serialize(session, root);
    if (!after) {
        return;
    }
    forgetSentOver(session, tacticId, sent, before->row, after->row);
    if (!agreed) {
        return;
    }
    // What the op changed, laid over the agreed row; the rest of the agreed row stays. An entity the
    // agreed row lacks stays out of it even when the op changed it: the board held it before (this
    // device's addition, not yet pushed), so the cloud's row lacking it deletes nothing.
    TacticMergeResult carried =
        TacticBoardMerge::merge(&before->row, after->row, *agreed, MergeDeletionRule::remoteSide);
    OrderedJson beforeBoard = before->row.value("board", OrderedJson::object());
    const auto board = carried.row.find("board");
    // An entity this device deleted and has not pushed that the op brings back stays this device's
    // change: the peer may hold the cloud's older row and see nothing to push in bringing it back
    // (its undo of its own deletion), so this device pushes it over the cloud's older value.
    if (board != carried.row.end()) {
        const OrderedJson agreedBoard = agreed->value("board", OrderedJson::object());
        for (const auto& [section, id] : entitiesOf(after->row.value("board", OrderedJson::object()))) {
            if (!entityIn(beforeBoard, section, id) && entityIn(agreedBoard, section, id)) {
                copyEntity(agreedBoard, *board, section, id);
            }
        }
    }
    // A deletion the board already held changes nothing above, yet it is the peer's to push as well.
    for (const auto& [section, id] : removed) {
        if (board != carried.row.end() && !eraseEntity(beforeBoard, section, id)) {
            eraseEntity(*board, section, id);
        }
    }
    // What the op changed in the agreed row, as the row had it before: the cloud's next row may still
    // show that, not having the peer's push yet.
    const auto was = entityValuesOf(agreed->value("board", OrderedJson::object()));
    const auto now = entityValuesOf(carried.row.value("board", OrderedJson::object()));
    OrderedJson mirrored = readList(session, mirroredKey(tacticId));
    const auto note = [&](const EntityKey& key, const OrderedJson* agreedValue, const OrderedJson* opValue) {
        if (same(agreedValue, opValue)) {
            return;
        }
        mirrored.push_back(
            {{"s", key.first}, {"id", key.second}, {"v", agreedValue != nullptr ? *agreedValue : OrderedJson()}});
    };
    for (const auto& [key, value] : was) {
        note(key, &value, find(now, key));
    }
    for (const auto& [key, value] : now) {
        if (was.count(key) == 0) {
            note(key, nullptr, &value);
        }
    }
    constexpr std::size_t kKept = 500;  // a pull between them replaces the agreed row anyway
    if (mirrored.size() > kKept) {
        mirrored.erase(mirrored.begin(), mirrored.begin() + static_cast<std::ptrdiff_t>(mirrored.size() - kKept));
    }
    keepList(session, mirroredKey(tacticId), mirrored);
    keep(session, tacticId, carried.row);
}

void keepPulled(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& row) {
    keep(session, tacticId, row);
    keepList(session, mirroredKey(tacticId), OrderedJson::array());
}

void noteEdited(db::DatabaseSession& session, const std::string& tacticId,
                const std::function<void()>& edit) {
    OrderedJson mirrored = readList(session, mirroredKey(tacticId));
    const auto unmarked = [](const OrderedJson& entry) { return !entry.contains("here"); };
    if (std::none_of(mirrored.begin(), mirrored.end(), unmarked)) {
        edit();
        return;
    }
    const SyncRoot root{SyncRootTable::tactics, tacticId};
    const auto before = RootSerializer::serialize(session, root);
    edit();
    const auto after = RootSerializer::serialize(session, root);
    if (!before || !after) {
        return;
    }
    const OrderedJson beforeBoard = before->row.value("board", OrderedJson::object());
    const OrderedJson afterBoard = after->row.value("board", OrderedJson::object());
    const auto was = entityValuesOf(beforeBoard);
    const auto now = entityValuesOf(afterBoard);
    bool marked = false;
    for (OrderedJson& entry : mirrored) {
        if (!unmarked(entry)) {
            continue;
        }
        const EntityKey key = noteKey(entry);
        if (!sameEdit(key, find(now, key), find(was, key))) {
            entry["here"] = true;
            marked = true;
        } else if (!entry.contains("posed") &&
                   posedHere(posesWith(afterBoard, key), posesWith(beforeBoard, key))) {
            entry["posed"] = true;  // counts only while the cloud's row lacks the entity
            marked = true;
        }
    }
    if (marked) {
        keepList(session, mirroredKey(tacticId), mirrored);
    }
}

namespace {

/// Marks the noted ops a push the cloud took carried, up to each entity's latest one `row` shows:
/// they no longer stand over the cloud's later rows as this device's last change. They stay noted, so
/// that a lagging peer's push of one of them is still no change of the cloud's.
void markPushed(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& row) {
    OrderedJson sent = readList(session, sentKey(tacticId));
    if (sent.empty()) {
        return;
    }
    const auto pushed = entityValuesOf(row.value("board", OrderedJson::object()));
    std::map<EntityKey, std::optional<std::size_t>> shownUpTo;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const EntityKey key = noteKey(sent[i]);
        auto& upTo = shownUpTo[key];
        const OrderedJson* value = find(pushed, key);
        const OrderedJson& noted = sent[i]["v"];
        if (value != nullptr ? !noted.is_null() && json::sameValue(*value, noted) : noted.is_null()) {
            upTo = i;
        }
    }
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const auto& upTo = shownUpTo[noteKey(sent[i])];
        if (upTo && i <= *upTo) {
            sent[i]["pushed"] = true;
        }
    }
    keepList(session, sentKey(tacticId), sent);
}

}  // namespace

void keepPushed(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& row) {
    markPushed(session, tacticId, row);
    const auto agreed = read(session, tacticId);
    const OrderedJson mirrored = readList(session, mirroredKey(tacticId));
    if (!agreed || mirrored.empty()) {
        keepPulled(session, tacticId, row);
        return;
    }
    OrderedJson kept = row;
    OrderedJson& board = kept["board"];
    if (!board.is_object()) {
        board = OrderedJson::object();
    }
    const auto pushed = entityValuesOf(board);
    const OrderedJson agreedBoard = agreed->value("board", OrderedJson::object());
    // A peer's op the push left before still shows its entity's earlier value in the pushed row: it
    // stays laid over the row, the peer's to push, and the cloud lags it until then.
    OrderedJson still = OrderedJson::array();
    for (const bool frames : {true, false}) {
        for (const OrderedJson& entry : mirrored) {
            const EntityKey key = noteKey(entry);
            if ((key.first == "frames") != frames) {
                continue;
            }
            const OrderedJson& before = entry["v"];
            if (!same(find(pushed, key), before.is_null() ? nullptr : &before)) {
                continue;  // the push carried the op, or a later change of this device's
            }
            if (entityIn(agreedBoard, key.first, key.second)) {
                copyEntity(agreedBoard, board, key.first, key.second);
            } else {
                eraseEntity(board, key.first, key.second);
            }
            still.push_back(entry);
        }
    }
    keep(session, tacticId, kept);
    keepList(session, mirroredKey(tacticId), still);
}

void seeLagging(db::DatabaseSession& session, const std::string& tacticId, OrderedJson& agreed,
                const OrderedJson& local, const OrderedJson& remote) {
    const OrderedJson mirrored = readList(session, mirroredKey(tacticId));
    if (mirrored.empty()) {
        return;
    }
    OrderedJson& base = agreed["board"];
    if (!base.is_object()) {
        base = OrderedJson::object();
    }
    const OrderedJson remoteBoard = remote.value("board", OrderedJson::object());
    const OrderedJson localBoard = local.value("board", OrderedJson::object());
    const OrderedJson agreedBoard = base;
    const auto theirs = entityValuesOf(remoteBoard);
    const auto mine = entityValuesOf(localBoard);
    const auto agreedBefore = entityValuesOf(agreedBoard);
    // A frame or a player the cloud's row lacks counts as changed here with a pose this device set on
    // it: a peer's frame that this device posed its own player on is this device's work too. A pose
    // this device only took away (its player deleted here) is no work on the frame: the cloud's row
    // lacking the frame may be the peer's deletion of it, which then stands. Where the cloud's row
    // holds the entity, a pose changed nothing of it: the peer may have taken its op back unseen here.
    // One this device edited since the op counts too, though an undo took it back to the op's value:
    // its last edit here came after the op.
    const auto changedHere = [&](const OrderedJson& entry, const EntityKey& key) {
        return entry.contains("here") || !sameEdit(key, find(mine, key), find(agreedBefore, key)) ||
               (find(theirs, key) == nullptr &&
                (entry.contains("posed") ||
                 posedHere(posesWith(localBoard, key), posesWith(agreedBoard, key))));
    };
    // Frames first: a pose goes into its frame.
    for (const bool frames : {true, false}) {
        for (const OrderedJson& entry : mirrored) {
            const EntityKey key = noteKey(entry);
            if ((key.first == "frames") != frames) {
                continue;
            }
            const OrderedJson* cloud = find(theirs, key);
            const OrderedJson& before = entry["v"];
            const bool lags = cloud != nullptr ? !before.is_null() && json::sameValue(*cloud, before) : before.is_null();
            if (!lags || !changedHere(entry, key)) {
                continue;  // the cloud has moved on, or this device left the peer's op as it came
            }
            if (cloud != nullptr) {
                copyEntity(remoteBoard, base, key.first, key.second);
            } else {
                eraseEntity(base, key.first, key.second);
            }
        }
    }
}

void noteSent(db::DatabaseSession& session, const std::string& tacticId, const Removals& changed,
              const Removals& removed) {
    const auto row = RootSerializer::serialize(session, SyncRoot{SyncRootTable::tactics, tacticId});
    if (!row) {
        return;
    }
    const OrderedJson board = row->row.value("board", OrderedJson::object());
    OrderedJson sent = readList(session, sentKey(tacticId));
    // Each op's value is appended, not put in place of the entity's earlier ones: a peer that applied
    // an earlier op and not a later one may push that earlier value.
    const auto record = [&sent](const std::string& section, const std::string& id, std::optional<OrderedJson> value) {
        OrderedJson entry{{"s", section}, {"id", id}, {"v", value ? *value : OrderedJson()}};
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (json::textMember(*it, "s") == std::optional<std::string>(section) && hasId(*it, id)) {
                if (json::sameValue((*it)["v"], entry["v"])) {
                    it->erase("pushed");  // the entity's last noted value again, sent anew
                    return;
                }
                break;
            }
        }
        sent.push_back(std::move(entry));
    };
    for (const auto& [section, id] : removed) {
        record(section, id, std::nullopt);
    }
    for (const auto& [section, id] : changed) {
        record(section, id, entityIn(board, section, id));
    }
    constexpr std::size_t kKept = 500;  // a long session's oldest ops have long reached the cloud
    if (sent.size() > kKept) {
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(sent.size() - kKept));
    }
    keepList(session, sentKey(tacticId), sent);
}

void seeSent(db::DatabaseSession& session, const std::string& tacticId, OrderedJson& agreed,
             const OrderedJson& remote) {
    OrderedJson sent = readList(session, sentKey(tacticId));
    if (sent.empty()) {
        return;
    }
    const OrderedJson remoteBoard = remote.value("board", OrderedJson::object());
    OrderedJson& base = agreed["board"];
    if (!base.is_object()) {
        base = OrderedJson::object();
    }
    // Each entity's noted values in the order sent, frames first (a pose goes into its frame).
    std::vector<std::pair<std::string, std::string>> entities;
    std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> noted;
    for (const bool frames : {true, false}) {
        for (std::size_t i = 0; i < sent.size(); ++i) {
            const EntityKey key = noteKey(sent[i]);
            if ((key.first == "frames") != frames) {
                continue;
            }
            auto& indexes = noted[key];
            if (indexes.empty()) {
                entities.push_back(key);
            }
            indexes.push_back(i);
        }
    }
    std::vector<bool> kept(sent.size(), true);
    for (const auto& key : entities) {
        const auto& [section, id] = key;
        const std::vector<std::size_t>& indexes = noted[key];
        const auto theirs = entityIn(remoteBoard, section, id);
        // The latest value the cloud shows: that op and those before it are seen, the later ones are
        // this device's changes since.
        std::optional<std::size_t> seenAt;
        for (std::size_t n = indexes.size(); n-- > 0 && !seenAt;) {
            if (shows(theirs, sent[indexes[n]]["v"])) {
                seenAt = n;
            }
        }
        if (!seenAt) {
            continue;
        }
        if (theirs) {
            copyEntity(remoteBoard, base, section, id);
        } else {
            eraseEntity(base, section, id);
        }
        // A deletion the cloud shows keeps the values noted before it: a peer that applied one of them
        // and not the deletion may push it still, and it is no change of the cloud's then.
        const bool keepsEarlier =
            !theirs && std::any_of(indexes.begin(), indexes.begin() + static_cast<std::ptrdiff_t>(*seenAt),
                                   [&sent](std::size_t i) { return !sent[i]["v"].is_null(); });
        if (!keepsEarlier) {
            for (std::size_t n = 0; n <= *seenAt; ++n) {
                kept[indexes[n]] = false;
            }
        }
    }
    OrderedJson unseen = OrderedJson::array();
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (kept[i]) {
            unseen.push_back(std::move(sent[i]));
        }
    }
    keepList(session, sentKey(tacticId), unseen);
}

std::set<std::string> sentStanding(db::DatabaseSession& session, const std::string& tacticId,
                                   const OrderedJson& agreed, const OrderedJson& local,
                                   const OrderedJson& remote) {
    std::set<std::string> out;
    const OrderedJson sent = readList(session, sentKey(tacticId));
    if (sent.empty()) {
        return out;
    }
    const OrderedJson localBoard = local.value("board", OrderedJson::object());
    const OrderedJson remoteBoard = remote.value("board", OrderedJson::object());
    const OrderedJson agreedBoard = agreed.value("board", OrderedJson::object());
    // Each side's entities as the merge keys them: a pose by its frame and player, without its row
    // id, since two devices may hold one pose under two ids.
    const auto keyed = [](const OrderedJson& board) {
        std::map<std::string, OrderedJson> entities;
        for (auto& [key, value] : entityValuesOf(board)) {
            if (key.first != "poses") {
                entities.emplace(key.first + ":" + key.second, std::move(value));
            }
        }
        const OrderedJson* frames = json::member(board, "frames");
        if (frames == nullptr || !frames->is_array()) {
            return entities;
        }
        for (const OrderedJson& frame : *frames) {
            const OrderedJson* poses = frame.is_object() ? json::member(frame, "poses") : nullptr;
            const auto frameId = frame.is_object() ? json::textMember(frame, "id") : std::nullopt;
            if (poses == nullptr || !poses->is_array() || !frameId) {
                continue;
            }
            for (OrderedJson pose : *poses) {
                if (const auto player = json::textMember(pose, "p")) {
                    pose.erase("id");
                    entities.emplace("poses:" + *frameId + "/" + *player, std::move(pose));
                }
            }
        }
        return entities;
    };
    const auto here = keyed(localBoard);
    const auto theirs = keyed(remoteBoard);
    const auto before = keyed(agreedBoard);
    const auto valueIn = [](const std::map<std::string, OrderedJson>& entities, const std::string& key) {
        const auto found = entities.find(key);
        return found == entities.end() ? nullptr : &found->second;
    };
    std::map<EntityKey, std::size_t> last;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        last[noteKey(sent[i])] = i;
    }
    for (const auto& [entity, i] : last) {
        if (json::member(sent[i], "pushed") != nullptr) {
            continue;  // the cloud took it in this device's push: its later rows come after it
        }
        std::string key = entity.first + ":" + entity.second;
        if (entity.first == "poses") {
            auto place = poseKeyIn(localBoard, entity.second);
            for (const OrderedJson* board : {&remoteBoard, &agreedBoard}) {
                place = place ? place : poseKeyIn(*board, entity.second);
            }
            if (!place) {
                continue;  // on no side any more
            }
            key = "poses:" + *place;
        }
        const OrderedJson* noted = json::member(sent[i], "v");
        std::optional<OrderedJson> mine;
        if (noted != nullptr && !noted->is_null()) {
            mine = *noted;
            if (entity.first == "poses") {
                mine->erase("id");
            }
        }
        const OrderedJson* sentValue = mine ? &*mine : nullptr;
        if (!same(valueIn(here, key), sentValue) || same(valueIn(theirs, key), sentValue)) {
            continue;  // changed since, here or by a peer's op; or the cloud shows it
        }
        if (!same(valueIn(here, key), valueIn(before, key))) {
            continue;  // a change against the agreed row, which the merge keeps anyway
        }
        out.insert(std::move(key));
    }
    return out;
}

void forgetReplaced(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& local,
                    const OrderedJson& merged) {
    OrderedJson sent = readList(session, sentKey(tacticId));
    if (sent.empty()) {
        return;
    }
    const OrderedJson before = local.value("board", OrderedJson::object());
    const OrderedJson after = merged.value("board", OrderedJson::object());
    // Each entity's last noted value: the one the board shows while nothing replaced the op. A board
    // that shows another value had moved on past the op by a change made alone: the merge replacing
    // that value replaced the op as well.
    std::map<std::pair<std::string, std::string>, std::size_t> last;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        last[noteKey(sent[i])] = i;
    }
    std::set<std::pair<std::string, std::string>> replaced;
    for (const auto& [key, i] : last) {
        const OrderedJson& mine = sent[i]["v"];
        const auto was = entityIn(before, key.first, key.second);
        const auto now = entityIn(after, key.first, key.second);
        if (!shows(now, mine) && (shows(was, mine) || !sameEdit(key, was, now))) {
            replaced.insert(key);
        }
    }
    if (replaced.empty()) {
        return;
    }
    OrderedJson kept = OrderedJson::array();
    for (OrderedJson& entry : sent) {
        if (replaced.count(noteKey(entry)) == 0) {
            kept.push_back(std::move(entry));
        }
    }
    keepList(session, sentKey(tacticId), kept);
}

}  // namespace corvane::AgreedRows
