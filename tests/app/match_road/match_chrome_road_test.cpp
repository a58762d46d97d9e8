// The workspace chrome through the whole application at the desktop size: after each of the moments
// that once left its buttons dead (a match just made, the catalog closed, a playback ended, an export
// finished) every header and dock button is clicked where it stands, with the pointer moved onto it
// as a hand moves it, and does what it says. A second road, at a low and an upright window, opens a
// match from the library and closes each overlay by Escape and by its scrim, in a seeded random
// order, half of the clicks landing as the chrome's hide comes due under the resting pointer.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <cstdio>
#include <random>

#include "features/matches/export/share_sheet.h"
#include "features/matches/presentation/workspace/match_workspace_screen_model.h"
#include "features/matches/presentation/workspace/match_workspace_screens.h"
#include "features/matches/data/match_providers.h"
#include "features/teams/data/team_providers.h"
#include "tests/app/coach_road/coach_road.h"
#include "tests/app/match_road/match_road_fixture.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/manual_timers.h"
#include "features/matches/presentation/workspace/match_workspace_state.h"
#include "tests/support/recording_share_sheet.h"

namespace corvane {
namespace {

using testing::AppStart;
using testing::await;
using testing::CoachRoad;
using testing::waitUntil;

/// The texts of the tooltips shown in the window.
QStringList shownTooltips(QQuickWindow& window) {
    QStringList texts;
    for (QQuickItem* layer : window.contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay")) {
            continue;
        }
        for (QQuickItem* shown : layer->childItems()) {
            if (shown->isVisible() && shown->parent() != nullptr && shown->parent()->inherits("QQuickToolTip")) {
                texts << shown->parent()->property("text").toString();
            }
        }
    }
    return texts;
}

class MatchChromeRoad : public CoachRoad {
public:
    MatchChromeRoad(AppStart& app, testing::ManualTimers& timers) : CoachRoad(app), _app(app), _timers(timers) {}

    matches::MatchWorkspaceScreenModel& model() {
        return *qobject_cast<matches::MatchWorkspaceScreenModel*>(
            find("match-workspace-screen")->property("model").value<QObject*>());
    }
    /// Moves the pointer onto the item as a hand does, rests it there until its tooltip is up when it
    /// has one, and clicks where it stands.
    void clickByPlace(const QString& key, bool hideDue = false, bool* chromeOnScreen = nullptr) {
        nextFrame();
        ASSERT_TRUE(waitFor(key)) << key.toStdString();
        QQuickItem* target = find(key);
        ASSERT_TRUE(testing::settleOnItem(_app.window(), target)) << key.toStdString();
        const QPoint at = _app.centreOf(target);
        for (const QPoint step : {QPoint(-40, 24), QPoint(-12, 6), QPoint(0, 0)}) {
            QTest::mouseMove(&_app.window(), at + step);
        }
        if (!target->property("tooltip").toString().isEmpty()) {
            const bool up = waitUntil([&] { return !shownTooltips(_app.window()).empty(); });
            if (!up) dump(_app.window().contentItem(), QPointF(at), 0);
            ASSERT_TRUE(up) << key.toStdString();
        }
        if (hideDue) {
            // The chrome's hide comes due while the hand rests there, as after a pause of a few
            // seconds; the click lands while it fades, or after it went.
            _timers.advance(matches::MatchWorkspaceState::kChromeHideMs);
            ASSERT_TRUE(waitUntil([&] {
                QQuickItem* chrome = find("match-presentation-chrome");
                return chrome == nullptr || chrome->opacity() < 1.0;
            }));
            QQuickItem* chrome = find("match-presentation-chrome");
            *chromeOnScreen = chrome != nullptr && chrome->opacity() > 0.0;
        }
        QTest::mouseClick(&_app.window(), Qt::LeftButton, {}, at);
    }
    /// The layer a chrome button opens is shown; Escape, with a tooltip up or not, closes it.
    void opensAndEscapes(const QString& button, const QString& layer) {
        ASSERT_NO_FATAL_FAILURE(clickByPlace(button));
        ASSERT_TRUE(waitFor(layer)) << button.toStdString() << " did nothing";
        EXPECT_FALSE(shownTooltips(_app.window()).contains(find(button)->property("tooltip").toString()))
            << "the tooltip of " << button.toStdString() << " stays over " << layer.toStdString();
        nextFrame();
        QTest::keyClick(&_app.window(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return find(layer) == nullptr; })) << "Escape left " << layer.toStdString();
        EXPECT_TRUE(_app.router().location().starts_with("/matches/"));
    }
    /// Every header button that opens a layer answers, and so does play.
    void everyButtonAnswers(const std::string& moment) {
        SCOPED_TRACE(moment);
        nextFrame();
        ASSERT_TRUE(model().view().chromeVisible);
        ASSERT_NO_FATAL_FAILURE(opensAndEscapes("match-navigate", "match-overview"));
        ASSERT_NO_FATAL_FAILURE(opensAndEscapes("match-add-tactic", "match-catalog"));
        if (model().view().tacticCount > 0) {
            ASSERT_NO_FATAL_FAILURE(opensAndEscapes("match-export", "match-export-panel"));
            ASSERT_NO_FATAL_FAILURE(clickByPlace("match-play-tactic"));
            ASSERT_TRUE(waitUntil([&] { return model().view().playing; })) << "play did nothing";
            EXPECT_FALSE(model().view().chromeVisible) << "playing hides the chrome";
            // The pause where the play button stood: the chrome comes back first, on the tap.
            model().togglePlay();
            ASSERT_TRUE(waitUntil([&] { return !model().view().playing && model().view().chromeVisible; }));
        }
    }
    /// Lets the cover of a change go, on the workspace's clock, once it has come.
    void coverGone() {
        ASSERT_TRUE(waitUntil([&] { return !model().view().coverLabel.isEmpty(); }));
        ASSERT_TRUE(waitUntil([&] {
            _timers.advance(matches::MatchWorkspaceState::kCoverMs);
            nextFrame();
            return model().view().coverLabel.isEmpty() && find("match-category-cover") == nullptr;
        }));
    }

