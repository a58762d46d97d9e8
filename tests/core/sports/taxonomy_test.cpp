/*
 * Checks the category catalogue that each sport carries and the two texts derived from a category
 * id, a full label and a short upper-case badge. Taxonomies come from the shared registry by sport
 * id, apart from a small one built by hand for a case the registry's sports don't cover. An id
 * passes through legacy mapping first, then a lookup in the sport's own list, and an id that is
 * found nowhere still yields readable text. The last test calls the free lookup functions directly
 * on a bare option list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sports/sport_registry.h"

namespace corvane::sports {
namespace {

// Returns a reference that tests hold across statements, so the registry's sport has to outlive
// this call.
const TacticTaxonomy& taxonomyOf(const char* id) {
    return SportRegistry::require(id).taxonomy();
}

// Keeps catalogue order, so comparing the result pins the order and number of categories as well
// as each badge.
std::vector<std::string> badgesOf(const TacticTaxonomy& taxonomy) {
    std::vector<std::string> badges;
    for (const TacticCatalogOption& option : taxonomy.categories) {
        badges.push_back(taxonomy.badgeLabel(option.id));
    }
    return badges;
}

TEST(TacticTaxonomy, CategoriesAndBadgesPerSport) {
    EXPECT_EQ(
        badgesOf(taxonomyOf("football")),
        (std::vector<std::string>{"OPEN PLAY", "CORNER", "THROW-IN", "FREE KICK", "KICK-OFF", "GOAL KICK",
                                  "PENALTY", "DEF TRANS", "OFF TRANS", "OFF ORG", "DEF ORG"}));
    EXPECT_EQ(badgesOf(taxonomyOf("futsal")),
              (std::vector<std::string>{"OPEN PLAY", "KICK-IN", "CORNER", "RESTART", "PENALTY", "PRESS",
                                        "TRANSITION", "DIRECT FK", "ORG ATTACK", "BLOCK", "5V4"}));
    EXPECT_EQ(badgesOf(taxonomyOf("handball")),
              (std::vector<std::string>{"OPEN PLAY", "THROW-OFFS", "THROW-INS", "FREE THROWS",
                                        "7-METRE THROWS", "PRESS", "TRANSITION", "ORG ATTACK", "DEF BLOCK"}));
    EXPECT_EQ(badgesOf(taxonomyOf("basketball")),
              (std::vector<std::string>{"OPEN PLAY", "HALF-COURT", "SIDELINE", "BASELINE", "FREE THROWS",
                                        "SET PLAYS", "PRESS", "TRANSITION"}));
    EXPECT_EQ(badgesOf(taxonomyOf("rugby")),
              (std::vector<std::string>{"OPEN PLAY", "SCRUM", "LINEOUT", "RUCK", "MAUL", "RESTART", "PENALTY",
                                        "CONVERSION", "PRESS", "TRANSITION"}));
    // Badges hide the id and the full label, so one entry per sport is compared whole. Index 5 is
    // the sixth football badge, GOAL KICK.
    EXPECT_EQ(taxonomyOf("football").categories[5], (TacticCatalogOption{"goal_kick", "Goal Kick"}));
    EXPECT_EQ(taxonomyOf("futsal").categories[10],
              (TacticCatalogOption{"superiority_5v4", "5v4 Superiority"}));
    EXPECT_EQ(taxonomyOf("handball").categories[4], (TacticCatalogOption{"seven_metres", "7-metre throws"}));
}

TEST(TacticTaxonomy, LegacyCategoriesMoveOnlyWhereTheSuccessorExists) {
    const TacticTaxonomy& football = taxonomyOf("football");
    EXPECT_EQ(football.normalizeCategory("press"), "defensive_transition");
    EXPECT_EQ(football.normalizeCategory("transition"), "offensive_transition");
    EXPECT_EQ(football.labelForCategory("press"), "Defensive Transition");
    EXPECT_EQ(football.badgeLabel("transition"), "OFF TRANS");
    EXPECT_EQ(football.normalizeCategory("corners"), "corners");
    // These four sports list PRESS and TRANSITION themselves, so the old ids must stay as they
    // are.
    for (const char* sport : {"futsal", "handball", "basketball", "rugby"}) {
        EXPECT_EQ(taxonomyOf(sport).normalizeCategory("press"), "press") << sport;
        EXPECT_EQ(taxonomyOf(sport).normalizeCategory("transition"), "transition") << sport;
    }
    EXPECT_EQ(taxonomyOf("basketball").labelForCategory("press"), "Press");
    // A sport with both the legacy id and its successor keeps the legacy id.
    const TacticTaxonomy both{{{"press", "Press"}, {"defensive_transition", "Defensive Transition"}}};
    EXPECT_EQ(both.normalizeCategory("press"), "press");
}

TEST(TacticTaxonomy, UnknownCategoriesComeBackAsTheirIds) {
    const TacticTaxonomy& rugby = taxonomyOf("rugby");
    EXPECT_EQ(rugby.labelForCategory("corners"), "corners");
    // Rugby has no corners category, so the label falls back to the id, yet the short badge is
    // still found because it doesn't depend on the sport's list.
    EXPECT_EQ(rugby.badgeLabel("corners"), "CORNER");
    // With no badge or option to use, the id is upper-cased and its underscore stays.
    EXPECT_EQ(rugby.badgeLabel("mystery_set"), "MYSTERY_SET");
    EXPECT_EQ(taxonomyOf("football").badgeLabel("lineout"), "LINEOUT");
    // Upper-casing the id alone would give HALF_COURT, so the hyphen proves another source was
    // used.
    EXPECT_EQ(taxonomyOf("basketball").badgeLabel("half_court"), "HALF-COURT");
    EXPECT_EQ(rugby.normalizeCategory(""), "");
    EXPECT_EQ(rugby.labelForCategory(""), "");
    EXPECT_EQ(rugby.badgeLabel(""), "");
}

TEST(TacticCatalogOptions, LabelAndBadgeLookups) {
    const std::vector<TacticCatalogOption> options = {{"lineout", "Lineout"}, {"throws", "Throws"}};
    EXPECT_EQ(categoryLabelFor(options, "lineout"), "Lineout");
    // A label passed in place of an id comes back unchanged.
    EXPECT_EQ(categoryLabelFor(options, "Lineout"), "Lineout");
    EXPECT_EQ(categoryLabelFor(options, "maul"), "maul");
    EXPECT_EQ(categoryBadgeLabel("lineout", options), "LINEOUT");
    // The fixed badge wins over the option's own label, which would give THROWS. Note that the two
    // functions take their arguments in opposite order.
    EXPECT_EQ(categoryBadgeLabel("throws", options), "THROW-IN");
}

}  // namespace
}  // namespace corvane::sports
