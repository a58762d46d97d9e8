// The match day through the whole application, over one database file and two starts, at the
// desktop and both phone sizes: a match of the club and an opponent made in the library's dialog
// with a kickoff picked in the date picker, a library tactic added to it, its players and arrow on
// the stage, the chrome hidden after 4 s on the workspace's own clock and shown again by a tap, the
// board exported as PNG and PDF, Escape back to the library; then a restart that presents it again.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QWheelEvent>

#include "core/storage/shared_preferences.h"
#include "core/time/timestamp.h"
#include "features/matches/data/match_repository.h"
#include "features/matches/export/share_sheet.h"
#include "features/matches/presentation/workspace/match_workspace_screens.h"
#include "features/teams/data/team_providers.h"
#include "tests/app/coach_road/coach_road.h"
#include "tests/app/match_road/match_road_fixture.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/manual_timers.h"
#include "tests/support/recording_share_sheet.h"
#include "tests/support/swipe_gesture.h"

namespace corvane {
namespace {

using testing::AppStart;
using testing::await;
using testing::CoachRoad;
using testing::kRoadWaitMs;
using testing::waitUntil;

struct RoadForm {
    const char* label;
    QSize size;
};

/// The steps of the match day on one start; shots are named after the form and the theme.
class MatchRoad : public CoachRoad {
public:
    MatchRoad(AppStart& app, const RoadForm& form) : CoachRoad(app), _app(app), _form(form) {}

