/*
 * Loads the workspace's views one at a time, fills them with invented match data and saves
 * pictures of them for a person to look at. One parameterised test receives a layout and a theme,
 * builds a file suffix from the two, and then works through one block per view. A block creates
 * its own fixture, loads the view from a few lines of property text, supplies the values that
 * cannot be written as text, and shoots. The assertions cover loading alone, so a view that loads
 * but looks wrong still passes. Without the folder variable the test is skipped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "core/sports/sport_registry.h"
#include "features/matches/presentation/workspace/views/match_assign_drawer_model.h"
#include "features/matches/presentation/workspace/views/match_catalog_picker_model.h"
#include "tests/features/matches/presentation/workspace/views/views_fixture.h"

namespace corvane::matches {
namespace {

using namespace std::chrono_literals;
using testing::kDesktop;
using testing::kPhone;
using testing::kPhoneLandscape;
using testing::ViewLayout;
using testing::ViewsFixture;

// Screenshots of every view, light and dark, at the three layouts: only with CORVANE_SHOTS_DIR set
// (run under xvfb-run with QT_QPA_PLATFORM=xcb, so that the glass is blurred).

db::Player shotPlayer(const std::string& id, const std::string& name, int number,
                      const std::string& position) {
    db::Player player{};
    player.id = id;
    player.teamId = "club";
    player.displayName = name;
    player.shirtNumber = number;
    player.primaryPositionCode = position;
    return player;
}

db::MatchTactic shotTactic(const std::string& id, const std::string& name, const std::string& category) {
    db::MatchTactic tactic{};
    tactic.id = id;
    tactic.matchId = "m1";
    tactic.name = name;
    tactic.category = category;
    return tactic;
}

// Updated at the very instant the picker block takes as its present time, and created 24 hours
// before it, so an age worked out from these rows is the same on every run.
db::Tactic shotLibraryTactic(const std::string& id, const std::string& name, const std::string& category,
                             const std::string& playType) {
    const Timestamp now = time::fromEpochMilliseconds(1'700'000'000'000);
    db::Tactic row{};
    row.id = id;
    row.workspaceId = "w1";
    row.name = name;
    row.category = category;
    row.playType = playType;
    row.phaseSide = "centre";
    row.style = "mixed";
    row.tags = "[]";
    row.status = "draft";
    row.createdAt = now - 24h;
    row.updatedAt = now;
    return row;
}

// Writes the layout as property lines to be put ahead of a view's own lines. The assign and
// replace blocks pass false to leave out desktopPlatform: QML refuses to create an object that is
// given a property its type does not declare.
QByteArray layoutOf(const ViewLayout& layout, bool withDesktop = true) {
    return QByteArray(" widthClass: \"") + layout.widthClass +
           "\"\n phoneLandscape: " + (layout.phoneLandscape ? "true" : "false") + "\n" +
           (withDesktop
                ? QByteArray(" desktopPlatform: ") + (layout.desktopPlatform ? "true" : "false") + "\n"
                : QByteArray());
}

class WorkspaceViewShots : public ::testing::TestWithParam<std::tuple<ViewLayout, bool>> {};

TEST_P(WorkspaceViewShots, EveryViewAtEachLayout) {
    // Checked before any fixture is made, so an ordinary test run pays nothing for this suite and
    // reports it as skipped rather than passed.
    if (std::getenv("CORVANE_SHOTS_DIR") == nullptr) {
        GTEST_SKIP() << "CORVANE_SHOTS_DIR is not set";
    }
    const auto& [layout, dark] = GetParam();
    // For a layout named x in the dark theme this gives "-x-dark", and the first picture becomes
    // "chrome-x-dark". Both parts are needed, or the runs would overwrite one another's files.
    const std::string suffix = std::string("-") + layout.name + (dark ? "-dark" : "-light");
    const MatchPresentationPosition position{.categoryId = "corners",
                                             .categoryLabel = "Corners",
                                             .title = "Near-post flick",
                                             .playType = "attack",
                                             .index = 2,
                                             .total = 5};
    {
        // The fixture lives as long as its block, so one view is torn down before the next is
        // loaded and no property carries over.
        ViewsFixture f(dark);
        // The elapsed 4200 ms fall in the second of the three frames, which starts at 3000 and
        // ends where the third starts, at 6000.
        ASSERT_NE(
            f.load(
                "MatchPresentationChrome",
                " hasAnimation: true\n totalMs: 12000\n elapsedMs: 4200\n frameStartsMs: [0, 3000, 6000]\n"
                " showTypeRail: true\n canAddTactics: true\n canRemoveTactic: true\n canDeleteMatch: true\n"
                " canExport: true\n canShare: true\n canComment: true\n unreadComments: 2\n"
                " showAssignHint: true\n showSwipeHint: true\n hasNextTactic: true\n hasNextType: true\n"
                " hasOurTeam: true\n ourTeamName: \"North Shore Rovers\"\n",
                layout),
            nullptr)
            << f.kit.error;
        // The position is a C++ value with no spelling in the property text, so it is set on the
        // loaded view, before the picture is taken.
        f.set("position", QVariant::fromValue(MatchPositionValue(position)));
        f.shoot("chrome" + suffix);
    }
    {
        ViewsFixture f(dark);
        ASSERT_NE(f.load("MatchCategoryCover", " label: \"Corners\"\n supporting: \"3 tactics\"\n", layout),
                  nullptr);
        f.shoot("cover" + suffix);
    }
    {
        ViewsFixture f(dark);
        ASSERT_NE(f.load("MatchOverviewOverlay", layoutOf(layout) + " currentTacticId: \"t2\"\n", layout),
                  nullptr);
        const sports::TacticTaxonomy taxonomy = sports::SportRegistry::require("football").taxonomy();
        const std::vector<db::MatchTactic> tactics{shotTactic("t1", "Build from the back", "open_play"),
                                                   shotTactic("t2", "Near-post flick", "corners"),
                                                   shotTactic("t3", "Short corner", "corners")};
        // The first callback files a tactic under its own category, giving one open-play and two
        // corner tactics; the second calls all three attacking. The current tactic, t2, is one of
        // the corners.
        f.set("listing",
              QVariant::fromValue(MatchBoardListing(
                  MatchTacticIndex::from(
                      tactics, [](const db::MatchTactic& t) { return std::optional(t.category); }, taxonomy),
                  [](const db::MatchTactic&) { return std::optional<std::string>("attack"); }, taxonomy)));
        // The overlay is opened through its model once the listing is in place, so the picture
        // shows it filled.
        QMetaObject::invokeMethod(f.view->property("model").value<QObject*>(), "open");
        f.shoot("overview" + suffix);
    }
    {
        ViewsFixture f(dark);
        MatchAssignSquad::Data data;
        data.players = {shotPlayer("p1", "Nia Stone", 9, "ST"), shotPlayer("p2", "Omar Vale", 6, "CM"),
                        shotPlayer("p3", "Zoë Marsh", 11, "LW"), shotPlayer("p4", "Ivo Kent", 4, "CB")};
        data.assignedPlayerIds = {"p1", "p4"};
        // Taken from the list while data still owns it: the std::move below empties data, so this
        // order matters. The current player, p1, is also one of the two assigned ones.
        data.currentPlayer = data.players.front();
        data.teamName = "North Shore Rovers";
        // The name shotSquad has to exist in the root context before the load, because the text
        // "squad: shotSquad" is resolved when the view is created.
        f.kit.engine().rootContext()->setContextProperty(
            "shotSquad", QVariant::fromValue(MatchAssignSquad(std::move(data))));
        ASSERT_NE(f.load("MatchAssignDrawer", layoutOf(layout, false) + " squad: shotSquad\n", layout),
                  nullptr);
        f.shoot("assign" + suffix);
    }
    {
        ViewsFixture f(dark);
        ASSERT_NE(
            f.load("MatchReplaceOverlay",
                   layoutOf(layout, false) +
                       " kind: \"positionChange\"\n tacticName: \"Near-post flick\"\n affectedCount: 3\n",
                   layout),
            nullptr);
        f.set("outgoing", QVariant::fromValue(MatchPlayerValue(shotPlayer("p1", "Nia Stone", 9, "ST"))));
        f.set("incoming", QVariant::fromValue(MatchPlayerValue(shotPlayer("p2", "Omar Vale", 6, "CM"))));
        f.shoot("replace" + suffix);
    }
    {
        ViewsFixture f(dark);
        MatchCatalogSource::Data data;
        data.library.tactics = {shotLibraryTactic("l1", "Near-post flick", "corners", "attack"),
                                shotLibraryTactic("l2", "Short corner", "corners", "attack"),
                                shotLibraryTactic("l3", "Build from the back", "open_play", "attack"),
                                shotLibraryTactic("l4", "High press", "open_play", "defense")};
        data.library.taxonomy = sports::SportRegistry::require("football").taxonomy();
        data.now = time::fromEpochMilliseconds(1'700'000'000'000);
        // Together with the toggle below, the list shows three kinds of row: l1 toggled, l2
        // already added, l3 and l4 untouched.
        data.addedSourceIds = {"l2"};
        f.kit.engine().rootContext()->setContextProperty(
            "shotLibrary", QVariant::fromValue(MatchCatalogSource(std::move(data))));
        ASSERT_NE(f.load("MatchCatalogPicker", layoutOf(layout) + " source: shotLibrary\n", layout), nullptr);
        QMetaObject::invokeMethod(f.view->property("model").value<QObject*>(), "toggle",
                                  Q_ARG(QString, "l1"));
        f.shoot("catalog" + suffix);
    }
    {
        ViewsFixture f(dark);
        ASSERT_NE(f.load("MatchExportOverlay",
                         layoutOf(layout) +
                             " currentTacticLabel: \"Near-post flick\"\n tacticCount: 5\n categoryCount: 2\n",
                         layout),
                  nullptr);
        f.shoot("export" + suffix);
        // The overlay just shot is reused and switched to a running export at 40 of 151, a little
        // over a quarter, so one load gives two pictures.
        f.set("busy", true);
        f.set("progressDone", 40);
        f.set("progressTotal", 151);
        f.shoot("export-running" + suffix);
    }
}

// Three layouts times two values of the dark flag make six runs.
INSTANTIATE_TEST_SUITE_P(Layouts, WorkspaceViewShots,
                         ::testing::Combine(::testing::Values(kDesktop, kPhone, kPhoneLandscape),
                                            ::testing::Bool()));

}  // namespace
}  // namespace corvane::matches
