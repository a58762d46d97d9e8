/*
 * Checks the writes of the match repository: creating, changing status, archiving, restoring, soft
 * deletion and copying a library tactic into a match. Most tests compare the returned row, the
 * stored rows and the queued roots, so a write that returns the right value but stores or queues
 * something else is caught. For refused writes a snapshot from stored() is taken first and
 * compared afterwards. Times come from the fixture's clock, which stands at kStart until a test
 * advances it.
 */
#include <gtest/gtest.h>

#include "tests/features/matches/data/match_fixture.h"

namespace corvane::matches::testing {
namespace {

using namespace std::chrono_literals;

TEST_F(MatchRepositoryTest, CreateStoresTheMatchAsGivenAndQueuesItsRoot) {
    MatchRepository::NewMatch blank{"club", "rivals", std::nullopt, std::nullopt, std::nullopt, "draft"};
    const db::Matche created = await(repository->create(blank));
    // The returned row must equal the stored one, and id1 is the first id handed out, so the
    // second create below gets id2.
    EXPECT_EQ(created, match("id1"));
    EXPECT_EQ(created.workspaceId, "w1");
    EXPECT_EQ(created.status, "draft");
    EXPECT_EQ(created.kickoffAt, std::nullopt);
    EXPECT_EQ(created.venue, std::nullopt);
    EXPECT_EQ(created.competition, std::nullopt);
    EXPECT_EQ(created.notes, std::nullopt);
    EXPECT_EQ(created.version, 1);
    // A new row starts at version 1 and dirty, and its root is queued as checked at the end.
    EXPECT_TRUE(created.isDirty);
    EXPECT_EQ(created.createdAt, kStart);

    MatchRepository::NewMatch imported{"club",
                                       "rivals",
                                       kStart + 48h,
                                       std::string("Park"),
                                       std::string("Cup"),
                                       "upcoming",
                                       std::string("api-sports"),
                                       std::string("9001")};
    const db::Matche fixture = await(repository->create(imported));
    EXPECT_EQ(fixture.kickoffAt, kStart + 48h);
    EXPECT_EQ(fixture.venue, "Park");
    EXPECT_EQ(fixture.externalId, "9001");
    EXPECT_EQ(await(repository->findByExternal("9001")), fixture);
    // The lookup is bound to the repository's workspace: with none chosen, a row that exists is
    // not found.
    EXPECT_EQ(await(repositoryFor(std::nullopt)->findByExternal("9001")), std::nullopt);
    EXPECT_EQ(queuedRoots(), (std::vector<std::string>{"matches/id1", "matches/id2"}));
}

TEST_F(MatchRepositoryTest, RefusedCreatesWriteNothing) {
    // Taken before the first attempt, so one comparison at the end covers all three refusals.
    const StoredMatchData before = stored();
    MatchRepository::NewMatch same{"club", "club", std::nullopt, std::nullopt, std::nullopt, "draft"};
    EXPECT_EQ(failureCode(repository->create(same)), "same_teams");
    MatchRepository::NewMatch fine{"club", "rivals", std::nullopt, std::nullopt, std::nullopt, "draft"};
    EXPECT_EQ(failureCode(repositoryFor(std::nullopt)->create(fine)), "Choose a workspace first.");
    // From here the same valid input fails on the role alone.
    setRole("viewer");
    EXPECT_EQ(failureCode(repository->create(fine)), "workspace_read_only");
    EXPECT_EQ(stored(), before);
}

TEST_F(MatchRepositoryTest, StatusChangesKeepTheRestOfTheRow) {
    addMatch("m1", {.venue = std::optional<std::string>("Park"),
                    .notes = std::optional<std::string>("bring cones")});
    // Separates updatedAt from createdAt, which would otherwise be equal and hide a write that
    // touches the wrong one.
    clock->advance(1h);
    const db::Matche ready = await(repository->updateStatus("m1", "upcoming"));
    EXPECT_EQ(ready.status, "upcoming");
    EXPECT_EQ(ready.venue, "Park");
    EXPECT_EQ(ready.notes, "bring cones");
    EXPECT_EQ(ready.updatedAt, kStart + 1h);
    EXPECT_EQ(ready.createdAt, kStart);
    EXPECT_TRUE(ready.isDirty);
    EXPECT_EQ(await(repository->archive("m1")).status, "archived");
    // The match was written twice, by updateStatus and by archive, yet its root is listed once.
    EXPECT_EQ(queuedRoots(), (std::vector<std::string>{"matches/m1"}));

    struct Case {
        const char* name;
        std::optional<Timestamp> kickoff;
        const char* restored;
    };
    // The clock stands at kStart plus one hour, so restoring compares each kickoff with that time.
    // Three hours is ahead and gives upcoming, while one hour is equal to now and already counts
    // as done.
    const Case cases[] = {
        {"no kickoff", std::nullopt, "draft"},
        {"kickoff ahead", kStart + 3h, "upcoming"},
        {"kickoff now", kStart + 1h, "done"},
        {"kickoff passed", kStart, "done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a row of its own, so none starts from the result of the one before.
        const std::string id = std::string("r-") + c.name;
        addMatch(id, {.kickoffAt = c.kickoff, .status = std::string("archived")});
        EXPECT_EQ(await(repository->restore(id)).status, c.restored);
    }

    const StoredMatchData before = stored();
    // Just the fact of a failure is checked, not its text.
    EXPECT_NE(failureCode(repository->updateStatus("nope", "done")), "(no failure)");
    EXPECT_NE(failureCode(repository->restore("nope")), "(no failure)");
    EXPECT_EQ(stored(), before);
}

TEST_F(MatchRepositoryTest, DeletesAreSoftAndLeaveChildren) {
    addMatch("m1");
    addTactic("t1", "m1", "Corner");
    addTactic("t2", "m1", "Kick-off", 1);
    addSlot("s1", "t1");
    addAssignment("a1", "t1", "s1", "p1");
    // Both deletes below happen at this one time, so the two deletedAt values agree.
    clock->advance(1min);
    await(repository->deleteTactic("t1"));
    await(repository->deleteMatch("m1"));
    EXPECT_EQ(match("m1").deletedAt, kStart + 1min);
    const std::vector<db::MatchTactic> tactics = tacticsOf("m1");
    ASSERT_EQ(tactics.size(), 2U);
    EXPECT_EQ(tactics[0].deletedAt, kStart + 1min);
    // Deleting the match does not mark its tactics: t2 stays live, and t1 is marked because it was
    // deleted by itself.
    EXPECT_EQ(tactics[1].deletedAt, std::nullopt);
    EXPECT_EQ(tactics[1].sortOrder, 1);
    // The lineup of a deleted tactic stays in the database, so reads have to filter by the
    // tactic's own mark.
    EXPECT_EQ(lineup("t1"), (std::map<std::string, std::string>{{"s1", "p1"}}));
    // The match is listed first although the tactic was deleted first, so this list does not show
    // the order of the calls.
    EXPECT_EQ(queuedRoots(), (std::vector<std::string>{"matches/m1", "match_tactics/t1"}));

    // Unknown ids change no row.
    const StoredMatchData before = stored();
    // Unlike a status change, deleting an unknown id completes without a failure.
    await(repository->deleteMatch("nope"));
    await(repository->deleteTactic("nope"));
    EXPECT_EQ(stored().matches, before.matches);
    EXPECT_EQ(stored().tactics, before.tactics);
}

class AddFromCatalogTest : public MatchRepositoryTest {
protected:
    // Stores a tactic with the given number of placements, each with values that can be told
    // apart. With three, p0 is a ball at x 0.1 with display order 3, p1 an opponent at 0.2 with
    // order 2 and rotation 45, and p2 lies at 0.3 with order 1.
    db::Tactic libraryTactic(const std::string& id, const std::string& category, int placements) {
        db::TacticsCompanion row = db::TacticsCompanion::insert(id, "Press high", kStart, kStart);
        row.workspaceId = std::string("w1");
        row.category = category;
        row.cameraConfig = std::optional<std::string>("{\"azimuth\":90.0}");
        row.preferredFieldViewId = std::optional<std::string>("fv1");
        await(database->insert(row));
        for (int i = 0; i < placements; ++i) {
            db::TacticPlacementsCompanion placement = db::TacticPlacementsCompanion::insert(
                id + "-p" + std::to_string(i), id, 0.1 * (i + 1), 0.2, kStart, kStart);
            placement.playerId = std::optional<std::string>("player" + std::to_string(i));
            placement.roleCode = std::optional<std::string>(i == 0 ? "object:ball" : "CB");
            placement.side = std::string(i == 1 ? "opponent" : "own");
            placement.rotationDegrees = 45.0 * i;
            placement.displayOrder = placements - i;  // stored against the id order
            await(database->insert(placement));
        }
        // Read back from the database, so the caller holds the row as stored, including columns
        // not set above.
        return await(
            database->selectSingle(db::Query<db::TacticsTable>().where(db::TacticsTable::id.equals(id))));
    }
};

TEST_F(AddFromCatalogTest, CopiesTheTacticAndItsPlacementsInOneWrite) {
    // The copy takes its category from the sport of this workspace row: in football, press becomes
    // defensive_transition.
    addWorkspace("w1", "football");
    addMatch("m1");
    const db::Tactic tactic = libraryTactic("lib", "press", 3);
    // Tells the copy's creation time from that of the library rows, which is kStart.
    clock->advance(5min);
    const db::MatchTactic added = await(repository->addFromCatalog("m1", tactic));
    EXPECT_EQ(added.matchId, "m1");
    EXPECT_EQ(added.workspaceId, "w1");
    EXPECT_EQ(added.sourceTacticId, "lib");
    EXPECT_EQ(added.name, "Press high");
    EXPECT_EQ(added.category, "defensive_transition");
    EXPECT_EQ(added.preferredFieldViewId, "fv1");
    EXPECT_EQ(added.cameraConfig, "{\"azimuth\":90.0}");
    EXPECT_EQ(added.sortOrder, 0);
    EXPECT_EQ(added.createdAt, kStart + 5min);
    EXPECT_TRUE(added.isDirty);

    const std::vector<db::MatchSlot> slots = slotsOf(added.id);
    ASSERT_EQ(slots.size(), 3U);
    // Display order 1, 2, 3 belongs to placements p2, p1, p0.
    EXPECT_EQ(slots[0].sourceSlotId, "lib-p2");
    EXPECT_EQ(slots[2].sourceSlotId, "lib-p0");
    EXPECT_EQ(slots[2].roleCode, "object:ball");
    EXPECT_EQ(slots[1].side, "opponent");
    EXPECT_DOUBLE_EQ(slots[1].rotationDegrees, 45.0);
    // The stored value is 0.1 * 3, which in binary floating point is not exactly 0.3, so an exact
    // comparison would fail.
    EXPECT_DOUBLE_EQ(slots[0].canonicalX, 0.3);
    EXPECT_EQ(slots[0].displayOrder, 1);
    EXPECT_TRUE(lineup(added.id).empty());  // the placements' players are not copied
    EXPECT_EQ(queuedRoots(), (std::vector<std::string>{"match_tactics/" + added.id}));

    // A failed slot insert leaves neither the tactic nor any slot.
    await(database->customStatement(
        "CREATE TRIGGER refuse_slot BEFORE INSERT ON match_slots WHEN NEW.display_order = 2 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The trigger refuses the second of three slots, so the copy breaks off after the tactic and
    // the first slot could have been written. The snapshot holds the earlier successful copy,
    // which must survive.
    const StoredMatchData before = stored();
    EXPECT_NE(failureCode(repository->addFromCatalog("m1", tactic)), "(no failure)");
    EXPECT_EQ(stored(), before);
}

TEST_F(AddFromCatalogTest, CategoriesFollowTheWorkspaceSport) {
    struct Case {
        const char* sport;
        const char* category;
        const char* stored;
    };
    const Case cases[] = {
        {"football", "press", "defensive_transition"},
        {"football", "transition", "offensive_transition"},
        {"football", "corner", "corner"},
        {"rugby", "press", "press"},
        {nullptr, "press", "defensive_transition"},  // no workspace row: football
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sport ? c.sport : "none") + " " + c.category);
        // Gives each case its own workspace, match and tactic, from w1 to w5.
        const std::string suffix = std::to_string(++n);
        // The last case leaves its workspace without a row, which leads to the football fallback.
        if (c.sport) {
            addWorkspace("w" + suffix, c.sport);
        }
        addMatch("m" + suffix, {.workspaceId = "w" + suffix});
        const db::Tactic tactic = libraryTactic("lib" + suffix, c.category, 0);
        const db::MatchTactic added = await(repository->addFromCatalog("m" + suffix, tactic));
        EXPECT_EQ(added.category, c.stored);
        // libraryTactic puts each tactic in w1, so from the second case on this shows that the
        // copy takes the match's workspace and not its source's.
        EXPECT_EQ(added.workspaceId, "w" + suffix);
        EXPECT_TRUE(slotsOf(added.id).empty());
    }
}

TEST_F(AddFromCatalogTest, SortOrderIsTheCountOfLiveTactics) {
    addMatch("m1");
    addTactic("t0", "m1", "A", 0);
    addTactic("t1", "m1", "B", 1);
    addTactic("t2", "m1", "C", 2);
    // Has a high order but is deleted. The next order is 3, the count of t0, t1 and t2, where
    // counting this row would give 4 and following the highest order 8.
    addTactic("gone", "m1", "D", 7, true);
    const db::Tactic tactic = libraryTactic("lib", "corner", 0);
    EXPECT_EQ(await(repository->addFromCatalog("m1", tactic)).sortOrder, 3);
    // Live are now t0, t2 and the first copy, again three, so the second copy gets 3 as well.
    await(repository->deleteTactic("t1"));
    const db::MatchTactic again = await(repository->addFromCatalog("m1", tactic));
    EXPECT_EQ(again.sortOrder, 3);  // kept as a duplicate: remaining tactics are not renumbered
    EXPECT_NE(failureCode(repository->addFromCatalog("nope", tactic)), "(no failure)");
}

}  // namespace
}  // namespace corvane::matches::testing
