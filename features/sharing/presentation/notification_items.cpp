/*
 * Builds a map from each item the user was notified about to what the local database holds of it.
 * Inside one watch callback a first query counts the players of each tactic, and a second joins
 * the notified items with their tactic, or with their match and its teams. The rows of the second
 * query are then merged with the counts. The key is the item's type and id, so several
 * notifications about one item share an entry.
 */
#include "features/sharing/presentation/notification_items.h"

#include "core/text/utf16.h"
#include "features/tactics/domain/board/field_objects.h"

namespace corvane::sharing {

namespace detail_notified_items {

/// The team of the joined columns named `prefix` + "id", "name", "logo", "local_logo" and "kit".
std::optional<NotifiedTeam> teamOf(const db::ResultRow& row, const std::string& prefix) {
    // A left join that found no team leaves its columns null, the id included, so a null id means
    // there is no team.
    if (row.isNull(prefix + "id")) {
        return std::nullopt;
    }
    return NotifiedTeam{row.text(prefix + "name"), row.optionalText(prefix + "logo"),
                        row.optionalText(prefix + "local_logo"),
                        row.optionalInteger(prefix + "kit").value_or(0)};
}

}  // namespace detail_notified_items

Stream<NotifiedItems> watchNotifiedItems(const std::shared_ptr<AppDatabase>& database, std::string userId) {
    // The outer joins keep an item whose row is not stored. The type is tested within the joins,
    // so an id is looked up in one of the two tables and not in both. A team's deletion is also
    // tested in its join: in a WHERE clause it would drop the whole match instead of just that
    // team.
    static const std::string sql =
        "SELECT n.entity_type AS type, n.entity_id AS id, t.id AS tactic_id, t.name AS tactic_name,"
        " t.deleted_at AS tactic_deleted, t.play_type AS play_type, t.updated_at AS tactic_updated, m.id AS "
        "match_id, m.deleted_at AS match_deleted,"
        " h.id AS home_id, h.name AS home_name, h.logo_path AS home_logo, h.local_logo_path AS "
        "home_local_logo,"
        " h.kit_color AS home_kit, a.id AS away_id, a.name AS away_name, a.logo_path AS away_logo,"
        " a.local_logo_path AS away_local_logo, a.kit_color AS away_kit"
        " FROM (SELECT DISTINCT entity_type, entity_id FROM content_notifications WHERE user_id = ?) n"
        " LEFT OUTER JOIN tactics t ON n.entity_type <> 'match' AND t.id = n.entity_id"
        " LEFT OUTER JOIN matches m ON n.entity_type = 'match' AND m.id = n.entity_id"
        " LEFT OUTER JOIN teams h ON h.id = m.home_team_id AND h.deleted_at IS NULL"
        " LEFT OUTER JOIN teams a ON a.id = m.away_team_id AND a.deleted_at IS NULL";
    // The placements of the notified tactics, counted as players by the board's own rule.
    static const std::string placementsSql =
        "SELECT p.tactic_id AS tactic_id, p.role_code AS role_code FROM tactic_placements p"
        " WHERE p.tactic_id IN (SELECT entity_id FROM content_notifications WHERE user_id = ?"
        " AND entity_type <> 'match')";
    // Must name each table the two queries read, or a change in one left out would not bring a new
    // value.
    return database->watch(
        {"content_notifications", "tactics", "tactic_placements", "matches", "teams"},
        [userId = std::move(userId)](db::DatabaseSession& s) {
            std::map<std::string, int> players;
            for (const db::ResultRow& row : s.customSelect(placementsSql, {userId})) {
                const std::optional<std::string> role = row.optionalText("role_code");
                // The view points into `role`, which therefore has to live through the call. A
                // null role is passed on as none.
                if (!tactics::FieldObjects::isObjectRole(role ? std::optional<std::string_view>(*role)
                                                              : std::nullopt)) {
                    // A new entry starts at 0: three placements, one of them a field object, end
                    // at 2.
                    ++players[row.text("tactic_id")];
                }
            }
            NotifiedItems items;
            for (const db::ResultRow& row : s.customSelect(sql, {userId})) {
                const ContentEntityType type = entityTypeFromWire(row.text("type"));
                NotifiedItem item;
                const bool match = type == ContentEntityType::match;
                // A null joined id means no stored row, and the item keeps its defaults: presence
                // missing and no title.
                if (!row.isNull(match ? "match_id" : "tactic_id")) {
                    item.presence = row.isNull(match ? "match_deleted" : "tactic_deleted")
                                        ? ContentPresence::present
                                        : ContentPresence::deleted;
                    if (match) {
                        // A deleted team counts as not stored, because its join yields nulls: with
                        // a home team "Reds" and a deleted away team the title is "Reds vs Away".
                        item.title = row.optionalText("home_name").value_or("Home") + " vs " +
                                     row.optionalText("away_name").value_or("Away");
                        item.home = detail_notified_items::teamOf(row, "home_");
                        item.away = detail_notified_items::teamOf(row, "away_");
                    } else {
                        // A blank name leaves the title unset, so the reader can tell it apart and
                        // put its own text there.
                        if (const std::string name = text::trim(row.optionalText("tactic_name").value_or(""));
                            !name.empty()) {
                            item.title = name;
                        }
                        item.playType = row.optionalText("play_type").value_or("");
                        item.updatedAt = row.optionalTimestamp("tactic_updated");
                        const auto counted = players.find(row.text("tactic_id"));
                        // A tactic without counted placements has no entry in `players`.
                        item.playerCount = counted == players.end() ? 0 : counted->second;
                    }
                }
                // Runs for items without a stored row too, so these have an entry as well.
                items[{type, row.text("id")}] = std::move(item);
            }
            return items;
        });
}

}  // namespace corvane::sharing
