#include <gtest/gtest.h>

#include <QTimer>

#include "core/backend/backend_client.h"
#include "core/coroutines/future_task.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/coded_error.h"
#include "features/playsage/data/playsage_client.h"
#include "features/playsage/data/playsage_context_store.h"
#include "features/playsage/domain/playsage_reply_text.h"
#include "features/tactics/data/repository/tactic_repository.h"
#include "tests/core/database/database_test_support.h"

namespace corvane::playsage {
namespace {

using ::corvane::testing::await;

const Timestamp kStart = time::fromDatabaseSeconds(1'750'000'000);

std::string codeOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const CodedError& error) {
        return error.code();
    }
    return "";
}

// A football tactic of team "club" with two linked players, an opponent and the ball.
class PlaysageCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = temp.open(std::nullopt, clock);
        auto workspace = db::WorkspacesCompanion::insert("w1", "Club", "coach", kStart, kStart);
        workspace.sportId = std::string("football");
        await(database->insert(workspace));
        await(database->insert(db::WorkspacesCompanion::insert("w2", "Other", "coach", kStart, kStart)));
        addTeam("club", "w1");
        addTeam("rivals", "w1", true);
        addTeam("far", "w2");
        addPlayer("ada", "club", "Ada Kane");
        addPlayer("bo", "club", "Bo Lind");
        addPlayer("old", "rivals", "Old Hand", true);
        addPlayer("stranger", "far", "Far Away");
        await(database->insert(db::TacticsCompanion{.id = "t1",
                                                    .workspaceId = std::string("w1"),
                                                    .teamId = std::optional<std::string>("club"),
                                                    .name = std::string("Press"),
                                                    .category = std::string("corner"),
                                                    .createdAt = kStart,
                                                    .updatedAt = kStart}));
        addPlacement("b", "own", "ada", 0.4);
        addPlacement("a", "opposition", "old", 0.6);
        addPlacement("c", "own", "stranger", 0.5);
        addPlacement("ball", "own", std::nullopt, 0.5, "object:ball");
    }

    void addTeam(const std::string& id, const std::string& workspace, bool archived = false) {
        auto team = db::TeamsCompanion::insert(id, "football", "Team " + id, kStart, kStart);
        team.workspaceId = workspace;
        team.isArchived = archived;
        await(database->insert(team));
    }
    void addPlayer(const std::string& id, const std::string& team, const std::string& name,
                   bool archived = false) {
        await(database->insert(db::PlayersCompanion{.id = id,
                                                    .workspaceId = std::string("w1"),
                                                    .teamId = team,
                                                    .displayName = name,
                                                    .primaryPositionCode = std::string("CM"),
                                                    .heightCm = std::optional<std::int64_t>(180),
                                                    .isArchived = archived,
                                                    .createdAt = kStart,
                                                    .updatedAt = kStart}));
    }
    void addPlacement(const std::string& id, const std::string& side, std::optional<std::string> player,
                      double x, std::optional<std::string> role = std::nullopt) {
        await(database->insertRow(db::TacticPlacement{id, "t1", std::move(player), side, std::move(role), x,
                                                      0.5, 0.0, 0, kStart, kStart}));
    }
    PlaysageContext capture(const std::string& language = "en", OrderedJson view = nullptr) {
        return await(store().capture("t1", language, std::nullopt, std::move(view)));
    }
    PlaysageContextStore store() {
        if (!writer) {
            writer = std::make_shared<MutationWriter>(MutationWriter::Options{
                database, [] {}, clock, [this] { return "op-" + std::to_string(++operations); },
                [](std::chrono::milliseconds) {
                    return QtFuture::makeReadyFuture();
                }});
        }
        return PlaysageContextStore(
            {database, writer, [this] { return "n" + std::to_string(++ids); }, clock});
    }
    std::vector<db::SyncOutboxData> outbox() {
        return await(database->select(db::Query<db::SyncOutboxTable>()));
    }
    tactics::TacticBoardSnapshot board() {
        return await(tactics::TacticRepository::create(
                         {database, writer, [] { return std::string("x"); }, clock, nullptr})
                         ->boardSnapshot("t1"));
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kStart);
    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;
    int operations = 0;
    int ids = 0;
};