    void shot(const std::string& step) {
        if (testing::shotsWanted()) {
            nextFrame();
            _app.saveShot("match-day-" + step + "-" + _form.label + (testing::shotsDark() ? "-dark" : "-light"));
        }
    }
    /// What of the item can be seen: its box inside the window and every clipping item above it.
    QRectF seenBox(QQuickItem* item) {
        QRectF seen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        seen &= QRectF(QPointF(0, 0), QSizeF(_app.window().size()));
        for (QQuickItem* above = item->parentItem(); above != nullptr; above = above->parentItem()) {
            if (above->clip()) {
                seen &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
            }
        }
        return seen;
    }
    /// The item is shown and seen in the window: wholly, or where it is taller or wider than the view
    /// it scrolls in, around its centre.
    bool inWindow(const QString& name) {
        QQuickItem* item = find(name);
        if (item == nullptr) {
            return false;
        }
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRectF seen = seenBox(item);
        if (seen.contains(box.adjusted(1, 1, -1, -1))) {
            return true;
        }
        const QPointF centre = box.center();
        return seen.contains(QRectF(centre - QPointF(20, 20), QSizeF(40, 40))) &&
               (seen.height() >= 120 || seen.width() >= 120);
    }
    std::vector<double> rectOf(const QRectF& box) { return {box.x(), box.y(), box.width(), box.height()}; }
    std::vector<double> boxOf(const QString& name) {
        QQuickItem* item = find(name);
        return item ? rectOf(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))) : std::vector<double>{};
    }
    std::vector<double> seenOf(const QString& name) {
        QQuickItem* item = find(name);
        return item ? rectOf(seenBox(item)) : std::vector<double>{};
    }
    /// Scrolls the view the item lies in with the mouse wheel, as a coach would, until it is seen.
    bool scrollIntoView(const QString& name) {
        for (int turn = 0; turn < 20 && !inWindow(name); ++turn) {
            QQuickItem* item = find(name);
            // The view that cuts the item off: the first clipping item above it that does not hold it.
            const QRectF whole = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            QQuickItem* view = item->parentItem();
            while (view != nullptr &&
                   (!view->clip() ||
                    view->mapRectToScene(QRectF(0, 0, view->width(), view->height())).contains(whole))) {
                view = view->parentItem();
            }
            if (view == nullptr) {
                return false;
            }
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
            const QPointF at = shown.center();
            const int delta = box.center().y() > shown.center().y() ? -120 : 120;
            QWheelEvent wheel(at, _app.window().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // Notches a moment apart, as a hand turns the wheel.
            _wheelAt += 200;
            wheel.setTimestamp(_wheelAt);
            QGuiApplication::sendEvent(&_app.window(), &wheel);
            nextFrame();
            // The next notch once this one's scroll has come to rest.
            waitUntil([&] { return !view->property("moving").toBool(); });
        }
        return inWindow(name);
    }
    /// Clicks `name` once it is shown and seen in the window (scrolled to where it lies in a scroll
    /// view); the test fails naming it otherwise.
    void press(const QString& name) {
        nextFrame();
        ASSERT_TRUE(waitFor(name)) << name.toStdString();
        ASSERT_TRUE(waitUntil([&] { return inWindow(name) || scrollIntoView(name); }))
            << name.toStdString() << " cannot be brought into the window: it stands at "
            << ::testing::PrintToString(boxOf(name)) << ", seen at " << ::testing::PrintToString(seenOf(name));
        ASSERT_TRUE(clickKey(name)) << name.toStdString();
    }
    /// A point of the pitch in the window, clear of the chrome's header and dock and of the players.
    std::optional<QPoint> emptyPitchPoint() {
        const QSize window = _app.window().size();
        for (const auto& [x, y] : {std::pair{0.5, 0.82}, {0.2, 0.5}, {0.8, 0.5}, {0.5, 0.15}, {0.85, 0.85}}) {
            const auto on = stage().canonicalScreen({x, y});
            if (!on) {
                continue;
            }
            const QPoint at = stage().mapToScene(*on).toPoint();
            if (at.x() > 40 && at.x() < window.width() - 40 && at.y() > 130 && at.y() < window.height() - 150) {
                return at;
            }
        }
        return std::nullopt;
    }
    /// A header action of the workspace: its own button where the header has room, else the entry of
    /// the overflow menu.
    void chromeAction(const QString& action, const QString& entry) {
        nextFrame();
        if (find(action) != nullptr) {
            ASSERT_NO_FATAL_FAILURE(press(action));
        } else {
            ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("match-overflow")));
            ASSERT_NO_FATAL_FAILURE(press(entry));
        }
    }
    /// The spin box's text replaced by `digits`, typed.
    void typeInto(const QString& name, const QString& digits) {
        ASSERT_NO_FATAL_FAILURE(press(name));
        QTest::keyClick(&_app.window(), Qt::Key_A, Qt::ControlModifier);
        _app.typeText(digits);
    }
    tactics::FieldCanvas& stage() { return *qobject_cast<tactics::FieldCanvas*>(find("match-board-canvas")); }
    bool stageShows(std::size_t players, std::size_t arrows) {
        return waitUntil(
            [&] {
                QQuickItem* canvas = find("match-board-canvas");
                return canvas != nullptr && stage().inputs().placements.size() == players &&
                       stage().inputs().arrows.size() == arrows;
            });
    }
    std::size_t count(const std::string& sql, const std::string& id) {
        return await(database()->customSelect(sql, {id})).size();
    }

private:
    AppStart& _app;
    RoadForm _form;
    ulong _wheelAt = 0;
};

/// The library tactic the match presents, with the road's shots of the editor and the library.
std::string buildTactic(AppStart& app, MatchRoad& road) {
    return testing::buildPassTactic(app, road, [&](const std::string& step) { road.shot(step); });
}

/// The start's overrides: the workspace's timers on a fake clock.
std::vector<ProviderOverride> onClock(testing::ManualTimers& timers) {
    return {matches::matchWorkspaceTimersProvider.overrideWithValue(timers.factory())};
}
void themed(ProviderContainer& container) {
    if (testing::shotsDark()) {
        container.read(sharedPreferencesProvider)->setString("theme_mode", "dark");
    }
}

class MatchRoadTest : public ::testing::TestWithParam<RoadForm> {};

