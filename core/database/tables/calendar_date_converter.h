#pragma once

#include <string>
#include <string_view>

#include "core/time/timestamp.h"

namespace corvane::db {

/// Converts between a calendar date and its column text, year-month-day (players' dates of birth,
/// in the database and on the wire). A date is held as that day at 00:00 UTC.
namespace CalendarDateConverter {

/// The date's own year, month and day: "2001-03-05", the year zero-padded to four digits.
std::string toSql(Timestamp date);
/// The text must begin with four digits, "-", two digits, "-", two digits; what follows is
/// ignored. A month or day beyond its range carries over (2024-02-30 gives 1 March 2024). Throws
/// `FormatException` "Invalid calendar date" with the text otherwise.
Timestamp fromSql(std::string_view text);

}  // namespace CalendarDateConverter

}  // namespace corvane::db
