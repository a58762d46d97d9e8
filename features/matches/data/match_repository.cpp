/*
 * Reads and writes matches and the tactics, slots and assignments under them in the local
 * database. Watch methods turn queries into streams, while changes go as lambdas to the mutation
 * writer, under the sync root of a match or a match tactic. Substitutions and swaps share one
 * template that plans from a read, plans again inside the write and starts over when the two plans
 * differ. Member functions that suspend first take a shared pointer to the repository, so an
 * instance must be owned by one. The provider at the end builds the instance and invalidates it
 * when the workspace or the sync revision changes.
 */
#include "features/matches/data/match_repository.h"

#include <set>

#include "core/coroutines/future_task.h"
#include "core/database/tables/workspaces_table.h"
#include "core/errors/app_exception.h"
#include "core/ids/uuid_v7.h"
#include "core/sync/sync_revision.h"
#include "features/tactics/domain/library/tactic_catalog.h"
#include "features/workspaces/data/workspace_providers.h"

namespace corvane::matches {

using db::MatchAssignmentsCompanion;
using db::MatchAssignmentsTable;
using db::MatchesCompanion;
using db::MatchesTable;
using db::MatchSlotsCompanion;
using db::MatchSlotsTable;
using db::MatchTacticsCompanion;
using db::MatchTacticsTable;
using db::Query;

namespace match_repository_detail {

/// Thrown inside a write when the rows a plan was made from changed before the write began: the
/// transaction rolls back and the caller plans again.
class LineupMoved : public std::exception {
public:
    const char* what() const noexcept override { return "The line-up changed while it was written."; }
};

/// Thrown inside a write that finds nothing left to change, so that it rolls back unqueued.
class NothingToWrite : public std::exception {
public:
    const char* what() const noexcept override { return "Nothing to write."; }
};

// Reads through the session it is handed, so inside a write the caller decides on the rows of that
// same transaction. There is no filter on a deletion mark, because `clearAssignment` removes the
// row itself.
std::vector<db::MatchAssignment> assignmentsOf(db::DatabaseSession& session,
                                               const std::string& matchTacticId) {
    return session.select(
        Query<MatchAssignmentsTable>().where(MatchAssignmentsTable::matchTacticId.equals(matchTacticId)));
}

// Puts another player on an existing assignment. The row keeps its id and its slot, which is why a
// swap can be done as two of these calls.
void rewriteAssignment(db::DatabaseSession& session, const std::string& assignmentId,
                       const std::string& playerId, Timestamp now) {
    const std::int64_t changed =
        session.update(MatchAssignmentsCompanion{.playerId = playerId, .updatedAt = now},
                       MatchAssignmentsTable::id.equals(assignmentId));
    // Zero means that the row is gone although its id was read before. Throwing undoes the
    // rewrites already made in the transaction, so half a plan is never stored.
    if (changed != 1) {
        throw LineupMoved();
    }
}

/// The tactics a plan's changes write, once each, in plan order.
template <typename Change>
std::vector<SyncRoot> rootsOf(const std::vector<Change>& changes) {
    std::vector<SyncRoot> roots;
    std::set<std::string> seen;
    for (const Change& change : changes) {
        // `insert` reports false for an id already seen: changes on tactics A, B, A give the roots
        // A, B.
        if (seen.insert(change.matchTacticId).second) {
            roots.push_back(SyncRoot{SyncRootTable::matchTactics, change.matchTacticId});
        }
    }
    return roots;
}

/// Plans from the rows read, then writes the plan's changes under the roots of the tactics they
/// touch in one write; the write plans again from what it reads and carries that out only when it is
/// the same plan, else everything is planned anew.
template <typename Plan, typename PlanFrom, typename Apply>
QFuture<Plan> carryOutPlan(std::shared_ptr<AppDatabase> database, std::shared_ptr<MutationWriter> writer,
                           std::shared_ptr<const Clock> clock, PlanFrom planFrom, Apply apply) {
    // The loop has no end condition of its own: it is left by returning a plan or by an exception.
    // The database, writer and clock are taken by value, so the coroutine keeps them alive while
    // it is suspended and does not need the repository.
    for (int attempt = 1;; ++attempt) {
        QFuture<Plan> planned = database->run(planFrom);
        const Plan expected = co_await awaitFuture(std::move(planned));
        // With nothing to change, no write is started and the empty plan is the result. This also
        // ends a retry whose changes have meanwhile become unnecessary.
        if (expected.changes.empty()) {
            co_return expected;
        }
        const Timestamp now = clock->now();
        // The roots must be named before the transaction opens, so they come from the first plan.
        // They stay right because the lambda goes on only with an equal plan, which touches the
        // same tactics.
        QFuture<Plan> written = writer->writeAll(
            rootsOf(expected.changes), [planFrom, apply, expected, now](db::DatabaseSession& session) {
                Plan plan = planFrom(session);
                // The rows may have changed between the read and this transaction. If the first
                // plan rewrote assignments in tactics A and B and the one in B has since been
                // deleted, the new plan has one change less, differs, and nothing is written.
                if (plan != expected) {
                    throw LineupMoved();
                }
                for (const auto& change : plan.changes) {
                    apply(session, change, now);
                }
                return plan;
            });
        // The await has to be inside the try, since an exception thrown in the write lambda comes
        // out of the future here. Exceptions other than `LineupMoved`, such as one from the
        // database, pass straight on to the caller.
        try {
            co_return co_await awaitFuture(std::move(written));
        } catch (const LineupMoved&) {
            // With `kPlanAttempts` at 3, a moved line-up on attempts 1 and 2 falls out of the
            // catch and the loop plans again from fresh rows; on attempt 3 the caller gets
            // `lineup_changed`.
            if (attempt >= MatchRepository::kPlanAttempts) {
                throw AppException("The line-up kept changing while it was saved. Try again.",
                                   "lineup_changed");
            }
        }
    }
}

// Reads a count by column name. A column that the row lacks gives 0, the same as a value of
// another type, so a name that no longer matches the alias in the SQL shows up as zero counts and
// not as an error.
std::int64_t countValue(const db::ResultRow& row, std::string_view column) {
    const db::SqlValue* value = row.find(column);
    if (value == nullptr) {
        return 0;
    }
    // SQLite gives 64-bit integers; anything else is not a count.
    if (const auto* whole = std::get_if<std::int64_t>(value)) {
        return *whole;
    }
    return 0;
}

}  // namespace match_repository_detail

using namespace match_repository_detail;

// An empty `newId` falls back to `newUuidV7`, so `_newId` can be called without a check. The clock
// has no such fallback here: its default sits in `Options`, and a caller who sets it must not pass
// null.
MatchRepository::MatchRepository(Options options)
    : _database(std::move(options.database))
    , _writer(std::move(options.writer))
    , _workspaceId(std::move(options.activeWorkspaceId))
    , _newId(options.newId ? std::move(options.newId) : std::function<std::string()>(newUuidV7))
    , _clock(std::move(options.clock)) {}

// Streams.

Stream<std::vector<db::Matche>> MatchRepository::watchLibrary() const {
    if (!_workspaceId) {
        return Stream<std::vector<db::Matche>>::value({});
    }
    return _database->watchRows(
        Query<MatchesTable>()
            .where(MatchesTable::workspaceId.equals(*_workspaceId) && MatchesTable::deletedAt.isNull())
            .orderBy(MatchesTable::updatedAt.desc()));
}

Stream<MatchPrepCountMap> MatchRepository::watchLibraryCounts() const {
    if (!_workspaceId) {
        return Stream<MatchPrepCountMap>::value({});
    }
    // The tables are listed by hand because the query is plain SQL. They must cover every table
    // that `kPrepCountsSql` names, or a commit to the one left out would not refresh the counts.
    return _database
        ->watchCustom(kPrepCountsSql, {*_workspaceId},
                      db::tablesOf<MatchesTable, MatchTacticsTable, MatchAssignmentsTable>())
        .map([](const std::vector<db::ResultRow>& rows) {
            MatchPrepCountMap counts;
            for (const db::ResultRow& row : rows) {
                // The keys are match ids, and a match without tactics still has an entry, with 0
                // and 0. Three live tactics of which two have assignments give 3 and 2. The column
                // names must equal the aliases in the SQL.
                counts[row.text("id")] =
                    MatchPrepCounts{countValue(row, "tactic_count"), countValue(row, "lineup_count")};
            }
            return counts;
        });
}

// The filter on `deletedAt` makes a soft delete look like a missing row: a listener gets an empty
// optional in both cases. `watchPresence` tells the two apart.
Stream<std::optional<db::Matche>> MatchRepository::watchById(const std::string& matchId) const {
    return _database->watchOptional(
        Query<MatchesTable>().where(MatchesTable::id.equals(matchId) && MatchesTable::deletedAt.isNull()));
}

Stream<MatchPresence> MatchRepository::watchPresence(const std::string& matchId) const {
    // Deliberately without the `deletedAt` filter of `watchById`; with it a deleted match would be
    // reported as missing.
    return _database->watchOptional(Query<MatchesTable>().where(MatchesTable::id.equals(matchId)))
        .map([](const std::optional<db::Matche>& row) {
            if (!row) {
                return MatchPresence::missing;
            }
            return row->deletedAt ? MatchPresence::deleted : MatchPresence::present;
        });
}

Stream<std::vector<db::MatchTactic>> MatchRepository::watchTactics(const std::string& matchId) const {
    return _database->watchRows(
        Query<MatchTacticsTable>()
            .where(MatchTacticsTable::matchId.equals(matchId) && MatchTacticsTable::deletedAt.isNull())
            .orderBy(MatchTacticsTable::sortOrder.asc()));
}

Stream<std::vector<db::MatchSlot>> MatchRepository::watchSlots(const std::string& matchTacticId) const {
    return _database->watchRows(Query<MatchSlotsTable>()
                                    .where(MatchSlotsTable::matchTacticId.equals(matchTacticId))
                                    .orderBy(MatchSlotsTable::displayOrder.asc()));
}

Stream<std::vector<db::MatchAssignment>> MatchRepository::watchAssignments(
    const std::string& matchTacticId) const {
    return _database->watchRows(
        Query<MatchAssignmentsTable>().where(MatchAssignmentsTable::matchTacticId.equals(matchTacticId)));
}

Stream<std::vector<db::MatchAssignment>> MatchRepository::watchAssignmentsForMatch(
    const std::string& matchId) const {
    // Both tables have to be named. Soft-deleting a tactic changes this result without touching an
    // assignment row, so watching the assignments alone would leave the deleted tactic's players
    // in the list.
    return _database->watch(
        db::tablesOf<MatchAssignmentsTable, MatchTacticsTable>(), [matchId](db::DatabaseSession& session) {
            std::vector<std::string> tacticIds;
            for (const db::MatchTactic& tactic : session.select(Query<MatchTacticsTable>().where(
                     MatchTacticsTable::matchId.equals(matchId) && MatchTacticsTable::deletedAt.isNull()))) {
                tacticIds.push_back(tactic.id);
            }
            // Without live tactics the result is already known, so the second query is not run
            // with an empty id list.
            if (tacticIds.empty()) {
                return std::vector<db::MatchAssignment>{};
            }
            return session.select(
                Query<MatchAssignmentsTable>().where(MatchAssignmentsTable::matchTacticId.isIn(tacticIds)));
        });
}

// Matches.

QFuture<std::optional<db::Matche>> MatchRepository::findByExternal(std::string fixtureId) const {
    if (!_workspaceId) {
        return QtFuture::makeReadyFuture(std::optional<db::Matche>());
    }
    // An external id means something only together with its source, so both are compared. A
    // soft-deleted import does not count as found.
    return _database->selectOptional(Query<MatchesTable>().where(
        MatchesTable::workspaceId.equals(*_workspaceId) &&
        MatchesTable::externalSource.equals(kExternalSource) && MatchesTable::externalId.equals(fixtureId) &&
        MatchesTable::deletedAt.isNull()));
}

QFuture<db::Matche> MatchRepository::create(NewMatch match) {
    // Holds the repository until the coroutine ends, so that its members outlive the suspension
    // even if the provider drops the instance meanwhile. `shared_from_this` throws on an instance
    // that no shared pointer owns.
    auto self = shared_from_this();
    if (!_workspaceId) {
        throw AuthException("Choose a workspace first.");
    }
    if (match.homeTeamId == match.awayTeamId) {
        throw ValidationException("Pick two different teams.", "same_teams");
    }
    const Timestamp now = _clock->now();
    const std::string id = _newId();
    MatchesCompanion row = MatchesCompanion::insert(id, match.homeTeamId, match.awayTeamId, now, now);
    row.workspaceId = *_workspaceId;
    row.kickoffAt = match.kickoffAt;
    row.venue = match.venue;
    row.competition = match.competition;
    // `NewMatch` has no field for notes, so a new match starts with none.
    row.notes = std::optional<std::string>();
    row.status = match.status;
    row.externalSource = match.externalSource;
    row.externalId = match.externalId;
    row.isDirty = true;
    QFuture<db::Matche> written =
        _writer->write(SyncRoot{SyncRootTable::matches, id}, [row, id](db::DatabaseSession& session) {
            session.insert(row);
            // Read back in the same transaction, so the caller gets the row as the database holds
            // it, not as the companion described it.
            return session.selectSingle(Query<MatchesTable>().where(MatchesTable::id.equals(id)));
        });
    co_return co_await awaitFuture(std::move(written));
}

// Looks the match up by id alone. A soft-deleted match or one of another workspace is returned
// too, and an id without a row makes the future fail.
QFuture<db::Matche> MatchRepository::storedMatch(const std::string& matchId) const {
    return _database->selectSingle(Query<MatchesTable>().where(MatchesTable::id.equals(matchId)));
}

// Reads the match, then writes it back with the new status. The status text is not checked here.
// `archive` and `restore` both end in this method, so a change to the columns written affects them
// as well.
QFuture<db::Matche> MatchRepository::updateStatus(std::string matchId, std::string status) {
    auto self = shared_from_this();
    QFuture<db::Matche> read = storedMatch(matchId);
    const db::Matche stored = co_await awaitFuture(std::move(read));
    const Timestamp now = _clock->now();
    // Every column the sync carries, from the copy, so that the row goes out as it was read.
    const MatchesCompanion changes{.homeTeamId = stored.homeTeamId,
                                   .awayTeamId = stored.awayTeamId,
                                   .kickoffAt = stored.kickoffAt,
                                   .venue = stored.venue,
                                   .competition = stored.competition,
                                   .notes = stored.notes,
                                   .status = status,
                                   .externalSource = stored.externalSource,
                                   .externalId = stored.externalId,
                                   .updatedAt = now,
                                   .isDirty = true};
    QFuture<db::Matche> written = _writer->write(
        SyncRoot{SyncRootTable::matches, matchId}, [changes, matchId](db::DatabaseSession& session) {
            // `deletedAt` is not among the changes, so a new status does not bring a soft-deleted
            // match back.
            session.update(changes, MatchesTable::id.equals(matchId));
            return session.selectSingle(Query<MatchesTable>().where(MatchesTable::id.equals(matchId)));
        });
    co_return co_await awaitFuture(std::move(written));
}

QFuture<db::Matche> MatchRepository::archive(std::string matchId) {
    return updateStatus(std::move(matchId), "archived");
}

// The stored row is read here just to work out the status; `updateStatus` then reads it once more
// for the columns it writes.
QFuture<db::Matche> MatchRepository::restore(std::string matchId) {
    auto self = shared_from_this();
    QFuture<db::Matche> read = storedMatch(matchId);
    const db::Matche stored = co_await awaitFuture(std::move(read));
    // Named first: temporaries inside a co_await expression are not safe with this compiler.
    QFuture<db::Matche> updated = updateStatus(matchId, MatchLibrary::restoreStatus(stored, _clock->now()));
    co_return co_await awaitFuture(std::move(updated));
}

// Not a coroutine: the lambda owns copies of the id and the time, so the write does not depend on
// the repository staying alive. One timestamp serves as both deletion and update time.
QFuture<void> MatchRepository::deleteMatch(std::string matchId) {
    const Timestamp now = _clock->now();
    return _writer->write(SyncRoot{SyncRootTable::matches, matchId}, [matchId,
                                                                      now](db::DatabaseSession& session) {
        session.update(MatchesCompanion{.updatedAt = now, .deletedAt = std::optional(now), .isDirty = true},
                       MatchesTable::id.equals(matchId));
    });
}

// Marks the tactic row alone. `watchTactics`, `watchAssignmentsForMatch` and the library counts
// then leave the tactic out, while `watchSlots` and `watchAssignments` do not look at the mark and
// still deliver its rows.
QFuture<void> MatchRepository::deleteTactic(std::string matchTacticId) {
    const Timestamp now = _clock->now();
    return _writer->write(
        SyncRoot{SyncRootTable::matchTactics, matchTacticId},
        [matchTacticId, now](db::DatabaseSession& session) {
            session.update(
                MatchTacticsCompanion{.updatedAt = now, .deletedAt = std::optional(now), .isDirty = true},
                MatchTacticsTable::id.equals(matchTacticId));
        });
}

// Gathers the live tactics, the match, its workspace and the placements in separate reads, builds
// the rows in memory and stores them in a single write. Later edits of the library tactic do not
// reach the copy, which keeps just the source ids as a link.
QFuture<db::MatchTactic> MatchRepository::addFromCatalog(std::string matchId, db::Tactic tactic) {
    auto self = shared_from_this();
    QFuture<std::vector<db::MatchTactic>> liveRead = _database->select(Query<MatchTacticsTable>().where(
        MatchTacticsTable::matchId.equals(matchId) && MatchTacticsTable::deletedAt.isNull()));
    const std::vector<db::MatchTactic> live = co_await awaitFuture(std::move(liveRead));
    const Timestamp now = _clock->now();
    const std::string id = _newId();
    QFuture<db::Matche> matchRead = storedMatch(matchId);
    const db::Matche match = co_await awaitFuture(std::move(matchRead));
    // The workspace comes from the match and not from `_workspaceId`, so the sport is right for a
    // match of any workspace, and the method works without an active one.
    QFuture<std::optional<db::Workspace>> workspaceRead = _database->selectOptional(
        Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals(match.workspaceId)));
    const std::optional<db::Workspace> workspace = co_await awaitFuture(std::move(workspaceRead));
    // The sport steers how the category is normalized below. If the workspace row is not stored
    // locally, the tactic is treated as football.
    const std::string sportId = workspace ? workspace->sportId : std::string("football");
    QFuture<std::vector<db::TacticPlacement>> placementsRead =
        _database->select(Query<db::TacticPlacementsTable>()
                              .where(db::TacticPlacementsTable::tacticId.equals(tactic.id))
                              .orderBy(db::TacticPlacementsTable::displayOrder.asc()));
    const std::vector<db::TacticPlacement> placements = co_await awaitFuture(std::move(placementsRead));

