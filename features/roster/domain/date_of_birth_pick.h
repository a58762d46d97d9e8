#pragma once

// The date-of-birth field's picker: the range it offers and the day it opens on, and the date as
// the field shows it (the locale's "yMMMd" form: abbreviated month, day, year).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/time/timestamp.h"

namespace corvane::roster {

namespace DateOfBirthPick {

/// The earliest date offered.
inline constexpr std::chrono::year_month_day kFirstDate{std::chrono::year{1900}, std::chrono::January,
                                                        std::chrono::day{1}};
/// Without a date the picker opens this many years before today.
inline constexpr int kDefaultAgeYears = 18;

/// The day the picker opens on: the set date's calendar day (UTC midnight), else today's month
/// and day 18 years earlier (a day that year lacks rolls over: 29 February gives 1 March); then
/// kept between `kFirstDate` and `today`.
std::chrono::year_month_day initialDate(std::optional<Timestamp> set, std::chrono::year_month_day today);
/// The date in the locale's "yMMMd" form ("Mar 2, 2001" in English); empty for an unknown locale
/// that ICU cannot format.
std::string formatted(Timestamp date, std::string_view localeName);

}  // namespace DateOfBirthPick

}  // namespace corvane::roster
