/*
 * Computes the day a birth-date picker opens on and turns a stored date into text through ICU.
 * Both treat a timestamp as a calendar day in UTC, so the device's zone plays no part; the opening
 * day depends on the caller's `today`.
 */
#include "features/roster/domain/date_of_birth_pick.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace corvane::roster {

namespace {

// Going through `sys_days` counts from the first of the month: 29 February 2005 becomes 1 March
// 2005. Year and month must be valid for this; only the day may overflow.
std::chrono::year_month_day rolledOver(std::chrono::year_month_day date) {
    return date.ok() ? date : std::chrono::year_month_day{std::chrono::sys_days{date}};
}

}  // namespace

std::chrono::year_month_day DateOfBirthPick::initialDate(std::optional<Timestamp> set,
                                                         std::chrono::year_month_day today) {
    using namespace std::chrono;
    const year_month_day initial =
        set ? year_month_day{floor<days>(*set)}
            : rolledOver(year_month_day{today.year() - years{kDefaultAgeYears}, today.month(), today.day()});
    // A set date is limited too, so a stored date after today opens on today and one before 1900
    // on the first date offered.
    if (sys_days{initial} > sys_days{today}) {
        return today;
    }
    if (sys_days{initial} < sys_days{kFirstDate}) {
        return kFirstDate;
    }
    return initial;
}

std::string DateOfBirthPick::formatted(Timestamp date, std::string_view localeName) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(std::string(localeName).c_str());
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createInstanceForSkeleton(icu::UnicodeString::fromUTF8("yMMMd"), locale, status));
    if (U_FAILURE(status) || !format) {
        return {};
    }
    // The stored date is a calendar day at UTC midnight: shown in UTC, it never moves a day.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8("UTC")));
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    icu::UnicodeString out;
    format->format(static_cast<UDate>(millis), out);
    std::string text;
    out.toUTF8String(text);
    return text;
}

}  // namespace corvane::roster
