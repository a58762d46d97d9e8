/*
 * Captures a tactic with its surroundings as one JSON payload and two hashes, and later writes an
 * accepted plan onto the same board. `capture` reads everything in one database transaction.
 * `apply` runs the same capture again on the write's session, and goes on only if the full hash
 * still matches and the proposal still parses against the fresh payload. `PlanWriter` then updates
 * placements, replaces arrows and frames, and attaches notes to the new frames. The caller gets
 * the difference between the board before and after.
 */
#include "features/playsage/data/playsage_context_store.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/crypto/sha256.h"
#include "core/database/setting_keys.h"
#include "core/database/tables/players_table.h"
#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_frame_poses_table.h"
#include "core/database/tables/tactic_frames_table.h"
#include "core/database/tables/tactic_notes_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/database/tables/tactics_table.h"
#include "core/database/tables/teams_table.h"
#include "core/database/tables/workspaces_table.h"
#include "core/errors/coded_error.h"
#include "core/ids/uuid_v7.h"
#include "core/sports/sport_registry.h"
#include "features/playsage/domain/playsage_references.h"
#include "features/tactics/data/repository/tactic_board_store.h"
#include "features/tactics/domain/arrows/line_kind.h"
#include "features/tactics/domain/arrows/score_targets.h"
#include "features/tactics/domain/arrows/stroke_path.h"
#include "features/tactics/domain/motion/pose_map.h"

namespace corvane::playsage {

namespace {

using db::PlayersTable;
using db::TeamsTable;
using db::WorkspacesTable;

// The overload for optionals is the more specialised one and wins for nullable columns, so the
// same call works for both kinds. Only an empty optional becomes null; an empty text stays "".
template <typename T>
OrderedJson orNull(const std::optional<T>& value) {
    return value ? OrderedJson(*value) : OrderedJson(nullptr);
}
template <typename T>
OrderedJson orNull(const T& value) {
    return OrderedJson(value);
}

// Placements hold both people and things, and the prefix of the role tells them apart.
// "object:ball" is a thing; a placement without a role counts as a player.
bool isObjectRole(const std::optional<std::string>& roleCode) {
    return roleCode && roleCode->starts_with("object:");
}

// The five members a player entry takes from its linked or roster player.
void addPlayerFacts(OrderedJson& entry, const db::Player* player) {
    // All five keys are written even without a player, as nulls, so entries have the same shape
    // whether or not the player could be resolved. Both branches are wrapped because the
    // conditional operator needs one common type.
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
        // If these keys stayed in, a save or sync that left the content alone would change the
        // hash and make a pending proposal stale.
        for (const char* key : {"version", "createdAt", "updatedAt", "deletedAt", "isDirty"}) {
            json.erase(key);
        }
        list.push_back(std::move(json));
    }
    // Sorting takes the read order out of the hash: the same rows loaded as b, a or as a, b give
    // the same text.
    std::stable_sort(list.begin(), list.end(), [](const OrderedJson& a, const OrderedJson& b) {
        return a.value("id", std::string()) < b.value("id", std::string());
    });
    return list;
}

// Takes the context by value because it removes keys from it. The rows are hashed beside the
// payload since the payload leaves out notes, frames and poses, and an edit to one of those must
// count as a change too.
std::string fingerprintOf(OrderedJson context, const tactics::TacticBoardSnapshot& board, bool withView) {
    context.erase("language");
    if (!withView) {
        context.erase("view");
    }
    const OrderedJson whole = {
        {"context", std::move(context)},           {"placements", fingerprintRows(board.placements)},
        {"arrows", fingerprintRows(board.arrows)}, {"notes", fingerprintRows(board.notes)},
        {"frames", fingerprintRows(board.frames)}, {"poses", fingerprintRows(board.poses)}};
    // The hash runs over the serialised text, so key order and number format are part of it.
    // Adding or reordering a payload key changes the fingerprint, and a context captured before no
    // longer matches one captured after.
    return crypto::sha256Hex(whole.dump());
}

// Answers an empty object for a view that is null, has no "playerReferences" or holds something
// else there, so the caller can loop without checks.
OrderedJson referencesOf(const OrderedJson& view) {
    return view.is_object() && view.contains("playerReferences") && view["playerReferences"].is_object()
               ? view["playerReferences"]
               : OrderedJson::object();
}

}  // namespace