TEST_F(PlaysageCaptureTest, ThePayloadListsTheBoardTheRosterAndTheBall) {
    const PlaysageContext context = capture();
    const OrderedJson& payload = context.payload;
    EXPECT_EQ(context.sportId, "football");
    EXPECT_EQ(context.teamId, std::optional<std::string>("club"));
    EXPECT_EQ(payload["teamName"], "Team club");
    EXPECT_EQ(payload["roster"].size(), 2u);
    EXPECT_EQ(payload["roster"][0]["id"], "ada");
    ASSERT_EQ(payload["players"].size(), 3u) << "the ball is no player";
    EXPECT_EQ(payload["balls"], (OrderedJson{{{"id", "ball"}, {"x", 0.5}, {"y", 0.5}}}));
    EXPECT_EQ(payload["objects"][0]["role"], "object:ball");
    std::map<std::string, OrderedJson> players;
    for (const OrderedJson& player : payload["players"]) {
        players[player["id"]] = player;
    }
    EXPECT_EQ(players["b"]["name"], "Ada Kane");
    EXPECT_EQ(players["a"]["name"], "Old Hand") << "an archived player of another team of the workspace";
    EXPECT_EQ(players["c"]["name"], nullptr) << "a player of another workspace";
    EXPECT_EQ(players["a"]["reference"], "A1");
    EXPECT_EQ(players["b"]["reference"], "P1");
    EXPECT_EQ(players["c"]["reference"], "P2");
    EXPECT_EQ(payload["pitch"]["targets"], OrderedJson::array());
}

TEST_F(PlaysageCaptureTest, FingerprintsFollowTheBoardAndTheView) {
    const PlaysageContext first = capture("en");
    const PlaysageContext german = capture("de");
    EXPECT_EQ(first.fingerprint, german.fingerprint) << "the language is no change";
    const PlaysageContext viewed = capture("en", OrderedJson{{"kind", "procedural"}});
    EXPECT_NE(viewed.fingerprint, first.fingerprint);
    EXPECT_EQ(viewed.boardFingerprint, first.boardFingerprint);
    await(database->customStatement("UPDATE tactic_placements SET canonical_x = 0.45 WHERE id = 'b'"));
    const PlaysageContext moved = capture("en");
    EXPECT_NE(moved.fingerprint, first.fingerprint);
    EXPECT_NE(moved.boardFingerprint, first.boardFingerprint);
    EXPECT_EQ(first.fingerprint.size(), 64u);
}

TEST_F(PlaysageCaptureTest, ARevokedOrDeletedWorkspaceIsDenied) {
    const struct {
        const char* statement;
        const char* code;
    } steps[] = {
        {"UPDATE workspaces SET is_revoked_locally = 1", "workspace_denied"},
        {"UPDATE workspaces SET is_revoked_locally = 0, deleted_at = 1", "workspace_denied"},
        {"UPDATE workspaces SET deleted_at = NULL", ""},
        {"UPDATE tactics SET deleted_at = 1", "workspace_denied"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.statement);
        await(database->customStatement(step.statement));
        EXPECT_EQ(codeOf([&] { capture(); }), step.code);
    }
}

OrderedJson answerReply(std::string message = "Keep the shape.") {
    return {{"reply",
             {{"kind", "answer"},
              {"message", std::move(message)},
              {"assumptions", OrderedJson::array()},
              {"recommendations", OrderedJson::array()}}}};
}

