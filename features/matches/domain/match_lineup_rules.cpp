/*
 * Both planners walk the tactics once, in the order given, and look the two players up through
 * `assignmentFor`, so the changes and the skips of a plan each keep tactic order. They only
 * compute: a plan holds its own copies of names and ids, and the rows passed in stay as they were.
 * The slot check needs no rows at all, just the set of assigned player ids.
 */
#include "features/matches/domain/match_lineup_rules.h"

namespace corvane::matches {

std::optional<std::string> MatchTacticAssignments::assignmentFor(const std::string& playerId) const {
    // The pairs are keyed by assignment id, so finding a player means a scan. A player listed
    // twice in a tactic yields the earlier row, and a plan then touches that row alone.
    for (const auto& [assignmentId, player] : assignments) {
        if (player == playerId) {
            return assignmentId;
        }
    }
    return std::nullopt;
}

const SubstitutionPlan& SubstitutionPlan::empty() {
    static const SubstitutionPlan none;
    return none;
}

const PositionChangePlan& PositionChangePlan::empty() {
    static const PositionChangePlan none;
    return none;
}

bool MatchAssignmentRules::canAssign(const std::set<std::string>& assignedPlayerIds,
                                     const std::optional<std::string>& playerInSlot,
                                     const std::string& playerId) const {
    // This test must come first: the slot's own player is normally in the assigned set too and
    // would be refused below. An empty slot compares unequal to every id.
    if (playerInSlot == playerId) {
        return true;
    }
    return !assignedPlayerIds.contains(playerId);
}

std::optional<std::string> MatchAssignmentRules::conflictMessage(
    const std::set<std::string>& assignedPlayerIds, const std::optional<std::string>& playerInSlot,
    const std::string& playerId) const {
    if (canAssign(assignedPlayerIds, playerInSlot, playerId)) {
        return std::nullopt;
    }
    return std::string(kConflictMessage);
}

SubstitutionPlan MatchSubstitutionRules::plan(const std::string& incomingPlayerId,
                                              const std::string& outgoingPlayerId,
                                              const std::vector<MatchTacticAssignments>& tactics) {
    // Without this exit a player swapped for himself would give a skip in every tactic where he
    // stands, since both lookups would find him.
    if (incomingPlayerId == outgoingPlayerId) {
        return SubstitutionPlan::empty();
    }
    SubstitutionPlan plan;
    for (const MatchTacticAssignments& tactic : tactics) {
        const std::optional<std::string> outgoing = tactic.assignmentFor(outgoingPlayerId);
        if (!outgoing) {
            continue;
        }
        // With T1 holding p1 in a1, and T2 holding p1 in b1 and p2 in b2, bringing p2 on for p1
        // gives a change of a1 and a skip for T2.
        if (tactic.holds(incomingPlayerId)) {
            plan.skips.push_back({tactic.name, SubstitutionSkipReason::incomingAlreadyAssigned});
        } else {
            plan.changes.push_back({tactic.name, *outgoing, tactic.matchTacticId});
        }
    }
    return plan;
}

PositionChangePlan MatchPositionChangeRules::plan(const std::string& chosenPlayerId,
                                                  const std::string& currentPlayerId,
                                                  const std::vector<MatchTacticAssignments>& tactics) {
    // Equal ids would otherwise give changes whose two assignments are the same row.
    if (chosenPlayerId == currentPlayerId) {
        return PositionChangePlan::empty();
    }
    PositionChangePlan plan;
    for (const MatchTacticAssignments& tactic : tactics) {
        const std::optional<std::string> current = tactic.assignmentFor(currentPlayerId);
        const std::optional<std::string> chosen = tactic.assignmentFor(chosenPlayerId);
        // Both lookups are needed because a change names two rows. A tactic with neither player
        // leaves no trace in the plan.
        if (current && chosen) {
            plan.changes.push_back({tactic.name, *current, *chosen, tactic.matchTacticId});
        } else if (current || chosen) {
            plan.skips.push_back({tactic.name});
        }
    }
    return plan;
}

}  // namespace corvane::matches