PlaysageContextStore::PlaysageContextStore(Options options)
    : _database(std::move(options.database))
    , _writer(std::move(options.writer))
    , _newId(options.newId ? std::move(options.newId) : std::function<std::string()>(newUuidV7))
    , _clock(std::move(options.clock)) {}

QFuture<PlaysageContext> PlaysageContextStore::capture(std::string tacticId, std::string language,
                                                       std::optional<std::string> fallbackTeamId,
                                                       OrderedJson view) const {
    // The arguments move into the lambda, which therefore doesn't depend on the caller's variables
    // or on `this` when the transaction runs.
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
    // Capture only calls `tactic` and `snapshot` on this store, so it passes an id source that
    // yields empty texts and a default timestamp. Code added here that creates rows would need
    // real ones.
    tactics::TacticBoardStore store(
        session, [] { return std::string(); }, Timestamp{});
    PlaysageContext context;
    context.tactic = store.tactic(tacticId);
    const db::Tactic& tactic = context.tactic;
    const db::Workspace workspace = session.selectSingle(
        db::Query<WorkspacesTable>().where(WorkspacesTable::id.equals(tactic.workspaceId)));
    // Checked before the board, the team or any player is read. A deleted tactic is reported with
    // the same code as a revoked or deleted workspace.
    if (workspace.isRevokedLocally || workspace.deletedAt || tactic.deletedAt) {
        throw CodedError("workspace_denied");
    }
    context.board = store.snapshot(tacticId);

    // The team: the tactic's own, else the active one, live and not archived in this workspace.
    std::optional<db::Team> team;
    // The fallback is used only when the tactic names no team. If the tactic names team A and A is
    // archived, the result is no team at all, even with a live team B as the fallback.
    if (const std::optional<std::string> teamId = tactic.teamId ? tactic.teamId : fallbackTeamId) {
        team = session.selectOptional(db::Query<TeamsTable>().where(
            TeamsTable::id.equals(*teamId) && TeamsTable::workspaceId.equals(tactic.workspaceId) &&
            TeamsTable::deletedAt.isNull() && TeamsTable::isArchived.equals(false)));
    }
    // Stays empty without a team. The order by id matters because the roster becomes an array in
    // the payload, and the fingerprint covers the order of its elements.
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
    // The set drops duplicates, so a player linked from two placements is looked up once.
    for (const db::TacticPlacement& placement : context.board.placements) {
        if (placement.playerId) {
            linkedIds.insert(*placement.playerId);
        }
    }
    std::map<std::string, db::Player> linked;
    if (!linkedIds.empty()) {
        const db::Expr liveTeamOfWorkspace =
            TeamsTable::workspaceId.equals(tactic.workspaceId) && TeamsTable::deletedAt.isNull();
        // The subquery is assembled by hand, so its arguments travel beside the text in the order
        // of the condition they came from. Names are qualified because both tables have an `id`
        // column.
        const db::Expr ofLiveTeam{
            PlayersTable::teamId.qualified() + " IN (SELECT " + TeamsTable::id.qualified() + " FROM " +
                db::quoteIdentifier(TeamsTable::sqlTableName) + " WHERE " + liveTeamOfWorkspace.sql + ")",
            liveTeamOfWorkspace.args};
        // A linked player who is deleted or belongs to a deleted or foreign team is missing from
        // the result. The placement then keeps its `playerId` in the payload but gets null facts.
        for (db::Player& player : session.select(db::Query<PlayersTable>().where(
                 PlayersTable::id.isIn(std::vector<std::string>(linkedIds.begin(), linkedIds.end())) &&
                 PlayersTable::deletedAt.isNull() && ofLiveTeam))) {
            linked.emplace(player.id, std::move(player));
        }
    }

    const sports::SportProfile& profile = sports::SportRegistry::require(workspace.sportId);
    context.sportId = std::string(profile.id());

    PlaysageReferences references;
    // Kept in a named variable because `items()` refers to the object it was called on, and a
    // temporary would be gone while the loop runs.
    const OrderedJson kept = referencesOf(view);
    for (const auto& [id, reference] : kept.items()) {
        // Earlier short names are carried over from the view, so a player can keep the name used
        // in previous turns. Entries that aren't texts are dropped.
        if (reference.is_string()) {
            references.playerReferences[id] = reference.get<std::string>();
        }
    }
    std::vector<std::pair<std::string, std::string>> sides;
    for (const db::TacticPlacement& placement : context.board.placements) {
        // This must stay the same test as in the loop below. That loop looks up each player with
        // `shortNames.at`, which throws for a placement that was left out here.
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
            // A ball is listed twice on purpose of the payload's shape: once in "balls" by
            // position and once in "objects" with its role. Other objects appear only in
            // "objects".
            if (*placement.roleCode == "object:ball") {
                balls.push_back(
                    {{"id", placement.id}, {"x", placement.canonicalX}, {"y", placement.canonicalY}});
            }
            objects.push_back({{"id", placement.id},
                               {"role", *placement.roleCode},
                               {"x", placement.canonicalX},
                               {"y", placement.canonicalY}});
            // Objects end here and never reach the player list.
            continue;
        }
        // `end()` stands for both cases without facts: a placement with no link, and a link whose
        // player wasn't loaded.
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
        // The stored kind is parsed and named again, so the payload uses the names of `LineKind`
        // whatever spelling was stored. Arrows not tied to a placement send null for the actor or
        // receiver.
        actions.push_back({{"kind", tactics::nameOf(tactics::lineKindFromStored(arrow.kind))},
                           {"actorId", orNull(arrow.startPlacementId)},
                           {"receiverId", orNull(arrow.endPlacementId)},
                           {"step", arrow.displayOrder},
                           {"x", arrow.endX},
                           {"y", arrow.endY}});
    }

    // A view that isn't an object is sent as null, and a missing team as an empty name. The
    // "players" array holds what stands on the board, the "roster" array the whole active team, so
    // one person can be in both.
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
    // Both hashes come last because they cover the finished payload. They differ only in the view:
    // a change of view alone alters `fingerprint` and leaves `boardFingerprint` as it was.
    context.fingerprint = fingerprintOf(context.payload, context.board, true);
    context.boardFingerprint = fingerprintOf(context.payload, context.board, false);
    return context;
}

