/*
 * Tests the coach's floating panel at the level of its models: where its frame goes, what a
 * session keeps between openings, how an accepted plan reaches the board, how dictation feeds the
 * prompt, and how a plan is staged and painted. The panel tests queue a reply, then ask, apply and
 * settle, because a turn runs through futures and its outcome can be checked only after they
 * finish. The preview tests need no fixture: they follow a plan's JSON through the stage functions
 * and the preview model down to the pixels of an image.
 */
#include <QImage>
#include <QPainter>

#include "features/playsage/domain/playsage_preview.h"
#include "features/playsage/presentation/playsage_floating_frame.h"
#include "features/playsage/presentation/playsage_pitch_painter.h"
#include "tests/features/playsage/presentation/playsage_panel_fixture.h"

namespace corvane::playsage::testing {
namespace {

TEST(PlaysageFloatingFrameTest, ThePanelIsClampedInsideTheArea) {
    // The expected frames are measured inside the area less 24 in each direction. In the default
    // row the right edge gives x = 1200 - 24 - 420 = 756, and centring gives y = (1000 - 24 - 760)
    // / 2 = 108.
    const struct {
        const char* name;
        // The keyboard comes off the height before the panel is fitted: 1000 - 24 - 400 = 576 is
        // less than 760, so the panel shrinks to 576 and starts at y 0.
        double width, height, keyboard;
        bool collapsed;
        // No position means the default place. A given one is clamped so that the whole panel
        // stays inside: in a window of 700 by 600, x can be at most 676 - 420 = 256, and y falls
        // to 0 because the panel takes the full 576.
        std::optional<geometry::Point2> position;
        PlaysageFloatingFrame expected;
    } cases[] = {
        {"default: right edge, centred", 1200, 1000, 0, false, std::nullopt, {756, 108, 420, 760}},
        {"collapsed keeps the right edge", 1200, 1000, 0, true, std::nullopt, {756, 348, 420, 280}},
        {"dragged past the top left", 1200, 1000, 0, false, geometry::Point2{-50, -20}, {0, 0, 420, 760}},
        {"a smaller window moves it back",
         700,
         600,
         0,
         false,
         geometry::Point2{500, 300},
         {256, 0, 420, 576}},
        {"under 444 the panel is the full width", 400, 800, 0, false, std::nullopt, {0, 8, 376, 760}},
        {"the keyboard takes its height", 1200, 1000, 400, false, std::nullopt, {756, 0, 420, 576}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frame =
            PlaysageFloatingFrame::layout(c.width, c.height, c.keyboard, c.collapsed, c.position);
        EXPECT_DOUBLE_EQ(frame.x, c.expected.x);
        EXPECT_DOUBLE_EQ(frame.y, c.expected.y);
        EXPECT_DOUBLE_EQ(frame.width, c.expected.width);
        EXPECT_DOUBLE_EQ(frame.height, c.expected.height);
    }
}

TEST_F(PanelTest, DraggingMovesFromTheClampedPlaceAndClosingKeepsEverything) {
    PlaysageCoach coach(ports(), [this] { return store; });
    int closedCount = 0;
    const auto session = std::make_shared<tactics::EditorPlaysageSession>();
    QFuture<void> opened = coach.openPanel("t1", session, [this] { return view; }, {}, {});
    // The future of an opening reports the close, so the count is waited for after close() further
    // down.
    opened.then([&] { ++closedCount; });
    PlaysagePanelModel* panel = coach.panel();
    ASSERT_NE(panel, nullptr);
    panel->setArea(1200, 1000);
    EXPECT_EQ(panel->frame(), QRectF(756, 108, 420, 760));
    // x already stands at its largest value and cannot grow, and y would be 108 - 500, so it stops
    // at 0.
    panel->dragBy(300, -500);
    EXPECT_EQ(panel->frame(), QRectF(756, 0, 420, 760)) << "clamped, and the next drag starts there";
    // Counted from the clamped place this gives 756 - 100 = 656 and 0 + 40 = 40. If the overshoot
    // were remembered, x would be 1056 - 100 = 956 and clamp back to 756, and the panel would seem
    // stuck under the pointer.
    panel->dragBy(-100, 40);
    EXPECT_EQ(panel->frame(), QRectF(656, 40, 420, 760));

    reply(coachProposal());
    ask(*panel, "Go");
    panel->apply();
    // The callbacks of this opening are empty: a failing apply must still end the turn.
    settle(*panel);
    // The error key is looked at after settle(), since the apply ends asynchronously.
    EXPECT_EQ(panel->errorKey(), "error");
    panel->toggleCollapsed();
    panel->setPrompt("half typed");
    panel->close();
    ::corvane::testing::waitUntil([&] { return closedCount == 1; });
    EXPECT_EQ(coach.panel(), nullptr);

    // The same session object goes in again. It is what carries the prompt, the conversation, the
    // collapsed state and the position over, as the coach has had no panel since the close.
    coach.openPanel("t1", session, [this] { return view; }, {}, {});
    PlaysagePanelModel* again = coach.panel();
    ASSERT_NE(again, nullptr);
    again->setArea(1200, 1000);
    EXPECT_EQ(again->prompt(), "half typed");
    // The question "Go" and the coach's reply; the failed apply added no message.
    EXPECT_EQ(again->messages()->count(), 2);
    EXPECT_EQ(again->replyKind(), "proposal");
    EXPECT_TRUE(again->collapsed());
    // Just the corner is compared, because the panel is still collapsed and its height differs
    // from the one it was dragged at.
    EXPECT_EQ(again->frame().topLeft(), QPointF(656, 40));
    again->close();

    // The editor opened afresh brings a new session, even for the same tactic.
    coach.openPanel("t1", std::make_shared<tactics::EditorPlaysageSession>(), [this] { return view; }, {}, {});
    EXPECT_EQ(coach.panel()->messages()->count(), 0) << "a new editor starts a new conversation";
    coach.panel()->close();
}

TEST_F(PanelTest, TheCoachCarriesTheFullContextThroughTheEditorAndWritesThePlan) {
    PlaysageCoach coach(ports(), [this] { return store; });
    // As the editor does: its callback asks the coach's seam to write.
    tactics::EditorPlaysage& seam = coach;
    // Passes the context and the proposal on to the seam and drops the board edit it yields,
    // leaving a future that tells the panel no more than success or failure. It serves as both
    // callbacks of the opening.
    const auto play = [&](tactics::EditorPlaysageContext context, tactics::EditorPlaysageProposal proposal) {
        return seam.apply(context, OrderedJson(), proposal)
            .then([](const std::optional<tactics::BoardEdit>&) {});
    };
    coach.openPanel(
        "t1", std::make_shared<tactics::EditorPlaysageSession>(), [this] { return view; }, play, play);
    PlaysagePanelModel* panel = coach.panel();
    reply(coachProposal());
    ask(*panel, "Go");
    panel->apply();
    settle(*panel);
    EXPECT_EQ(panel->errorKey(), "");
    // The fixture's three players and the two additions make 5.
    EXPECT_EQ(board().placements.size(), 5u) << "the new player and the ball joined";

    const tactics::EditorPlaysageContext bare;
    // The call sits inside await() within the macro, so the error counts whether apply throws at
    // once or delivers it through the future.
    EXPECT_THROW(await(seam.apply(bare, OrderedJson(), {})), CodedError)
        << "a context the coach did not capture";
    const auto captured = await(seam.capture("t1", "de", OrderedJson::object(), std::nullopt));
    EXPECT_EQ(captured.language, "de");
    EXPECT_EQ(captured.sportId, "football");
    EXPECT_FALSE(captured.fingerprint.empty());
    panel->close();
}

/// Dictation as a platform that offers it would run it.
class FakeSpeech final : public SpeechToText {
public:
    bool offered() const override { return true; }
    // Kept so that a test can send a status message itself, as the platform would.
    void setListeners(Listeners next) override { listeners = std::move(next); }
    QFuture<bool> initialize() override {
        ++initializations;
        return QtFuture::makeReadyFuture(ready);
    }
    // Every call replaces the stored callback, so `results` belongs to the latest attempt that got
    // as far as listening.
    QFuture<void> listen(Results next, int) override {
        results = std::move(next);
        listening = true;
        return QtFuture::makeReadyFuture();
    }
    bool isListening() const override { return listening; }
    // Sends no status to the listeners, so a panel that stops dictation has to update its own
    // state.
    QFuture<void> cancel() override {
        ++cancels;
        listening = false;
        return QtFuture::makeReadyFuture();
    }

    Listeners listeners;
    Results results;
    // Read on each initialize(), so a test can make a later attempt fail after earlier ones
    // worked.
    bool ready = true;
    bool listening = false;
    int initializations = 0;
    int cancels = 0;
};

TEST_F(PanelTest, TheDesktopRefusesDictationAndKeepsThePrompt) {
    auto panel = openPanel();
    panel->setPrompt("typed");
    // No fake is installed in this test, so the fixture's own speech port answers. The refusal has
    // to clear the starting flag as well, or the panel would go on showing that dictation is about
    // to begin.
    panel->dictate();
    ::corvane::testing::drainEvents();
    EXPECT_EQ(panel->errorKey(), "voiceError");
    EXPECT_FALSE(panel->voiceStarting());
    EXPECT_FALSE(panel->listening());
    EXPECT_EQ(panel->prompt(), "typed");
}

TEST_F(PanelTest, DictationAppendsToThePromptUntilItEnds) {
    const auto fake = std::make_shared<FakeSpeech>();
    speech = std::make_shared<PlaysageSpeech>(fake);
    auto panel = openPanel();
    panel->setPrompt(" Press ");
    panel->dictate();
    ::corvane::testing::waitUntil([&] { return !panel->voiceStarting(); });
    EXPECT_TRUE(panel->listening());
    ASSERT_TRUE(fake->results);
    // The spaces around " Press " are trimmed and a single one joins the two parts.
    fake->results("high on the left");
    EXPECT_EQ(panel->prompt(), "Press high on the left");
    // The fake's own `listening` flag stays set here, so it is the status message that must make
    // the panel stop.
    fake->listeners.status("notListening");
    EXPECT_FALSE(panel->listening());

    panel->dictate();
    ::corvane::testing::waitUntil([&] { return !panel->voiceStarting(); });
    panel->dictate();  // stops
    EXPECT_FALSE(panel->listening());
    const QString kept = panel->prompt();
    // This is still the callback of the second attempt, which the third dictate() ended; no later
    // listen() has replaced it.
    fake->results("late words");
    EXPECT_EQ(panel->prompt(), kept) << "an ended attempt's results do nothing";
    EXPECT_GE(fake->cancels, 1);

    // Two attempts have already initialized with success, and this one must still fail: the answer
    // counts anew for each attempt.
    fake->ready = false;
    panel->dictate();
    ::corvane::testing::waitUntil([&] { return !panel->voiceStarting(); });
    EXPECT_EQ(panel->errorKey(), "voiceError");

    fake->ready = true;
    panel->dictate();
    ::corvane::testing::waitUntil([&] { return !panel->voiceStarting(); });
    panel->setBackgrounded(true);
    EXPECT_FALSE(panel->listening()) << "going to the background ends dictation";
}

OrderedJson previewPlan() {
    // The plan has two steps: in step 1 "pa" dribbles to (0.45, 0.55), in step 2 "oa" blocks "pa"
    // while "pa" passes to "pb".
    return coachProposal()["reply"]["plan"];
}

TEST(PlaysagePreviewTest, StagesMovePlayersAndTheBall) {
    const OrderedJson plan = previewPlan();
    EXPECT_EQ(playsageLastStep(plan), 2);
    // A stage shows the moment before its own step is played, so stage 1 still has the starting
    // place and stage 3, one past the last step, has the result of everything.
    EXPECT_EQ(playsagePositionsAt(plan, 1).at("pa"), (Point2{0.4, 0.5}));
    EXPECT_EQ(playsagePositionsAt(plan, 2).at("pa"), (Point2{0.45, 0.55})) << "a step-1 dribble ends there";
    EXPECT_EQ(playsagePositionsAt(plan, 3).at("pa"), (Point2{0.45, 0.55})) << "a pass moves nobody";
    EXPECT_EQ(playsageBallCarrierAt(plan, 2), std::optional<std::string>("pa"));
    EXPECT_EQ(playsageBallCarrierAt(plan, 3), std::optional<std::string>("pb"));
    OrderedJson shot = plan;
    shot["actions"].push_back(coachAction("shoot", "pb", 0.5, 1.0, 3));
    // The shot is added as step 3, so at stage 4 it has been taken and nobody carries the ball.
    EXPECT_EQ(playsageBallCarrierAt(shot, 4), std::nullopt);

    // The pitch's y runs across the picture and its x runs down it. Flipped, 0.3 becomes 1 - 0.3 =
    // 0.7 across; with x zero at the bottom, 0.2 becomes 1 - 0.2 = 0.8 down.
    EXPECT_EQ(playsagePreviewPoint({0.2, 0.3}, false, true), (Point2{0.3, 0.2}));
    EXPECT_EQ(playsagePreviewPoint({0.2, 0.3}, true, false), (Point2{0.7, 0.8}));
    // Goal A at y 1 sets the first value and `xZeroAtTop` is carried into the second. The third is
    // true here, where goal A has a place, and false below, where it is null.
    const OrderedJson right = {{"A", {{"x", 0.5}, {"y", 1}}}, {"xZeroAtTop", false}};
    EXPECT_EQ(PlaysagePreviewOrientation::of(right), (PlaysagePreviewOrientation{true, false, true}));
    EXPECT_EQ(PlaysagePreviewOrientation::of({{"A", nullptr}}),
              (PlaysagePreviewOrientation{false, true, false}));
    EXPECT_EQ(PlaysagePreviewOrientation::of(nullptr), (PlaysagePreviewOrientation{}));
}

TEST(PlaysagePreviewTest, TheStageRowBlocksAndActionsFollowTheStage) {
    PlaysagePlanPreviewModel preview;
    const auto plan = std::make_shared<const OrderedJson>(previewPlan());
    const auto label = [](const std::string& id) {
        return "<" + id + ">";
    };
    preview.setInput({plan, "football", "attack", nullptr, nullptr, label}, playsageCopyFor("en"));
    // Two steps make four stages: the start, one for each step, and the end.
    const QStringList expected{"Starting positions", "Step 1 / 2", "Step 2 / 2", "Final positions"};
    for (int stage = 0; stage < expected.size(); ++stage) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(preview.stageLabel(), expected[stage]);
        std::vector<std::string> lines;
        for (const auto& row : preview.stageLines()->rows()) {
            lines.push_back(row.title);
        }
        const std::vector<std::vector<std::string>> byStage = {
            {}, {"<pa> · Dribble"}, {"<oa> · Block → <pa>", "<pa> · Pass → <pb>"}, {}};
        EXPECT_EQ(lines, byStage[static_cast<std::size_t>(stage)]);
        // The fourth call comes at the last stage and must leave the preview there, as canNext()
        // checks after the loop.
        preview.next();
    }
    EXPECT_FALSE(preview.canNext());
    EXPECT_EQ(preview.orientationNote().toStdString(),
              playsageCopyFor("en").get("previewOrientationUnknown"));

    preview.toggle("pb");
    EXPECT_EQ(preview.selectedId(), "pb");
    EXPECT_TRUE(preview.chips()->rows()[1].selected);
    preview.toggle("pb");
    EXPECT_EQ(preview.selectedId(), "");

    preview.toggle("pa");
    // The copy is equal in content but a different object, and that is enough to reset the stage
    // and the selection.
    preview.setInput(
        {std::make_shared<const OrderedJson>(*plan), "football", "attack", nullptr, nullptr, label},
        playsageCopyFor("en"));
    EXPECT_EQ(preview.stage(), 0) << "another plan starts again";
    EXPECT_EQ(preview.selectedId(), "");

    // The "actions" key is absent altogether, not just empty, so reading the plan must cope with
    // that too.
    preview.setInput({std::make_shared<const OrderedJson>(OrderedJson{{"players", OrderedJson::array()}}),
                      "football", "attack", nullptr, nullptr, label},
                     playsageCopyFor("en"));
    preview.next();
    EXPECT_EQ(preview.stageLabel(), "Final positions") << "a plan without actions has two stages";
    EXPECT_FALSE(preview.canNext());
}

// The share of pixels of a colour in the left and right halves of a painted preview.
std::pair<int, int> colourHalves(const QImage& image, QRgb colour) {
    int left = 0;
    int right = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The match is exact: a pixel blended with what lies under it, as by fading or a
            // smoothed edge, does not count.
            if (image.pixel(x, y) == colour) {
                (x < image.width() / 2 ? left : right) += 1;
            }
        }
    }
    return {left, right};
}

