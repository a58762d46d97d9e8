/*
 * Sends the panel's turns through a signed-in backend client, so transport, reply parsing, plan
 * checks and error texts are tested together. Words in the prompt select the reply, and fault()
 * makes the function fail or stall for this test's user. refusedTurn() runs one turn that should
 * fail, checks that it left no trace and returns the error key for the caller to compare. The
 * client, view and session have to be in place before a panel is opened.
 */
#include "core/backend/backend_client.h"
#include "core/config/app_config.h"
#include "tests/features/playsage/presentation/playsage_panel_fixture.h"
#include "tests/support/standin_client.h"

namespace corvane::playsage::testing {
namespace {

using ::corvane::testing::StandInClient;
using ::corvane::testing::StandInUser;

// The panel over the real client, signed in to the run's stand-in as a coach of the tactic's
// workspace; the function answers from its fixtures by a word of the prompt.
class PanelStandInTest : public PanelTest {
public:
    // The order matters. The user and workspaceId are ready before the base set-up runs, and the
    // client is assigned after it, so this client is the one in place when a test starts. The
    // sign-in is awaited first because the function is called with that user's session.
    void SetUp() override {
        user = StandInClient::shared().createUser("coach");
        workspaceId = StandInClient::shared().createWorkspace(user);
        PanelTest::SetUp();
        backend = std::make_shared<BackendClient>(BackendClient::Options{
            AppConfig::fromValues(StandInClient::shared().url(), StandInClient::shared().publishableKey())});
        await(backend->signInWithPassword(user.email, user.password));
        client = std::make_shared<const PlaysageClient>(PlaysageClient::invokeThrough(backend));
    }
    void TearDown() override { StandInClient::shared().admin("DELETE", "faults", {{"user", user.id}}); }

    // Takes its argument by value, so the user and path are added to a copy and a constant table
    // entry can be passed in.
    void fault(nlohmann::json switched) const {
        switched["user"] = user.id;
        switched["path"] = "/functions/v1/playsage";
        StandInClient::shared().admin("POST", "faults", switched);
    }

    /// A turn that must fail: its text, and nothing changed on the board, in the outbox or in the
    /// conversation.
    std::string refusedTurn(const std::string& prompt) {
        // A copy of the board from before the turn, compared with the board afterwards.
        const auto before = board();
        const std::size_t outboxBefore = outboxRows();
        auto panel = openPanel();
        ask(*panel, QString::fromStdString(prompt));
        EXPECT_EQ(board().placements, before.placements);
        EXPECT_EQ(board().arrows, before.arrows);
        EXPECT_EQ(outboxRows(), outboxBefore);
        // This holds only if the session was empty on entry, so callers that loop start each round
        // with a new one.
        EXPECT_TRUE(session->messages.empty());
        EXPECT_EQ(panel->prompt().toStdString(), prompt) << "kept for a retry";
        return panel->errorKey().toStdString();
    }