    void dump(QQuickItem* item, QPointF scene, int depth) {
        const QPointF local = item->mapFromScene(scene);
        if (!item->isVisible() || (!item->contains(local) && item->clip())) return;
        const auto kids = item->childItems();
        if (item->contains(local) && item->width() > 0)
            fprintf(stderr, "%*s%s(%s) enabled=%d op=%.2f z=%.0f hover=%d\n", depth, "", item->metaObject()->className(),
                    qPrintable(item->objectName()), item->isEnabled(), item->opacity(), item->z(), item->acceptHoverEvents());
        for (QQuickItem* kid : kids) dump(kid, scene, depth + 1);
    }

private:
    AppStart& _app;
    testing::ManualTimers& _timers;
};

TEST(MatchChromeRoadTest, EveryChromeButtonAnswersAfterEachMomentThatOnceLeftItDead) {
    ::corvane::testing::TempDatabase file;
    testing::ManualTimers timers;
    AppStart app(file.path(), {1440, 900},
                 {matches::matchWorkspaceTimersProvider.overrideWithValue(timers.factory())});
    const auto shares = std::make_shared<testing::RecordingShareSheet>();
    matches::ShareSheet::install(shares);
    MatchChromeRoad road(app, timers);
    ASSERT_NO_FATAL_FAILURE(road.chooseFootball());
    const std::string tacticId = testing::buildPassTactic(app, road);
    ASSERT_FALSE(tacticId.empty());
    auto teams = app.container().read(teams::teamRepositoryProvider);
    await(teams->create("club", "FC Harbour"));
    await(teams->create("opponent", "Northside Rovers"));

    // A match just made in the library's dialog.
    ASSERT_TRUE(road.clickKey("nav-matches"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches"; }));
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("matches-new"));
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("matches-new-blank"));
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("matches-blank-create"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location().starts_with("/matches/"); }));
    ASSERT_TRUE(road.waitFor("match-add-tactic"));
    ASSERT_NO_FATAL_FAILURE(road.everyButtonAnswers("a match just made"));

    // The catalog closed on its add.
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("match-add-tactic"));
    const QString card = QString::fromStdString("match-catalog-tactic-" + tacticId);
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace(card));
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("match-catalog-add"));
    ASSERT_TRUE(waitUntil([&] { return road.find("match-catalog") == nullptr && road.model().view().tacticCount == 1; }));
    ASSERT_NO_FATAL_FAILURE(road.coverGone());
    ASSERT_NO_FATAL_FAILURE(road.everyButtonAnswers("the catalog closed"));

    // A playback that ran to its end.
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("match-play-tactic"));
    ASSERT_TRUE(waitUntil([&] { return road.model().view().playing; }));
    ASSERT_TRUE(waitUntil([&] { return !road.model().view().playing; }));
    ASSERT_TRUE(waitUntil([&] { return road.model().view().chromeVisible; })) << "the end shows the chrome";
    ASSERT_NO_FATAL_FAILURE(road.everyButtonAnswers("a playback ended"));

    // An export that finished.
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("match-export"));
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("match-export-format-png"));
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("match-export-confirm"));
    ASSERT_TRUE(waitUntil([&] { return shares->requests.size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return road.find("match-export-panel") == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(road.everyButtonAnswers("an export finished"));

    // With the export overlay's close tooltip up, Escape closes the overlay.
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("match-export"));
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("match-export-close"));
    ASSERT_TRUE(waitUntil([&] { return road.find("match-export-panel") == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("match-export"));
    QQuickItem* close = road.find("match-export-close");
    ASSERT_NE(close, nullptr);
    QTest::mouseMove(&app.window(), app.centreOf(close));
    ASSERT_TRUE(waitUntil([&] { return !shownTooltips(app.window()).empty(); }));
    QTest::keyClick(&app.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return road.find("match-export-panel") == nullptr; }));

    // An open menu takes its own Escape; the next one leaves, and Back by its place does too.
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("match-delete-match"));
    ASSERT_TRUE(road.waitFor("match-delete-match-entry"));
    QTest::keyClick(&app.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return road.find("match-delete-match-entry") == nullptr; }));
    EXPECT_TRUE(app.router().location().starts_with("/matches/"));
    ASSERT_NO_FATAL_FAILURE(road.clickByPlace("match-back"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches"; }));
    matches::ShareSheet::install(nullptr);
    EXPECT_TRUE(app.warnings.empty()) << app.firstWarning();
}

/// Logs every press and release an item receives while `armed`, so that a dead click names what
/// took it.
class PressLog : public QObject {
public:
    bool armed = false;
    QStringList seen;
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress;
        if (armed && (press || event->type() == QEvent::MouseButtonRelease) &&
            qobject_cast<QQuickItem*>(receiver) != nullptr) {
            seen << QStringLiteral("%1 %2(%3)")
                        .arg(press ? "press" : "release",
                             receiver->metaObject()->className(), receiver->objectName());
        }
        return false;
    }
};

