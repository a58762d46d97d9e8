/*
 * Checks how birth dates are read and turned into an age. One table feeds raw texts to parseDate,
 * a second test feeds it timestamps, local wall clocks, variant inputs and JSON, and the last
 * gives ageYears a birth date and a fixed day. Expected dates come from the day helper, so the
 * comparisons are between midnight UTC instants. The tables name the failing row through
 * SCOPED_TRACE and share no state.
 */
#include "features/roster/domain/player_profile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "tests/support/test_values.h"

namespace corvane::roster {
namespace {

using namespace std::chrono;
using ::corvane::testing::j;

// Midnight UTC at the start of the given date, the form in which parseDate is expected to return
// its result.
Timestamp day(int y, unsigned m, unsigned d) {
    return Timestamp{sys_days{year{y} / month{m} / d}};
}

TEST(PlayerProfileTest, TextsReadAsTheirCalendarDate) {
    struct Case {
        const char* text;
        std::optional<Timestamp> date;
    };
    // A day from 1 to 31 that the month lacks rolls over: 30 February 2001 is two days past the
    // 28th, hence 2 March, and in leap year 2000 one day past the 29th, hence 1 March. Month 0 or
    // 13 and day 0 or 32 give no date. The compact form with an offset goes through UTC: 23:30 at
    // -05:00 is 04:30 on 7 May.
    const std::vector<Case> cases = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"2001-05-06", day(2001, 5, 6)},
        {"  2001-05-06  ", day(2001, 5, 6)},
        // The prefix rule takes the numbers as written, whatever time or zone follows.
        {"2001-05-06T23:30:00-05:00", day(2001, 5, 6)},
        {"1998-04-03T10:00:00Z", day(1998, 4, 3)},
        {"2001-02-30", day(2001, 3, 2)},
        {"2000-02-30", day(2000, 3, 1)},
        {"2001-04-31", day(2001, 5, 1)},
        {"2001-00-10", std::nullopt},
        {"2001-13-03", std::nullopt},
        {"2001-04-32", std::nullopt},
        {"2001-04-00", std::nullopt},
        // Other ISO forms: the zone's UTC date when one is named, else the date as written.
        {"20010506", day(2001, 5, 6)},
        {"20010506T233000-0500", day(2001, 5, 7)},
        {"20010506T233000", day(2001, 5, 6)},
        {"+0020010506", day(2001, 5, 6)},
        {"06/05/2001", std::nullopt},
        {"May 6, 2001", std::nullopt},
        {"2001-5-6", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlayerProfile::parseDate(c.text), c.date);
    }
}

TEST(PlayerProfileTest, OtherValuesReadThroughTheirDateOrText) {
    EXPECT_EQ(PlayerProfile::parseDate(std::optional<Timestamp>()), std::nullopt);
    EXPECT_EQ(PlayerProfile::parseDate(PlayerProfile::DateInput{}), std::nullopt);
    // An instant keeps its UTC date; a local wall clock keeps its own, late in the evening too.
    EXPECT_EQ(PlayerProfile::parseDate(day(2001, 5, 6) + hours{23} + minutes{59}), day(2001, 5, 6));
    // Built from local_days, which carry no time zone, so 23:45 cannot slip into the next day
    // through a conversion.
    const LocalDateTime lateEvening{local_days{year{2001} / 5 / 6}.time_since_epoch() + hours{23} +
                                    minutes{45}};
    EXPECT_EQ(PlayerProfile::parseDate(lateEvening), day(2001, 5, 6));
    EXPECT_EQ(PlayerProfile::parseDate(PlayerProfile::DateInput{std::string("2001-05-06")}), day(2001, 5, 6));

    struct Case {
        const char* json;
        std::optional<Timestamp> date;
    };
    // An object is read through its "date" key, and a bare number like the compact text with the
    // same digits.
    const std::vector<Case> cases = {
        {"null", std::nullopt},
        {"{}", std::nullopt},
        {R"({"date": "2001-05-06"})", day(2001, 5, 6)},
        {R"({"date": null, "place": "Oslo"})", std::nullopt},
        {R"("1998-04-03")", day(1998, 4, 3)},
        {"20010506", day(2001, 5, 6)},
        {"true", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(PlayerProfile::parseDate(j(c.json)), c.date);
    }
}

TEST(PlayerProfileTest, AgeCountsWholeYearsUpToToday) {
    struct Case {
        const char* name;
        std::optional<Timestamp> birth;
        year_month_day today;
        std::optional<int> age;
    };
    // The year difference drops by one until the birthday is reached: 2024 - 2006 = 18, but 17 on
    // 5 May. A future birth date gives 0, not a negative age. Someone born on 29 February turns a
    // year older on 1 March in common years, so 28 February 2023 still gives 18.
    const std::vector<Case> cases = {
        {"none", std::nullopt, year{2024} / 5 / 6, std::nullopt},
        {"day before the 18th birthday", day(2006, 5, 6), year{2024} / 5 / 5, 17},
        {"18th birthday", day(2006, 5, 6), year{2024} / 5 / 6, 18},
        {"month before", day(2006, 5, 6), year{2024} / 4 / 30, 17},
        {"birth date in the future", day(2030, 1, 1), year{2024} / 5 / 6, 0},
        {"born today", day(2024, 5, 6), year{2024} / 5 / 6, 0},
        {"29 February on 28 February", day(2004, 2, 29), year{2023} / 2 / 28, 18},
        {"29 February on 1 March", day(2004, 2, 29), year{2023} / 3 / 1, 19},
        {"29 February in a leap year", day(2004, 2, 29), year{2024} / 2 / 29, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerProfile::ageYears(c.birth, c.today), c.age);
    }
}

}  // namespace
}  // namespace corvane::roster
