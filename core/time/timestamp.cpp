/*
 * Converts instants to and from ISO 8601 text, database seconds and epoch milliseconds. Reading
 * goes in stages: matchWithYear splits the text into raw fields, readIso8601 tries the year
 * lengths and turns the fields into a wall-clock time with daysFromCivil, and parseIso8601
 * subtracts the written offset or, without one, the local offset found through the C library.
 * Matching checks only the shape of the text, so field ranges are dealt with by carrying in the
 * later arithmetic. The functions keep no state, but text without a zone reads differently under
 * another process time zone.
 */
#include "core/time/timestamp.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace corvane::time {

namespace {

using namespace std::chrono;

// Days since 1970-01-01 of a civil date, for any month and day (out-of-range values carry over).
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Normalise the month first so that carries into the year happen before the day count.
    year += (month - 1) >= 0 ? (month - 1) / 12 : -((12 - month) / 12);
    // Wraps the month into 1 to 12 to match the year carry above: month 13 becomes January of the
    // next year, month 0 December of the year before. The added 12 keeps the remainder from going
    // negative.
    month = ((month - 1) % 12 + 12) % 12 + 1;
    const sys_days first =
        year_month_day{std::chrono::year{static_cast<int>(year)},
                       std::chrono::month{static_cast<unsigned>(month)}, std::chrono::day{1}};
    // The day is added as a plain count, so it may run past the month: 2025-02-30 is 1 February
    // plus 29 days, which is 2 March, and day 0 is the last day of the month before.
    return first.time_since_epoch().count() + (day - 1);
}

}  // namespace

std::string toIso8601(Timestamp instant) {
    // Rounds down rather than towards zero, so the time of day below is not negative for instants
    // before 1970: -1 s falls on 1969-12-31 at 23:59:59.
    const sys_days day = floor<days>(instant);
    const year_month_day date{day};
    const auto inDay = instant - day;
    const hh_mm_ss<microseconds> clock{inDay};
    const auto micros = clock.subseconds().count();
    char buffer[48];
    const int year = static_cast<int>(date.year());
    // Years outside 0 to 9999 get a sign and at least six digits, such as +012025, a form that
    // matchWithYear can read back.
    const char* yearFormat = (year >= 0 && year <= 9999) ? "%04d" : "%+07d";
    int length = std::snprintf(buffer, sizeof buffer, yearFormat, year);
    length += std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length),
                            "-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<unsigned>(date.month()),
                            static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                            static_cast<int>(clock.minutes().count()),
                            static_cast<int>(clock.seconds().count()), static_cast<int>(micros / 1000));
    // The last three digits continue the milliseconds already written: 123456 µs gives ".123" and
    // then "456", while 123000 µs stays ".123".
    if (micros % 1000 != 0) {
        length += std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length), "%03d",
                                static_cast<int>(micros % 1000));
    }
    return std::string(buffer, static_cast<std::size_t>(length)) + "Z";
}

namespace {

// The raw numbers of one match, not yet checked for range. A date without a time keeps the zeros,
// which makes it midnight.
struct Fields {
    std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, micros = 0;
    // Separates a written zone of zero, such as "Z", from no zone at all, which is read as local
    // time.
    bool hasZone = false;
    std::int64_t offsetMinutes = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Matches the whole text against
//   [+-]?\d{yearDigits} -?\d\d -?\d\d
//   ( [ T]\d\d ( :?\d\d ( :?\d\d ([.,]\d+)? )? )? ( ?[zZ] | ?[+-]\d\d(:?\d\d)? )? )?
// for one year length; the caller tries the lengths greedily, longest first.
std::optional<Fields> matchWithYear(std::string_view text, std::size_t yearDigits) {
    std::size_t at = 0;
    // Reads exactly `count` digits and moves on only when all of them are there, so a failed
    // attempt leaves the position where it was.
    const auto digits = [&](std::size_t count) -> std::optional<std::int64_t> {
        if (at + count > text.size()) {
            return std::nullopt;
        }
        std::int64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (!isDigit(text[at + i])) {
                return std::nullopt;
            }
            value = value * 10 + (text[at + i] - '0');
        }
        at += count;
        return value;
    };
    const auto accept = [&](char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    };
    // Two digits, optionally after `separator`; no match leaves the position unchanged.
    const auto optionalPair = [&](char separator) -> std::optional<std::int64_t> {
        // The separator may already be taken when the digits fail, so the start is kept to give it
        // back. In "10-05" the hyphen is not a colon and the pair fails at once, leaving "-05" for
        // the zone.
        const std::size_t start = at;
        accept(separator);
        if (auto value = digits(2)) {
            return value;
        }
        at = start;
        return std::nullopt;
    };

