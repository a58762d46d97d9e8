/*
 * Checks the date the birth date picker opens on and the text its field shows. Both come from
 * static functions that take today's date or the locale as an argument, so the results do not
 * depend on the machine's clock or language.
 */
#include "features/roster/domain/date_of_birth_pick.h"

#include <gtest/gtest.h>

namespace corvane::roster {
namespace {

using namespace std::chrono;

Timestamp midnight(year_month_day date) {
    return Timestamp{sys_days{date}};
}

TEST(DateOfBirthPickTest, ThePickerOpensOnTheSetDateOrEighteenYearsBackWithinItsRange) {
    struct Case {
        const char* name;
        std::optional<year_month_day> set;
        year_month_day today;
        year_month_day expected;
    };
    // Without a set date the year goes back by 18. From 29 February 2024 that gives 29 February
    // 2006, which does not exist, so it becomes 1 March. Set dates are held between 1 January 1900
    // and today.
    const std::vector<Case> cases{
        {"a set date", 2001y / March / 2, 2026y / December / 15, 2001y / March / 2},
        {"no date", std::nullopt, 2026y / December / 15, 2008y / December / 15},
        {"no date on a leap day rolls over", std::nullopt, 2024y / February / 29, 2006y / March / 1},
        {"a date after today", 2030y / January / 1, 2026y / December / 15, 2026y / December / 15},
        {"a date before 1900", 1850y / June / 1, 2026y / December / 15, 1900y / January / 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unset date stays empty and does not turn into some default day.
        const std::optional<Timestamp> set = c.set ? std::optional(midnight(*c.set)) : std::nullopt;
        EXPECT_EQ(DateOfBirthPick::initialDate(set, c.today), c.expected);
    }
}

TEST(DateOfBirthPickTest, TheFieldShowsTheLocalesShortDate) {
    const Timestamp date = midnight(2001y / March / 2);
    EXPECT_EQ(DateOfBirthPick::formatted(date, "en"), "Mar 2, 2001");
    EXPECT_EQ(DateOfBirthPick::formatted(date, "de"), "2. März 2001");
    // Midnight UTC stays that day in every zone the process runs in.
    EXPECT_EQ(DateOfBirthPick::formatted(midnight(2000y / January / 1), "en"), "Jan 1, 2000");
}

}  // namespace
}  // namespace corvane::roster
