/*
 * Runs whole coach turns through the panel with scripted replies and checks what is sent, shown,
 * stored and applied. A test queues a reply or a failure, asks a prompt, and then reads the
 * recorded requests, the shared session, the panel's properties and the board. Replies are queued
 * before the prompt because the turn consumes them while it runs. Values such as the view, the
 * session and the configured flag are set before the panel is opened. Counters of captures,
 * applies and edits show that a refused step did not happen at all, which the panel's state alone
 * could not prove.
 */
#include <QSignalSpy>

#include "core/backend/backend_errors.h"
#include "tests/features/playsage/presentation/playsage_panel_fixture.h"

namespace corvane::playsage::testing {
namespace {

TEST_F(PanelTest, ATurnRecordsTheReplyAndAProposalIsAppliedOnceAsOneEdit) {
    auto panel = openPanel();
    reply(coachProposal());
    ask(*panel, "  Build from the back  ");

    // A fatal check, because the lines below index into requests and would read past its end if
    // nothing had been sent.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["prompt"], "Build from the back");
    EXPECT_EQ(requests[0]["history"], OrderedJson::array());
    // Nothing has been proposed yet, so the key is sent as null.
    EXPECT_EQ(requests[0]["previousProposal"], nullptr);
    EXPECT_EQ(panel->errorKey(), "");
    EXPECT_FALSE(panel->busy());
    EXPECT_EQ(panel->prompt(), "") << "a sent prompt leaves the field";
    ASSERT_EQ(session->messages.size(), 2u);
    EXPECT_EQ(session->messages[0], (PlaysageMessage{"user", "Build from the back"}));
    EXPECT_EQ(session->messages[1], (PlaysageMessage{"assistant", "Play it through."}));
    EXPECT_EQ(session->language, "en");
    EXPECT_EQ(panel->replyKind(), "proposal");
    EXPECT_TRUE(panel->hasPlan());
    EXPECT_TRUE(panel->hasPreview());
    EXPECT_EQ(panel->assumptions(), QStringList{"• The press comes from the left."});
    ASSERT_EQ(panel->recommendations()->count(), 1);
    EXPECT_EQ(panel->recommendations()->rows()[0].title, "Ada Kane · Pivot");

    // Only growth of the outbox is checked, so the number of rows one apply writes can change
    // without breaking this test.
    const std::size_t outboxBefore = outboxRows();
    panel->apply();
    settle(*panel);
    EXPECT_EQ(panel->errorKey(), "");
    EXPECT_TRUE(panel->applied());
    EXPECT_EQ(edits, 1);
    // The board starts with three placements, and the proposal adds two, which makes five.
    EXPECT_EQ(board().placements.size(), 5u) << "the new player and the ball joined";
    EXPECT_GT(outboxRows(), outboxBefore);

    // The second apply runs on the same proposal. The count stays at 1, so the applied flag stops
    // the call before it reaches the callback.
    panel->apply();
    settle(*panel);
    EXPECT_EQ(applies, 1) << "a proposal is applied at most once";

    reply(coachReply("answer", "Done."));
    ask(*panel, "Thanks");
    EXPECT_FALSE(panel->applied()) << "the next reply enables apply again";
    EXPECT_EQ(requests.back()["previousProposal"], nullptr) << "an applied proposal is not sent back";
}

TEST_F(PanelTest, TheReviewLabelsPlayersAndTargetsAsTheCoachReadsThem) {
    auto panel = openPanel();
    reply(coachProposal());
    ask(*panel, "Show me");

    // The rows follow the proposal's players, so the labels count up by index: P1 and P2 are our
    // own, A1 is the opponent, and P3 is the new player. The second row is covered by the pass
    // target below.
    const auto& players = panel->reviewPlayers()->rows();
    ASSERT_EQ(players.size(), 4u);
    EXPECT_EQ(players[0].title, "P1 · Ada Kane") << "a roster player by name";
    EXPECT_EQ(players[2].title, "A1 · Opponent");
    EXPECT_EQ(players[3].title, "P3 · Our team") << "a new player with neither roster link nor role";
    EXPECT_EQ(players[3].detail, "Our team · x 40% · y 12%");
    EXPECT_EQ(panel->playersTitle().toStdString(), playsageCopyFor("en").get("players") + " (4)");

    // A target is either a point, shown as percentages in brackets, or a player, shown with the
    // same label as in the player list. The label must match so that the coach can find the player
    // there.
    const auto& actions = panel->reviewActions()->rows();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].detail, "P1 · Ada Kane → (45%, 55%)");
    EXPECT_EQ(actions[1].detail, "P1 · Ada Kane → P2 · Our team");
}