    MatchTacticsCompanion row = MatchTacticsCompanion::insert(id, matchId, tactic.name, now, now);
    row.workspaceId = match.workspaceId;
    row.sourceTacticId = std::optional(tactic.id);
    row.category = tactics::TacticCatalog::normalizeFootballCategory(tactic.category, sportId);
    row.preferredFieldViewId = tactic.preferredFieldViewId;
    row.cameraConfig = tactic.cameraConfig;
    // Sort orders count from 0, so with two live tactics at 0 and 1 the copy gets 2 and comes
    // last.
    row.sortOrder = static_cast<std::int64_t>(live.size());
    row.isDirty = true;
    std::vector<MatchSlotsCompanion> slots;
    slots.reserve(placements.size());
    for (const db::TacticPlacement& placement : placements) {
        // Each slot gets an id of its own and belongs to the new match tactic. The placement's id
        // is kept as the source, so the same placement can be copied into several matches without
        // the ids clashing.
        MatchSlotsCompanion slot =
            MatchSlotsCompanion::insert(_newId(), id, placement.canonicalX, placement.canonicalY, now, now);
        slot.sourceSlotId = std::optional(placement.id);
        slot.side = placement.side;
        slot.roleCode = placement.roleCode;
        slot.rotationDegrees = placement.rotationDegrees;
        slot.displayOrder = placement.displayOrder;
        slots.push_back(std::move(slot));
    }
    QFuture<db::MatchTactic> written = _writer->write(
        SyncRoot{SyncRootTable::matchTactics, id}, [row, slots, id](db::DatabaseSession& session) {
            // The tactic goes in before the slots that carry its id. Sharing one transaction, they
            // are stored together or not at all.
            session.insert(row);
            session.insertAll(slots);
            return session.selectSingle(Query<MatchTacticsTable>().where(MatchTacticsTable::id.equals(id)));
        });
    co_return co_await awaitFuture(std::move(written));
}

