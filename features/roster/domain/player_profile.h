#pragma once

// Birth dates arrive in many forms (a row's date, a date picker's local date, a text from the
// sports-data service or an old row, a JSON object holding a date); every one is stored as midnight
// UTC of its calendar date.
#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/time/timestamp.h"

namespace corvane::roster {

/// A wall-clock date and time without a zone (what a date picker on this device gives).
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

namespace PlayerProfile {

/// A birth date as a caller may pass it: none, an instant, a local date-time or a text.
using DateInput = std::variant<std::monostate, Timestamp, LocalDateTime, std::string>;

/// Midnight UTC of the calendar date the value holds, or none. A text that begins with
/// "yyyy-mm-dd" is read from those three numbers alone (a month of 1 to 12 and a day of 1 to 31, a
/// day past the month's end rolling over: 2001-02-30 gives 2 March); any other text is read as an
/// ISO 8601 date or date-time, its date taken in UTC when it names a zone and as written otherwise.
std::optional<Timestamp> parseDate(std::optional<Timestamp> value);
std::optional<Timestamp> parseDate(Timestamp value);
std::optional<Timestamp> parseDate(LocalDateTime value);
std::optional<Timestamp> parseDate(std::string_view text);
std::optional<Timestamp> parseDate(const std::string& text);
std::optional<Timestamp> parseDate(const char* text);
std::optional<Timestamp> parseDate(const DateInput& value);
/// A JSON value: null gives none, an object its "date" member, a text as above, any other value
/// its JSON text.
std::optional<Timestamp> parseDate(const nlohmann::ordered_json& value);

/// Midnight UTC of the date the instant shows in UTC.
Timestamp normalize(Timestamp instant);
/// Midnight UTC of the date the wall clock shows.
Timestamp normalize(LocalDateTime wall);

/// Whole years from the birth date to `today` (the current local date), 0 for a birth date in the
/// future; a birthday on 29 February counts as passed from 1 March in common years.
std::optional<int> ageYears(std::optional<Timestamp> birthDate, std::chrono::year_month_day today);

}  // namespace PlayerProfile

}  // namespace corvane::roster