TEST_F(PlaysageCaptureTest, TheClientSendsOneRequestAndChecksTheReply) {
    const PlaysageContext context = capture();
    std::vector<OrderedJson> sent;
    OrderedJson answer = answerReply();
    std::function<QFuture<OrderedJson>(OrderedJson)> reply = [&](OrderedJson body) {
        sent.push_back(body);
        return QtFuture::makeReadyFuture(answer);
    };
    const PlaysageClient client([&](OrderedJson body) { return reply(std::move(body)); });
    const PlaysageResult result =
        await(client.ask(context, {}, std::nullopt, "How do we press?", std::nullopt));
    EXPECT_EQ(result.reply.message(), "Keep the shape.");
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : sent[0].items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"protocolVersion", "workspaceId", "sport", "prompt", "context",
                                              "history", "previousProposal", "task"}));
    EXPECT_EQ(sent[0]["previousProposal"], nullptr);
    EXPECT_EQ(sent[0]["task"], nullptr);

    const struct {
        const char* name;
        std::function<QFuture<OrderedJson>(OrderedJson)> reply;
        const char* code;
    } failures[] = {
        {"a text reply",
         [](OrderedJson) {
             return QtFuture::makeReadyFuture(OrderedJson{{"reply", "text"}});
         },
         "invalid_proposal"},
        {"a list", [](OrderedJson) { return QtFuture::makeReadyFuture(OrderedJson::array()); },
         "invalid_proposal"},
        {"a blank message", [](OrderedJson) { return QtFuture::makeReadyFuture(answerReply(" ")); },
         "invalid_proposal"},
        {"an error code",
         [](OrderedJson) {
             return QtFuture::makeExceptionalFuture<OrderedJson>(std::make_exception_ptr(
                 EdgeFunctionError(500, OrderedJson{{"error", "workspace_denied"}}, "refused")));
         },
         "workspace_denied"},
        {"an error without a code",
         [](OrderedJson) {
             return QtFuture::makeExceptionalFuture<OrderedJson>(
                 std::make_exception_ptr(EdgeFunctionError(500, OrderedJson{{"message", "x"}}, "refused")));
         },
         "coach_unavailable"},
        {"an error in text",
         [](OrderedJson) {
             return QtFuture::makeExceptionalFuture<OrderedJson>(
                 std::make_exception_ptr(EdgeFunctionError(500, OrderedJson("busy"), "refused")));
         },
         "coach_unavailable"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        reply = f.reply;
        EXPECT_EQ(codeOf([&] { await(client.ask(context, {}, std::nullopt, "Again?", std::nullopt)); }),
                  f.code);
    }
}

TEST_F(PlaysageCaptureTest, ARequestOverTheLimitIsNotSent) {
    const PlaysageContext context = capture();
    int calls = 0;
    const PlaysageClient client([&](OrderedJson) {
        ++calls;
        return QtFuture::makeReadyFuture(answerReply());
    });
    const std::size_t base =
        PlaysageClient::request(context, {}, std::nullopt, "", std::nullopt).dump().size();
    const std::string fits(PlaysageClient::kMaxRequestBytes - base, 'a');
    await(client.ask(context, {}, std::nullopt, fits, std::nullopt));
    EXPECT_EQ(calls, 1) << "exactly 48000 bytes are sent";
    EXPECT_EQ(codeOf([&] { await(client.ask(context, {}, std::nullopt, fits + "a", std::nullopt)); }),
              "context_too_large");
    EXPECT_EQ(calls, 1);
}

TEST_F(PlaysageCaptureTest, AnUnansweredRequestTimesOutAndACancelledOneFails) {
    const PlaysageContext context = capture();
    auto pending = std::make_shared<QPromise<OrderedJson>>();
    pending->start();
    const PlaysageClient slow([&](OrderedJson) { return pending->future(); }, 20);
    EXPECT_THROW(await(slow.ask(context, {}, std::nullopt, "Hello", std::nullopt)), TimeoutError);
    const PlaysageClient cancelled([](OrderedJson) {
        QPromise<OrderedJson> promise;
        promise.start();
        promise.future().cancel();
        promise.finish();
        return promise.future();
    });
    EXPECT_ANY_THROW(await(cancelled.ask(context, {}, std::nullopt, "Hello", std::nullopt)));
    pending->finish();
}

OrderedJson planPlayer(const char* id, const char* side, double x, double y) {
    return {{"id", id}, {"side", side}, {"x", x}, {"y", y}};
}

OrderedJson planAction(const char* kind, const char* actor, double x, double y, int step,
                       OrderedJson receiver = nullptr) {
    return {{"kind", kind}, {"actorId", actor}, {"x", x}, {"y", y}, {"step", step}, {"receiverId", receiver}};
}