namespace {

using geometry::Point2;

// Throws when the key is missing or its value isn't a number, so the writer relies on a plan that
// `PlaysageProposal::parse` has accepted.
double numberOf(const OrderedJson& object, const char* key) {
    return object.at(key).get<double>();
}

// A missing key, a null and a value of another type all give nothing, so optional plan members
// need no separate null check.
std::optional<std::string> textOrNothing(const OrderedJson& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? std::optional(found->get<std::string>())
                                                       : std::nullopt;
}

// The rows of an accepted plan, written on the write's session.
class PlanWriter {
public:
    // Keeps references to the session and the fresh context, so a writer must not outlive the
    // write it was made for. It serves one plan: the id and position maps start empty and fill up
    // during `write`.
    PlanWriter(db::DatabaseSession& session, const PlaysageContext& fresh, std::function<std::string()> newId,
               Timestamp now)
        : _session(session), _fresh(fresh), _tacticId(fresh.tactic.id), _newId(std::move(newId)), _now(now) {}

    // The order is fixed by what each step leaves behind. Placements fill `_ids` and `_current`;
    // the ball needs the starting positions before the arrows move them; the frames are compiled
    // from the stored placements and arrows; blocks and notes need the ids of the new frames.
    std::optional<tactics::BoardEdit> write(const OrderedJson& plan) {
        tactics::TacticBoardStore store(_session, _newId, _now);
        writePlacements(plan);
        writeBall(plan);
        writeArrows(plan);
        const tactics::CompiledTacticGraph graph = rebuildFrames(store);
        writeBlocks(plan, graph);
        rebindNotes(graph);
        // Touches the tactic's own row even if the plan changed little, so the tactic is marked as
        // a draft with unsaved changes.
        _session.update(db::TacticsCompanion{.updatedAt = _now, .hasUnsavedDraft = true},
                        db::TacticsTable::id.equals(_tacticId));
        // The board is read back from the database, so the edit also contains what the frame
        // rebuild wrote and not just the plan's rows.
        return tactics::BoardEdit::between(_fresh.board, store.snapshot(_tacticId));
    }

private:
    void writePlacements(const OrderedJson& plan) {
        // The ids of the board as it was before the write decide between update and insert.
        // Placements that the plan doesn't mention are left as they are; nothing is deleted here.
        std::set<std::string> onBoard;
        for (const db::TacticPlacement& placement : _fresh.board.placements) {
            onBoard.insert(placement.id);
        }
        for (const OrderedJson& player : plan.at("players")) {
            const std::string planId = player.at("id").get<std::string>();
            // A plan id that is already on the board is kept. Any other id is only a label inside
            // the plan: a new player "p1" gets a generated id, and `_ids` maps "p1" to it for the
            // arrows and blocks that name "p1".
            const std::string id = onBoard.contains(planId) ? planId : _newId();
            _ids[planId] = id;
            const Point2 start{numberOf(player, "x"), numberOf(player, "y")};
            _current[planId] = start;
            const std::optional<std::string> playerId = textOrNothing(player, "playerId");
            const std::optional<std::string> role = textOrNothing(player, "role");
            if (onBoard.contains(planId)) {
                // Both set, so a plan without them clears the link and the role.
                _session.update(db::TacticPlacementsCompanion{.playerId = std::optional(playerId),
                                                              .roleCode = std::optional(role),
                                                              .canonicalX = start.x,
                                                              .canonicalY = start.y,
                                                              .updatedAt = _now},
                                db::TacticPlacementsTable::id.equals(id));
            } else {
                // Only a new placement takes its side from the plan; the update above leaves the
                // stored side alone.
                _session.insert(db::TacticPlacementsCompanion{.id = id,
                                                              .tacticId = _tacticId,
                                                              .playerId = std::optional(playerId),
                                                              .side = player.at("side").get<std::string>(),
                                                              .roleCode = std::optional(role),
                                                              .canonicalX = start.x,
                                                              .canonicalY = start.y,
                                                              .createdAt = _now,
                                                              .updatedAt = _now});
            }
        }
    }

