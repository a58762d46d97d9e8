#include "features/playsage/data/playsage_context_store.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/crypto/sha256.h"
#include "core/database/tables/players_table.h"
#include "core/database/tables/teams_table.h"
#include "core/database/tables/workspaces_table.h"
#include "core/errors/coded_error.h"
#include "core/sports/sport_registry.h"
#include "features/playsage/domain/playsage_references.h"
#include "features/tactics/data/repository/tactic_board_store.h"
#include "features/tactics/domain/arrows/line_kind.h"
#include "features/tactics/domain/arrows/score_targets.h"

namespace corvane::playsage {

namespace {

using db::PlayersTable;
using db::TeamsTable;
using db::WorkspacesTable;

template <typename T>
OrderedJson orNull(const std::optional<T>& value) {
    return value ? OrderedJson(*value) : OrderedJson(nullptr);
}
template <typename T>
OrderedJson orNull(const T& value) {
    return OrderedJson(value);
}

bool isObjectRole(const std::optional<std::string>& roleCode) {
    return roleCode && roleCode->starts_with("object:");
}

// The five members a player entry takes from its linked or roster player.
void addPlayerFacts(OrderedJson& entry, const db::Player* player) {
    entry["name"] = player ? OrderedJson(player->displayName) : OrderedJson(nullptr);
    entry["position"] = player ? orNull(player->primaryPositionCode) : OrderedJson(nullptr);
    entry["heightCm"] = player ? orNull(player->heightCm) : OrderedJson(nullptr);
    entry["weightKg"] = player ? orNull(player->weightKg) : OrderedJson(nullptr);
    entry["foot"] = player ? orNull(player->preferredFoot) : OrderedJson(nullptr);
}

// A board table's rows without the keys that change on every save or sync, sorted by id.
template <typename Row>
OrderedJson fingerprintRows(const std::vector<Row>& rows) {
    std::vector<OrderedJson> list;
    for (const Row& row : rows) {
        OrderedJson json = row.toJson();
        for (const char* key : {"version", "createdAt", "updatedAt", "deletedAt", "isDirty"}) {
            json.erase(key);
        }
        list.push_back(std::move(json));
    }
    std::stable_sort(list.begin(), list.end(), [](const OrderedJson& a, const OrderedJson& b) {
        return a.value("id", std::string()) < b.value("id", std::string());
    });
    return list;
}

std::string fingerprintOf(OrderedJson context, const tactics::TacticBoardSnapshot& board, bool withView) {
    context.erase("language");
    if (!withView) {
        context.erase("view");
    }
    const OrderedJson whole = {
        {"context", std::move(context)},           {"placements", fingerprintRows(board.placements)},
        {"arrows", fingerprintRows(board.arrows)}, {"notes", fingerprintRows(board.notes)},
        {"frames", fingerprintRows(board.frames)}, {"poses", fingerprintRows(board.poses)}};
    return crypto::sha256Hex(whole.dump());
}

OrderedJson referencesOf(const OrderedJson& view) {
    return view.is_object() && view.contains("playerReferences") && view["playerReferences"].is_object()
               ? view["playerReferences"]
               : OrderedJson::object();
}

}  // namespace

QFuture<PlaysageContext> PlaysageContextStore::capture(std::string tacticId, std::string language,
                                                       std::optional<std::string> fallbackTeamId,
                                                       OrderedJson view) const {
    return _database->transaction([tacticId = std::move(tacticId), language = std::move(language),
                                   fallbackTeamId = std::move(fallbackTeamId),
                                   view = std::move(view)](db::DatabaseSession& session) {
        return captureIn(session, tacticId, language, fallbackTeamId, view);
    });
}

PlaysageContext PlaysageContextStore::captureIn(db::DatabaseSession& session, const std::string& tacticId,
                                                const std::string& language,
                                                const std::optional<std::string>& fallbackTeamId,
                                                const OrderedJson& view) {
    tactics::TacticBoardStore store(
        session, [] { return std::string(); }, Timestamp{});
    PlaysageContext context;
    context.tactic = store.tactic(tacticId);
    const db::Tactic& tactic = context.tactic;
    const db::Workspace workspace = session.selectSingle(
        db::Query<WorkspacesTable>().where(WorkspacesTable::id.equals(tactic.workspaceId)));
    if (workspace.isRevokedLocally || workspace.deletedAt || tactic.deletedAt) {
        throw CodedError("workspace_denied");
    }
    context.board = store.snapshot(tacticId);

    // The team: the tactic's own, else the active one, live and not archived in this workspace.
    std::optional<db::Team> team;
    if (const std::optional<std::string> teamId = tactic.teamId ? tactic.teamId : fallbackTeamId) {
        team = session.selectOptional(db::Query<TeamsTable>().where(
            TeamsTable::id.equals(*teamId) && TeamsTable::workspaceId.equals(tactic.workspaceId) &&
            TeamsTable::deletedAt.isNull() && TeamsTable::isArchived.equals(false)));
    }
    std::vector<db::Player> roster;
    if (team) {
        context.teamId = team->id;
        roster = session.select(
            db::Query<PlayersTable>()
                .where(PlayersTable::teamId.equals(team->id) && PlayersTable::deletedAt.isNull() &&
                       PlayersTable::isArchived.equals(false) && PlayersTable::isToken.equals(false))
                .orderBy(PlayersTable::id.asc()));
    }

    // Linked players, archived and token players included, of live teams of this workspace.
    std::set<std::string> linkedIds;
    for (const db::TacticPlacement& placement : context.board.placements) {
        if (placement.playerId) {
            linkedIds.insert(*placement.playerId);
        }
    }
    std::map<std::string, db::Player> linked;
    if (!linkedIds.empty()) {
        const db::Expr liveTeamOfWorkspace =
            TeamsTable::workspaceId.equals(tactic.workspaceId) && TeamsTable::deletedAt.isNull();
        const db::Expr ofLiveTeam{
            PlayersTable::teamId.qualified() + " IN (SELECT " + TeamsTable::id.qualified() + " FROM " +
                db::quoteIdentifier(TeamsTable::sqlTableName) + " WHERE " + liveTeamOfWorkspace.sql + ")",
            liveTeamOfWorkspace.args};
        for (db::Player& player : session.select(db::Query<PlayersTable>().where(
                 PlayersTable::id.isIn(std::vector<std::string>(linkedIds.begin(), linkedIds.end())) &&
                 PlayersTable::deletedAt.isNull() && ofLiveTeam))) {
            linked.emplace(player.id, std::move(player));
        }
    }

    const sports::SportProfile& profile = sports::SportRegistry::require(workspace.sportId);
    context.sportId = std::string(profile.id());

    PlaysageReferences references;
    const OrderedJson kept = referencesOf(view);
    for (const auto& [id, reference] : kept.items()) {
        if (reference.is_string()) {
            references.playerReferences[id] = reference.get<std::string>();
        }
    }
    std::vector<std::pair<std::string, std::string>> sides;
    for (const db::TacticPlacement& placement : context.board.placements) {
        if (!isObjectRole(placement.roleCode)) {
            sides.emplace_back(placement.id, placement.side);
        }
    }
    const std::map<std::string, std::string> shortNames = references.sync(sides);

    OrderedJson balls = OrderedJson::array();
    OrderedJson objects = OrderedJson::array();
    OrderedJson players = OrderedJson::array();
    for (const db::TacticPlacement& placement : context.board.placements) {
        if (isObjectRole(placement.roleCode)) {
            if (*placement.roleCode == "object:ball") {
                balls.push_back(
                    {{"id", placement.id}, {"x", placement.canonicalX}, {"y", placement.canonicalY}});
            }
            objects.push_back({{"id", placement.id},
                               {"role", *placement.roleCode},
                               {"x", placement.canonicalX},
                               {"y", placement.canonicalY}});
            continue;
        }
        const auto player = placement.playerId ? linked.find(*placement.playerId) : linked.end();
        OrderedJson entry = {{"id", placement.id},
                             {"reference", shortNames.at(placement.id)},
                             {"playerId", orNull(placement.playerId)}};
        addPlayerFacts(entry, player != linked.end() ? &player->second : nullptr);
        entry["side"] = placement.side;
        entry["role"] = orNull(placement.roleCode);
        entry["x"] = placement.canonicalX;
        entry["y"] = placement.canonicalY;
        players.push_back(std::move(entry));
    }
    OrderedJson rosterList = OrderedJson::array();
    for (const db::Player& player : roster) {
        OrderedJson entry = {{"id", player.id}};
        addPlayerFacts(entry, &player);
        rosterList.push_back(std::move(entry));
    }
    OrderedJson targets = OrderedJson::array();
    for (const tactics::ScoreTarget& target : tactics::ScoreTargets::of(context.sportId)) {
        targets.push_back({{"x", target.point.x}, {"y", target.point.y}});
    }
    OrderedJson actions = OrderedJson::array();
    for (const db::TacticAction& arrow : context.board.arrows) {
        actions.push_back({{"kind", tactics::nameOf(tactics::lineKindFromStored(arrow.kind))},
                           {"actorId", orNull(arrow.startPlacementId)},
                           {"receiverId", orNull(arrow.endPlacementId)},
                           {"step", arrow.displayOrder},
                           {"x", arrow.endX},
                           {"y", arrow.endY}});
    }

    context.payload = {
        {"tacticId", tactic.id},
        {"name", tactic.name},
        {"category", tactic.category},
        {"playType", tactic.playType},
        {"language", language},
        {"view", view.is_object() ? view : OrderedJson(nullptr)},
        {"balls", std::move(balls)},
        {"objects", std::move(objects)},
        {"teamName", team ? team->name : std::string()},
        {"pitch",
         {{"width", profile.pitch().widthM}, {"length", profile.pitch().lengthM}, {"targets", targets}}},
        {"roster", std::move(rosterList)},
        {"players", std::move(players)},
        {"actions", std::move(actions)}};
    context.fingerprint = fingerprintOf(context.payload, context.board, true);
    context.boardFingerprint = fingerprintOf(context.payload, context.board, false);
    return context;
}

}  // namespace corvane::playsage