// Line-ups.

QFuture<void> MatchRepository::assignPlayer(std::string playerId, db::MatchSlot slot) {
    const Timestamp now = _clock->now();
    // Drawn before the write, whether or not it is needed: if the slot already has an assignment,
    // that row is rewritten and this id goes unused.
    const std::string newId = _newId();
    return _writer->write(
        SyncRoot{SyncRootTable::matchTactics, slot.matchTacticId},
        [rules = _rules, playerId, slot, now, newId](db::DatabaseSession& session) {
            // One pass gathers the two things the rule needs: every player of the tactic, and the
            // assignment now in the target slot, if there is one.
            std::set<std::string> assigned;
            std::optional<db::MatchAssignment> existing;
            for (const db::MatchAssignment& assignment : assignmentsOf(session, slot.matchTacticId)) {
                assigned.insert(assignment.playerId);
                if (!existing && assignment.slotId == slot.id) {
                    existing = assignment;
                }
            }
            const std::optional<std::string> inSlot =
                existing ? std::optional(existing->playerId) : std::optional<std::string>();
            // The check runs on rows read in this transaction, before the first change. The rule
            // also gets the slot's present player, so it can tell a place in this slot from one
            // elsewhere in the tactic.
            if (const auto conflict = rules.conflictMessage(assigned, inSlot, playerId)) {
                throw ValidationException(*conflict, "duplicate_assignment");
            }
            // A taken slot changes hands by rewriting its row, so the former player leaves the
            // line-up and the slot keeps one assignment.
            if (existing) {
                rewriteAssignment(session, existing->id, playerId, now);
                return;
            }
            session.insert(
                MatchAssignmentsCompanion::insert(newId, slot.matchTacticId, slot.id, playerId, now, now));
        });
}

