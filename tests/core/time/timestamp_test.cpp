/*
 * Checks the conversions between a microsecond timestamp and its outside forms: ISO 8601 text,
 * whole database seconds and epoch milliseconds. Expected instants are built from calendar fields
 * in UTC, so apart from the test that sets the zone itself the results do not depend on the
 * machine's local time. The rounding tests matter most, since milliseconds and seconds round
 * differently before 1970.
 */
#include "core/time/timestamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <utility>

#include "core/time/clock.h"
#include "tests/support/manual_clock.h"

namespace corvane::time {
namespace {

using namespace std::chrono;

// Reads the fields as UTC. The last argument is the whole sub-second part in microseconds, so
// 123000 means 123 ms.
Timestamp at(int y, unsigned mo, unsigned d, int h, int mi, int s, int us = 0) {
    return Timestamp{sys_days{year{y} / mo / d}.time_since_epoch() + hours{h} + minutes{mi} + seconds{s} +
                     microseconds{us}};
}

TEST(Iso8601, WritesMillisecondsAndMicrosecondsOnlyWhenSet) {
    EXPECT_EQ(toIso8601(at(2025, 3, 1, 10, 20, 30, 123000)), "2025-03-01T10:20:30.123Z");
    EXPECT_EQ(toIso8601(at(2025, 3, 1, 9, 30, 0)), "2025-03-01T09:30:00.000Z");
    // The 456 microseconds below the millisecond bring out six digits; otherwise three are
    // written, even when they are zeros.
    EXPECT_EQ(toIso8601(at(2025, 3, 1, 9, 30, 5, 123456)), "2025-03-01T09:30:05.123456Z");
    EXPECT_EQ(toIso8601(at(1969, 12, 31, 23, 59, 59, 999000)), "1969-12-31T23:59:59.999Z");
}

TEST(Iso8601, ReadsTheWireForms) {
    const struct {
        const char* text;
        Timestamp expected;
    } cases[] = {
        {"2025-03-01T10:20:30.123456+00:00", at(2025, 3, 1, 10, 20, 30, 123456)},
        {"2025-03-01T10:20:30Z", at(2025, 3, 1, 10, 20, 30)},
        {"2025-03-01 10:20:30.5z", at(2025, 3, 1, 10, 20, 30, 500000)},
        {"2025-03-01T12:20:30+02:00", at(2025, 3, 1, 10, 20, 30)},
        {"2025-03-01T05:50:30-0430", at(2025, 3, 1, 10, 20, 30)},
        {"2025-03-01T10:20:30.1234567Z", at(2025, 3, 1, 10, 20, 30, 123456)},  // 7th digit dropped
        {"20250301T102030Z", at(2025, 3, 1, 10, 20, 30)},
        {"2025-03-01T10Z", at(2025, 3, 1, 10, 0, 0)},
        {"2025-02-30T00:00:00Z", at(2025, 3, 2, 0, 0, 0)},  // carries over
        {"+002025-03-01T00:00:00Z", at(2025, 3, 1, 0, 0, 0)},
    };
    // Offsets are subtracted to reach UTC: 05:50:30-0430 is 05:50:30 plus 4 h 30 min, which is
    // 10:20:30.
    for (const auto& c : cases) {
        const auto parsed = parseIso8601(c.text);
        // Stops here on a failed parse, since the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(Iso8601, RefusesWhatDoesNotRead) {
    for (const char* bad : {"", "2025", "2025-3-01", "2025-03-01T", "2025-03-01T10:2", "yesterday",
                            "2025-03-01T10:20:30+2", "2025-03-01T10:20:30.Z", "2025-03-01Z"}) {
        EXPECT_FALSE(parseIso8601(bad).has_value()) << bad;
    }
}

TEST(Iso8601, ReadsTextWithoutZoneAsLocalTime) {
    const char* saved = std::getenv("TZ");
    // Copied before the change, because setenv may invalidate the text that getenv returned.
    const std::string previous = saved != nullptr ? saved : "";
    setenv("TZ", "UTC-2", 1);  // POSIX notation: two hours east of UTC
    tzset();
    // These are EXPECT and not ASSERT, so a mismatch still reaches the code below that puts the
    // process-wide zone back.
    EXPECT_EQ(parseIso8601("2025-03-01T12:00:00"), at(2025, 3, 1, 10, 0, 0));
    // A bare date means local midnight, which two hours east of UTC is 22:00 on the day before.
    EXPECT_EQ(parseIso8601("2025-03-01"), at(2025, 2, 28, 22, 0, 0));
    if (saved != nullptr) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(TimestampForms, DatabaseSecondsAndEpochMilliseconds) {
    const Timestamp instant = at(2025, 3, 1, 10, 20, 30, 999999);
    EXPECT_EQ(toDatabaseSeconds(instant), 1740824430);
    EXPECT_EQ(fromDatabaseSeconds(1740824430), at(2025, 3, 1, 10, 20, 30));
    EXPECT_EQ(toEpochMilliseconds(instant), 1740824430999);
    EXPECT_EQ(fromEpochMilliseconds(1740824430999), at(2025, 3, 1, 10, 20, 30, 999000));
    // Before the epoch milliseconds round down, never toward zero.
    EXPECT_EQ(toEpochMilliseconds(Timestamp{microseconds{-1}}), -1);
}

TEST(TimestampForms, DatabaseSecondsDropTheSubSecondPartTowardsTheEpoch) {
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {43200999, 43200},             // 12:00:00.999 is stored as 12:00:00
        {43200750, 43200}, {-500, 0},  // half a second before the epoch moves to the epoch, not to -1
        {-1500, -1},       {-1000, -1}, {0, 0},
    };
    // Seconds come from the milliseconds by division toward zero: -1500 gives -1 where rounding
    // down would give -2.
    for (const auto& [ms, expected] : cases) {
        EXPECT_EQ(toDatabaseSeconds(Timestamp{milliseconds{ms}}), expected) << ms;
    }
    // Microseconds below a millisecond are rounded down first.
    EXPECT_EQ(toDatabaseSeconds(Timestamp{microseconds{-1}}), 0);
    // Two steps: -1000001 µs rounds down to -1001 ms, which is then cut toward zero to -1 s.
    EXPECT_EQ(toDatabaseSeconds(Timestamp{microseconds{-1000001}}), -1);
}

TEST(Clocks, ManualClockShowsWhatItIsTold) {
    ManualClock clock(at(2025, 1, 1, 0, 0, 0));
    clock.advance(milliseconds{1500});
    EXPECT_EQ(toIso8601(clock.now()), "2025-01-01T00:00:01.500Z");
    const Timestamp before = SystemClock().now();
    // Two readings may be equal, so the comparison allows that.
    EXPECT_LE(before, SystemClock::shared()->now());
}

}  // namespace
}  // namespace corvane::time