    StandInUser user;
    // Kept as a member so that a test can build another client, for example one with a shorter
    // limit, without signing in again.
    std::shared_ptr<BackendClient> backend;
};

TEST_F(PanelStandInTest, ACoachPromptsReviewsAndAppliesAPlanOfTheBoard) {
    auto panel = openPanel();
    ask(*panel, "Move the ball up the left");
    ASSERT_EQ(panel->errorKey(), "");
    ASSERT_TRUE(panel->hasPlan());
    EXPECT_EQ(panel->reviewActions()->count(), 2);
    EXPECT_EQ(session->language, "en");
    panel->apply();
    settle(*panel);
    EXPECT_EQ(panel->errorKey(), "");
    EXPECT_TRUE(panel->applied());
    // The two reviewed actions end up as two arrows on the board.
    EXPECT_EQ(board().arrows.size(), 2u);
}

TEST_F(PanelStandInTest, EveryHostileReplyIsRefusedAsInvalid) {
    // The prompts range from a body that is not JSON to a well-formed plan that breaks a single
    // rule. All of them must end in the same key, so the coach sees one text whichever check
    // refused the reply.
    for (const char* prompt :
         {"hostile: not json", "hostile: a list", "hostile: text reply", "hostile: oversized",
          "hostile: too deep", "hostile: quoted id", "hostile: sql id", "hostile: accented id",
          "hostile: unknown roster", "hostile: step zero", "hostile: step 25", "hostile: step as real",
          "hostile: step gap", "hostile: step drop", "hostile: two actions", "hostile: pass off receiver",
          "hostile: dropped player", "hostile: crowd", "hostile: huge number"}) {
        SCOPED_TRACE(prompt);
        session = std::make_shared<PlaysageSession>();
        EXPECT_EQ(refusedTurn(prompt), "invalid");
    }
}

TEST_F(PanelStandInTest, ACameraReplyIsRefusedForAPhotoViewAndShownForACamera) {
    // The same prompt is sent under both views, so the view alone decides. The refused turn leaves
    // the session empty, and the second turn can go on using it.
    view = {{"kind", "photo"}, {"camera", nullptr}};
    EXPECT_EQ(refusedTurn("Show me a camera"), "invalid");
    view = {{"kind", "procedural"}, {"camera", {{"azimuthDeg", 0}}}};
    auto panel = openPanel();
    ask(*panel, "Show me a camera");
    EXPECT_EQ(panel->errorKey(), "");
    EXPECT_EQ(panel->cameraLine(), "x 30% · y 40% · 1.20×");
}

TEST_F(PanelStandInTest, FunctionFailuresAndTimeOutsShowTheirTexts) {
    const struct {
        const char* name;
        // The reply the function gives instead of its own. In the last case the body is plain text
        // with no code to read, so the panel falls back to the general error.
        nlohmann::json fault;
        const char* key;
    } cases[] = {
        {"the coach is down",
         {{"kind", "status"}, {"status", 500}, {"body", R"({"error":"coach_unavailable"})"}},
         "error"},
        {"no right to the workspace",
         {{"kind", "status"}, {"status", 403}, {"body", R"({"error":"workspace_denied"})"}},
         "denied"},
        {"a code of its own",
         {{"kind", "status"}, {"status", 429}, {"body", R"({"error":"rate_limited"})"}},
         "error"},
        {"a body without a code", {{"kind", "status"}, {"status", 502}, {"body", "Bad gateway"}}, "error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the turn, because the request it affects is sent inside refusedTurn().
        fault(c.fault);
        session = std::make_shared<PlaysageSession>();
        EXPECT_EQ(refusedTurn("Help"), c.key);
    }
    // The turn's own limit, short here: the request is held and its late answer dropped.
    client = std::make_shared<const PlaysageClient>(PlaysageClient::invokeThrough(backend), 300);
    // The answer is held for 2000 ms, well past the 300 given to the client above, so the limit
    // ends the turn first and the panel reports it like a lost connection.
    fault({{"kind", "hold"}, {"delay_ms", 2000}});
    session = std::make_shared<PlaysageSession>();
    EXPECT_EQ(refusedTurn("Help"), "offline");
}

TEST_F(PanelStandInTest, AnotherCoachsWorkspaceIsDeniedByTheFunction) {
    // The tactic still belongs to the workspace that SetUp created for the first coach. Only the
    // signed-in user changes.
    const StandInUser stranger = StandInClient::shared().createUser("stranger");
    backend = std::make_shared<BackendClient>(BackendClient::Options{
        AppConfig::fromValues(StandInClient::shared().url(), StandInClient::shared().publishableKey())});
    await(backend->signInWithPassword(stranger.email, stranger.password));
    // A new client is needed as well, since the one from SetUp was built over the first coach's
    // backend.
    client = std::make_shared<const PlaysageClient>(PlaysageClient::invokeThrough(backend));
    EXPECT_EQ(refusedTurn("Help"), "denied");
}

}  // namespace
}  // namespace corvane::playsage::testing
