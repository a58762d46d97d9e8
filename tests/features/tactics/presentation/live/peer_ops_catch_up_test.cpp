// A peer's ops through the live-session controller into a real database, and the sync engine's
// pass around the session: what only a peer changed is not this device's change.
#include <gtest/gtest.h>

#include "core/sync/root_serializer.h"
#include "features/tactics/data/repository/tactic_repository.h"
#include "features/tactics/presentation/live/tactic_live_session_controller.h"
#include "tests/core/sync/sync_engine_fixture.h"
#include "tests/support/fake_session_channel.h"
#include "tests/support/manual_timers.h"
#include "tests/support/qt_wait.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::await;

// Sets up one device: a repository on the fixture's database, a live controller on a scripted
// channel and a sync engine. The controller and the engine share one registry, which is how the
// engine learns that a tactic has a live session.
class PeerOpsAtTheCatchUp : public ::corvane::testing::SyncEngineFixture {
protected:
    void SetUp() override {
        // Must run first: the database and clock used below belong to the base fixture.
        SyncEngineFixture::SetUp();
        // Ids come from a counter (id-1, id-2 and so on), so rows created in a run are
        // predictable.
        repository = TacticRepository::create({database, std::make_shared<MutationWriter>(
                                                             MutationWriter::Options{database, [] {}, clock}),
                                               [this] { return "id-" + std::to_string(++ids); }, clock, nullptr});
        // The starting board: "a" at x 0.25 and "b" at x 0.1. The tests measure moves against
        // these.
        seed(SyncRootTable::tactics,
             ::corvane::testing::cloudTactic(
                 "t", "Press", 1, 0,
                 OrderedJson::parse(R"({"v":1,"placements":[{"id":"a","x":0.25,"y":0.5},{"id":"b","x":0.1,"y":0.2,"ord":1}]})")));
        // Al has to be in the scripted presence before the controller is built, as his ops are
        // sent under the id u1.
        script->presence = {TacticPeer{.userId = "u1", .displayName = "Al", .canWrite = true}.toJson()};
        TacticLiveSessionController::Dependencies deps;
        deps.tacticId = "t";
        deps.newSession = [this] {
            return std::make_shared<TacticSession>(
                "t", std::make_unique<::corvane::testing::FakeSessionChannel>(script),
                TacticPeer{.userId = "me", .displayName = "Me", .canWrite = true});
        };
        // As the editor's live session writes a peer's op.
        deps.applyRemote = [this](BoardDelta delta) { return repository->mirrorBoardDelta("t", std::move(delta)); };
        deps.registry = [this] { return &registry; };
        deps.timers = timers.factory();
        // Building the controller starts the join; the drain lets it finish, so the tests can
        // assert at once that the tactic is in the registry.
        controller = std::make_unique<TacticLiveSessionController>(std::move(deps));
        ::corvane::testing::drainEvents();
        SyncEngine::Options o = options();
        // Asked by tactic id at the time of the call, so the engine sees the registry as it stands
        // then, not as it was at set-up.
        o.isLiveTactic = [this](const std::string& id) { return registry.contains(id); };
        syncEngine = std::make_unique<SyncEngine>(std::move(o));
    }
    void TearDown() override {
        // The controller goes before the base tears down, and the drain lets work it posted finish
        // while the fixture's parts still exist.
        controller.reset();
        ::corvane::testing::drainEvents();
        SyncEngineFixture::TearDown();
    }

    /// Al moves placement "a" to `x`.
    void alMoves(double x, std::int64_t seq) {
        // Sends Al's move the way a peer does: copies the stored placement, changes its x and
        // delivers it as an op message. It then waits for remoteOpSeq to equal seq, so seq must be
        // the count reached by this op, 1 for the first. Its assertions return from this helper
        // alone, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        auto placements = await(repository->boardSnapshot("t")).placements;
        const auto a = std::find_if(placements.begin(), placements.end(), [](const auto& p) { return p.id == "a"; });
        ASSERT_NE(a, placements.end());
        TacticOpMessage op{.actorId = "u1", .localSeq = seq, .verb = TacticOpVerb::moved};
        op.delta.placements = {*a};
        op.delta.placements[0].canonicalX = x;
        script->deliver("op", op.toJson());
        ASSERT_TRUE(::corvane::testing::waitUntil([&] { return controller->state().state().remoteOpSeq == seq; }));
    }
    // Returns -1 for an unknown id, which can't be confused with the board positions used here.
    double xOf(const std::string& id) {
        for (const auto& placement : await(repository->boardSnapshot("t")).placements) {
            if (placement.id == id) {
                return placement.canonicalX;
            }
        }
        return -1;
    }
    /// The tactic as the cloud holds it after Al's push, with "b" moved by another device when asked.
    OrderedJson cloudRow(std::int64_t version, std::int64_t at, std::optional<double> bX) {
        // Serializes what the local database holds now, so the moment of the call matters: before
        // alMoves the row has "a" at 0.25, after it at 0.6. Version, time and optionally the x of
        // "b" are then overwritten.
        OrderedJson row = await(RootSerializer::serialize(*database, SyncRoot{SyncRootTable::tactics, "t"}))->row;
        for (OrderedJson& entry : row["board"]["placements"]) {
            if (entry["id"] == "b" && bX) {
                entry["x"] = *bX;
            }
        }
        row["version"] = version;
        row["updated_at"] = ::corvane::testing::isoSeconds(at);
        return row;
    }

