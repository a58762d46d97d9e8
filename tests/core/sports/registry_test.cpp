/*
 * Fixes the registry's order, its id lookup and the colour chosen for a sport. Two lookups share
 * the same matching: maybe reports a miss as null, while require replaces it with football. The
 * colour lookup follows the second behaviour unless the caller passes a colour of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sports/sport_registry.h"
#include "core/sports/sport_visuals.h"

namespace corvane::sports {
namespace {

TEST(SportRegistry, HoldsTheFiveSportsInOrder) {
    std::vector<std::string> ids;
    std::vector<std::string> names;
    for (const SportProfile* profile : SportRegistry::profiles()) {
        ids.push_back(profile->id());
        names.push_back(profile->name());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"football", "futsal", "handball", "basketball", "rugby"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Football", "Futsal", "Handball", "Basketball", "Rugby"}));
    // The casts check the concrete class behind the first and last entries, which the id and name
    // strings alone would not prove.
    EXPECT_NE(dynamic_cast<const FootballProfile*>(SportRegistry::profiles()[0]), nullptr);
    EXPECT_NE(dynamic_cast<const RugbyProfile*>(SportRegistry::profiles()[4]), nullptr);
}

TEST(SportRegistry, TrimsThenComparesExactly) {
    struct Case {
        const char* id;
        const char* maybe;  // nullptr: none
        const char* require;
    };
    // Outer blanks, tabs and newlines are removed, but inner ones are kept and case matters, so
    // "basket ball" and "Football" both miss. "Football" still ends up as football, though only
    // through the fallback.
    const Case cases[] = {
        {"futsal", "futsal", "futsal"},
        {" futsal ", "futsal", "futsal"},
        {"\trugby\n", "rugby", "rugby"},
        {"Football", nullptr, "football"},
        {"", nullptr, "football"},
        {"   ", nullptr, "football"},
        {"cricket", nullptr, "football"},
        {"volleyball", nullptr, "football"},
        {"basket ball", nullptr, "football"},
    };
    for (const Case& c : cases) {
        const SportProfile* found = SportRegistry::maybe(c.id);
        if (c.maybe == nullptr) {
            EXPECT_EQ(found, nullptr) << c.id;
        } else {
            // Has to stop the test on null, because the next line dereferences the pointer.
            ASSERT_NE(found, nullptr) << c.id;
            EXPECT_EQ(found->id(), c.maybe);
        }
        EXPECT_EQ(SportRegistry::require(c.id).id(), c.require) << c.id;
        EXPECT_EQ(SportRegistry::isImplemented(c.id), c.maybe != nullptr) << c.id;
    }
    // Compares addresses: both routes must lead to the same profile object, not to equal copies.
    EXPECT_EQ(&SportRegistry::require("handball"), SportRegistry::profiles()[2]);
}

TEST(SportVisuals, ColourIsTheGivenIconElseTheSurface) {
    EXPECT_EQ(SportVisuals::colorFor("basketball"), 0xFFD2A36Au);
    EXPECT_EQ(SportVisuals::colorFor(" rugby "), 0xFF246333u);
    // The wrong case misses rugby, so football's surface colour comes back.
    EXPECT_EQ(SportVisuals::colorFor("Rugby"), 0xFF1F5D2Au);
    EXPECT_EQ(SportVisuals::colorFor(""), 0xFF1F5D2Au);
    EXPECT_EQ(SportVisuals::colorFor("futsal"), 0xFF5E92F3u);
    EXPECT_EQ(SportVisuals::colorFor("rugby", 0x80123456u), 0x80123456u);
    // An explicit colour of 0 is returned as given. Treating 0 as "no colour" would wrongly bring
    // back the football surface.
    EXPECT_EQ(SportVisuals::colorFor("nothing", 0u), 0u);
}

}  // namespace
}  // namespace corvane::sports