struct RoadSize {
    QSize size;
};

class MatchChromeRandomRoad : public ::testing::TestWithParam<RoadSize> {};

TEST_P(MatchChromeRandomRoad, EveryClickAfterOpeningAndClosingActs) {
    ::corvane::testing::TempDatabase file;
    testing::ManualTimers timers;
    AppStart app(file.path(), GetParam().size,
                 {matches::matchWorkspaceTimersProvider.overrideWithValue(timers.factory())});
    const auto shares = std::make_shared<testing::RecordingShareSheet>();
    matches::ShareSheet::install(shares);
    MatchChromeRoad road(app, timers);
    PressLog log;
    qApp->installEventFilter(&log);
    ASSERT_NO_FATAL_FAILURE(road.chooseFootball());
    const std::string tacticId = testing::buildPassTactic(app, road);
    ASSERT_FALSE(tacticId.empty());

    auto teams = app.container().read(teams::teamRepositoryProvider);
    const db::Team club = await(teams->create("club", "FC Harbour"));
    const db::Team opponent = await(teams->create("opponent", "Northside Rovers"));
    const std::string matchId = await(app.container().read(matches::matchRepositoryProvider)
                                          ->create({.homeTeamId = club.id, .awayTeamId = opponent.id,
                                                    .status = "upcoming"}))
                                    .id;
    const QString matchCard = QString::fromStdString("match-card-" + matchId);
    // The library's card, brought into a low window's sight and clicked where it stands.
    const auto openFromLibrary = [&] {
        ASSERT_TRUE(road.waitFor(matchCard));
        road.nextFrame();
        QQuickItem* shown = road.find(matchCard);
        QQuickItem* list = shown->parentItem();
        while (list != nullptr && !list->inherits("QQuickFlickable")) list = list->parentItem();
        if (list != nullptr && !road.insideWindow(matchCard)) {
            list->setProperty("contentY", shown->mapToItem(list->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y());
        }
        ASSERT_NO_FATAL_FAILURE(road.clickByPlace(matchCard));
        ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches/" + matchId; }));
        ASSERT_TRUE(road.waitFor("match-navigate"));
    };
    ASSERT_TRUE(road.clickKey("nav-matches"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches"; }));
    ASSERT_NO_FATAL_FAILURE(openFromLibrary());
    road.model().openCatalog();
    ASSERT_TRUE(road.waitFor("match-catalog"));
    road.model().addCatalogTactics(QVariant(QStringList{QString::fromStdString(tacticId)}));
    ASSERT_TRUE(waitUntil([&] { return road.find("match-catalog") == nullptr && road.model().view().tacticCount == 1; }));
    ASSERT_NO_FATAL_FAILURE(road.coverGone());

    const unsigned seed = qEnvironmentVariableIsSet("CORVANE_ROAD_SEED")
                              ? qEnvironmentVariableIntValue("CORVANE_ROAD_SEED") : 20261229u;
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    struct Opens {
        QString button;
        QString layer;
        QString scrim;
    };
    const std::vector<Opens> opens = {{"match-navigate", "match-overview", "match-overview-scrim"},
                                      {"match-add-tactic", "match-catalog", "match-catalog-scrim"},
                                      {"match-export", "match-export-panel", "match-export-scrim"}};
    // One click by place; whether it did what it says, with what took the press when not.
    // One click by place, half of them as the chrome's hide comes due; whether it did what it says,
    // with what took the press when not. A click after the chrome went only shows it again, and
    // the next one acts.
    const auto acts = [&](const QString& button, const std::function<bool()>& done) {
        log.seen.clear();
        log.armed = true;
        bool onScreen = true;
        const bool hideDue = random() % 2 == 0;
        road.clickByPlace(button, hideDue, &onScreen);
        if (hideDue && !onScreen) {
            if (!waitUntil([&] { return road.model().view().chromeVisible; })) {
                return (button + " after the chrome went did not show it").toStdString();
            }
            log.seen.clear();
            road.clickByPlace(button);
        }
        const bool acted = waitUntil(done);
        log.armed = false;
        return acted ? std::string()
                     : (button + (hideDue ? " (hide due)" : "") + " dead: " + log.seen.join(", ")).toStdString() +
                           " at " + app.router().location();
    };
    for (int turn = 0; turn < 100; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const int pick = int(random() % 5);
        if (pick < 3) {
            const Opens& open = opens[pick];
            if (road.find(open.button) == nullptr || !road.find(open.button)->isVisible()) continue;
            const std::string dead = acts(open.button, [&] { return road.find(open.layer) != nullptr; });
            ASSERT_EQ(dead, "");
            road.nextFrame();
            if (random() % 2 == 0) {
                QTest::keyClick(&app.window(), Qt::Key_Escape);
            } else {
                QQuickItem* scrim = road.find(open.scrim);
                ASSERT_NE(scrim, nullptr);
                QTest::mouseClick(&app.window(), Qt::LeftButton, {}, scrim->mapToScene(QPointF(8, scrim->height() / 2)).toPoint());
            }
            ASSERT_TRUE(waitUntil([&] { return road.find(open.layer) == nullptr; })) << open.layer.toStdString();
        } else if (pick == 3) {
            const std::string dead = acts("match-play-tactic", [&] { return road.model().view().playing; });
            ASSERT_EQ(dead, "");
            road.model().togglePlay();
            ASSERT_TRUE(waitUntil([&] { return !road.model().view().playing && road.model().view().chromeVisible; }));
        } else {
            const std::string dead = acts("match-back", [&] { return app.router().location() == "/matches"; });
            ASSERT_EQ(dead, "");
            ASSERT_NO_FATAL_FAILURE(openFromLibrary());
        }
    }
    qApp->removeEventFilter(&log);
    matches::ShareSheet::install(nullptr);
    EXPECT_TRUE(app.warnings.empty()) << app.firstWarning();
}

INSTANTIATE_TEST_SUITE_P(Windows, MatchChromeRandomRoad,
                         ::testing::Values(RoadSize{{844, 390}}, RoadSize{{390, 844}}),
                         [](const auto& info) {
                             return std::to_string(info.param.size.width()) + "x" +
                                    std::to_string(info.param.size.height());
                         });

}  // namespace
}  // namespace corvane
