#pragma once

// The one reader and writer of match data: the matches of the active workspace, their tactics
// (copies of library tactics), slots and assignments. Every write goes through the write path under
// the root it changes (a match, or a match tactic with its slots and assignments). Built anew with
// the workspace access and on every raise of the sync revision, so it always works on the workspace
// active when it was built.
#include <QFuture>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/database/app_database.h"
#include "core/database/tables/match_assignments_table.h"
#include "core/database/tables/match_slots_table.h"
#include "core/database/tables/match_tactics_table.h"
#include "core/database/tables/matches_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/database/tables/tactics_table.h"
#include "core/providers/provider_container.h"
#include "core/sync/mutation_writer.h"
#include "core/time/clock.h"
#include "features/matches/domain/match_library.h"
#include "features/matches/domain/match_lineup_rules.h"

namespace corvane::matches {

/// Whether a match exists locally.
enum class MatchPresence { present, missing, deleted };

using MatchPrepCountMap = std::map<std::string, MatchPrepCounts>;

class MatchRepository : public std::enable_shared_from_this<MatchRepository> {
public:
    struct Options {
        std::shared_ptr<AppDatabase> database;
        std::shared_ptr<MutationWriter> writer;
        /// None while no workspace is active.
        std::optional<std::string> activeWorkspaceId;
        std::function<std::string()> newId{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
    };

    struct NewMatch {
        std::string homeTeamId;
        std::string awayTeamId;
        std::optional<Timestamp> kickoffAt;
        std::optional<std::string> venue;
        std::optional<std::string> competition;
        std::string status;
        std::optional<std::string> externalSource{};
        std::optional<std::string> externalId{};
    };

    static constexpr const char* kExternalSource = "api-sports";
    /// A line-up that keeps changing under a plan (pulls landing while it is written) gives up
    /// after this many plans.
    static constexpr int kPlanAttempts = 3;

    /// The one query of `watchLibraryCounts`; its only parameter is the workspace id.
    static constexpr const char* kPrepCountsSql =
        "SELECT m.id AS id, "
        "(SELECT COUNT(*) FROM match_tactics t WHERE t.match_id = m.id AND t.deleted_at IS NULL) AS "
        "tactic_count, "
        "(SELECT COUNT(*) FROM match_tactics t WHERE t.match_id = m.id AND t.deleted_at IS NULL AND EXISTS "
        "(SELECT 1 FROM match_assignments a WHERE a.match_tactic_id = t.id)) AS lineup_count "
        "FROM matches m WHERE m.workspace_id = ? AND m.deleted_at IS NULL";

    explicit MatchRepository(Options options);

    const std::optional<std::string>& activeWorkspaceId() const { return _workspaceId; }

    // Streams: each delivers again after every commit that changed a table it reads.

    /// The live matches of the active workspace, most recently changed first; one empty list
    /// without a workspace.
    Stream<std::vector<db::Matche>> watchLibrary() const;
    /// Live tactics and tactics with a line-up per live match of the active workspace, from one query.
    Stream<MatchPrepCountMap> watchLibraryCounts() const;
    /// The live match with the id, of any workspace.
    Stream<std::optional<db::Matche>> watchById(const std::string& matchId) const;
    Stream<MatchPresence> watchPresence(const std::string& matchId) const;
    /// The match's live tactics by sort order.
    Stream<std::vector<db::MatchTactic>> watchTactics(const std::string& matchId) const;
    /// The tactic's slots by display order.
    Stream<std::vector<db::MatchSlot>> watchSlots(const std::string& matchTacticId) const;
    Stream<std::vector<db::MatchAssignment>> watchAssignments(const std::string& matchTacticId) const;
    /// The assignments of every live tactic of the match.
    Stream<std::vector<db::MatchAssignment>> watchAssignmentsForMatch(const std::string& matchId) const;

    // Matches.

    /// The live match of the active workspace imported from that fixture; none without a workspace.
    QFuture<std::optional<db::Matche>> findByExternal(std::string fixtureId) const;
    /// A new match of the active workspace, as stored. Fails with `AuthException` "Choose a
    /// workspace first." without one and `ValidationException` `same_teams` for one team twice.
    QFuture<db::Matche> create(NewMatch match);
    /// Stores the status as given; fails with `RowReadException` for an unknown match.
    QFuture<db::Matche> updateStatus(std::string matchId, std::string status);
    QFuture<db::Matche> archive(std::string matchId);
    /// Back to the status `MatchLibrary::restoreStatus` gives now.
    QFuture<db::Matche> restore(std::string matchId);
    /// A soft delete; the match's tactics, slots and assignments stay.
    QFuture<void> deleteMatch(std::string matchId);
    /// A soft delete; slots, assignments and the other tactics' sort orders stay.
    QFuture<void> deleteTactic(std::string matchTacticId);
    /// The library tactic copied into the match with one slot per placement, in one write; its sort
    /// order is the count of the match's live tactics.
    QFuture<db::MatchTactic> addFromCatalog(std::string matchId, db::Tactic tactic);

    // Line-ups. Each reads what it decides on inside its own write, so a change pulled meanwhile
    // is never overwritten and a plan is written whole or not at all.

    /// Fails with `duplicate_assignment` when the player holds another slot of the tactic.
    QFuture<void> assignPlayer(std::string playerId, db::MatchSlot slot);
    /// Fails with `slot_occupied` for a taken slot and `not_assigned` for a player off the field.
    QFuture<void> movePlayerToSlot(std::string playerId, db::MatchSlot slot);
    /// Nothing for an assignment that no longer exists.
    QFuture<void> clearAssignment(std::string assignmentId);
    /// The incoming player takes the outgoing one's slot in this tactic or in every live tactic of
    /// the match; the plan carried out, all of it in one write. Fails with `same_player`.
    QFuture<SubstitutionPlan> substitutePlayer(bool wholeMatch, std::string incomingPlayerId,
                                               std::string matchTacticId, std::string outgoingPlayerId);
    /// The two players exchange slots wherever both stand; the plan carried out, in one write.
    QFuture<PositionChangePlan> swapPlayers(bool wholeMatch, std::string chosenPlayerId,
                                            std::string matchTacticId, std::string currentPlayerId);

    /// The views the planners take: the tactic alone, or every live tactic of its match.
    static std::vector<MatchTacticAssignments> readAssignmentViews(db::DatabaseSession& session,
                                                                   bool wholeMatch,
                                                                   const std::string& matchTacticId);

private:
    QFuture<db::Matche> storedMatch(const std::string& matchId) const;

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<MutationWriter> _writer;
    std::optional<std::string> _workspaceId;
    std::function<std::string()> _newId;
    std::shared_ptr<const Clock> _clock;
    MatchAssignmentRules _rules;
};

extern const Provider<MatchRepository> matchRepositoryProvider;

}  // namespace corvane::matches