// Changes the slot of the player's existing assignment and leaves its id and player alone. Unlike
// `assignPlayer`, it never displaces anyone and never adds a row.
QFuture<void> MatchRepository::movePlayerToSlot(std::string playerId, db::MatchSlot slot) {
    const Timestamp now = _clock->now();
    return _writer->write(
        SyncRoot{SyncRootTable::matchTactics, slot.matchTacticId},
        [playerId, slot, now](db::DatabaseSession& session) {
            const std::vector<db::MatchAssignment> assignments = assignmentsOf(session, slot.matchTacticId);
            // Occupancy is checked first and without asking who stands there. A player moved to
            // the slot he already holds therefore gets `slot_occupied`, as does a player off the
            // field aimed at a taken slot.
            for (const db::MatchAssignment& assignment : assignments) {
                if (assignment.slotId == slot.id) {
                    throw ValidationException("That position is already taken.", "slot_occupied");
                }
            }
            for (const db::MatchAssignment& assignment : assignments) {
                if (assignment.playerId == playerId) {
                    session.update(MatchAssignmentsCompanion{.slotId = slot.id, .updatedAt = now},
                                   MatchAssignmentsTable::id.equals(assignment.id));
                    return;
                }
            }
            throw ValidationException("That player is not on the field.", "not_assigned");
        });
}