    void writeBall(const OrderedJson& plan) {
        const std::optional<std::string> carrier = textOrNothing(plan, "ballCarrierId");
        // Without a carrier the ball stays where it is.
        if (!carrier) {
            return;
        }
        // Reads the carrier's starting position, which holds only as long as `writeArrows` hasn't
        // run. `at` throws when the carrier isn't among the plan's players.
        const Point2 at = _current.at(*carrier);
        const auto ball =
            std::find_if(_fresh.board.placements.begin(), _fresh.board.placements.end(),
                         [](const db::TacticPlacement& p) { return p.roleCode == "object:ball"; });
        // The first ball on the board is moved and any further ones stay put. A board without a
        // ball gets one at the carrier's position.
        if (ball != _fresh.board.placements.end()) {
            _session.update(
                db::TacticPlacementsCompanion{.canonicalX = at.x, .canonicalY = at.y, .updatedAt = _now},
                db::TacticPlacementsTable::id.equals(ball->id));
        } else {
            _session.insert(
                db::TacticPlacementsCompanion{.id = _newId(),
                                              .tacticId = _tacticId,
                                              .roleCode = std::optional<std::string>("object:ball"),
                                              .canonicalX = at.x,
                                              .canonicalY = at.y,
                                              .createdAt = _now,
                                              .updatedAt = _now});
        }
    }

