#include "core/sync/agreed_rows.h"

#include "core/database/app_database.h"
#include "core/database/setting_keys.h"
#include "core/json/json.h"
#include "core/json/json_read.h"
#include "core/sync/root_serializer.h"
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

}  // namespace

std::optional<OrderedJson> read(db::DatabaseSession& session, const std::string& tacticId) {
    const auto text = AppDatabase::setting(session, setting_keys::kPullMergeBasePrefix + tacticId);
    if (!text) {
        return std::nullopt;
    }
    OrderedJson row = OrderedJson::parse(*text, nullptr, false);
    return row.is_object() ? std::optional<OrderedJson>(std::move(row)) : std::nullopt;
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

void mirrorAgreed(db::DatabaseSession& session, const std::string& tacticId, const std::function<void()>& mirror,
                  const Removals& removed) {
    const auto agreed = read(session, tacticId);
    const SyncRoot root{SyncRootTable::tactics, tacticId};
    const auto before = agreed ? RootSerializer::serialize(session, root) : std::nullopt;
    mirror();
    if (!before) {
        return;  // nothing agreed yet: a clean board counts as agreed as it stands
    }
    const auto after = RootSerializer::serialize(session, root);
    if (!after) {
        return;
    }
    // What the op changed, laid over the agreed row; the rest of the agreed row stays. An entity the
    // agreed row lacks stays out of it even when the op changed it: the board held it before (this
    // device's addition, not yet pushed), so the cloud's row lacking it deletes nothing.
    TacticMergeResult carried =
        TacticBoardMerge::merge(&before->row, after->row, *agreed, MergeDeletionRule::remoteSide);
    // A deletion the board already held changes nothing above, yet it is the peer's to push as well.
    OrderedJson beforeBoard = before->row.value("board", OrderedJson::object());
    const auto board = carried.row.find("board");
    for (const auto& [section, id] : removed) {
        if (board != carried.row.end() && !eraseEntity(beforeBoard, section, id)) {
            eraseEntity(*board, section, id);
        }
    }
    keep(session, tacticId, carried.row);
}

}  // namespace corvane::AgreedRows