TEST_P(MatchRoadTest, AMatchIsMadePresentedExportedAndPresentedAgainAfterARestart) {
    const RoadForm form = GetParam();
    ::corvane::testing::TempDatabase file;
    std::string matchId;
    {
        testing::ManualTimers timers;
        AppStart app(file.path(), form.size, onClock(timers), {}, themed);
        const auto shares = std::make_shared<testing::RecordingShareSheet>();
        matches::ShareSheet::install(shares);
        MatchRoad road(app, form);
        ASSERT_NO_FATAL_FAILURE(road.chooseFootball());
        // Every section of the app is on the rail or the bar, inside the window.
        for (const char* section : {"nav-matches", "nav-tactics", "nav-teams", "nav-field-views", "nav-settings"}) {
            ASSERT_TRUE(road.waitFor(QString::fromLatin1(section))) << section;
            EXPECT_TRUE(road.inWindow(QString::fromLatin1(section))) << section;
        }
        const std::string tacticId = buildTactic(app, road);
        ASSERT_FALSE(tacticId.empty());

        // The club and its opponent.
        auto teams = app.container().read(teams::teamRepositoryProvider);
        const db::Team club = await(teams->create("club", "FC Harbour"));
        const db::Team opponent = await(teams->create("opponent", "Northside Rovers"));

        // A blank match of the two, its kickoff on the 15th of next month at 18:30, picked and typed.
        ASSERT_NO_FATAL_FAILURE(road.press(QStringLiteral("nav-matches")));
        ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches"; }));
        ASSERT_NO_FATAL_FAILURE(road.press(QStringLiteral("matches-new")));
        ASSERT_NO_FATAL_FAILURE(road.press(QStringLiteral("matches-new-blank")));
        ASSERT_TRUE(road.waitFor(QStringLiteral("matches-blank-team-a")));
        road.shot("new-match");
        ASSERT_NO_FATAL_FAILURE(road.press(QStringLiteral("matches-blank-kickoff")));
        ASSERT_NO_FATAL_FAILURE(road.press(QStringLiteral("date-picker-next")));
        const QDate day = QDate::currentDate().addMonths(1);
        const QDate kickoffDay(day.year(), day.month(), 15);
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem* cell = road.find(QStringLiteral("date-picker-day-15"));
            return cell != nullptr && cell->property("month").toInt() == kickoffDay.month() - 1;
        }));
        // Each day has a cell of its own: the 14th and the 16th stand apart from the 15th.
        const QPoint at15 = app.centreOf(road.find(QStringLiteral("date-picker-day-15")));
        EXPECT_NE(app.centreOf(road.find(QStringLiteral("date-picker-day-14"))), at15);
        EXPECT_NE(app.centreOf(road.find(QStringLiteral("date-picker-day-16"))), at15);
        ASSERT_NO_FATAL_FAILURE(road.press(QStringLiteral("date-picker-day-15")));
        road.shot("kickoff-date");
        ASSERT_NO_FATAL_FAILURE(road.press(QStringLiteral("date-picker-ok")));
        ASSERT_NO_FATAL_FAILURE(road.typeInto(QStringLiteral("matches-kickoff-hour"), QStringLiteral("18")));
        ASSERT_NO_FATAL_FAILURE(road.typeInto(QStringLiteral("matches-kickoff-minute"), QStringLiteral("30")));
        road.shot("kickoff-time");
        ASSERT_NO_FATAL_FAILURE(road.press(QStringLiteral("matches-kickoff-time-ok")));
        ASSERT_NO_FATAL_FAILURE(road.press(QStringLiteral("matches-blank-create")));
        ASSERT_TRUE(waitUntil([&] { return app.router().location().starts_with("/matches/"); }));
        matchId = app.router().location().substr(std::string("/matches/").size());
        const db::Matche match = await(
            road.database()->selectSingle(db::Query<db::MatchesTable>().where(db::MatchesTable::id.equals(matchId))));
        EXPECT_EQ(match.homeTeamId, club.id);
        EXPECT_EQ(match.awayTeamId, opponent.id);
        ASSERT_TRUE(match.kickoffAt.has_value());
        EXPECT_EQ(time::toEpochMilliseconds(*match.kickoffAt),
                  QDateTime(kickoffDay, QTime(18, 30)).toMSecsSinceEpoch());
        EXPECT_EQ(match.status, "upcoming");

        // The library tactic added from the catalog picker: its match tactic and slots are written
        // and the stage shows its players and its pass.
        ASSERT_TRUE(road.waitFor(QStringLiteral("match-board-canvas")));
        road.shot("empty-match");
        if (std::string(form.label) == "desktop") {
            // The wide header gives the card its free width: the hint is read whole.
            QQuickItem* title = road.find(QStringLiteral("identity-title"));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->property("text").toString(), "Add a tactic to this match");
            EXPECT_FALSE(title->property("truncated").toBool()) << "the empty match's hint is cut";
        }
        ASSERT_NO_FATAL_FAILURE(
            road.chromeAction(QStringLiteral("match-add-tactic"), QStringLiteral("match-overflow-add")));
        const QString card = QString::fromStdString("match-catalog-tactic-" + tacticId);
        ASSERT_TRUE(road.waitFor(card));
        road.shot("catalog");
        ASSERT_NO_FATAL_FAILURE(road.press(card));
        ASSERT_NO_FATAL_FAILURE(road.press(QStringLiteral("match-catalog-add")));
        ASSERT_TRUE(waitUntil(
            [&] {
                return road.count("SELECT id FROM match_tactics WHERE match_id = ? AND deleted_at IS NULL",
                                  matchId) == 1 &&
                       road.count("SELECT s.id FROM match_slots s JOIN match_tactics t ON t.id = "
                                  "s.match_tactic_id WHERE t.match_id = ?",
                                  matchId) == 3;
            }));
        ASSERT_TRUE(road.stageShows(3, 1));
        timers.advance(matches::MatchWorkspaceState::kCoverMs);
        road.shot("presented");
        // The add's message stands clear of the dock and its clock.
        ASSERT_TRUE(road.waitFor(QStringLiteral("match-bottom-dock")));
        // Its place, whether its few seconds are over or not.
        QQuickItem* snack = testing::findItem(app.window().contentItem(), QStringLiteral("match-workspace-snackbar"));
        ASSERT_NE(snack, nullptr);
        const QRectF message = snack->mapRectToScene(QRectF(0, 0, snack->width(), snack->height()));
        for (const char* part : {"match-bottom-dock", "match-clock"}) {
            if (QQuickItem* under = road.find(QString::fromLatin1(part)); under != nullptr && under->isVisible()) {
                EXPECT_FALSE(message.intersects(under->mapRectToScene(QRectF(0, 0, under->width(), under->height()))))
                    << "the message covers " << part;
            }
        }

        // 4 s after the last reveal the chrome fades out and takes no input; a tap on the board
        // shows it again.
        QQuickItem* chrome = road.find(QStringLiteral("match-presentation-chrome"));
        ASSERT_NE(chrome, nullptr);
        ASSERT_TRUE(waitUntil([&] { return chrome->property("shown").toBool(); }));
        // The catalog's close, when it comes after the clock moved, starts the 4 s afresh: the clock
        // runs on in steps of 4 s until the chrome has faded out.
        ASSERT_TRUE(waitUntil([&] {
            timers.advance(matches::MatchWorkspaceState::kChromeHideMs);
            return !chrome->property("shown").toBool() && !chrome->isVisible();
        }));
        EXPECT_EQ(road.find(QStringLiteral("match-back")), nullptr) << "a hidden button takes no click";
        road.shot("chrome-hidden");
        const std::optional<QPoint> empty = road.emptyPitchPoint();
        ASSERT_TRUE(empty.has_value());
        ASSERT_TRUE(testing::clickSettled(app.window(), &road.stage(),
                                          {road.stage().mapFromScene(QPointF(*empty)), true, false, "the pitch"}));
        ASSERT_TRUE(waitUntil([&] { return chrome->property("shown").toBool() && chrome->isVisible(); }));
        ASSERT_TRUE(road.waitFor(QStringLiteral("match-back")));
        EXPECT_TRUE(road.inWindow(QStringLiteral("match-back")));

        // The board exported as PNG, then as PDF: each file is handed to the share sheet and reads
        // back as what it claims to be.
        for (const char* format : {"png", "pdf"}) {
            SCOPED_TRACE(format);
            const std::size_t before = shares->requests.size();
            ASSERT_NO_FATAL_FAILURE(
                road.chromeAction(QStringLiteral("match-export"), QStringLiteral("match-overflow-export")));
            ASSERT_NO_FATAL_FAILURE(road.press(QStringLiteral("match-export-format-") + format));
            road.shot(std::string("export-") + format);
            ASSERT_NO_FATAL_FAILURE(road.press(QStringLiteral("match-export-confirm")));
            ASSERT_TRUE(waitUntil([&] { return shares->requests.size() == before + 1; }, kRoadWaitMs * 2));
            const QStringList files = shares->requests.back();
            ASSERT_EQ(files.size(), 1);
            if (std::string(format) == "png") {
                const QImage image(files.front());
                EXPECT_FALSE(image.isNull()) << files.front().toStdString();
            } else {
                QFile pdf(files.front());
                ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
                EXPECT_TRUE(pdf.read(5) == "%PDF-") << files.front().toStdString();
            }
            ASSERT_TRUE(waitUntil([&] { return road.find(QStringLiteral("match-export-confirm")) == nullptr; }));
        }
        ASSERT_TRUE(road.stageShows(3, 1)) << "the board after the export";

        // Escape leaves for the library.
        road.nextFrame();
        QTest::keyClick(&app.window(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches"; }));
        road.shot("library");
        matches::ShareSheet::install(nullptr);
        EXPECT_TRUE(app.warnings.empty()) << app.firstWarning();
    }
    {
        testing::ManualTimers timers;
        AppStart app(file.path(), form.size, onClock(timers), {}, themed);
        MatchRoad road(app, form);
        ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches"; }));
        ASSERT_NO_FATAL_FAILURE(road.press(QString::fromStdString("match-card-" + matchId)));
        ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches/" + matchId; }));
        ASSERT_TRUE(road.stageShows(3, 1));
        road.shot("presented-again");
        EXPECT_TRUE(app.warnings.empty()) << app.firstWarning();
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, MatchRoadTest,
                         ::testing::Values(RoadForm{"desktop", {1440, 900}}, RoadForm{"phone", {390, 844}},
                                           RoadForm{"phone-landscape", {844, 390}}),
                         [](const ::testing::TestParamInfo<RoadForm>& info) {
                             std::string name = info.param.label;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

/// The club and its opponent that a match of the lifetime and return roads is made between.
std::pair<db::Team, db::Team> clubAndOpponent(AppStart& app) {
    auto teams = app.container().read(teams::teamRepositoryProvider);
    db::Team club = await(teams->create("club", "FC Harbour"));
    db::Team opponent = await(teams->create("opponent", "Northside Rovers"));
    return {std::move(club), std::move(opponent)};
}

// The workspace's model ends with its page, left by the system's back or replaced by a deep link to
// another match, once the turn that left it has ended: no collector runs, and none of its timers
// (the comment poll among them) goes on. Opened again, the match gets a workspace of its own.
TEST(MatchWorkspaceLifetime, SystemBackOrADeepLinkEndsTheWorkspaceAtOnce) {
    ::corvane::testing::TempDatabase file;
    testing::ManualTimers timers;
    AppStart app(file.path(), {1440, 900}, onClock(timers));
    MatchRoad road(app, RoadForm{"desktop", {1440, 900}});
    ASSERT_NO_FATAL_FAILURE(road.chooseFootball());
    const auto sides = clubAndOpponent(app);
    const db::Team& club = sides.first;
    const db::Team& opponent = sides.second;
    auto matches = app.container().read(matches::matchRepositoryProvider);
    const auto newMatch = [&] {
        return await(
                   matches->create({.homeTeamId = club.id, .awayTeamId = opponent.id, .status = "upcoming"}))
            .id;
    };
    const std::string first = newMatch();
    const std::string second = newMatch();
    // The test navigates from outside any event: the end of the turn is its own call.
    const auto endTurn = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto open = [&](const std::string& id) -> QPointer<QObject> {
        app.router().go("/matches/" + id);
        endTurn();
        if (!road.waitFor(QStringLiteral("match-board-canvas"))) {
            return nullptr;
        }
        return road.find(QStringLiteral("match-workspace-screen"))->property("model").value<QObject*>();
    };

    QPointer<QObject> shown = open(first);
    ASSERT_FALSE(shown.isNull());
    ASSERT_GT(timers.pending(), 0) << "the comment poll runs";
    road.pressKey(Qt::Key_Back);
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches"; })) << app.router().location();
    endTurn();
    EXPECT_TRUE(shown.isNull()) << "the model outlived its page";
    EXPECT_EQ(timers.pending(), 0);

    shown = open(first);
    ASSERT_FALSE(shown.isNull());
    const QPointer<QObject> next = open(second);
    ASSERT_FALSE(next.isNull());
    EXPECT_NE(next, shown);
    EXPECT_TRUE(shown.isNull()) << "the deep link left the first workspace alive";
    app.router().go(std::string("/matches"));
    endTurn();
    EXPECT_TRUE(next.isNull());
    EXPECT_EQ(timers.pending(), 0);
    EXPECT_TRUE(app.warnings.empty()) << app.firstWarning();
}

TEST(MatchesLibraryReturn, ComingBackFromAMatchFindsTheLibrarySortedAndScrolledAsItWasLeft) {
    ::corvane::testing::TempDatabase file;
    testing::ManualTimers timers;
    AppStart app(file.path(), {1440, 900}, onClock(timers));
    MatchRoad road(app, RoadForm{"desktop", {1440, 900}});
    ASSERT_NO_FATAL_FAILURE(road.chooseFootball());
    const auto sides = clubAndOpponent(app);
    const db::Team& club = sides.first;
    const db::Team& opponent = sides.second;
    auto matches = app.container().read(matches::matchRepositoryProvider);
    std::vector<std::string> ids;
    for (int day = 1; day <= 14; ++day) {
        ids.push_back(await(matches->create({.homeTeamId = club.id,
                                             .awayTeamId = opponent.id,
                                             .kickoffAt = time::parseIso8601("2027-02-" + std::string(day < 10 ? "0" : "") +
                                                                       std::to_string(day) + "T15:00:00Z"),
                                             .status = "upcoming"}))
                          .id);
    }
    ASSERT_TRUE(road.clickKey("nav-matches"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches"; }));
    const auto library = [&]() -> QObject* {
        QQuickItem* screen = road.find(QStringLiteral("matches-library-screen"));
        return screen != nullptr ? screen->property("model").value<QObject*>() : nullptr;
    };
    ASSERT_TRUE(road.clickKey("matches-filter-sort"));
    ASSERT_TRUE(road.clickKey("menu-item-1"));
    ASSERT_TRUE(waitUntil([&] { return library()->property("sort").toInt() == 1; })) << "Kickoff was not chosen";

    QQuickItem* cards = road.find(QStringLiteral("matches-cards"));
    ASSERT_NE(cards, nullptr);
    for (int notch = 0; notch < 3; ++notch) {
        testing::turnWheel(&app.window(), app.centreOf(cards), -120);
    }
    ASSERT_TRUE(waitUntil([&] { return !cards->property("moving").toBool(); }));
    const double scrolled = cards->property("scrolled").toDouble();
    ASSERT_GT(scrolled, 100) << "the wheel did not scroll the cards";

    const auto shown = std::find_if(ids.begin(), ids.end(), [&](const std::string& id) {
        return road.insideWindow(QString::fromStdString("match-card-" + id));
    });
    ASSERT_NE(shown, ids.end());
    ASSERT_TRUE(road.clickKey(QString::fromStdString("match-card-" + *shown)));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches/" + *shown; }));
    ASSERT_TRUE(road.clickKey("match-back"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches"; }));

    ASSERT_TRUE(waitUntil([&] { return library() != nullptr && !library()->property("loading").toBool(); }));
    EXPECT_EQ(library()->property("sort").toInt(), 1) << "the library forgot its Kickoff sort";
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* back = road.find(QStringLiteral("matches-cards"));
        return back != nullptr && std::abs(back->property("scrolled").toDouble() - scrolled) < 1;
    })) << "the cards came back at " << road.find(QStringLiteral("matches-cards"))->property("scrolled").toDouble()
        << " instead of " << scrolled;
    EXPECT_TRUE(road.insideWindow(QString::fromStdString("match-card-" + *shown)));
    EXPECT_TRUE(app.warnings.empty()) << app.firstWarning();
}

}  // namespace
}  // namespace corvane