    void writeArrows(const OrderedJson& plan) {
        // The plan replaces the whole set of arrows, so the old ones go first and each new one
        // gets a fresh id.
        _session.deleteWhere<db::TacticActionsTable>(db::TacticActionsTable::tacticId.equals(_tacticId));
        const bool basketball = _fresh.sportId == "basketball";
        // Walks the actions in the order of the plan's array, not by "step", and each arrow starts
        // where its actor stands at that moment. If a movement takes a player from (0.2, 0.3) to
        // (0.5, 0.6), that player's next pass starts at (0.5, 0.6). Reordering the array would
        // change the start points.
        for (const OrderedJson& action : plan.at("actions")) {
            const tactics::LineKind kind = tactics::lineKindFromStored(action.at("kind").get<std::string>());
            const std::string actor = action.at("actorId").get<std::string>();
            const Point2 start = _current.at(actor);
            Point2 end{numberOf(action, "x"), numberOf(action, "y")};
            tactics::ArrowLift lift;
            if (kind == tactics::LineKind::shoot) {
                // A basketball shot that ends within 0.05 of a basket is moved exactly onto it;
                // one further away keeps its end point. This has to come before the lift, which is
                // worked out from the final end.
                if (basketball) {
                    if (const auto basket = tactics::ScoreTargets::nearest(
                            end, tactics::ScoreTargets::of("basketball"), {.maxDistance = 0.05})) {
                        end = basket->point;
                    }
                }
                lift = tactics::ScoreTargets::shotLift(end, _fresh.sportId, start);
            }
            const bool pass = kind == tactics::LineKind::pass;
            // Only a pass has a receiver, and it must name one known to `_ids`, or `at` throws.
            // The arrow still ends at the action's own x and y, not at the receiver's tracked
            // position.
            const std::optional<std::string> receiver =
                pass ? std::optional(_ids.at(action.at("receiverId").get<std::string>())) : std::nullopt;
            _session.insert(db::TacticActionsCompanion{
                .id = _newId(),
                .tacticId = _tacticId,
                .kind = std::string(tactics::nameOf(kind)),
                .strokeStyle = std::string(tactics::nameOf(tactics::stroke(kind))),
                .startX = start.x,
                .startY = start.y,
                .endX = end.x,
                .endY = end.y,
                .pathPoints = std::optional(tactics::StrokePath{start, end}.encode()),
                .midHeight = lift.midHeightM,
                .endHeight = lift.endHeightM,
                .startPlacementId = std::optional<std::string>(_ids.at(actor)),
                .startAnchor = std::optional<std::string>("plant"),
                .endPlacementId = std::optional(receiver),
                .endAnchor = std::optional(pass ? std::optional<std::string>("plant") : std::nullopt),
                .displayOrder = action.at("step").get<std::int64_t>(),
                .createdAt = _now,
                .updatedAt = _now});
            // Done after the insert, so the arrow itself keeps the old position as its start.
            // Kinds that don't fill movement leave the actor in place for the next action, and a
            // receiver is never moved by a pass.
            if (tactics::fillsMovement(kind)) {
                _current[actor] = end;
            }
        }
    }

    tactics::CompiledTacticGraph rebuildFrames(tactics::TacticBoardStore& store) {
        // Pose rows are reached through their frame ids, so these are gathered from the fresh
        // board and the poses deleted before the frames they belong to.
        std::vector<std::string> frameIds;
        for (const db::TacticFrame& frame : _fresh.board.frames) {
            frameIds.push_back(frame.id);
        }
        // A board without frames has no poses to remove, and the query would have an empty id
        // list.
        if (!frameIds.empty()) {
            _session.deleteWhere<db::TacticFramePosesTable>(
                db::TacticFramePosesTable::frameId.isIn(frameIds));
        }
        _session.deleteWhere<db::TacticFramesTable>(db::TacticFramesTable::tacticId.equals(_tacticId));
        // Cameras of the old frames are not carried over.
        return store.syncCanonicalFrames(_tacticId, true);
    }

    void writeBlocks(const OrderedJson& plan, const tactics::CompiledTacticGraph& graph) {
        const auto blocks = plan.find("blocks");
        // Blocks are optional: a plan without the key, or with something other than a list there,
        // adds none.
        if (blocks == plan.end() || !blocks->is_array()) {
            return;
        }
        for (const OrderedJson& block : *blocks) {
            const auto frameIndex = block.at("frame").get<std::size_t>();
            // "frame" is a zero-based index into the rebuilt graph, so 0 means the first new
            // frame. An index past the end throws instead of attaching the block to a wrong frame.
            const db::TacticFrame& frame = graph.frames.at(frameIndex);
            const std::string source = _ids.at(block.at("actorId").get<std::string>());
            const std::string target = _ids.at(block.at("targetId").get<std::string>());
            const auto poses = graph.poses.find(static_cast<int>(frameIndex));
            // The note is placed where the blocking player stands in that frame, not at the
            // position from the start of the plan. A frame without a pose for the player falls
            // back to (0.5, 0.5).
            const tactics::BoardPose* pose =
                poses == graph.poses.end() ? nullptr : tactics::findPose(poses->second, source);
            const Point2 at = pose != nullptr ? pose->point : Point2{0.5, 0.5};
            _session.insert(
                db::TacticNotesCompanion{.id = _newId(),
                                         .tacticId = _tacticId,
                                         .paperColor = std::int64_t{0x99525252},
                                         .canonicalX = at.x,
                                         .canonicalY = at.y,
                                         .kind = std::string("blocked"),
                                         .sourcePlacementId = std::optional(std::optional(source)),
                                         .targetPlacementId = std::optional(std::optional(target)),
                                         .frameId = std::optional(std::optional(frame.id)),
                                         .extentX = std::optional(std::optional(0.045)),
                                         .createdAt = _now,
                                         .updatedAt = _now});
        }
    }