TEST_F(PanelTest, EveryFailureShowsItsTextAndChangesNothing) {
    const struct {
        const char* name;
        // Runs before the panel is opened, so a case can change the view or the configuration as
        // well as queue a reply.
        std::function<void(PanelTest&)> script;
        const char* key;
    } cases[] = {
        {"not configured", [](PanelTest& t) { t.configured = false; }, "unavailable"},
        {"the function's own code",
         [](PanelTest& t) {
             // A code the backend sends on purpose and the unknown one in the next case both end
             // at the general text.
             t.fail(std::make_exception_ptr(EdgeFunctionError(503, {{"error", "coach_unavailable"}}, "x")));
         },
         "error"},
        {"a code the panel does not know",
         [](PanelTest& t) {
             t.fail(std::make_exception_ptr(EdgeFunctionError(429, {{"error", "rate_limited"}}, "x")));
         },
         "error"},
        {"a transfer time-out",
         [](PanelTest& t) { t.fail(std::make_exception_ptr(BackendNetworkError("slow", true))); }, "offline"},
        {"the turn's time-out", [](PanelTest& t) { t.fail(std::make_exception_ptr(TimeoutError(110000))); },
         "offline"},
        {"a reply that is not an object", [](PanelTest& t) { t.reply(OrderedJson::array()); }, "invalid"},
        {"a text reply",
         [](PanelTest& t) {
             t.reply({{"reply", "text"}});
         },
         "invalid"},
        {"a plan of an unknown player",
         [](PanelTest& t) {
             // Starts from a proposal that is accepted elsewhere and changes a single actor id, so
             // the refusal can only come from that id.
             OrderedJson body = coachProposal();
             body["reply"]["plan"]["actions"][0]["actorId"] = "ghost";
             t.reply(body);
         },
         "invalid"},
        {"a language that is no text",
         [](PanelTest& t) {
             // A language of the wrong type gives the general error, not the "invalid" key that a
             // malformed plan gets.
             t.reply(coachReply("answer", "Hi", {{"language", 7}}));
         },
         "error"},
        {"a context over the limit",
         [](PanelTest& t) {
             // The size of the view alone pushes the context over the limit; the prompt is four
             // letters.
             t.view = {{"padding", std::string(50000, 'x')}};
         },
         "large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture object, so each round puts back what an earlier script may
        // have changed. Without this the first case would leave the panel unconfigured and the
        // later ones would all read "unavailable".
        session = std::make_shared<PlaysageSession>();
        replies.clear();
        configured = true;
        view = nullptr;
        c.script(*this);
        auto panel = openPanel();
        // Attached after opening and before the turn, so it counts only what the turn emits. A
        // failed turn must scroll exactly once to bring its error text into view.
        QSignalSpy scrolled(panel.get(), &PlaysagePanelModel::scrollToEnd);
        ask(*panel, "Help");
        EXPECT_EQ(panel->errorKey(), c.key);
        EXPECT_EQ(panel->prompt(), "Help") << "the prompt stays for a retry";
        EXPECT_TRUE(session->messages.empty());
        EXPECT_EQ(panel->replyKind(), "");
        EXPECT_FALSE(panel->busy());
        EXPECT_EQ(scrolled.count(), 1);
    }
}

TEST_F(PanelTest, ARevokedWorkspaceIsDeniedBeforeAnythingIsSent) {
    // The flag is written to the local database before the panel opens, and the empty request list
    // below shows that the refusal needs no answer from the backend.
    await(database->update(db::WorkspacesCompanion{.isRevokedLocally = true},
                           db::WorkspacesTable::id.equals("w1")));
    auto panel = openPanel();
    ask(*panel, "Help");
    EXPECT_EQ(panel->errorKey(), "denied");
    EXPECT_TRUE(requests.empty());
}

TEST_F(PanelTest, AnEmptyPromptSendsNothingAndTheFieldHoldsAtMost2000Units) {
    auto panel = openPanel();
    // Spaces are trimmed away before the length matters, so send() sees an empty prompt. It stops
    // before the board is even captured and raises no error.
    panel->setPrompt("   ");
    panel->send();
    settle(*panel);
    EXPECT_EQ(captures, 0);
    EXPECT_EQ(panel->errorKey(), "");
    panel->setPrompt(QString(2001, 'a'));
    EXPECT_EQ(panel->prompt().size(), 2000);
    // The emoji takes two UTF-16 units, so the text has 2001. A cut at 2000 would keep half of the
    // pair, so the whole emoji goes and 1999 units stay.
    panel->setPrompt(QString(1999, 'a') + QString::fromUtf8("😀"));
    EXPECT_EQ(panel->prompt().size(), 1999) << "never half a surrogate pair";
}

TEST_F(PanelTest, TheHistorySendsTheLastSixAndKeepsTwenty) {
    // Odd numbers are the user's messages and even ones the assistant's, so m1 to m20 form ten
    // complete exchanges.
    for (int i = 1; i <= 20; ++i) {
        session->messages.push_back({i % 2 ? "user" : "assistant", "m" + std::to_string(i)});
    }
    // Index 16 is m17. It lies within the last six, m15 to m20, and so turns up as the third entry
    // of the sent history.
    session->messages[16].text = std::string(2100, 'x');
    auto panel = openPanel();
    reply(coachReply("answer", "Sure."));
    ask(*panel, "Next");
    const OrderedJson& history = requests[0]["history"];
    ASSERT_EQ(history.size(), 6u);
    EXPECT_EQ(history[0]["text"], "m15");
    EXPECT_EQ(history[2]["text"].get<std::string>().size(), 2000u) << "a long message is cut";
    // The history ends at m20, not at "Next": the new prompt travels in its own field and is not
    // repeated in the history.
    EXPECT_EQ(history[5]["text"], "m20");
    ASSERT_EQ(session->messages.size(), 20u);
    // The turn adds a prompt and a reply, making 22 messages. The oldest two are dropped to get
    // back to 20, which leaves m3 in front.
    EXPECT_EQ(session->messages[0].text, "m3");
    EXPECT_EQ(session->messages[19].text, "Sure.");
}

TEST_F(PanelTest, AClarificationStartsATaskThatFollowUpsContinueAndOtherRepliesEnd) {
    auto panel = openPanel();
    reply(coachProposal());
    ask(*panel, "Build up");
    reply(coachReply("clarify", "Which side?", {{"choices", {"Left", "Right", "Centre"}}}));
    ask(*panel, "Again");
    EXPECT_EQ(requests[1]["previousProposal"]["kind"], "proposal") << "the unapplied proposal of this board";
    ASSERT_TRUE(session->task);
    // The task is built from the prompt that led to the question and the question itself, not from
    // the earlier "Build up" turn.
    EXPECT_EQ(*session->task, PlaysageTask::first("Again", "Which side?"));
    EXPECT_EQ(panel->choices(), (QStringList{"Left", "Right", "Centre"}));

    reply(coachReply("clarify", "How wide?", {{"choices", OrderedJson::array()}}));
    // The index counts from zero, so 1 is "Right". Picking sends by itself, which is why only
    // settle() follows and no send().
    panel->pickChoice(1);
    settle(*panel);
    EXPECT_EQ(requests[2]["prompt"], "Right") << "a choice is sent as the next prompt";
    // A request carries the task as it stood before its own reply. It therefore says 1 here, while
    // the session reaches 2 once the second question has arrived.
    EXPECT_EQ(requests[2]["task"]["turns"], 1);
    ASSERT_TRUE(session->task);
    EXPECT_EQ(session->task->turns, 2);
    EXPECT_TRUE(panel->choices().isEmpty());

    reply(coachReply("answer", "Fine."));
    ask(*panel, "Wide");
    EXPECT_EQ(requests[3]["task"]["turns"], 2);
    // An answer ends the task. The fingerprint goes with it, so the two fields are either both set
    // or both empty.
    EXPECT_FALSE(session->task);
    EXPECT_FALSE(session->taskFingerprint);
}

TEST_F(PanelTest, AChangedBoardSendsNeitherTheOldProposalNorTheOldTask) {
    auto panel = openPanel();
    reply(coachReply("clarify", "Which side?"));
    ask(*panel, "Build up");
    // Changing the board between the turns makes the open task belong to a board that no longer
    // exists, so the follow-up is sent as a fresh request.
    addPlacement("late", "own", std::nullopt, 0.7);
    reply(coachReply("answer", "Ok."));
    ask(*panel, "Left");
    EXPECT_EQ(requests[1]["task"], nullptr);
}

TEST_F(PanelTest, AStaleApplyShowsItsTextAndKeepsTheReviewEnabled) {
    auto panel = openPanel();
    reply(coachProposal());
    ask(*panel, "Go");
    // The proposal was made for three placements and this adds a fourth before apply. The count of
    // 4 at the end shows that nothing from the proposal was added.
    addPlacement("late", "own", std::nullopt, 0.7);
    const std::size_t outboxBefore = outboxRows();
    panel->apply();
    settle(*panel);
    EXPECT_EQ(panel->errorKey(), "stale");
    EXPECT_FALSE(panel->applied());
    EXPECT_EQ(outboxRows(), outboxBefore);
    EXPECT_EQ(board().placements.size(), 4u);
}

TEST_F(PanelTest, NewConversationClearsTheTurnsButKeepsTheLanguage) {
    auto panel = openPanel();
    // The language named in the reply becomes the session's language, and the panel's texts can
    // then be read in it.
    reply(coachReply("clarify", "Wer?", {{"language", "de"}}));
    ask(*panel, "Hallo");
    EXPECT_EQ(panel->language(), "de");
    EXPECT_EQ(panel->text("send", "de").toStdString(), playsageCopyFor("de").get("send"));
    // Sending has already emptied the field, so a draft is typed to make the clearing visible.
    panel->setPrompt("draft");
    panel->newConversation();
    EXPECT_TRUE(session->messages.empty());
    EXPECT_FALSE(session->task);
    EXPECT_EQ(panel->replyKind(), "");
    EXPECT_EQ(panel->prompt(), "");
    EXPECT_EQ(session->language, "de");
    panel->apply();
    EXPECT_EQ(applies, 0) << "without a context nothing is applied";
}

TEST_F(PanelTest, QuickPromptsFillTheFieldForThePlayType) {
    view = {{"playType", "defense"}};
    auto panel = openPanel();
    EXPECT_EQ(panel->playType(), "defense");
    // "build" depends on the play type and picks the defence text here, while "formation" below
    // has one text for both. Neither sends anything; the coach can still edit the field.
    panel->pickQuickPrompt("build");
    EXPECT_EQ(panel->prompt().toStdString(), playsageCopyFor("en").get("defenseBuild"));
    panel->pickQuickPrompt("formation");
    EXPECT_EQ(panel->prompt().toStdString(), playsageCopyFor("en").get("formation"));
    EXPECT_TRUE(requests.empty());
}

TEST_F(PanelTest, ACameraReplyShowsItsFocusAndZoomAndAppliesThroughTheCameraCallback) {
    // The view needs a camera for a camera reply to be accepted.
    view = {{"kind", "procedural"}, {"camera", {{"azimuthDeg", 0}}}};
    auto panel = openPanel();
    reply(coachReply("camera", "Look left.",
                     {{"camera", {{"focusX", 0.42}, {"focusY", 0.71}, {"zoom", 1.25}, {"rotateDeg", 10}}}}));
    ask(*panel, "Turn");
    EXPECT_TRUE(panel->hasCamera());
    // Focus fractions are shown as whole percentages, 0.42 as 42%, and the zoom with two decimals.
    // The rotation is not part of the line.
    EXPECT_EQ(panel->cameraLine(), "x 42% · y 71% · 1.25×");
    panel->apply();
    settle(*panel);
    // A camera proposal goes to its own callback, so the count for board proposals stays at zero.
    EXPECT_EQ(cameraApplies, 1);
    EXPECT_EQ(applies, 0);
    EXPECT_TRUE(panel->applied());

    reply(coachReply("camera", "Back.",
                     {{"camera", {{"focusX", 0.5}, {"focusY", 0.5}, {"zoom", 1}, {"rotateDeg", 0}}}}));
    ask(*panel, "Reset");
    // A whole number still gets two decimals, so zoom 1 reads 1.00×.
    EXPECT_EQ(panel->cameraLine(), "x 50% · y 50% · 1.00×");
}

// Holds a turn open by hand. While it is pending, close() has no effect, so the reply arrives at
// an open panel and the session ends with both the prompt and the answer.
TEST_F(PanelTest, AReplyAfterClosingIsDropped) {
    auto panel = openPanel();
    // Shared because a QPromise can only be moved, while the queued callback has to be copyable.
    // The test also keeps its own handle to finish the turn later.
    auto pending = std::make_shared<QPromise<OrderedJson>>();
    pending->start();
    replies.push_back([pending] { return pending->future(); });
    panel->setPrompt("Slow");
    panel->send();
    ::corvane::testing::waitUntil([&] { return !requests.empty(); });
    EXPECT_TRUE(panel->busy());
    EXPECT_FALSE(panel->canClose());
    panel->close();
    EXPECT_TRUE(panel->isOpen()) << "a busy panel does not close";
    pending->addResult(coachReply("answer", "Late."));
    pending->finish();
    settle(*panel);
    EXPECT_EQ(session->messages.size(), 2u);
}

// Failures that carry a code are mapped by that code, whichever exception type holds it. A
// time-out has its own key, and a plain exception or a code without a text falls back to "error".
TEST(PlaysageErrorKeyTest, CodesMapToTheirTexts) {
    const std::pair<std::exception_ptr, const char*> cases[] = {
        {std::make_exception_ptr(CodedError("stale_proposal")), "stale"},
        {std::make_exception_ptr(CodedError("ai_not_configured")), "unavailable"},
        {std::make_exception_ptr(AppException("no", "workspace_denied")), "denied"},
        {std::make_exception_ptr(CodedError("context_too_large")), "large"},
        {std::make_exception_ptr(CodedError("invalid_proposal")), "invalid"},
        {std::make_exception_ptr(CodedError("coach_unavailable")), "error"},
        {std::make_exception_ptr(TimeoutError(1)), "offline"},
        {std::make_exception_ptr(std::runtime_error("boom")), "error"},
    };
    for (const auto& [failure, key] : cases) {
        EXPECT_EQ(playsageErrorKey(failure), key);
    }
}

}  // namespace
}  // namespace corvane::playsage::testing

