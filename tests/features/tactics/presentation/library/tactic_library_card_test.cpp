/*
 * Checks how one tactic, a display context and a fixed time become the texts, badges, menu and
 * flags of a library card. Each test takes a fresh item, changes the few fields it is about, calls
 * TacticLibraryCard::data and compares the result. What a tap does is worked out separately, from
 * the context alone. Two catalogs are used to show that badges and headings follow the language.
 */
#include "features/tactics/presentation/library/tactic_library_card.h"

#include <gtest/gtest.h>

#include <chrono>
#include <tuple>

#include "core/sports/sport_registry.h"
#include "features/tactics/presentation/library/tactic_library_rails_model.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::tactics {
namespace {

using namespace std::chrono_literals;

// Passed to every call as the current time, and the item's edit time is set relative to it, so
// ages in the texts stay constant.
const Timestamp kCardNow = time::fromEpochMilliseconds(1'700'000'000'000);

// Returned by value, so a test can change its item without affecting the next one.
TacticLibraryItem cardItem() {
    TacticLibraryItem item{};
    item.tactic.id = "t1";
    item.tactic.name = "Near-post corner";
    item.tactic.playType = "attack";
    item.tactic.category = "corners";
    item.tactic.phaseSide = "centre";
    item.tactic.style = "mixed";
    // Two hours before the fixed time, which gives the text Edited 2 hours ago.
    item.tactic.updatedAt = kCardNow - 2h;
    // The second tag has a name and no value, a form the card has to accept as well.
    item.tags = {{"Lane", "Near"}, {"Tempo", ""}};
    item.usageCount = 1;
    item.sportId = "football";
    item.taxonomy =
        std::make_shared<const sports::TacticTaxonomy>(sports::SportRegistry::require("football").taxonomy());
    return item;
}

class TacticLibraryCardTest : public ::testing::Test {
protected:
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
};

TEST_F(TacticLibraryCardTest, TextsBadgesAndFacetsCutAtThree) {
    auto item = cardItem();
    const auto card = TacticLibraryCard::data(*en, item, {.canEdit = true}, kCardNow);
    EXPECT_EQ(card.form, TacticLibraryCardForm::desktopGrid);
    EXPECT_EQ(card.editAge, "Edited 2 hours ago");
    EXPECT_EQ(card.usage, "Used in 1 matches");
    EXPECT_TRUE(card.used);
    // Side, style and two tags are on the item, but no more than three facets come out, with the
    // side first.
    ASSERT_EQ(card.facets.size(), 3U);
    EXPECT_EQ(card.facets[0], "Side · Centre");
    EXPECT_EQ(card.typeBadge, "ATTACK");
    EXPECT_EQ(card.playType, "attack");
    EXPECT_EQ(card.favoriteTooltip, "Add to favorites");

    item.usageCount = 0;
    item.tactic.playType = "transition";
    item.isFavorite = true;
    const auto other = TacticLibraryCard::data(*en, item, {}, kCardNow);
    EXPECT_EQ(other.usage, "Not used yet");
    EXPECT_EQ(other.typeBadge, "TRANSITION");
    // The badge still shows the type's own name; only the value that chooses the colour falls
    // back.
    EXPECT_EQ(other.playType, "attack") << "an unknown type takes the attack colour";
    item.tactic.playType = "defense";
    EXPECT_EQ(TacticLibraryCard::data(*en, item, {}, kCardNow).playType, "defense");
    EXPECT_EQ(other.favoriteTooltip, "Remove from favorites");
}

TEST_F(TacticLibraryCardTest, BadgesSpeakTheCatalogsLanguage) {
    const auto de = lookupAppLocalizations(Locale("de"));
    auto item = cardItem();
    // A category whose English and German badges differ in more than spelling.
    item.tactic.category = "open_play";
    const auto card = TacticLibraryCard::data(*de, item, {.phone = true}, kCardNow);
    EXPECT_EQ(card.typeBadge, "ANGRIFF");
    EXPECT_EQ(card.categoryBadge, "AUS DEM SPIEL");
    EXPECT_EQ(card.usage, "In 1 Spielen verwendet");
    // A legacy category reads as its successor's abbreviation in either language.
    item.tactic.category = "press";
    item.tactic.playType = "defense";
    const auto legacy = TacticLibraryCard::data(*en, item, {.phone = true}, kCardNow);
    EXPECT_EQ(legacy.categoryBadge, "DEF TRANS");
    EXPECT_EQ(legacy.typeBadge, "DEFENSE");
    const auto german = TacticLibraryCard::data(*de, item, {.phone = true}, kCardNow);
    EXPECT_EQ(german.categoryBadge, "UMSCH. DEF.");

    // The rail's heading over the cards too.
    const TacticLibraryRail rail{"open_play", "Open play", {cardItem()}};
    // The heading is in capitals and counts the rail's cards, with the singular for one. The
    // German text shows that it is looked up in the catalog, since the title on the rail is
    // English.
    EXPECT_EQ(TacticLibraryRailsModel::headerText(*en, rail), "OPEN PLAY  \u00B7  1 tactic");
    EXPECT_EQ(TacticLibraryRailsModel::headerText(*de, rail), "AUS DEM SPIEL  \u00B7  1 Taktik");
}

// Each case gives a context and everything that should follow from it, while the item stays the
// same. So a difference between two cases comes from the context.
TEST_F(TacticLibraryCardTest, FormsMenusAndGesturesByContext) {
    using Entries = std::vector<std::string>;
    struct Case {
        const char* name;
        TacticLibraryCardContext context;
        TacticLibraryCardForm form;
        Entries menu;
        // Filled by position in the cases below, so their order must not change without changing
        // every case.
        bool overflow, favorite, box, swipes, longPress, chevron;
        TacticLibraryCardTap tap;
    };
    const auto list = TacticLibraryLayout::list;
    // Without the right to edit, the menu and its button go, but the favourite stays. Swipes and
    // the chevron appear for a writer in the phone list. Being shared outranks selection mode:
    // that case sets both, yet shows no selection box, offers only remove_access and ignores taps.
    const Case cases[] = {
        {"writer, desktop grid",
         {.canEdit = true},
         TacticLibraryCardForm::desktopGrid,
         Entries{"share", "edit", "clone", "archive", "delete"},
         true,
         true,
         false,
         false,
         true,
         false,
         TacticLibraryCardTap::open},
        {"viewer, desktop list",
         {.layout = list},
         TacticLibraryCardForm::desktopList,
         Entries{},
         false,
         true,
         false,
         false,
         false,
         false,
         TacticLibraryCardTap::open},
        {"writer, phone list",
         {.layout = list, .phone = true, .canEdit = true},
         TacticLibraryCardForm::phoneList,
         Entries{"share", "edit", "clone", "archive", "delete"},
         true,
         true,
         false,
         true,
         true,
         true,
         TacticLibraryCardTap::open},
        {"shared, phone grid",
         {.phone = true, .canEdit = true, .selectionMode = true, .shared = true},
         TacticLibraryCardForm::phoneGrid,
         Entries{"remove_access"},
         true,
         true,
         false,
         false,
         false,
         false,
         TacticLibraryCardTap::nothing},
        {"selection mode, phone list",
         {.layout = list, .phone = true, .canEdit = true, .selectionMode = true},
         TacticLibraryCardForm::phoneList,
         Entries{},
         false,
         false,
         true,
         false,
         false,
         false,
         TacticLibraryCardTap::toggleSelection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto card = TacticLibraryCard::data(*en, cardItem(), c.context, kCardNow);
        EXPECT_EQ(card.form, c.form);
        // Entries are compared by id and in order.
        Entries ids;
        for (const auto& entry : card.menu) {
            ids.push_back(entry.id);
        }
        EXPECT_EQ(ids, c.menu);
        // overflow, favourite, selection box, swipe, long press, chevron
        EXPECT_EQ(std::tuple(card.showsOverflow, card.showsFavorite, card.showsSelectionBox, card.swipes,
                             card.longPressSelects, card.showsChevron),
                  std::tuple(c.overflow, c.favorite, c.box, c.swipes, c.longPress, c.chevron));
        EXPECT_EQ(TacticLibraryCard::tap(c.context), c.tap);
    }
}

TEST_F(TacticLibraryCardTest, OnlyTheDesktopGridShowsTheHighlight) {
    // The context starts out as the desktop grid, so the flag comes through unchanged.
    EXPECT_TRUE(TacticLibraryCard::data(*en, cardItem(), {.highlighted = true}, kCardNow).highlighted);
    // The same flag with a phone context is dropped, so a caller may set it without looking at the
    // form.
    EXPECT_FALSE(
        TacticLibraryCard::data(*en, cardItem(), {.phone = true, .highlighted = true}, kCardNow).highlighted);
}

}  // namespace
}  // namespace corvane::tactics