// b dribbles on and passes to c; a new player joins; the opponent blocks b on frame 1.
OrderedJson proposalReply() {
    return {
        {"kind", "proposal"},
        {"message", "Play it through."},
        {"assumptions", OrderedJson::array()},
        {"recommendations", OrderedJson::array()},
        {"plan",
         {{"players",
           {planPlayer("b", "own", 0.4, 0.5), planPlayer("a", "opposition", 0.6, 0.5),
            planPlayer("c", "own", 0.5, 0.6), planPlayer("new-1", "own", 0.3, 0.3)}},
          {"ballCarrierId", "b"},
          {"actions", {planAction("dribble", "b", 0.45, 0.5, 1), planAction("pass", "b", 0.5, 0.6, 2, "c")}},
          {"blocks", {{{"actorId", "a"}, {"targetId", "b"}, {"frame", 1}}}}}}};
}

class PlaysageApplyTest : public PlaysageCaptureTest {
protected:
    void SetUp() override {
        PlaysageCaptureTest::SetUp();
        await(database->setSetting("active_workspace_id", "w1"));
        // A note bound to the fourth frame of a board that will have three.
        await(database->insertRow(db::TacticFrame{"old-3", "t1", 3, 800, std::nullopt, kStart, kStart}));
        db::TacticNotesCompanion note{.id = "note",
                                      .tacticId = std::string("t1"),
                                      .canonicalX = 0.5,
                                      .canonicalY = 0.5,
                                      .frameId = std::optional(std::optional<std::string>("old-3")),
                                      .createdAt = kStart,
                                      .updatedAt = kStart};
        await(database->insert(note));
    }
    PlaysageProposal proposalFor(const PlaysageContext& context) {
        return PlaysageProposal::parse(proposalReply(), context.payload, context.sportId);
    }
};

TEST_F(PlaysageApplyTest, ThePlanBecomesTheBoardInOneUndoableWrite) {
    const PlaysageContext context = capture();
    const tactics::TacticBoardSnapshot before = board();
    const auto edit = await(store().apply(context, proposalFor(context), std::nullopt));
    ASSERT_TRUE(edit.has_value());
    const tactics::TacticBoardSnapshot after = board();

    std::map<std::string, db::TacticPlacement> placements;
    for (const auto& p : after.placements) {
        placements[p.id] = p;
    }
    EXPECT_EQ(placements.size(), 5u) << "the new player gets a fresh id";
    EXPECT_FALSE(placements.contains("new-1"));
    EXPECT_EQ(placements["b"].playerId, std::nullopt) << "a plan without the link clears it";
    EXPECT_DOUBLE_EQ(placements["ball"].canonicalX, 0.4) << "the ball at the carrier's start";

    ASSERT_EQ(after.arrows.size(), 2u);
    const auto pass = std::find_if(after.arrows.begin(), after.arrows.end(),
                                   [](const db::TacticAction& a) { return a.kind == "pass"; });
    ASSERT_NE(pass, after.arrows.end());
    EXPECT_DOUBLE_EQ(pass->startX, 0.45) << "the pass starts where the dribble ended";
    EXPECT_EQ(pass->endPlacementId, std::optional<std::string>("c"));
    EXPECT_EQ(pass->strokeStyle, "solid");
    EXPECT_EQ(pass->displayOrder, 2);

    ASSERT_EQ(after.frames.size(), 3u) << "frame 0 and one per step";
    const auto block = std::find_if(after.notes.begin(), after.notes.end(),
                                    [](const db::TacticNote& n) { return n.kind == "blocked"; });
    ASSERT_NE(block, after.notes.end());
    EXPECT_EQ(block->sourcePlacementId, std::optional<std::string>("a"));
    EXPECT_EQ(block->frameId, std::optional(after.frames[1].id));
    const auto bound = std::find_if(after.notes.begin(), after.notes.end(),
                                    [](const db::TacticNote& n) { return n.id == "note"; });
    EXPECT_EQ(bound->frameId, std::optional(after.frames[2].id)) << "frame 3 rebinds to the last one";

    const auto rows = outbox();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rootId, "t1");

    // The inverse restores the board in one step.
    await(
        tactics::TacticRepository::create({database, writer, [] { return std::string("x"); }, clock, nullptr})
            ->applyBoardDelta("t1", edit->inverse));
    const tactics::TacticBoardSnapshot undone = board();
    EXPECT_EQ(undone.placements.size(), before.placements.size());
    EXPECT_EQ(undone.arrows, before.arrows);
    EXPECT_EQ(undone.frames.size(), before.frames.size());
}

