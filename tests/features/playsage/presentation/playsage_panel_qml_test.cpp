/*
 * Drives the panel's real QML over the fixture's panel model and checks what a coach would see and
 * press. A test opens a panel, shows it in a window of a chosen size, queues the reply or failure
 * for the next request, and then acts through the controls or the model. After each turn it
 * settles twice over, first the panel's futures and then the scene, because bindings and layout
 * follow the model. Shots are saved along the way, and the last test exists just for them.
 */
#include <QQmlContext>
#include <QQuickItemGrabResult>
#include <algorithm>

#include "features/playsage/presentation/playsage_qml.h"
#include "tests/features/playsage/presentation/playsage_panel_fixture.h"
#include "tests/support/screen_harness.h"

namespace corvane::playsage::testing {
namespace {

using ::corvane::testing::KitFixture;

/// The panel's QML over a panel model of the fixture, in a window of a given size behind which a
/// light or dark editor page shows.
class PanelQmlTest : public PanelTest {
protected:
    // The types must be registered before show() loads QML that imports Corvane.Playsage.
    void SetUp() override {
        PanelTest::SetUp();
        registerPlaysageQmlTypes();
    }

    QQuickItem* show(PlaysagePanelModel& panel, QSize size, bool dark = false) {
        // Both names are set before the load, as the QML binds to them while it is being created.
        // The engine does not own the panel, so it has to outlive its use on the screen.
        kit.engine().rootContext()->setContextProperty("panelModel", &panel);
        kit.engine().rootContext()->setContextProperty("pageDark", dark);
        QQuickItem* root = kit.load(
            "import Corvane.Playsage\n"
            "Rectangle { color: pageDark ? '#0E1414' : '#F3F5F4'\n"
            "  Text { x: 24; y: 24; text: 'Tactic editor'; font.pixelSize: 22; color: pageDark ? 'white' : "
            "'#223' }\n"
            "  PlaysagePanel { objectName: 'panel-host'; anchors.fill: parent; model: panelModel } }",
            size);
        kit.settle();
        return root;
    }