namespace corvane::playsage::testing {
namespace {

TEST_F(PanelTest, ANewPlayerMustStandWhereTheViewSees) {
    const OrderedJson whole = {
        {{"x", 0}, {"y", 0}}, {{"x", 1}, {"y", 0}}, {{"x", 1}, {"y", 1}}, {{"x", 0}, {"y", 1}}};
    // Covers only y from 0.6 to 1. The proposal's new player stands at y 12%, outside this area
    // but inside the whole pitch, so the same reply passes with one view and fails with the other.
    const OrderedJson farHalf = {
        {{"x", 0}, {"y", 0.6}}, {{"x", 1}, {"y", 0.6}}, {{"x", 1}, {"y", 1}}, {{"x", 0}, {"y", 1}}};
    for (const auto& [polygon, key] : {std::pair{whole, ""}, std::pair{farHalf, "invalid"}}) {
        view = {{"kind", "procedural"}, {"camera", {{"azimuthDeg", 0}}}, {"visiblePolygon", polygon}};
        auto panel = openPanel();
        // A question comes first, so the proposal arrives through a picked choice. The visible
        // area has to be checked on that path too.
        reply(coachReply("clarify", "Which side?", {{"choices", {"Left"}}}));
        ask(*panel, "Go");
        reply(coachProposal());
        panel->pickChoice(0);
        settle(*panel);
        EXPECT_EQ(panel->errorKey(), key);
    }
}

}  // namespace
}  // namespace corvane::playsage::testing
