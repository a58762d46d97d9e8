#pragma once

// The rules of a match tactic's line-up: whether a player may take a slot, and the plans of a
// substitution or a position swap over one or all tactics of a match. Pure: the repository and the
// workspace's previews run the same planners on the rows they hold.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace corvane::matches {

/// One match tactic's assignments as the planners read them.
struct MatchTacticAssignments {
    std::string matchTacticId;
    std::string name;
    /// Assignment id to player id, in the order the rows were read; one entry per assignment id.
    std::vector<std::pair<std::string, std::string>> assignments;

    /// The first assignment held by the player.
    std::optional<std::string> assignmentFor(const std::string& playerId) const;
    bool holds(const std::string& playerId) const { return assignmentFor(playerId).has_value(); }

    bool operator==(const MatchTacticAssignments&) const = default;
};

enum class SubstitutionSkipReason { incomingAlreadyAssigned };

struct SubstitutionChange {
    std::string tacticName;
    /// The assignment the incoming player takes over.
    std::string assignmentId;
    /// The tactic whose root the change writes.
    std::string matchTacticId{};
    bool operator==(const SubstitutionChange&) const = default;
};

struct SubstitutionSkip {
    std::string tacticName;
    SubstitutionSkipReason reason = SubstitutionSkipReason::incomingAlreadyAssigned;
    bool operator==(const SubstitutionSkip&) const = default;
};

struct SubstitutionPlan {
    std::vector<SubstitutionChange> changes;
    std::vector<SubstitutionSkip> skips;

    static const SubstitutionPlan& empty();
    /// Every skip: the only reason is an incoming player who already stands in the tactic.
    const std::vector<SubstitutionSkip>& conflicts() const { return skips; }
    bool operator==(const SubstitutionPlan&) const = default;
};

struct PositionChange {
    std::string tacticName;
    /// The assignment of the player who held the slot the change started from.
    std::string currentAssignmentId;
    /// The assignment of the chosen player.
    std::string chosenAssignmentId;
    std::string matchTacticId{};
    bool operator==(const PositionChange&) const = default;
};

struct PositionChangeSkip {
    std::string tacticName;
    bool operator==(const PositionChangeSkip&) const = default;
};

struct PositionChangePlan {
    std::vector<PositionChange> changes;
    std::vector<PositionChangeSkip> skips;

    static const PositionChangePlan& empty();
    bool operator==(const PositionChangePlan&) const = default;
};

class MatchAssignmentRules {
public:
    static constexpr const char* kConflictMessage = "That player is already assigned in this tactic.";

    /// True for the slot's own player, else when the player holds no slot of the tactic.
    bool canAssign(const std::set<std::string>& assignedPlayerIds,
                   const std::optional<std::string>& playerInSlot, const std::string& playerId) const;
    /// Nothing when `canAssign` holds, else the message of the refusal.
    std::optional<std::string> conflictMessage(const std::set<std::string>& assignedPlayerIds,
                                               const std::optional<std::string>& playerInSlot,
                                               const std::string& playerId) const;
};

namespace MatchSubstitutionRules {
/// A change in every tactic where the outgoing player stands and the incoming one does not; a skip
/// where both stand; tactics without the outgoing player are left out.
SubstitutionPlan plan(const std::string& incomingPlayerId, const std::string& outgoingPlayerId,
                      const std::vector<MatchTacticAssignments>& tactics);
}  // namespace MatchSubstitutionRules

namespace MatchPositionChangeRules {
/// A change in every tactic where both players stand; a skip where only one does.
PositionChangePlan plan(const std::string& chosenPlayerId, const std::string& currentPlayerId,
                        const std::vector<MatchTacticAssignments>& tactics);
}  // namespace MatchPositionChangeRules

}  // namespace corvane::matches
