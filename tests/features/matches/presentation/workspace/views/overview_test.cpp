/*
 * Tests browsing a match's tactics by play type and category, first on the model alone and then
 * through the overlay with keys and clicks. Helpers turn plain tactic rows and their play types
 * into a listing, from which the model takes its counts, categories and tiles. Listing and current
 * tactic have to be set before open, which uses both to pick the starting type and category. A
 * choice leaves the model or the overlay as a selected signal carrying the tactic's id.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <map>

#include "features/matches/presentation/workspace/views/match_overview_model.h"
#include "tests/features/matches/presentation/workspace/views/views_fixture.h"

namespace corvane::matches {
namespace {

using testing::kDesktop;
using testing::kPhone;
using testing::kPhoneLandscape;
using testing::ViewsFixture;

// The order matters: the arrows walk the categories in this order, and the first one that fits is
// taken when the model needs a fallback.
sports::TacticTaxonomy threeCategories() {
    return {{{"open_play", "Open play"}, {"corners", "Corners"}, {"free_kicks", "Free kicks"}}};
}

db::MatchTactic tacticOf(const std::string& id, const std::string& category) {
    db::MatchTactic tactic{};
    tactic.id = id;
    tactic.matchId = "m1";
    tactic.name = "Tactic " + id;
    tactic.category = category;
    return tactic;
}

/// Tactics with their play types ("defense" or anything else for attack).
MatchBoardListing listingOf(const std::vector<std::pair<db::MatchTactic, std::string>>& tactics) {
    std::vector<db::MatchTactic> rows;
    // Shared ownership keeps the map alive after this function returns, since the lookup below is
    // stored in the listing. Copies of the lookup share the one map.
    auto types = std::make_shared<std::map<std::string, std::string>>();
    for (const auto& [tactic, type] : tactics) {
        rows.push_back(tactic);
        (*types)[tactic.id] = type;
    }
    const sports::TacticTaxonomy taxonomy = threeCategories();
    PlayTypeOf playTypeOf = [types](const db::MatchTactic& tactic) -> std::optional<std::string> {
        const auto found = types->find(tactic.id);
        // A tactic without an entry has no play type, which is told apart from having an empty
        // one.
        return found != types->end() ? std::optional(found->second) : std::nullopt;
    };
    return MatchBoardListing(
        MatchTacticIndex::from(
            rows, [](const db::MatchTactic& t) { return std::optional(t.category); }, taxonomy),
        std::move(playTypeOf), taxonomy);
}

// Attack holds a1 and a2, defense holds d1, d2 and d3. Both types occur in open_play and in
// corners, while free_kicks stays empty for the tests that need an empty category.
MatchBoardListing mixedListing() {
    return listingOf({{tacticOf("a1", "open_play"), "attack"},
                      {tacticOf("d1", "open_play"), "defense"},
                      {tacticOf("a2", "corners"), "attack"},
                      {tacticOf("d2", "corners"), "defense"},
                      {tacticOf("d3", "corners"), "defense"}});
}

// Marks the selected tile with a star, so that one comparison checks ids, order and selection
// together. It serves both the tactic tiles and the category tiles.
std::vector<std::string> idsOf(const MatchOverviewTiles& tiles) {
    std::vector<std::string> ids;
    for (const auto& tile : tiles.tiles()) {
        ids.push_back(tile.id.toStdString() + (tile.selected ? "*" : ""));
    }
    return ids;
}

// Keeps the required order: open comes last because it reads the listing and the current id.
MatchOverviewModel& openedOn(MatchOverviewModel& model, const MatchBoardListing& listing,
                             const QString& current) {
    model.setListing(listing);
    model.setCurrentTacticId(current);
    model.open();
    return model;
}

TEST(MatchOverviewModel, OpensOnTheBoardsTacticItsTypeAndItsStoredCategory) {
    MatchOverviewModel model;
    openedOn(model, mixedListing(), "d2");
    EXPECT_EQ(model.playType(), "defense");
    EXPECT_EQ(model.categoryId(), "corners") << "not open_play, though it holds defense tactics first";
    // Only defense tactics of corners are listed. d1 is missing because it belongs to open_play,
    // and a2 because it is an attack.
    EXPECT_EQ(idsOf(*model.tactics()), (std::vector<std::string>{"d2*", "d3"}));
    EXPECT_EQ(idsOf(*model.categories()), (std::vector<std::string>{"open_play", "corners*", "free_kicks"}));
    EXPECT_EQ(model.attackCount(), 2);
    EXPECT_EQ(model.defenseCount(), 3);
}

TEST(MatchOverviewModel, WithoutATacticOnTheBoardItOpensOnAttack) {
    MatchOverviewModel first;
    // The defense tactic stands first, in the first category, so the result cannot come from list
    // order alone. Attack is the default type, and corners is the first category holding an
    // attack.
    openedOn(first,
             listingOf({{tacticOf("d1", "open_play"), "defense"}, {tacticOf("a1", "corners"), "attack"}}),
             "");
    EXPECT_EQ(first.playType(), "attack");
    EXPECT_EQ(first.categoryId(), "corners");
    MatchOverviewModel empty;
    // With no tactics no category fits, and the model falls back to the first one of the taxonomy.
    openedOn(empty, listingOf({}), "");
    EXPECT_EQ(empty.playType(), "attack");
    EXPECT_EQ(empty.categoryId(), "open_play");
}

TEST(MatchOverviewModel, TheArrowsSwitchTypeAndWrapTheCategories) {
    MatchOverviewModel model;
    openedOn(model, listingOf({{tacticOf("a1", "free_kicks"), "attack"}}), "a1");
    EXPECT_EQ(model.categoryId(), "free_kicks");
    // Steps through all three categories, including those without tactics: from index 2 one step
    // forward gives 0, and one step back from 0 gives 2.
    model.moveCategory(1);
    EXPECT_EQ(model.categoryId(), "open_play") << "from the last to the first";
    model.moveCategory(-1);
    EXPECT_EQ(model.categoryId(), "free_kicks");
    // No category holds a defense tactic here, so there is none to jump to and the current
    // category is kept.
    model.moveType(-1);
    EXPECT_EQ(model.playType(), "defense") << "no defense tactics: the tabs still switch";
    EXPECT_EQ(model.defenseCount(), 0);
    EXPECT_EQ(model.categoryId(), "free_kicks") << "and the category stays";
    EXPECT_TRUE(model.tactics()->tiles().empty());
    QSignalSpy selected(&model, &MatchOverviewModel::selected);
    model.selectCurrent();
    EXPECT_EQ(selected.count(), 0) << "Enter on an empty list does nothing";
}

TEST(MatchOverviewModel, EnterPicksTheBoardsTacticOrTheCategorysFirst) {
    MatchOverviewModel model;
    openedOn(model, mixedListing(), "d3");
    QSignalSpy selected(&model, &MatchOverviewModel::selected);
    // Corners lists d2 before d3, so sending d3 shows that the board's own tactic goes before the
    // first tile. In open_play the board's tactic is not listed, and the first defense tactic, d1,
    // is sent.
    model.selectCurrent();
    model.setCategory("open_play");
    model.selectCurrent();
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected.at(0).at(0).toString(), "d3");
    EXPECT_EQ(selected.at(1).at(0).toString(), "d1");
    // A type switch keeps the category when it holds tactics of the new type.
    model.setPlayType("attack");
    EXPECT_EQ(model.categoryId(), "open_play");
    // free_kicks is empty, so switching the type has to leave it. The search runs in taxonomy
    // order and stops at open_play, which holds d1.
    model.setCategory("free_kicks");
    model.setPlayType("defense");
    EXPECT_EQ(model.categoryId(), "open_play") << "else the first category that does";
}

TEST(MatchOverviewOverlay, ListsTheChoiceAndTakesTheKeyboard) {
    for (const auto& layout : {kDesktop, kPhone, kPhoneLandscape}) {
        SCOPED_TRACE(layout.name);
        ViewsFixture f;
        ASSERT_NE(f.load("MatchOverviewOverlay", " currentTacticId: \"a2\"\n", layout), nullptr)
            << f.kit.error << f.kit.firstWarning();
        f.view->setProperty("widthClass", layout.widthClass);
        f.view->setProperty("desktopPlatform", layout.desktopPlatform);
        f.view->setProperty("phoneLandscape", layout.phoneLandscape);
        f.set("listing", QVariant::fromValue(mixedListing()));
        // The listing arrived after the opening, as the workspace's first build gives it: the model
        // opened on nothing; a fresh opening reads the board's tactic.
        auto* model = f.view->property("model").value<MatchOverviewModel*>();
        ASSERT_NE(model, nullptr);
        model->open();
        f.kit.settle();
        EXPECT_NE(f.shown("match-navigate-attack"), nullptr);
        EXPECT_NE(f.shown("match-navigate-defense"), nullptr);
        EXPECT_NE(f.shown("match-navigate-category-free_kicks"), nullptr);
        QQuickItem* tile = f.shown("match-navigate-tactic-a2");
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->property("chosen").toBool());
        // Compares two truth values, so the test fails both when the legend is missing on the
        // desktop and when it appears on a phone.
        EXPECT_EQ(f.shown("match-overview-legend") != nullptr,
                  !layout.phoneLandscape && layout.desktopPlatform);

        QSignalSpy selected(f.view, SIGNAL(selected(QString)));
        QSignalSpy closed(f.view, SIGNAL(closed()));
        // The board's tactic a2 opens attack and corners. One step right reaches the empty
        // free_kicks, where Return must send nothing.
        QTest::keyClick(&f.kit.window(), Qt::Key_Right);
        f.kit.settle();
        EXPECT_EQ(model->categoryId(), "free_kicks");
        EXPECT_NE(f.shown("match-overview-empty"), nullptr);
        QTest::keyClick(&f.kit.window(), Qt::Key_Return);
        EXPECT_EQ(selected.count(), 0);
        // Left goes back to corners and Down switches to defense. Corners holds defense tactics
        // too, so the category stays and d3 has a tile to click.
        QTest::keyClick(&f.kit.window(), Qt::Key_Left);
        QTest::keyClick(&f.kit.window(), Qt::Key_Down);
        f.kit.settle();
        EXPECT_EQ(model->playType(), "defense");
        f.click("match-navigate-tactic-d3");
        ASSERT_EQ(selected.count(), 1);
        EXPECT_EQ(selected.at(0).at(0).toString(), "d3");
        // The point lies near the left edge at half height, to meet the scrim. A count of one also
        // shows that choosing d3 did not send closed by itself.
        f.kit.click(f.shown("match-overview-scrim"), QPointF(10, f.kit.window().height() / 2));
        EXPECT_EQ(closed.count(), 1);
    }
}

}  // namespace
}  // namespace corvane::matches