TEST_F(PlaysageApplyTest, AChangedBoardOrViewOrAnotherWorkspaceWritesNothing) {
    const auto viewAt = [](int azimuth) {
        const OrderedJson whole = {
            {{"x", 0}, {"y", 0}}, {{"x", 1}, {"y", 0}}, {{"x", 1}, {"y", 1}}, {{"x", 0}, {"y", 1}}};
        return OrderedJson{
            {"kind", "procedural"}, {"camera", {{"azimuth", azimuth}}}, {"visiblePolygon", whole}};
    };
    const PlaysageContext context = capture("en", viewAt(0));
    const PlaysageProposal proposal = proposalFor(context);
    const tactics::TacticBoardSnapshot before = board();

    EXPECT_EQ(codeOf([&] { await(store().apply(context, proposal, viewAt(5))); }), "stale_proposal")
        << "the camera turned";
    await(database->setSetting("active_workspace_id", "w2"));
    EXPECT_EQ(codeOf([&] { await(store().apply(context, proposal, std::nullopt)); }), "workspace_denied");
    await(database->setSetting("active_workspace_id", "w1"));
    await(database->customStatement("UPDATE tactic_placements SET canonical_x = 0.42 WHERE id = 'b'"));
    EXPECT_EQ(codeOf([&] { await(store().apply(context, proposal, std::nullopt)); }), "stale_proposal")
        << "a player moved";
    tactics::TacticBoardSnapshot now = board();
    now.placements = before.placements;
    EXPECT_EQ(now, before);
    EXPECT_TRUE(outbox().empty());
}

TEST_F(PlaysageApplyTest, ABasketballShotEndsInTheBasketWithItsLift) {
    await(database->customStatement("UPDATE workspaces SET sport_id = 'basketball'"));
    const PlaysageContext context = capture();
    OrderedJson reply = proposalReply();
    reply["plan"]["players"].erase(3);
    reply["plan"]["actions"] = OrderedJson::array({planAction("shoot", "b", 0.5004, 0.0560, 1)});
    reply["plan"].erase("blocks");
    const PlaysageProposal proposal = PlaysageProposal::parse(reply, context.payload, context.sportId);
    await(store().apply(context, proposal, std::nullopt));
    const auto arrows = board().arrows;
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].endX, 0.5);
    EXPECT_EQ(arrows[0].endY, 0.05625);
    EXPECT_GT(arrows[0].endHeight, 3.0) << "the rim's height";
}

TEST(PlaysageClientProvider, ThereIsNoClientWithoutABackend) {
    ProviderContainer container({supabaseClientProvider.overrideWithValue(std::shared_ptr<BackendClient>())});
    EXPECT_EQ(*container.read(playsageClientProvider), nullptr);
}

TEST(PlaysageReplyText, HostileBodiesAreRefusedBeforeParsing) {
    const struct {
        const char* name;
        std::string text;
        bool read;
    } cases[] = {
        {"an object", R"({"reply": {"kind": "answer"}})", true},
        {"not JSON", "<html>", false},
        {"1000 deep", std::string(1000, '[') + std::string(1000, ']'), false},
        {"32 deep", std::string(32, '[') + std::string(32, ']'), true},
        {"brackets in a string", R"({"reply": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})", true},
        {"3 MiB", "\"" + std::string(3 * 1024 * 1024, 'a') + "\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeOf([&] { readPlaysageReply(c.text); }).empty(), c.read);
    }
}

}  // namespace
}  // namespace corvane::playsage