    Fields f;
    int sign = 1;
    if (accept('-')) {
        sign = -1;
    } else {
        accept('+');
    }
    const auto year = digits(yearDigits);
    if (!year) {
        return std::nullopt;
    }
    f.year = sign * *year;
    // Each hyphen is optional by itself, so "20250301", "2025-0301" and "2025-03-01" give the same
    // fields.
    const auto month = optionalPair('-');
    const auto day = month ? optionalPair('-') : std::nullopt;
    if (!month || !day) {
        return std::nullopt;
    }
    f.month = *month;
    f.day = *day;
    // A zone is looked for only inside this branch, so a date followed directly by "Z" does not
    // match.
    if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
        ++at;
        const auto hour = digits(2);
        if (!hour) {
            return std::nullopt;
        }
        f.hour = *hour;
        if (const auto minute = optionalPair(':')) {
            f.minute = *minute;
            if (const auto second = optionalPair(':')) {
                f.second = *second;
                // The mark is taken only with a digit behind it. A bare "10:20:30." leaves the
                // point unread, and the check for the end of the text then refuses it.
                if (at + 1 < text.size() && (text[at] == '.' || text[at] == ',') && isDigit(text[at + 1])) {
                    ++at;
                    // Only the first six fraction digits count; further ones are dropped, not rounded.
                    std::size_t count = 0;
                    for (; at < text.size() && isDigit(text[at]); ++at, ++count) {
                        if (count < 6) {
                            f.micros = f.micros * 10 + (text[at] - '0');
                        }
                    }
                    // Pads a short fraction to microseconds: ".5" is read as 5 and five more steps
                    // make it 500000.
                    for (; count < 6; ++count) {
                        f.micros *= 10;
                    }
                }
            }
        }
        const std::size_t zoneStart = at;
        accept(' ');
        if (accept('Z') || accept('z')) {
            f.hasZone = true;
        } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            const int zoneSign = text[at] == '-' ? -1 : 1;
            ++at;
            const auto zoneHours = digits(2);
            if (!zoneHours) {
                return std::nullopt;
            }
            const auto zoneMinutes = optionalPair(':');
            f.hasZone = true;
            // The sign covers hours and minutes together: "-03:30" gives -(3 * 60 + 30) = -210.
            f.offsetMinutes = zoneSign * (*zoneHours * 60 + zoneMinutes.value_or(0));
        } else {
            // Gives back a space that no zone followed, so text with a trailing space is refused
            // below.
            at = zoneStart;
        }
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    return f;
}

}  // namespace

std::optional<Iso8601Reading> readIso8601(std::string_view text) {
    std::optional<Fields> fields;
    // The first length that fits the whole text wins. For "20250301", six digits leave only "01"
    // and five leave "301", too few for month and day, so four digits match as 2025, 03, 01.
    for (std::size_t yearDigits = 6; yearDigits >= 4 && !fields; --yearDigits) {
        fields = matchWithYear(text, yearDigits);
    }
    if (!fields) {
        return std::nullopt;
    }
    const Fields& f = *fields;
    const std::int64_t dayCount = daysFromCivil(f.year, f.month, f.day);
    // Hours, minutes and seconds are summed without limits, which is what carries them over: 24:00
    // becomes midnight of the next day, and second 60 the start of the next minute.
    const std::int64_t wall =
        ((dayCount * 24 + f.hour) * 60 + f.minute) * 60'000'000 + f.second * 1'000'000 + f.micros;
    Iso8601Reading reading{local_time<microseconds>{microseconds{wall}}, std::nullopt};
    if (f.hasZone) {
        reading.offsetMinutes = f.offsetMinutes;
    }
    return reading;
}

std::optional<Timestamp> parseIso8601(std::string_view text) {
    const std::optional<Iso8601Reading> reading = readIso8601(text);
    if (!reading) {
        return std::nullopt;
    }
    const std::int64_t wall = reading->wall.time_since_epoch().count();
    if (reading->offsetMinutes) {
        // The wall time is ahead of UTC by the offset, so it is subtracted: 10:00 at "+02:00" is
        // 08:00 UTC.
        return Timestamp{microseconds{wall - *reading->offsetMinutes * 60'000'000}};
    }
    // No zone: the text is local wall-clock time; the C library knows the offset in force then.
    const std::int64_t wallSeconds = wall / 1'000'000 - (wall % 1'000'000 < 0 ? 1 : 0);
    // The wall time is split into calendar fields as if it were UTC, and mktime reads the same
    // fields as local time. The difference is the offset: with a zone two hours ahead, 10:00
    // resolves to 08:00 UTC, giving 7200 seconds.
    const auto asUtc = static_cast<std::time_t>(wallSeconds);
    std::tm local{};
    gmtime_r(&asUtc, &local);
    // A negative value makes mktime work out for itself whether daylight saving time applies on
    // that date.
    local.tm_isdst = -1;
    const std::time_t resolved = mktime(&local);
    const std::int64_t offsetSeconds = static_cast<std::int64_t>(asUtc) - static_cast<std::int64_t>(resolved);
    // Subtracting from the full wall value keeps the microseconds, which the whole-second C calls
    // cannot carry.
    return Timestamp{microseconds{wall - offsetSeconds * 1'000'000}};
}

std::int64_t toDatabaseSeconds(Timestamp instant) {
    // C++ division truncates towards zero, as the stored form does.
    return floor<milliseconds>(instant).time_since_epoch().count() / 1000;
}

// The fraction dropped by toDatabaseSeconds does not come back: 12.9 s is stored as 12 and read as
// 12.0 s.
Timestamp fromDatabaseSeconds(std::int64_t value) {
    return Timestamp{seconds{value}};
}

std::int64_t toEpochMilliseconds(Timestamp instant) {
    // Rounds down also before 1970, so one microsecond before the epoch gives -1, not 0.
    return floor<milliseconds>(instant).time_since_epoch().count();
}

Timestamp fromEpochMilliseconds(std::int64_t value) {
    return Timestamp{milliseconds{value}};
}

}  // namespace corvane::time