QFuture<void> MatchRepository::clearAssignment(std::string assignmentId) {
    auto self = shared_from_this();
    // The caller gives just the assignment id, but the write needs the tactic as its root, so the
    // row is looked up first.
    QFuture<std::optional<db::MatchAssignment>> read = _database->selectOptional(
        Query<MatchAssignmentsTable>().where(MatchAssignmentsTable::id.equals(assignmentId)));
    const std::optional<db::MatchAssignment> found = co_await awaitFuture(std::move(read));
    if (!found) {
        co_return;
    }
    QFuture<void> written = _writer->write(SyncRoot{SyncRootTable::matchTactics, found->matchTacticId},
                                           [assignmentId](db::DatabaseSession& session) {
                                               // The row was there at the lookup but may have gone
                                               // since. Returning normally with zero rows deleted
                                               // would let a write that changed nothing go through;
                                               // throwing cancels it.
                                               if (session.deleteWhere<MatchAssignmentsTable>(
                                                       MatchAssignmentsTable::id.equals(assignmentId)) == 0) {
                                                   throw NothingToWrite();
                                               }
                                           });
    try {
        co_await awaitFuture(std::move(written));
    } catch (const NothingToWrite&) {
        // Deleted by a pull meanwhile: what the caller asked for holds.
    }
}