    // The script is shared with the channel, so a test can deliver messages after the session has
    // taken the channel over.
    std::shared_ptr<TacticRepository> repository;
    std::shared_ptr<::corvane::testing::FakeSessionChannel::Script> script =
        std::make_shared<::corvane::testing::FakeSessionChannel::Script>();
    ::corvane::testing::ManualTimers timers;
    // Declared before the controller and the engine, which both reach it by pointer or reference,
    // so it is destroyed after them.
    LiveTacticSessions registry;
    std::unique_ptr<TacticLiveSessionController> controller;
    std::unique_ptr<SyncEngine> syncEngine;
};

TEST_F(PeerOpsAtTheCatchUp, APeersOpLeavesTheBoardCleanAndAPullMergesAnotherDevicesChangeAtOnce) {
    ASSERT_TRUE(registry.contains("t"));
    ASSERT_NO_FATAL_FAILURE(alMoves(0.6, 1));
    EXPECT_DOUBLE_EQ(xOf("a"), 0.6);
    EXPECT_FALSE(tactic("t")->isDirty) << "the op is Al's change, not this device's";
    // The op was written with mirrorBoardDelta, which changes the board without queueing a push.
    EXPECT_FALSE(outboxOf("t").has_value());

    // Al's push carries the move; another device moved "b" outside the session: the live board
    // takes it while the session goes on, and nothing is left to push.
    memory.scriptReply("pull", ::corvane::testing::page(
                                   OrderedJson::array({::corvane::testing::element("tactics", cloudRow(2, 30, 0.9))}), 3));
    // The pulled row was serialized after Al's move, so it has "a" at 0.6 and "b" at 0.9 under
    // version 2.
    await(syncEngine->syncNow());
    ASSERT_TRUE(registry.contains("t"));
    EXPECT_DOUBLE_EQ(xOf("a"), 0.6);
    EXPECT_DOUBLE_EQ(xOf("b"), 0.9);
    // The pulled version is adopted, so a later edit here would be based on 2.
    EXPECT_EQ(tactic("t")->version, 2);
    EXPECT_FALSE(tactic("t")->isDirty);
    EXPECT_TRUE(callsOf("push").empty());
}

TEST_F(PeerOpsAtTheCatchUp, APeersOpTheCloudLacksIsLeftForThePeerToPush) {
    // Another member's push crossed Al's op: the cloud's row still has "a" where it was.
    const OrderedJson behind = cloudRow(2, 30, std::nullopt);
    // The row above was taken before this move, so it still has "a" at 0.25 while the local board
    // now has 0.6.
    ASSERT_NO_FATAL_FAILURE(alMoves(0.6, 1));
    memory.scriptReply("pull", ::corvane::testing::page(
                                   OrderedJson::array({::corvane::testing::element("tactics", behind)}), 3));
    await(syncEngine->syncNow());
    EXPECT_TRUE(callsOf("push").empty()) << "Al's op is not this device's change";
    EXPECT_FALSE(tactic("t")->isDirty);
    // The older row still advances the version, though its position for "a" differs from the local
    // board before the pull.
    EXPECT_EQ(tactic("t")->version, 2);

    // Al's push brings it back, and this device's own move of "b" meanwhile stands beside it.
    await(repository->applyBoardDelta("t", [&] {
        // The delta goes through applyBoardDelta, the path for this device's own edits, and holds
        // "b" alone, so Al's move of "a" is not claimed as a local change.
        BoardDelta delta;
        auto placements = await(repository->boardSnapshot("t")).placements;
        for (auto& placement : placements) {
            if (placement.id == "b") {
                placement.canonicalX = 0.4;
                delta.placements.push_back(placement);
            }
        }
        return delta;
    }()));
    // Version 3 has "a" at 0.6 but "b" still at 0.1, so the pull has to merge: Al's "a" comes in
    // and the local 0.4 for "b" must survive.
    OrderedJson pushedByAl = behind;
    pushedByAl["board"]["placements"][0]["x"] = 0.6;
    pushedByAl["version"] = 3;
    // Accepts each pushed operation with the next version: a base of 3 is answered with 4.
    answerEach([](const OrderedJson& operation) {
        return OrderedJson{{"status", "applied"}, {"version", operation.at("base_version").get<int>() + 1}};
    });
    memory.scriptReply("pull", ::corvane::testing::page(
                                   OrderedJson::array({::corvane::testing::element("tactics", pushedByAl)}), 4));
    await(syncEngine->syncNow());
    EXPECT_DOUBLE_EQ(xOf("a"), 0.6);
    EXPECT_DOUBLE_EQ(xOf("b"), 0.4);
    const auto pushes = callsOf("push");
    // Fatal, because the next check indexes the first push.
    ASSERT_EQ(pushes.size(), 1u);
    // A base version of 3 shows that the push was built after the pull had been merged, not on the
    // version 2 held before.
    EXPECT_EQ(pushes[0].arguments.at("p_ops").at(0).at("base_version"), 3);
    EXPECT_FALSE(tactic("t")->isDirty);
}

}  // namespace
}  // namespace corvane::tactics
