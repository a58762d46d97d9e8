#include "features/sharing/presentation/notification_items.h"

#include "core/text/utf16.h"

namespace corvane::sharing {

Stream<NotifiedItems> watchNotifiedItems(const std::shared_ptr<AppDatabase>& database, std::string userId) {
    static const std::string sql =
        "SELECT n.entity_type AS type, n.entity_id AS id, t.id AS tactic_id, t.name AS tactic_name,"
        " t.deleted_at AS tactic_deleted, m.id AS match_id, m.deleted_at AS match_deleted,"
        " h.name AS home_name, a.name AS away_name"
        " FROM (SELECT DISTINCT entity_type, entity_id FROM content_notifications WHERE user_id = ?) n"
        " LEFT OUTER JOIN tactics t ON n.entity_type <> 'match' AND t.id = n.entity_id"
        " LEFT OUTER JOIN matches m ON n.entity_type = 'match' AND m.id = n.entity_id"
        " LEFT OUTER JOIN teams h ON h.id = m.home_team_id AND h.deleted_at IS NULL"
        " LEFT OUTER JOIN teams a ON a.id = m.away_team_id AND a.deleted_at IS NULL";
    return database->watch(
        {"content_notifications", "tactics", "matches", "teams"},
        [userId = std::move(userId)](db::DatabaseSession& s) {
            NotifiedItems items;
            for (const db::ResultRow& row : s.customSelect(sql, {userId})) {
                const ContentEntityType type = entityTypeFromWire(row.text("type"));
                NotifiedItem item;
                const bool match = type == ContentEntityType::match;
                if (!row.isNull(match ? "match_id" : "tactic_id")) {
                    item.presence = row.isNull(match ? "match_deleted" : "tactic_deleted")
                                        ? ContentPresence::present
                                        : ContentPresence::deleted;
                    if (match) {
                        item.title = row.optionalText("home_name").value_or("Home") + " vs " +
                                     row.optionalText("away_name").value_or("Away");
                    } else if (const std::string name =
                                   text::trim(row.optionalText("tactic_name").value_or(""));
                               !name.empty()) {
                        item.title = name;
                    }
                }
                items[{type, row.text("id")}] = std::move(item);
            }
            return items;
        });
}

}  // namespace corvane::sharing