// Runs twice per attempt of `carryOutPlan`, first in a plain read and then in the write. It must
// therefore only read, and take its rows from the session passed in, so that the second plan sees
// the transaction's own state.
std::vector<MatchTacticAssignments> MatchRepository::readAssignmentViews(db::DatabaseSession& session,
                                                                         bool wholeMatch,
                                                                         const std::string& matchTacticId) {
    // An unknown tactic id fails here, before any planning. The row is needed in both modes: for
    // its name, or for the match it belongs to.
    const db::MatchTactic given =
        session.selectSingle(Query<MatchTacticsTable>().where(MatchTacticsTable::id.equals(matchTacticId)));
    std::vector<db::MatchTactic> tactics;
    if (wholeMatch) {
        // A soft-deleted tactic drops out here even if it is the one given. With `wholeMatch`
        // false it would still be used, because the lookup above does not filter.
        tactics = session.select(Query<MatchTacticsTable>().where(
            MatchTacticsTable::matchId.equals(given.matchId) && MatchTacticsTable::deletedAt.isNull()));
    } else {
        tactics.push_back(given);
    }
    std::vector<MatchTacticAssignments> views;
    views.reserve(tactics.size());
    for (const db::MatchTactic& tactic : tactics) {
        MatchTacticAssignments view{tactic.id, tactic.name, {}};
        for (const db::MatchAssignment& assignment : assignmentsOf(session, tactic.id)) {
            view.assignments.emplace_back(assignment.id, assignment.playerId);
        }
        views.push_back(std::move(view));
    }
    return views;
}

