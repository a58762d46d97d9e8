/*
 * Checks the assign drawer on two levels. The first tests call MatchAssignRules directly on a
 * small squad: filtering, searching, sorting, position choices and when a choice may be submitted.
 * The others load the real view through DrawerHost, click items by their object names and watch
 * the submitted and closed signals, the drawer's only reports to the outside here. The last test
 * measures the contrast of text on the glass in both themes.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <set>

#include "features/matches/presentation/workspace/views/match_assign_drawer_model.h"
#include "tests/features/matches/presentation/workspace/views/views_fixture.h"

namespace corvane::matches {
namespace {

using testing::kDesktop;
using testing::kPhone;
using testing::kPhoneLandscape;
using testing::ViewsFixture;

db::Player squadPlayer(const std::string& id, const std::string& name, std::optional<std::int64_t> number,
                       const std::string& position) {
    db::Player player{};
    player.id = id;
    player.teamId = "club";
    player.displayName = name;
    player.shirtNumber = number;
    player.primaryPositionCode = position;
    return player;
}

// The order is deliberately not by number. It holds one player without a number and one whose
// position is only blanks, the two values that sorting and the position menu must treat specially.
std::vector<db::Player> squad() {
    return {squadPlayer("p9", "Nia Stone", 9, "ST"),  squadPlayer("p0", "Omar Vale", std::nullopt, "CM"),
            squadPlayer("p7", "Zoë Marsh", 7, "LW"),  squadPlayer("p4", "Ivo Kent", 4, "CB"),
            squadPlayer("p17", "Kai Park", 17, "CM"), squadPlayer("p998", "Lee Roe", 998, "  ")};
}

std::vector<std::string> idsOf(const std::vector<db::Player>& players) {
    std::vector<std::string> ids;
    for (const db::Player& player : players) {
        ids.push_back(player.id);
    }
    return ids;
}

TEST(MatchAssignRules, FilterPositionAndSearchPickThePlayersSortedByNumber) {
    // These two count as on the field, so "unassigned" and "on field" split the squad of six into
    // four and two.
    const std::set<std::string> assigned{"p9", "p4"};
    struct Case {
        const char* name;
        MatchAssignQuery query;
        std::vector<std::string> ids;
    };
    // The numbers sort as numbers: 4, 7, 9, 17, 998, where text order would put 17 before 4.
    // Searching "7" matches inside a number and so finds 17 as well. " ZOË " needs trimming and a
    // lower case that covers more than ASCII. In the last case "k" fits both Ivo Kent and Kai
    // Park, but Ivo is assigned, which leaves p17.
    const Case cases[] = {
        {"the whole squad by number, no number last", {}, {"p4", "p7", "p9", "p17", "p998", "p0"}},
        {"unassigned drops everyone on the field",
         {.filter = MatchSquadFilter::unassigned},
         {"p7", "p17", "p998", "p0"}},
        {"on field keeps exactly the assigned", {.filter = MatchSquadFilter::onField}, {"p4", "p9"}},
        {"a position code", {.positionCode = "CM"}, {"p17", "p0"}},
        {"blanks are no search", {.search = "   "}, {"p4", "p7", "p9", "p17", "p998", "p0"}},
        {"7 finds the number and any name or position with it", {.search = "7"}, {"p7", "p17"}},
        {"the search ignores case on both sides", {.search = " ZOË "}, {"p7"}},
        {"a position by search", {.search = "cb"}, {"p4"}},
        {"the tests combine", {.search = "k", .filter = MatchSquadFilter::unassigned}, {"p17"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(MatchAssignRules::visiblePlayers(squad(), assigned, c.query)), c.ids);
    }
    EXPECT_TRUE(MatchAssignRules::visiblePlayers({}, assigned, {}).empty());
}

TEST(MatchAssignRules, ThePositionMenuOffersTheSquadsCodesAndSubmittingNeedsAnotherPlayer) {
    // Two players share CM, which is offered once, and the blank position of p998 is left out. The
    // codes come back sorted, not in squad order.
    EXPECT_EQ(MatchAssignRules::positionChoices(squad()), (std::vector<std::string>{"CB", "CM", "LW", "ST"}));
    EXPECT_TRUE(MatchAssignRules::positionChoices({squadPlayer("x", "X", 1, " ")}).empty());
    // The first argument is the choice and the second the slot's current player: nothing chosen or
    // the same player again is no change, while any other player is one, also for an empty slot.
    EXPECT_FALSE(MatchAssignRules::canSubmit(std::nullopt, std::nullopt));
    EXPECT_FALSE(MatchAssignRules::canSubmit("p9", "p9"));
    EXPECT_TRUE(MatchAssignRules::canSubmit("p7", "p9"));
    EXPECT_TRUE(MatchAssignRules::canSubmit("p7", std::nullopt));
}

MatchAssignSquad squadOf(std::optional<std::string> currentId,
                         std::optional<std::string> teamName = std::nullopt,
                         std::vector<db::Player> players = squad()) {
    MatchAssignSquad::Data data;
    data.players = std::move(players);
    // Fixed for every squad built here, so with no current player p9 and p4 are on the field in
    // other slots. With "p9" as the current id, only p4 is elsewhere.
    data.assignedPlayerIds = {"p9", "p4"};
    if (currentId) {
        // The current player is looked up among the players passed in; an id that is not there
        // leaves the slot without one.
        for (const db::Player& player : data.players) {
            if (player.id == *currentId) {
                data.currentPlayer = player;
            }
        }
    }
    data.teamName = std::move(teamName);
    return MatchAssignSquad(std::move(data));
}

// Loads the drawer into a fixture of its own for one layout and theme, so a test can build several
// in a loop without sharing selection or query.
struct DrawerHost {
    DrawerHost(const corvane::matches::testing::ViewLayout& layout, const MatchAssignSquad& input, bool dark = false)
        : f(dark) {
        // The squad is there before the drawer completes, as the workspace builds it.
        f.kit.engine().rootContext()->setContextProperty("squadUnderTest", QVariant::fromValue(input));
        // The view's squad is bound to the context property set just before, so the name must
        // exist by the time the component is created. An EXPECT is used because googletest's fatal
        // assertions do not work in a constructor.
        EXPECT_NE(f.load("MatchAssignDrawer",
                         QByteArray(" squad: squadUnderTest\n widthClass: \"") + layout.widthClass +
                             "\"\n phoneLandscape: " + (layout.phoneLandscape ? "true" : "false") + "\n",
                         layout),
                  nullptr)
            << f.kit.error << f.kit.firstWarning();
        model = f.view->property("model").value<MatchAssignDrawerModel*>();
    }
    // Only for an item that is on show: for others the fixture's lookup gives nullptr, as the
    // checks for absent items below rely on.
    QString text(const char* name) { return f.shown(name)->property("text").toString(); }
    bool confirmEnabled() { return f.shown("match-assign-confirm")->property("actionable").toBool(); }
    ViewsFixture f;
    MatchAssignDrawerModel* model = nullptr;
};

TEST(MatchAssignDrawer, AnEmptySlotAssignsOnceARowIsTapped) {
    for (const auto& layout : {kDesktop, kPhone, kPhoneLandscape}) {
        SCOPED_TRACE(layout.name);
        DrawerHost host(layout, squadOf(std::nullopt));
        EXPECT_EQ(host.text("match-assign-title"), "Assign player");
        EXPECT_EQ(host.text("match-assign-subtitle"), "Pick who takes this position.");
        EXPECT_EQ(host.f.shown("match-assign-current"), nullptr);
        EXPECT_EQ(host.f.shown("match-assign-next-hint"), nullptr);
        EXPECT_EQ(host.f.shown("match-assign-clear"), nullptr);
        EXPECT_EQ(host.f.shown("match-assign-confirm")->property("label").toString(), "Assign");
        EXPECT_FALSE(host.confirmEnabled());
        // Compares presence with the layout flag, so the landscape arrangement is required on the
        // phone held sideways and forbidden on the other two layouts.
        EXPECT_EQ(host.f.shown("match-assign-landscape") != nullptr, layout.phoneLandscape);
        host.f.click("match-assign-player-p7");
        EXPECT_TRUE(host.confirmEnabled());
        // The signal is named by text because the view is held as a general item type that does
        // not declare it. The spy is created before the confirming click, since it records only
        // what is emitted after that.
        QSignalSpy submitted(host.f.view, SIGNAL(submitted(QString)));
        host.f.click("match-assign-confirm");
        ASSERT_EQ(submitted.count(), 1);
        EXPECT_EQ(submitted.at(0).at(0).toString(), "p7");
    }
}

TEST(MatchAssignDrawer, AnOccupiedSlotContinuesWithAnotherPlayerOrClears) {
    DrawerHost host(kDesktop, squadOf("p9", std::string("North Shore Rovers")));
    EXPECT_EQ(host.text("match-assign-subtitle"),
              QString::fromUtf8("Position currently assigned to Nia Stone · #9"));
    ASSERT_NE(host.f.shown("match-assign-current"), nullptr);
    EXPECT_EQ(host.text("match-assign-current-caption"), QString::fromUtf8("ST · Striker · #9"));
    EXPECT_NE(host.f.shown("match-assign-next-hint"), nullptr);
    EXPECT_EQ(host.f.shown("match-assign-confirm")->property("label").toString(), "Continue");
    EXPECT_FALSE(host.confirmEnabled()) << "the current player is selected but not a change";
    QQuickItem* current = host.f.shown("match-assign-player-p9");
    ASSERT_NE(current, nullptr);
    // The current player's row stays in the list, dimmed and marked as selected. Confirming
    // remains disabled because that selection equals the slot's player.
    EXPECT_DOUBLE_EQ(current->opacity(), 0.55);
    EXPECT_TRUE(current->property("selected").toBool());
    host.f.click("match-assign-player-p9");
    EXPECT_FALSE(host.confirmEnabled()) << "its row takes no taps";

    host.f.click("match-assign-player-p17");
    EXPECT_TRUE(host.confirmEnabled());
    // A selection that a later filter hides stays selected and submits.
    host.f.click("match-assign-tab-on-field");
    EXPECT_EQ(host.f.shown("match-assign-player-p17"), nullptr);
    EXPECT_TRUE(host.confirmEnabled());
    QSignalSpy submitted(host.f.view, SIGNAL(submitted(QString)));
    host.f.click("match-assign-confirm");
    // Clearing uses the same signal as confirming, with an empty id in place of a player's. The
    // view only reports and does not close itself, so both buttons can be clicked in turn.
    host.f.click("match-assign-clear");
    ASSERT_EQ(submitted.count(), 2);
    EXPECT_EQ(submitted.at(0).at(0).toString(), "p17");
    EXPECT_EQ(submitted.at(1).at(0).toString(), "") << "an empty choice clears the slot";
}

TEST(MatchAssignDrawer, TheQueryFiltersAndSurvivesNewInputs) {
    DrawerHost host(kPhone, squadOf(std::nullopt, std::string("Harbour United")));
    EXPECT_EQ(host.text("match-assign-subtitle"), "Pick a player from Harbour United.");
    host.f.click("match-assign-tab-unassigned");
    EXPECT_EQ(host.f.shown("match-assign-player-p9"), nullptr);
    EXPECT_NE(host.f.shown("match-assign-player-p7"), nullptr);
    // The code is set on the model, so the view has to settle before its label is read. Of the
    // four unassigned players, p17 and p0 play CM, hence two rows.
    host.model->setPositionCode("CM");
    host.f.kit.settle();
    EXPECT_EQ(host.text("match-assign-position-label"), "CM");
    EXPECT_EQ(host.model->rows()->rowCount(), 2);
    host.model->setPositionCode("");
    host.f.kit.settle();
    EXPECT_EQ(host.text("match-assign-position-label"), "Position");
    EXPECT_EQ(host.model->rows()->rowCount(), 4) << "any position shows the whole filtered squad again";
    QQuickItem* search = host.f.shown("match-assign-search");
    ASSERT_NE(search, nullptr);
    // The click gives the field the keyboard focus; without it the key events to the window would
    // not become search text.
    host.f.kit.click(search);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&host.f.kit.window(), Qt::Key_Z);
    }
    host.f.kit.settle();
    EXPECT_EQ(host.model->search(), "zzz");
    ASSERT_NE(host.f.shown("match-assign-empty"), nullptr);
    EXPECT_EQ(host.text("match-assign-empty"), "No players match that search.");
    // The workspace rebuilds with a new line-up: the query stays.
    host.f.set("squad", QVariant::fromValue(squadOf(std::nullopt, std::string("Harbour United"))));
    EXPECT_EQ(host.model->search(), "zzz");
    EXPECT_EQ(host.model->filter(), "unassigned");
    QSignalSpy closed(host.f.view, SIGNAL(closed()));
    host.f.click("match-assign-cancel");
    host.f.click("match-assign-close");
    EXPECT_EQ(closed.count(), 2);
}

TEST(MatchAssignDrawer, AnEmptySquadSaysSoUnderEveryFilterAndAnOpponentSlotSaysWhose) {
    MatchAssignSquad::Data data;
    // Only the opponent flag is set; the players, the current player and the team name keep their
    // defaults, which gives the emptiest input the drawer can get.
    data.opposition = true;
    DrawerHost host(kDesktop, MatchAssignSquad(data));
    EXPECT_EQ(host.text("match-assign-title"), "Assign opponent");
    for (const char* tab :
         {"match-assign-tab-squad", "match-assign-tab-unassigned", "match-assign-tab-on-field"}) {
        SCOPED_TRACE(tab);
        host.f.click(tab);
        ASSERT_NE(host.f.shown("match-assign-empty"), nullptr);
        // Nothing was searched: the squad has no players, not a search without results.
        EXPECT_EQ(host.text("match-assign-empty"), "No players yet");
    }
    EXPECT_TRUE(host.model->positionChoices().isEmpty());
}

/// The contrast ratio of two opaque colours, as the accessibility guidelines reckon it.
double contrastOf(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// `top` laid over the opaque `below`.
QColor over(const QColor& top, const QColor& below) {
    // Each channel is mixed by the alpha of `top`: white at alpha 0.5 over black gives 0.5. The
    // result is opaque and can itself serve as the lower layer of a further call.
    const double a = top.alphaF();
    return QColor::fromRgbF(static_cast<float>(top.redF() * a + below.redF() * (1 - a)),
                            static_cast<float>(top.greenF() * a + below.greenF() * (1 - a)),
                            static_cast<float>(top.blueF() * a + below.blueF() * (1 - a)));
}

TEST(MatchAssignDrawer, TheSearchAndTheStatusChipsReadOnTheDarkGlassInBothThemes) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Ivo is on the field elsewhere, Omar free and Nia the slot's own: each chip's ink shows.
        DrawerHost host(kDesktop, squadOf("p9"), dark);
        QColor glass = host.f.kit.theme()->glassFill();
        // The glass is taken as opaque, because over() and contrastOf() expect a solid colour
        // underneath.
        glass.setAlphaF(1);
        QQuickItem* search = host.f.shown("match-assign-search");
        ASSERT_NE(search, nullptr);
        // The layers are flattened from the bottom up: the field onto the glass here, then the
        // translucent hint onto that field. The hint is held to a lower ratio than typed text.
        const QColor field = over(
            ::corvane::testing::findItem(search, QStringLiteral("match-assign-search-field"))->property("color").value<QColor>(),
            glass);
        EXPECT_GE(contrastOf(search->property("color").value<QColor>(), field), 4.5) << "typed text";
        EXPECT_GE(contrastOf(over(search->property("placeholderTextColor").value<QColor>(), field), field), 3.0)
            << "the hint";
        std::vector<QQuickItem*> chips;
        // Several rows carry a chip of the same object name, so the tree is walked instead of
        // looking up a single item. It is a std::function because a lambda cannot call itself by
        // its own name.
        const std::function<void(QQuickItem*)> gather = [&](QQuickItem* item) {
            if (item->objectName() == "match-assign-status" && item->isVisible()) {
                chips.push_back(item);
            }
            for (QQuickItem* child : item->childItems()) {
                gather(child);
            }
        };
        gather(host.f.view);
        std::set<QString> statuses;
        for (QQuickItem* chip : chips) {
            const QString status = chip->property("status").toString();
            statuses.insert(status);
            const QColor fill = over(chip->property("color").value<QColor>(), glass);
            EXPECT_GE(contrastOf(chip->property("ink").value<QColor>(), fill), 4.5) << status.toStdString();
        }
        // Comparing the set of statuses proves that the loop saw each of the three kinds; with no
        // chips gathered, the contrast checks would otherwise have passed unrun.
        EXPECT_EQ(statuses, (std::set<QString>{"available", "current", "inAnotherRole"}));
    }
}

}  // namespace
}  // namespace corvane::matches
