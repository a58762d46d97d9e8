/*
 * Turns a date into year-month-day text and back. Reading checks the shape first, then takes the
 * numbers by fixed position and carries an out-of-range month or day into the neighbouring ones.
 */
#include "core/database/tables/calendar_date_converter.h"

#include <chrono>
#include <cstdio>

#include "core/database/tables/database_errors.h"

namespace corvane::db {

namespace {

using namespace std::chrono;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Does no checking of its own: the caller must have made sure that the range lies inside the text
// and holds digits.
int number(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string CalendarDateConverter::toSql(Timestamp date) {
    const year_month_day day{floor<days>(date)};
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(day.year()),
                                     static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return std::string(buffer, static_cast<std::size_t>(length));
}

Timestamp CalendarDateConverter::fromSql(std::string_view text) {
    static constexpr std::string_view shape = "dddd-dd-dd";
    // The length is tested first, so the loop never indexes past the end of a short text.
    bool matches = text.size() >= shape.size();
    for (std::size_t i = 0; matches && i < shape.size(); ++i) {
        matches = shape[i] == 'd' ? isDigit(text[i]) : text[i] == shape[i];
    }
    if (!matches) {
        throw FormatException("Invalid calendar date", std::string(text));
    }
    const int month = number(text, 5, 2);
    const int day = number(text, 8, 2);
    // Month 0 is December of the year before, 13 January of the next; days carry the same way.
    const int monthsFromJanuary = month - 1;
    // Integer division rounds toward zero, so negative months need their own branch. Month 0 gives
    // -1, a carry of -1 and month 12; month 13 gives 12, a carry of 1 and month 1.
    const int carryYears = monthsFromJanuary >= 0 ? monthsFromJanuary / 12 : -((11 - monthsFromJanuary) / 12);
    const int year = number(text, 0, 4) + carryYears;
    const unsigned monthOfYear = static_cast<unsigned>(monthsFromJanuary - carryYears * 12 + 1);
    const sys_days first = year_month_day{std::chrono::year{year}, std::chrono::month{monthOfYear}, std::chrono::day{1}};
    // Day 0 steps back: 2024-03-00 gives 29 February 2024.
    return Timestamp{first + days{day - 1}};
}

}  // namespace corvane::db