QImage paintedPreview(const PlaysagePreviewValue& value) {
    QImage image(420, 290, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and leftovers could happen to match the colour being
    // counted.
    image.fill(Qt::black);
    QPainter painter(&image);
    PlaysagePitchPainter().paint(painter, QSizeF(420, 290), value);
    // Painting has to be finished before the image is handed out.
    painter.end();
    return image;
}

TEST(PlaysagePreviewTest, AFlippedViewMirrorsEverythingDrawn) {
    // One own player near goal A.
    const auto plan = std::make_shared<const OrderedJson>(
        OrderedJson{{"players", {coachPlayer("p", "own", 0.5, 0.1)}}, {"actions", OrderedJson::array()}});
    PlaysagePreviewValue value;
    value.plan = plan;
    value.goalReferences = {{"A", {{"x", 0.5}, {"y", 0}}}, {"xZeroAtTop", true}};
    const auto [unflippedLeft, unflippedRight] =
        colourHalves(paintedPreview(value), PlaysagePitchPainter::kOwnColour);
    EXPECT_GT(unflippedLeft, 100);
    EXPECT_EQ(unflippedRight, 0);

    // Goal A moves to the other end while the player stays at y 0.1, so he is drawn at 1 - 0.1 =
    // 0.9 across, in the right half.
    value.goalReferences["A"]["y"] = 1;
    const auto [flippedLeft, flippedRight] =
        colourHalves(paintedPreview(value), PlaysagePitchPainter::kOwnColour);
    EXPECT_EQ(flippedLeft, 0);
    EXPECT_GT(flippedRight, 100);

    PlaysagePlanPreviewModel preview;
    preview.setInput({plan, "football", "attack", value.goalReferences, nullptr, {}}, playsageCopyFor("en"));
    EXPECT_EQ(preview.orientationNote(), "") << "the note says goal A is on the left: not shown flipped";
}

TEST(PlaysagePreviewTest, ASelectedPlayerFadesTheOthersArrows) {
    const auto plan = std::make_shared<const OrderedJson>(
        OrderedJson{{"players", {coachPlayer("p", "own", 0.2, 0.2), coachPlayer("q", "own", 0.8, 0.8)}},
                    {"actions", {coachAction("pass", "p", 0.8, 0.8, 1, "q")}}});
    PlaysagePreviewValue value;
    value.plan = plan;
    value.stage = 1;
    const QRgb cyan = PlaysagePitchPainter::kCyanAccent;
    const auto [left, right] = colourHalves(paintedPreview(value), cyan);
    EXPECT_GT(left + right, 20) << "the pass is drawn in full cyan";
    // "q" receives the pass, but the arrow belongs to "p", so selecting "q" fades it and no pixel
    // of the exact cyan is left.
    value.selectedId = "q";
    const auto [fadedLeft, fadedRight] = colourHalves(paintedPreview(value), cyan);
    EXPECT_EQ(fadedLeft + fadedRight, 0) << "another player's pass fades";
}

}  // namespace
}  // namespace corvane::playsage::testing