// Builds the planner and the step for one change; `carryOutPlan` does the rest. The capture by
// value does not take in `this`, as `readAssignmentViews` is static, so both lambdas may outlive
// the repository.
QFuture<SubstitutionPlan> MatchRepository::substitutePlayer(bool wholeMatch, std::string incomingPlayerId,
                                                            std::string matchTacticId,
                                                            std::string outgoingPlayerId) {
    if (incomingPlayerId == outgoingPlayerId) {
        // Not a coroutine, so the error is put into the future; callers then meet it at the await,
        // like the failures of the plan.
        return QtFuture::makeExceptionalFuture<SubstitutionPlan>(std::make_exception_ptr(
            ValidationException("Pick a different player to come on.", "same_player")));
    }
    return carryOutPlan<SubstitutionPlan>(
        _database, _writer, _clock,
        [=](db::DatabaseSession& session) {
            return MatchSubstitutionRules::plan(incomingPlayerId, outgoingPlayerId,
                                                readAssignmentViews(session, wholeMatch, matchTacticId));
        },
        [incomingPlayerId](db::DatabaseSession& session, const SubstitutionChange& change, Timestamp now) {
            rewriteAssignment(session, change.assignmentId, incomingPlayerId, now);
        });
}

// Like `substitutePlayer`, but a change names two assignments, and the players cross over. If the
// current player P holds assignment 1 and the chosen player Q holds 2, then 1 is rewritten to Q
// and 2 to P; the slots of both rows stay as they are.
QFuture<PositionChangePlan> MatchRepository::swapPlayers(bool wholeMatch, std::string chosenPlayerId,
                                                         std::string matchTacticId,
                                                         std::string currentPlayerId) {
    if (chosenPlayerId == currentPlayerId) {
        return QtFuture::makeExceptionalFuture<PositionChangePlan>(std::make_exception_ptr(
            ValidationException("Pick a different player to swap with.", "same_player")));
    }
    return carryOutPlan<PositionChangePlan>(
        _database, _writer, _clock,
        [=](db::DatabaseSession& session) {
            return MatchPositionChangeRules::plan(chosenPlayerId, currentPlayerId,
                                                  readAssignmentViews(session, wholeMatch, matchTacticId));
        },
        [chosenPlayerId, currentPlayerId](db::DatabaseSession& session, const PositionChange& change,
                                          Timestamp now) {
            // Both rewrites of a tactic share the transaction: no one ever sees a player on two slots.
            rewriteAssignment(session, change.currentAssignmentId, chosenPlayerId, now);
            // If this second rewrite finds no row, `LineupMoved` rolls back the first one as well
            // and the swap is planned anew.
            rewriteAssignment(session, change.chosenAssignmentId, currentPlayerId, now);
        });
}

