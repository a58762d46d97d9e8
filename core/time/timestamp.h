#pragma once

// Time is UTC throughout. Three forms leave the process: ISO 8601 text on the wire, whole seconds in
// the local database and milliseconds since the epoch inside board deltas and row JSON.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// An instant in UTC with microsecond resolution.
using Timestamp = std::chrono::sys_time<std::chrono::microseconds>;

namespace time {

/// "2025-03-01T10:20:30.123Z": milliseconds always, microseconds only when they are not zero.
std::string toIso8601(Timestamp instant);

/// Reads an ISO 8601 date or date-time: a year of four to six digits with an optional sign, a month
/// and a day, each optionally after a hyphen; optionally a time after "T" or a space (hours, then
/// optionally minutes and seconds, each optionally after a colon, then optionally a fraction after
/// "." or ","); after a time, optionally (after an optional space) "Z", "z" or an offset "+hh",
/// "+hh:mm" or "+hhmm". A date alone is midnight. A text without a zone is local time. Fields out of
/// range carry over by calendar arithmetic. Nothing when the text does not read.
std::optional<Timestamp> parseIso8601(std::string_view text);

/// What an ISO 8601 text shows, as `parseIso8601` reads it: the wall-clock date and time written
/// (out-of-range fields carried over) and the zone's offset in minutes when the text names one.
struct Iso8601Reading {
    std::chrono::local_time<std::chrono::microseconds> wall;
    std::optional<std::int64_t> offsetMinutes;
};
std::optional<Iso8601Reading> readIso8601(std::string_view text);

/// Whole seconds since the epoch, as the local database stores times: the whole milliseconds
/// (rounded down) divided by 1000 with the remainder dropped towards zero, so an instant before
/// 1970 moves towards the epoch (-0.5 s gives 0, -1.5 s gives -1).
std::int64_t toDatabaseSeconds(Timestamp instant);
Timestamp fromDatabaseSeconds(std::int64_t seconds);

/// Milliseconds since the epoch, as board deltas and row JSON carry times.
std::int64_t toEpochMilliseconds(Timestamp instant);
Timestamp fromEpochMilliseconds(std::int64_t milliseconds);

}  // namespace time
}  // namespace corvane
