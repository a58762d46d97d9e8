/*
 * Checks a coach reply against the context it answers and keeps a copy only when every rule holds.
 * `parse` checks the parts common to all kinds, then hands a camera to `checkCamera` and a plan to
 * `checkPlan`, which plays the actions through while tracking positions and the ball holder. Each
 * check goes through `require`, whose exception `parse` turns into one coded error. The accessors
 * read the stored copy without checking again, so they depend on what `parse` has established.
 */
#include "features/playsage/domain/playsage_proposal.h"

#include <array>
#include <map>
#include <optional>
#include <set>

#include "core/errors/coded_error.h"
#include "core/text/utf16.h"
#include "features/playsage/domain/playsage_context_rules.h"
#include "features/playsage/domain/playsage_json.h"

namespace corvane::playsage {

namespace {

using detail::absentOrNull;
using detail::integer;
using detail::member;
using detail::numberWithin;

// Thrown by `require` and caught in `parse`; it carries no detail, so every broken rule looks the
// same to the caller.
struct Rejected {};

void require(bool condition) {
    if (!condition) {
        throw Rejected{};
    }
}

// A text of at most `maxUnits` UTF-16 code units, blank allowed or not.
const std::string& textWithin(const OrderedJson& object, std::string_view key, std::size_t maxUnits,
                              bool blankAllowed = true) {
    // The returned reference points into `object`, so it is valid only while that JSON lives
    // unchanged.
    const std::string* value = detail::text(object, key);
    require(value != nullptr && text::utf16Length(*value) <= maxUnits);
    require(blankAllowed || !text::trim(*value).empty());
    return *value;
}

// A missing list is rejected here, whereas `listOrEmpty` reads it as empty; use this one for
// members the reply must have.
const OrderedJson& listWithin(const OrderedJson& object, std::string_view key, std::size_t maxEntries) {
    const OrderedJson* value = member(object, key);
    require(value != nullptr && value->is_array() && value->size() <= maxEntries);
    return *value;
}

// ^[\w-]{1,80}$ with ASCII word characters only.
bool isPlanId(const std::string& id) {
    // The size is in bytes, which equals characters here because any non-ASCII byte fails the test
    // below.
    if (id.empty() || id.size() > 80) {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// The point is the player's current one: `checkPlan` moves it along as it accepts runs and
// dribbles.
struct PlanPlayer {
    std::string side;
    double x = 0;
    double y = 0;
};

// A camera reply is valid only if the context's view is procedural and has a camera itself. All
// four numbers are required, and the limits are inclusive.
void checkCamera(const OrderedJson& reply, const OrderedJson& context) {
    const OrderedJson* view = member(context, "view");
    require(view != nullptr && view->is_object());
    const std::string* kind = detail::text(*view, "kind");
    const OrderedJson* viewCamera = member(*view, "camera");
    require(kind != nullptr && *kind == "procedural" && viewCamera != nullptr && viewCamera->is_object());
    const OrderedJson* camera = member(reply, "camera");
    require(camera != nullptr && camera->is_object());
    require(numberWithin(*camera, "focusX", 0, 1) && numberWithin(*camera, "focusY", 0, 1));
    require(numberWithin(*camera, "zoom", 0.5, 2.0) && numberWithin(*camera, "rotateDeg", -180, 180));
}

// Throws `Rejected` at the first broken rule. The order matters: actions need the finished player
// map, and blocks need the last step reached by the actions.
void checkPlan(const OrderedJson& plan, const OrderedJson& context, const std::string& sportId,
               const std::set<std::string>& rosterIds) {
    // P1
    require(plan.is_object());
    const OrderedJson& players = listWithin(plan, "players", 60);
    require(!players.empty());
    const OrderedJson& actions = listWithin(plan, "actions", 80);

    // P2: the board's players by id.
    struct BoardPlayer {
        std::string side;
        // Points into `context`, which must outlive the check; null when the board entry has no
        // such member.
        const OrderedJson* playerId = nullptr;
    };
    std::map<std::string, BoardPlayer> board;
    std::map<std::string, int> boardPerSide;
    for (const OrderedJson& entry : detail::listOrEmpty(context, "players")) {
        const std::string* id = detail::text(entry, "id");
        const std::string* side = detail::text(entry, "side");
        // A board entry without a text id or side fails the whole reply, since the plan could not
        // be compared with it.
        require(id != nullptr && side != nullptr);
        board[*id] = {*side, member(entry, "playerId")};
        ++boardPerSide[*side];
    }

    // P3 to P5.
    std::map<std::string, PlanPlayer> planPlayers;
    std::set<std::string> linked;
    std::map<std::string, int> planPerSide;
    for (const OrderedJson& player : players) {
        require(player.is_object());
        const auto x = numberWithin(player, "x", 0, 1);
        const auto y = numberWithin(player, "y", 0, 1);
        require(x && y);
        const std::string* id = detail::text(player, "id");
        require(id != nullptr && isPlanId(*id) && !planPlayers.contains(*id));
        const std::string* side = detail::text(player, "side");
        require(side != nullptr && (*side == "own" || *side == "opposition"));
        // An explicit null counts as no role, as with the other optional members read through
        // `absentOrNull`.
        if (!absentOrNull(player, "role")) {
            const std::string& role = textWithin(player, "role", 40);
            require(!role.starts_with("object:"));
        }
        const auto onBoard = board.find(*id);
        if (onBoard == board.end()) {
            // An id the board does not know must announce itself as new, so a mistyped board id
            // cannot pass as an extra player.
            require(id->starts_with("new-"));
        } else {
            require(onBoard->second.side == *side);
        }
        if (!absentOrNull(player, "playerId")) {
            const std::string* playerId = detail::text(player, "playerId");
            require(playerId != nullptr && isPlanId(*playerId));
            // A link the board already has for this same player stays valid even if that person is
            // no longer in the roster.
            const bool alreadyLinked = onBoard != board.end() && onBoard->second.playerId != nullptr &&
                                       onBoard->second.playerId->is_string() &&
                                       onBoard->second.playerId->get_ref<const std::string&>() == *playerId;
            require(rosterIds.contains(*playerId) || alreadyLinked);
            require(*side == "own");
            // The insert fails on a repeat, so no two plan players can be linked to the same
            // roster entry.
            require(linked.insert(*playerId).second);
        }
        planPlayers[*id] = {*side, *x, *y};
        ++planPerSide[*side];
    }

    // P6: nobody on the board is dropped.
    for (const auto& [id, player] : board) {
        require(planPlayers.contains(id));
    }

    // P7: no side beyond its team size, unless the board already fields more.
    const std::optional<int> teamSize = playsageTeamSize(sportId);
    require(teamSize.has_value());
    for (const char* side : {"own", "opposition"}) {
        // In futsal, a side with 3 on the board may grow to 5, while one that already has 7 may
        // keep 7 but not reach 8. A side absent from a map counts as 0.
        require(planPerSide[side] <= std::max(*teamSize, boardPerSide[side]));
    }

    // P8: the carrier is of the side in possession.
    const std::string* playType = detail::text(context, "playType");
    // Any play type other than "defense", a missing one included, puts the own side in possession.
    const std::string possession = playType != nullptr && *playType == "defense" ? "opposition" : "own";
    // Empty means nobody has the ball. An empty optional equals no actor id, so runs are then open
    // to everyone and ball actions to nobody.
    std::optional<std::string> holder;
    if (!absentOrNull(plan, "ballCarrierId")) {
        const std::string* carrier = detail::text(plan, "ballCarrierId");
        require(carrier != nullptr);
        const auto found = planPlayers.find(*carrier);
        require(found != planPlayers.end() && found->second.side == possession);
        holder = *carrier;
    }

    // P9: the actions, step by step.
    const bool basketball = sportId == "basketball";
    const bool ballCarriedOnTheRun = sportId == "football" || sportId == "futsal";
    std::vector<std::pair<double, double>> targets;
    if (const OrderedJson* pitch = member(context, "pitch")) {
        for (const OrderedJson& target : detail::listOrEmpty(*pitch, "targets")) {
            const auto tx = detail::number(target, "x");
            const auto ty = detail::number(target, "y");
            // Every target needs both numbers whatever the sport, although only basketball shots
            // are compared with them.
            require(tx && ty);
            targets.emplace_back(*tx, *ty);
        }
    }
    long long step = 0;
    std::set<std::string> actedThisStep;
    bool ballActionThisStep = false;
    for (const OrderedJson& action : actions) {
        require(action.is_object());
        const std::string* kind = detail::text(action, "kind");
        require(kind != nullptr);
        const bool run = *kind == "run";
        const bool dribble = *kind == "dribble" || *kind == "runWithBall";
        const bool pass = *kind == "pass";
        const bool shoot = *kind == "shoot";
        require(run || dribble || pass || shoot);
        const std::string* actorId = detail::text(action, "actorId");
        require(actorId != nullptr && planPlayers.contains(*actorId));
        PlanPlayer& actor = planPlayers.at(*actorId);
        const auto x = numberWithin(action, "x", 0, 1);
        const auto y = numberWithin(action, "y", 0, 1);
        require(x && y);

        const auto actionStep = integer(action, "step");
        require(actionStep && *actionStep >= 1 && *actionStep <= 24);
        // Steps start at 1 and neither fall nor skip, because `step` begins at 0: 1, 1, 2, 3
        // passes, while 1, 3 and 2, 1 fail.
        require(*actionStep >= step && *actionStep <= step + 1);
        if (*actionStep != step) {
            step = *actionStep;
            actedThisStep.clear();
            ballActionThisStep = false;
        }
        // A player acts at most once per step; the set is emptied when the step changes.
        require(actedThisStep.insert(*actorId).second);
        require(*kind != "runWithBall" || ballCarriedOnTheRun);
        if (run) {
            require(holder != *actorId);
        } else {
            // Dribbles, passes and shots all use the ball, so a step holds at most one of them and
            // it belongs to the current holder.
            require(!ballActionThisStep && holder == *actorId && actor.side == possession);
            ballActionThisStep = true;
        }
        if (pass) {
            const std::string* receiverId = detail::text(action, "receiverId");
            require(receiverId != nullptr && *receiverId != *actorId);
            const auto receiver = planPlayers.find(*receiverId);
            require(receiver != planPlayers.end() && receiver->second.side == actor.side);
            // The receiver stands still in the step of the pass.
            for (const OrderedJson& other : actions) {
                const std::string* otherActor = detail::text(other, "actorId");
                require(
                    !(otherActor != nullptr && *otherActor == *receiverId && integer(other, "step") == step));
            }
            // The pass must end where earlier steps have left the receiver, within 0.001 on each
            // axis: for a receiver at x 0.5, 0.5008 passes and 0.502 fails.
            require(std::abs(*x - receiver->second.x) <= 0.001 && std::abs(*y - receiver->second.y) <= 0.001);
            holder = *receiverId;
        } else {
            require(absentOrNull(action, "receiverId"));
        }
        if (shoot) {
            // A basketball shot must end on one of the pitch's targets; with no targets listed,
            // every shot is rejected. Other sports may shoot at any point in range.
            if (basketball) {
                require(std::any_of(targets.begin(), targets.end(), [&](const auto& target) {
                    return std::abs(*x - target.first) < 0.0007 && std::abs(*y - target.second) < 0.0007;
                }));
            }
            // No later action can give the ball back, since a pass needs a holder, so only runs
            // can follow a shot.
            holder.reset();
        }
        const double dx = *x - actor.x;
        const double dy = *y - actor.y;
        // The limit is 0.003 squared, measured from the actor's current point, and it holds for
        // passes and shots too. A move of (0.002, 0.002) gives 0.000008 and fails; (0.003, 0.001)
        // gives 0.00001 and passes.
        require(dx * dx + dy * dy >= 0.000009);
        // Only these kinds move the actor, the same ones the preview replays; keep the two in
        // agreement, or plans will be drawn differently from how they were checked.
        if (run || dribble) {
            actor.x = *x;
            actor.y = *y;
        }
    }

    // P10: blocks between players of different sides, each once.
    if (!absentOrNull(plan, "blocks")) {
        const OrderedJson& blocks = listWithin(plan, "blocks", 80);
        std::set<std::string> seen;
        for (const OrderedJson& block : blocks) {
            require(block.is_object());
            const std::string* actorId = detail::text(block, "actorId");
            const std::string* targetId = detail::text(block, "targetId");
            require(actorId != nullptr && targetId != nullptr);
            const auto actor = planPlayers.find(*actorId);
            const auto target = planPlayers.find(*targetId);
            require(actor != planPlayers.end() && target != planPlayers.end() &&
                    actor->second.side != target->second.side);
            const auto frame = integer(block, "frame");
            // `step` now holds the last action's step, so the blocks must be checked after the
            // actions. A plan without actions allows only frame 0.
            require(frame && *frame >= 0 && *frame <= step);
            // Plan ids cannot contain a colon, so the joined key is unambiguous. The same pair may
            // block again in another frame.
            require(seen.insert(std::to_string(*frame) + ":" + *actorId + ":" + *targetId).second);
        }
    }

    // P11 and P12.
    if (!absentOrNull(plan, "contextCheck")) {
        const std::string* status = detail::text(*member(plan, "contextCheck"), "status");
        require(status != nullptr && *status == "consistent");
    }
    require(!playsageContextConflict(plan, context));
}

}  // namespace

// `checkPlan` needs a size, so a sport missing from this table has all its proposals rejected; a
// new sport needs an entry here.
std::optional<int> playsageTeamSize(const std::string& sportId) {
    static const std::map<std::string, int> sizes{
        {"football", 11}, {"futsal", 5}, {"basketball", 5}, {"handball", 7}, {"rugby", 15}};
    const auto found = sizes.find(sportId);
    return found == sizes.end() ? std::nullopt : std::optional(found->second);
}

PlaysageProposal PlaysageProposal::parse(const OrderedJson& reply, const OrderedJson& context,
                                         const std::string& sportId) {
    try {
        // A plain-JSON copy: what a later request sends back as the previous proposal.
        OrderedJson copy = OrderedJson::parse(reply.dump());
        require(copy.is_object());
        const std::string* kind = detail::text(copy, "kind");
        static const std::array<std::string_view, 5> kinds{"answer", "clarify", "proposal", "refusal",
                                                           "camera"};
        require(kind != nullptr && std::find(kinds.begin(), kinds.end(), *kind) != kinds.end());
        // Choices are optional for every kind of reply, but those given must be non-blank.
        if (!absentOrNull(copy, "choices")) {
            for (const OrderedJson& choice : listWithin(copy, "choices", 4)) {
                require(choice.is_string());
                const std::string& value = choice.get_ref<const std::string&>();
                require(text::utf16Length(value) <= 100 && !text::trim(value).empty());
            }
        }
        if (*kind == "camera") {
            checkCamera(copy, context);
        } else {
            require(absentOrNull(copy, "camera"));
        }
        textWithin(copy, "message", 6000, false);
        // Assumptions and recommendations must be present as lists, even if empty; their accessors
        // use `at` and would throw otherwise.
        for (const OrderedJson& assumption : listWithin(copy, "assumptions", 8)) {
            require(assumption.is_string() &&
                    text::utf16Length(assumption.get_ref<const std::string&>()) <= 500);
        }
        std::set<std::string> rosterIds;
        for (const OrderedJson& player : detail::listOrEmpty(context, "roster")) {
            // A roster entry without a text id is skipped, not rejected, so nothing can refer to
            // it.
            if (const std::string* id = detail::text(player, "id")) {
                rosterIds.insert(*id);
            }
        }
        const OrderedJson& recommendations = listWithin(copy, "recommendations", 15);
        for (const OrderedJson& recommendation : recommendations) {
            require(recommendation.is_object());
            const std::string* playerId = detail::text(recommendation, "playerId");
            require(playerId != nullptr && rosterIds.contains(*playerId));
            textWithin(recommendation, "role", 100);
            textWithin(recommendation, "reason", 600);
        }
        if (*kind == "proposal") {
            const OrderedJson* plan = member(copy, "plan");
            require(plan != nullptr);
            checkPlan(*plan, context, sportId, rosterIds);
        } else {
            // Only a proposal may carry a plan; for the other kinds an explicit null is accepted
            // like a missing member.
            require(absentOrNull(copy, "plan"));
            require(*kind != "refusal" || recommendations.empty());
        }
        return PlaysageProposal(std::move(copy));
    } catch (const Rejected&) {
    } catch (const nlohmann::json::exception&) {
    }
    throw CodedError("invalid_proposal");
}

std::string PlaysageProposal::kind() const {
    return _json.at("kind").get<std::string>();
}

std::string PlaysageProposal::message() const {
    return _json.at("message").get<std::string>();
}

const OrderedJson& PlaysageProposal::plan() const {
    // Static, so the returned reference stays valid for kinds without a plan; a
    // default-constructed value is JSON null.
    static const OrderedJson none;
    const OrderedJson* plan = member(_json, "plan");
    return plan != nullptr ? *plan : none;
}

std::vector<OrderedJson> PlaysageProposal::recommendations() const {
    return _json.at("recommendations").get<std::vector<OrderedJson>>();
}

std::vector<std::string> PlaysageProposal::assumptions() const {
    return _json.at("assumptions").get<std::vector<std::string>>();
}

}  // namespace corvane::playsage