    // The old frames are gone by now, so notes that pointed at them are attached to the new frame
    // with the same index. With three new frames, a note from old frame 5 is clamped to 2, the
    // last one, and a note from frame 1 stays at 1.
    void rebindNotes(const tactics::CompiledTacticGraph& graph) {
        std::map<std::string, std::int64_t> oldIndexes;
        for (const db::TacticFrame& frame : _fresh.board.frames) {
            oldIndexes[frame.id] = frame.frameIndex;
        }
        const auto last = static_cast<std::int64_t>(graph.frames.size()) - 1;
        // Walks the notes from before the write. The blocks just inserted aren't among them and
        // already carry new frame ids.
        for (const db::TacticNote& note : _fresh.board.notes) {
            // A note without a frame isn't tied to a moment and stays unbound.
            if (!note.frameId) {
                continue;
            }
            const auto found = oldIndexes.find(*note.frameId);
            // A note whose frame isn't among the old ones counts as index 0 and goes to the first
            // frame.
            const std::int64_t index =
                std::clamp<std::int64_t>(found == oldIndexes.end() ? 0 : found->second, 0, last);
            _session.update(
                db::TacticNotesCompanion{.frameId = std::optional(std::optional(
                                             graph.frames.at(static_cast<std::size_t>(index)).id)),
                                         .updatedAt = _now},
                db::TacticNotesTable::id.equals(note.id));
        }
    }

    db::DatabaseSession& _session;
    const PlaysageContext& _fresh;
    std::string _tacticId;
    std::function<std::string()> _newId;
    Timestamp _now;
    /// Plan id → placement id.
    std::map<std::string, std::string> _ids;
    /// Plan id → where the player stands now in the walk through the actions.
    std::map<std::string, Point2> _current;
};

}  // namespace

QFuture<std::optional<tactics::BoardEdit>> PlaysageContextStore::apply(
    PlaysageContext context, PlaysageProposal proposal, std::optional<OrderedJson> view) const {
    // Copied out before `context` is moved into the lambda below; function arguments have no fixed
    // evaluation order.
    const std::string tacticId = context.tactic.id;
    // Read once, so all rows of this write share one timestamp.
    const Timestamp now = _clock->now();
    return _writer->write(
        SyncRoot{SyncRootTable::tactics, tacticId},
        [context = std::move(context), proposal = std::move(proposal), view = std::move(view), newId = _newId,
         now](db::DatabaseSession& session) -> std::optional<tactics::BoardEdit> {
            // The active workspace may have changed between the capture and the acceptance, so it
            // is compared with the tactic's workspace before the board is read.
            if (AppDatabase::setting(session, setting_keys::kActiveWorkspaceId) !=
                context.tactic.workspaceId) {
                throw CodedError("workspace_denied");
            }
            const OrderedJson& payload = context.payload;
            const auto language = payload.find("language");
            // The team of the capture is passed as the fallback, so switching the active team in
            // the meantime doesn't make the proposal stale. The language falls back to "en", which
            // can't affect the comparison below because the fingerprint leaves the language out.
            const PlaysageContext fresh = captureIn(
                session, context.tactic.id,
                language != payload.end() && language->is_string() ? language->get<std::string>() : "en",
                context.teamId, view ? *view : payload.value("view", OrderedJson(nullptr)));
            // The full fingerprint is compared, so a `view` passed in must match the captured one
            // as well. Without one, the captured view is used again and only the board and its
            // surroundings can differ.
            if (fresh.fingerprint != context.fingerprint) {
                throw CodedError("stale_proposal");
            }
            // Parsed again so that the plan is checked against the state it is about to change, on
            // the same session that writes it.
            const PlaysageProposal checked =
                PlaysageProposal::parse(proposal.json(), fresh.payload, fresh.sportId);
            // A reply may carry no plan, and then there is nothing to write.
            if (!checked.plan().is_object()) {
                throw CodedError("invalid_proposal");
            }
            return PlanWriter(session, fresh, newId, now).write(checked.plan());
        });
}

}  // namespace corvane::playsage
