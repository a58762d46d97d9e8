#include "core/sync/agreed_rows.h"

#include "core/database/app_database.h"
#include "core/database/setting_keys.h"
#include "core/json/json.h"
#include "core/json/json_read.h"
#include "core/sync/root_serializer.h"
#include "core/sync_codec/tactic_board_merge.h"

namespace corvane::AgreedRows {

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

void mirrorAgreed(db::DatabaseSession& session, const std::string& tacticId, const std::function<void()>& mirror) {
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
    const TacticMergeResult carried =
        TacticBoardMerge::merge(&before->row, after->row, *agreed, MergeDeletionRule::remoteSide);
    keep(session, tacticId, carried.row);
}

}  // namespace corvane::AgreedRows