    // A missing item records a failure under its name and comes back as null, so a test that can
    // go on without it checks the pointer itself.
    QQuickItem* item(const char* name) {
        QQuickItem* found = kit.find(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    /// Scrolls the conversation until `target` shows and the list stands still (a scroll to the
    /// newest message may still be running).
    QQuickItem* reveal(QQuickItem* target) {
        QQuickItem* list = item("playsage-conversation");
        QQuickItem* card = item("playsage-panel");
        auto* content = list->property("contentItem").value<QQuickItem*>();
        // The scroll to the newest message starts a timer's tick after the reply and runs on the
        // clock: only once it has ended is a place set here kept.
        const auto scrolling = [&] {
            for (const char* name : {"playsage-scroll-timer", "playsage-scroll-animation"}) {
                const QObject* scroll = card->findChild<QObject*>(QString::fromLatin1(name));
                // A timer or animation that cannot be found counts as still running, so a renamed
                // object makes the wait fail instead of letting it pass too early.
                if (scroll == nullptr || scroll->property("running").toBool()) {
                    return true;
                }
            }
            return list->property("moving").toBool();
        };
        EXPECT_TRUE(::corvane::testing::waitUntil([&] {
            // The layout is settled on each round because a finished scroll or a new delegate can
            // change the heights read below.
            kit.settle();
            if (scrolling()) {
                return false;
            }
            const double top = target->mapToItem(content, QPointF(0, 0)).y();
            // The lower bound of 0 matters when the content is shorter than the list: std::clamp
            // needs its upper limit to be no less than its lower one.
            const double most = std::max(0.0, list->property("contentHeight").toDouble() - list->height());
            // Leaves 24 above the target where the list can scroll that far. With a top of 500,
            // content of 900 and a list of 400 the limit is 500 and the place is 476; a top of 10
            // gives 0.
            const double wanted = std::clamp(top - 24.0, 0.0, most);
            if (list->property("contentY").toDouble() == wanted) {
                return true;
            }
            // Setting the place does not end the wait. The next round has to find it unchanged
            // after settling, so a scroll that moves the list meanwhile starts the work again.
            list->setProperty("contentY", wanted);
            return false;
        }));
        return target;
    }

    KitFixture kit;
};

TEST_F(PanelQmlTest, EveryControlHasItsKeyAndATurnRunsFromTheScreen) {
    auto panel = openPanel();
    ASSERT_NE(show(*panel, {1280, 800}), nullptr) << kit.error;
    EXPECT_EQ(kit.firstWarning(), "");
    for (const char* key : {"playsage-collapse", "playsage-drag-handle", "playsage-clear", "playsage-close",
                            "playsage-prompt", "playsage-mic", "playsage-send", "playsage-voice-status",
                            "playsage-privacy", "playsage-intro", "playsage-quick-formation",
                            "playsage-quick-build", "playsage-quick-analyze", "playsage-quick-select"}) {
        SCOPED_TRACE(key);
        QQuickItem* control = item(key);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible());
    }
    QQuickItem* card = item("playsage-panel");
    EXPECT_DOUBLE_EQ(card->width(), 420.0);
    // The area is 1280 - 24 = 1256 wide and begins 12 from the window's edge, which puts the card
    // at 848.
    EXPECT_DOUBLE_EQ(card->x(), 12.0 + 1256.0 - 420.0) << "at the right edge";
    kit.saveShot("empty-desktop");

    kit.click(item("playsage-quick-formation"));
    EXPECT_EQ(item("playsage-prompt")->property("text").toString().toStdString(),
              playsageCopyFor("en").get("formation"));

    // Queued before the click, so that the request it starts finds an answer waiting.
    reply(coachProposal());
    kit.click(item("playsage-send"));
    settle(*panel);
    kit.settle();
    // One request in all: the quick button filled the prompt but sent nothing.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(item("playsage-intro")->isVisible());
    // The question is message 0, so the reply is message 1.
    ASSERT_NE(kit.find("playsage-message-1"), nullptr);
    EXPECT_TRUE(item("playsage-review")->isVisible());
    EXPECT_TRUE(item("playsage-preview")->isVisible());
    EXPECT_EQ(item("playsage-preview-stage")->property("text").toString(), "Starting positions");
    kit.saveShot("review-setup");
    kit.click(reveal(item("playsage-preview-next")));
    EXPECT_EQ(panel->preview()->stage(), 1);
    // The second press moves on to stage 2, the step the next shot is named after.
    kit.click(item("playsage-preview-next"));
    kit.click(reveal(item("playsage-preview-chip-pa")));
    EXPECT_EQ(panel->preview()->selectedId(), "pa");
    kit.saveShot("review-step-2-selected");

    // Pressed as a signal: the list is still scrolling to the reply, which moves the button.
    QMetaObject::invokeMethod(reveal(item("playsage-apply")), "clicked");
    settle(*panel);
    kit.settle();
    EXPECT_TRUE(panel->applied());
    // Once applied, the button is disabled, so the same proposal cannot be pressed onto the board
    // again.
    EXPECT_FALSE(item("playsage-apply")->isEnabled());
    kit.saveShot("applied");

    kit.click(item("playsage-collapse"));
    EXPECT_TRUE(panel->collapsed());
    EXPECT_FALSE(item("playsage-conversation")->isVisible());
    EXPECT_FALSE(item("playsage-privacy")->isVisible());
    kit.saveShot("collapsed");
}

TEST_F(PanelQmlTest, AFailureShowsItsTextAboveTheInput) {
    auto panel = openPanel();
    ASSERT_NE(show(*panel, {1280, 800}, true), nullptr) << kit.error;
    // The failure waits for the next request; the panel must turn a timeout into the "offline"
    // text.
    fail(std::make_exception_ptr(TimeoutError(110000)));
    panel->setPrompt("Help");
    kit.click(item("playsage-send"));
    settle(*panel);
    kit.settle();
    QQuickItem* error = item("playsage-error");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->property("text").toString().toStdString(), playsageCopyFor("en").get("offline"));
    // The question stays in the input after a failure, so it can be sent again without typing.
    EXPECT_EQ(item("playsage-prompt")->property("text").toString(), "Help");
    kit.saveShot("error-dark");
}

TEST_F(PanelQmlTest, ANarrowWindowGetsThePanelAtItsFullWidth) {
    auto panel = openPanel();
    ASSERT_NE(show(*panel, {400, 780}), nullptr) << kit.error;
    // 420 does not fit into 400 - 24 = 376, so the card takes all of that.
    EXPECT_DOUBLE_EQ(item("playsage-panel")->width(), 376.0);
    EXPECT_DOUBLE_EQ(item("playsage-panel")->x(), 12.0);
    kit.saveShot("narrow-400");
}

TEST_F(PanelQmlTest, UnderThreeHundredSixtyOfHeightThePanelScrollsAsAWhole) {
    auto panel = openPanel();
    ASSERT_NE(show(*panel, {844, 330}), nullptr) << kit.error;
    QQuickItem* card = item("playsage-panel");
    // 330 - 24 = 306. The content keeps a height of 520, so 520 - 306 = 214 or more of it is out
    // of sight until scrolled.
    EXPECT_DOUBLE_EQ(card->height(), 306.0) << "the area less the inset";
    QQuickItem* scroll = item("playsage-panel-scroll");
    EXPECT_DOUBLE_EQ(scroll->property("contentHeight").toDouble(), 520.0);
    EXPECT_TRUE(scroll->property("interactive").toBool());
    kit.saveShot("short-330");
    // Scrolled to its end, the send button and the privacy note are inside the card.
    scroll->setProperty("contentY", 520.0 - scroll->height());
    kit.settle();
    for (const char* key : {"playsage-send", "playsage-privacy"}) {
        SCOPED_TRACE(key);
        // Measured in the card's coordinates, where 0 and the card's height are the visible
        // limits, whatever the scroll position.
        const QRectF box =
            item(key)->mapRectToItem(card, QRectF(0, 0, item(key)->width(), item(key)->height()));
        EXPECT_GE(box.top(), 0.0);
        EXPECT_LE(box.bottom(), card->height());
    }
    // With room again it fills the panel and does not scroll.
    kit.window().resize(844, 700);
    // The loaded root is given the new size as well as the window, so the panel's area changes
    // with it.
    kit.window().contentItem()->childItems().front()->setSize({844, 700});
    kit.settle();
    EXPECT_DOUBLE_EQ(card->height(), 676.0);
    // 676 is more than the 520 the content needs, so the content stretches to the scroll area and
    // nothing is left to scroll.
    EXPECT_DOUBLE_EQ(scroll->property("contentHeight").toDouble(), scroll->height());
    EXPECT_FALSE(scroll->property("interactive").toBool());
}

TEST_F(PanelQmlTest, TheKeyboardLiftsThePanelAboveIt) {
    auto panel = openPanel();
    ASSERT_NE(show(*panel, {390, 844}), nullptr) << kit.error;
    // Set on the host by hand, standing for the keyboard's height, so no real keyboard is needed.
    item("panel-host")->setProperty("keyboardHeight", 320.0);
    kit.settle();
    QQuickItem* card = item("playsage-panel");
    EXPECT_DOUBLE_EQ(card->height(), 844.0 - 320.0 - 24.0);
    // The card is 500 high and must end by 512, which leaves the inset of 12 between it and the
    // keyboard at 524.
    EXPECT_LE(card->y() + card->height(), 844.0 - 320.0 - 12.0) << "the whole card above the keyboard";
    kit.saveShot("keyboard-phone");
    item("panel-host")->setProperty("keyboardHeight", 0.0);
    kit.settle();
    // Without the keyboard 844 - 24 = 820 is free, so the card returns to its usual 760 instead of
    // filling the space.
    EXPECT_DOUBLE_EQ(card->height(), 760.0);
}

// The states a coach meets, as pictures: light and dark, desktop, phone and phone landscape.
TEST_F(PanelQmlTest, ScreensOfEveryState) {
    if (!::corvane::testing::shotsWanted()) {
        GTEST_SKIP() << "pictures only when CORVANE_SHOTS_DIR names a folder";
    }
    const struct {
        const char* name;
        QSize size;
    } sizes[] = {{"desktop", {1280, 800}}, {"phone", {390, 844}}, {"phone-landscape", {844, 390}}};
    // Two page colours times three sizes make six passes, each starting from the same board, a new
    // session and a new panel.
    for (const bool dark : {false, true}) {
        for (const auto& size : sizes) {
            const std::string suffix = std::string(size.name) + (dark ? "-dark" : "-light");
            // Back to the three players the proposal is made for: the last picture applied it.
            await(database->deleteWhere<db::TacticPlacementsTable>(
                !db::TacticPlacementsTable::id.isIn(std::vector<std::string>{"pa", "pb", "oa"})));
            session = std::make_shared<PlaysageSession>();
            // Goal A lies at y 0 and x is zero at the top, so the preview is drawn unflipped and
            // its orientation is known.
            view = {
                {"kind", "procedural"},
                {"camera", {{"azimuthDeg", 0}}},
                {"goalReferences",
                 {{"basis", "source_view_left_to_right"},
                  {"A", {{"x", 0.5}, {"y", 0}}},
                  {"B", {{"x", 0.5}, {"y", 1}}},
                  {"xZeroAtTop", true}}},
                {"visiblePolygon",
                 {{{"x", 0}, {"y", 0}}, {{"x", 1}, {"y", 0}}, {{"x", 1}, {"y", 1}}, {{"x", 0}, {"y", 1}}}}};
            auto panel = openPanel();
            ASSERT_NE(show(*panel, size.size, dark), nullptr) << kit.error;
            kit.saveShot("empty-" + suffix);

            // Held by a shared pointer because a QPromise can be moved but not copied, and both
            // the queued reply and the code below use it.
            auto pending = std::make_shared<QPromise<OrderedJson>>();
            pending->start();
            // The future stays open, which holds the panel in its busy state for as long as the
            // picture takes.
            replies.push_back([pending] { return pending->future(); });
            panel->setPrompt("How do we beat their press?");
            panel->send();
            ::corvane::testing::waitUntil([&] { return panel->busy(); });
            kit.saveShot("busy-" + suffix);
            pending->addResult(coachReply("clarify", "Which side do they press from?",
                                          {{"choices", {"Left", "Right", "Both"}}}));
            // The result alone does not complete the future; finish() does, and settle() below
            // relies on the turn ending.
            pending->finish();
            settle(*panel);
            kit.saveShot("choices-" + suffix);

            reply(coachProposal());
            // Picking "Left" answers the coach's question and starts the next turn, so the
            // proposal is queued just before.
            panel->pickChoice(0);
            settle(*panel);
            kit.settle();
            // From the starting positions to step 2, the stage with both the block and the pass.
            panel->preview()->next();
            panel->preview()->next();
            reveal(item("playsage-preview-pitch"));
            kit.saveShot("review-" + suffix);
            panel->apply();
            settle(*panel);
            kit.saveShot("applied-" + suffix);

            reply(coachReply(
                "camera", "Look from the left touchline.",
                {{"camera", {{"focusX", 0.42}, {"focusY", 0.71}, {"zoom", 1.25}, {"rotateDeg", 10}}}}));
            panel->setPrompt("Show it from the side");
            panel->send();
            settle(*panel);
            kit.saveShot("camera-" + suffix);

            // An error that carries a code, unlike the timeout above, so this picture shows the
            // text for that code.
            fail(std::make_exception_ptr(CodedError("stale_proposal")));
            panel->setPrompt("Again");
            panel->send();
            settle(*panel);
            kit.saveShot("error-" + suffix);

            panel->toggleCollapsed();
            kit.saveShot("collapsed-" + suffix);
            panel->toggleCollapsed();
            panel->close();
        }
    }
}

}  // namespace
}  // namespace corvane::playsage::testing
