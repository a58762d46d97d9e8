/*
 * Checks what the repository's watched reads emit for live, archived, deleted and missing tactics,
 * and how match usage, sport and poses are derived from related rows. Rows are seeded or changed
 * directly in the database, then a stream is opened and its latest value compared. The last test
 * goes through the providers instead and checks that raising the sync revision rebuilds the
 * repository and the streams built on it.
 */
#include "tests/features/tactics/data/repository/repository_fixture.h"

#include "core/sync/sync_revision.h"
#include "features/tactics/data/repository/tactic_providers.h"

namespace corvane::tactics::testing {
namespace {

using ::corvane::testing::record;
using ::corvane::testing::waitUntil;

class ReadsTest : public RepositoryTest {
protected:
    // Opens a new recording on every call, waits for at least one value and returns the last one
    // recorded by then. It does not wait for later emissions, so a test has to make its changes
    // before calling this.
    template <typename T>
    T latest(const Stream<T>& stream) {
        auto recorded = record(stream);
        EXPECT_TRUE(waitUntil([&] { return !recorded->values.empty(); }));
        return recorded->values.back();
    }
    // Marks only the tactic row. Its placements are left as they are, which lets a test tell a
    // filter on the tactic from one on its children.
    void softDelete(const std::string& id) {
        await(database->update(db::TacticsCompanion{.deletedAt = std::optional(kStart)},
                               db::TacticsTable::id.equals(id)));
    }
    void setStatus(const std::string& id, const char* status) {
        await(database->update(db::TacticsCompanion{.status = std::string(status)}, db::TacticsTable::id.equals(id)));
    }
};

// t1 is deleted, t2 archived and t3 left alone. Watching by id hides a deleted tactic, while a
// plain read by id still returns it. An archived tactic is found by id and counts as present, but
// is left out of the library and the workspace list.
TEST_F(ReadsTest, DeletedArchivedAndMissingTacticsAsEachReadSeesThem) {
    addPlacement("p1", {0.1, 0.1}, "t1");
    addPlacement("p2", {0.1, 0.1}, "t2");
    addTactic("t3");
    addPlacement("p3", {0.1, 0.1}, "t3");
    softDelete("t1");
    setStatus("t2", "archived");

    EXPECT_EQ(latest(repository->watchById("t1")), std::nullopt);
    EXPECT_TRUE(tactic("t1").deletedAt.has_value());
    EXPECT_EQ(latest(repository->watchPresence("t1")), ContentPresence::deleted);
    // The placements stream does not look at the tactic's own deletion, so the board of a deleted
    // tactic still emits its one placement.
    EXPECT_EQ(latest(repository->watchPlacements("t1")).size(), 1u);

    ASSERT_TRUE(latest(repository->watchById("t2")).has_value());
    EXPECT_EQ(latest(repository->watchPresence("t2")), ContentPresence::present);

    EXPECT_EQ(latest(repository->watchById("nope")), std::nullopt);
    EXPECT_EQ(latest(repository->watchPresence("nope")), ContentPresence::missing);
    // The watched read answers a missing id with an empty value; the one-off read fails instead.
    EXPECT_NE(failureOf(repository->getById("nope")), "");

    const auto library = latest(repository->watchLibrary("w1"));
    ASSERT_EQ(library.size(), 1u);
    EXPECT_EQ(library[0].id, "t3");
    const auto whole = latest(repository->watchWorkspaceTactics("w1"));
    ASSERT_EQ(whole.size(), 1u);
    // The library emits a reduced row and the workspace stream a full one. Reducing the full one
    // must give an equal row, so the two queries cannot drift apart in the fields they share.
    EXPECT_EQ(TacticLibraryRow(whole[0]), library[0]) << "the same tactic, whole";

    // A card's board: the tactic's own while it lives; none once it is deleted or missing.
    const auto board = latest(repository->watchLibraryBoard("t3"));
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(board->placements.size(), 1u);
    EXPECT_EQ(latest(repository->watchLibraryBoard("t1")), std::nullopt);
    EXPECT_EQ(latest(repository->watchLibraryBoard("nope")), std::nullopt);
}

TEST_F(ReadsTest, MatchUsageCountsDistinctLiveMatches) {
    const auto match = [&](const char* id, std::optional<Timestamp> deleted) {
        await(database->insert(db::MatchesCompanion{.id = std::string(id), .workspaceId = std::string("w1"),
                                                    .homeTeamId = std::string("h"), .awayTeamId = std::string("a"),
                                                    .createdAt = kStart, .updatedAt = kStart, .deletedAt = deleted}));
    };
    const auto copy = [&](const char* id, const char* matchId, const char* source, std::optional<Timestamp> deleted) {
        await(database->insert(db::MatchTacticsCompanion{.id = std::string(id), .matchId = std::string(matchId),
                                                         .sourceTacticId = std::optional<std::string>(source),
                                                         .name = std::string(id), .createdAt = kStart,
                                                         .updatedAt = kStart, .deletedAt = deleted}));
    };
    match("m1", std::nullopt);
    match("m2", kStart);
    copy("c1", "m1", "t1", std::nullopt);
    copy("c2", "m1", "t1", std::nullopt);
    copy("c3", "m2", "t1", std::nullopt);
    copy("c4", "m1", "t2", kStart);
    // c1 and c2 are copies in the same match and count once. c3 belongs to a deleted match and c4
    // is itself deleted, so t1 has a usage of 1 and t2 gets no entry at all, not a zero.
    const auto usage = latest(repository->watchMatchUsage("w1"));
    EXPECT_EQ(usage, (std::map<std::string, std::int64_t>{{"t1", 1}}));
}

TEST_F(ReadsTest, TheSportComesFromTheViewThenTheTeamThenTheWorkspace) {
    await(database->insert(db::TeamsCompanion::insert("rugby-team", "rugby", "Team", kStart, kStart)));
    const auto view = [&](const char* id, const char* sport) {
        await(database->insert(db::FieldViewsCompanion{.id = std::string(id), .sportId = std::string(sport),
                                                       .name = std::string(id), .createdAt = kStart,
                                                       .updatedAt = kStart}));
    };
    // The view's sport is trimmed before use, giving "basketball". A blank one counts as not set,
    // so by-team moves on to its team and gets "rugby".
    view("padded", "  basketball ");
    view("blank", "");
    await(database->insert(db::WorkspacesCompanion{.id = std::string("w2"), .name = std::string("Futsal club"),
                                                   .createdBy = std::string("c"), .sportId = std::string("futsal"),
                                                   .createdAt = kStart, .updatedAt = kStart}));
    const auto tacticWith = [&](const char* id, std::optional<std::string> viewId, std::optional<std::string> team) {
        addTactic(id);
        await(database->update(db::TacticsCompanion{.teamId = team, .preferredFieldViewId = viewId},
                               db::TacticsTable::id.equals(id)));
    };
    tacticWith("by-view", "padded", "rugby-team");
    tacticWith("by-team", "blank", "rugby-team");
    // With neither view nor team, the answer depends on the workspace, and "football" is the last
    // resort.
    tacticWith("plain", std::nullopt, std::nullopt);

    EXPECT_EQ(latest(repository->watchSportId("by-view")), "basketball");
    EXPECT_EQ(latest(repository->watchSportId("by-team")), "rugby");
    EXPECT_EQ(latest(repository->watchSportId("plain")), "football");
    // The workspace is the active one from the settings, not the tactic's own: plain belongs to w1
    // yet now follows w2. Even an id without a tactic gets the active workspace's sport.
    await(database->setSetting("active_workspace_id", "w2"));
    EXPECT_EQ(latest(repository->watchSportId("plain")), "futsal");
    EXPECT_EQ(latest(repository->watchSportId("missing")), "futsal");
}

TEST_F(ReadsTest, PosesOfAnotherTacticsFramesNeverShow) {
    addPlacement("p1", {0.1, 0.1}, "t1");
    addFrame("mine", 0, "t1");
    addFrame("theirs", 0, "t2");
    addPose("own", "mine", "p1", {0.2, 0.2});
    // The pose names a placement of t1 but sits on a frame of t2. The stream for t1 must leave it
    // out, so matching on the placement alone would not be enough.
    addPose("foreign", "theirs", "p1", {0.3, 0.3});
    const auto poses = latest(repository->watchPoses("t1"));
    ASSERT_EQ(poses.size(), 1u);
    EXPECT_EQ(poses[0].id, "own");
}

TEST_F(ReadsTest, ARevisionRaiseRestartsEveryWatchedProvider) {
    // Only the database and the writer are replaced by the fixture's; the repository is built by
    // its own provider, which is what the revision has to restart.
    ProviderContainer container({appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }),
                                 mutationWriterProvider.overrideWith([this](ProviderRef&) { return writer; })});
    int emissions = 0;
    std::shared_ptr<StreamValue<std::vector<db::TacticPlacement>>> current;
    Subscription listening;
    // Runs once by hand for the current stream and again whenever the container hands out a
    // replacement. Assigning `listening` swaps the old subscription for one on the new stream.
    const auto follow = [&](const std::shared_ptr<StreamValue<std::vector<db::TacticPlacement>>>& value) {
        current = value;
        listening = value->listen([&](const AsyncValue<std::vector<db::TacticPlacement>>& state) {
            // Loading states are not counted, so the number rises only when a query delivers a
            // list, even an empty one.
            emissions += state.hasData() ? 1 : 0;
        });
    };
    auto subscription = container.listen<StreamValue<std::vector<db::TacticPlacement>>>(placementsProvider("t1"), follow);
    follow(container.read(placementsProvider("t1")));
    ASSERT_TRUE(waitUntil([&] { return emissions == 1; }));
    const auto before = container.read(tacticRepositoryProvider);

    // No row changes here. The second emission can therefore only come from the rebuilt stream,
    // whose list is empty because t1 has no placements.
    container.read(syncRevisionProvider)->bump();
    EXPECT_NE(container.read(tacticRepositoryProvider), before);
    ASSERT_TRUE(waitUntil([&] { return emissions == 2; }));
    EXPECT_TRUE(current->state().value->empty());
}

}  // namespace
}  // namespace corvane::tactics::testing