// The instance is tied to one workspace id, which is fixed at construction. Switching workspaces
// therefore means building a new repository, not changing this one.
const Provider<MatchRepository> matchRepositoryProvider("matchRepositoryProvider", [](ProviderRef& ref) {
    const auto revision = ref.watch(syncRevisionProvider);
    const auto access = ref.watch(workspaceAccessProvider);
    const std::optional<Workspace>& workspace = access->state().workspace();
    auto repository = std::make_shared<MatchRepository>(
        MatchRepository::Options{ref.watch(appDatabaseProvider), ref.watch(mutationWriterProvider),
                                 workspace ? std::optional<std::string>(workspace->id) : std::nullopt});
    ProviderContainer* container = &ref.container();
    auto subscriptions = std::make_shared<std::vector<Subscription>>();
    // The listener names the provider itself, which is fine because it runs after construction,
    // when the provider already exists. Invalidating it drops this instance in favour of a newly
    // built one.
    subscriptions->push_back(revision->listen(
        [container](const std::int64_t&) { container->invalidate(matchRepositoryProvider); }));
    subscriptions->push_back(
        access->listen([container](const WorkspaceAccess& previous, const WorkspaceAccess& next) {
            // Other changes of the access state leave the workspace equal, and the repository with
            // its streams is kept.
            if (previous.workspace() != next.workspace()) {
                container->invalidate(matchRepositoryProvider);
            }
        }));
    // The callback shares ownership of the list, so the subscriptions outlive this function.
    // Clearing them on disposal keeps listeners of a discarded instance from piling up with each
    // rebuild.
    ref.onDispose([subscriptions] { subscriptions->clear(); });
    return repository;
});

}  // namespace corvane::matches
