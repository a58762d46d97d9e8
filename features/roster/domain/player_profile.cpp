/*
 * Reduces each accepted form of birth date to midnight UTC of one calendar day and computes ages
 * from it. The `parseDate` overloads funnel into `normalize`, except for texts starting with a
 * dashed date, which are built from their digits. Variants and JSON values are unpacked first and
 * passed on to the matching overload. Input that yields no date gives none.
 */
#include "features/roster/domain/player_profile.h"

#include "core/json/json.h"
#include "core/text/utf16.h"

namespace corvane::roster {

namespace {

using namespace std::chrono;

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The caller must have checked that these positions exist and hold digits, as
// `startsWithDashedDate` does.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = value * 10 + (text[at + i] - '0');
    }
    return value;
}

// "dddd-dd-dd" at the start of the text, whatever follows.
bool startsWithDashedDate(std::string_view text) {
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isAsciiDigit(text[at])) {
            return false;
        }
    }
    return true;
}

}  // namespace

// `floor` rounds down before 1970 too: an hour before the epoch gives 31 December 1969, where
// truncation would give 1 January 1970.
Timestamp PlayerProfile::normalize(Timestamp instant) {
    return Timestamp{floor<days>(instant)};
}

// The wall clock's day count is reused as a UTC day count with no zone conversion, so the date
// picked stays the date stored.
Timestamp PlayerProfile::normalize(LocalDateTime wall) {
    return Timestamp{sys_days{floor<days>(wall).time_since_epoch()}};
}

std::optional<Timestamp> PlayerProfile::parseDate(std::optional<Timestamp> value) {
    if (!value) {
        return std::nullopt;
    }
    return normalize(*value);
}

std::optional<Timestamp> PlayerProfile::parseDate(Timestamp value) {
    return normalize(value);
}

std::optional<Timestamp> PlayerProfile::parseDate(LocalDateTime value) {
    return normalize(value);
}

std::optional<Timestamp> PlayerProfile::parseDate(std::string_view raw) {
    const std::string text = text::trim(raw);
    if (text.empty()) {
        return std::nullopt;
    }
    // Tested before the ISO reader so that a time or zone after the date can't move the day:
    // "2001-03-02T23:30-05:00" stays 2 March, though it is 3 March in UTC.
    if (startsWithDashedDate(text)) {
        const int yearNumber = digitsAt(text, 0, 4);
        const int monthNumber = digitsAt(text, 5, 2);
        const int dayNumber = digitsAt(text, 8, 2);
        if (monthNumber < 1 || monthNumber > 12 || dayNumber < 1 || dayNumber > 31) {
            return std::nullopt;
        }
        // Counting from the first of the month rolls a day past the month's end into the next one.
        const sys_days first{year{yearNumber} / month{static_cast<unsigned>(monthNumber)} / 1};
        return Timestamp{first + days{dayNumber - 1}};
    }
    const std::optional<time::Iso8601Reading> reading = time::readIso8601(text);
    if (!reading) {
        return std::nullopt;
    }
    if (reading->offsetMinutes) {
        // Subtracting the offset gives UTC: 00:30 at +120 minutes is 22:30 of the day before, and
        // that earlier day is kept.
        return normalize(Timestamp{reading->wall.time_since_epoch() - minutes{*reading->offsetMinutes}});
    }
    return normalize(reading->wall);
}

std::optional<Timestamp> PlayerProfile::parseDate(const std::string& text) {
    return parseDate(std::string_view(text));
}

std::optional<Timestamp> PlayerProfile::parseDate(const char* text) {
    return parseDate(std::string_view(text == nullptr ? "" : text));
}

std::optional<Timestamp> PlayerProfile::parseDate(const DateInput& value) {
    return std::visit(
        [](const auto& held) -> std::optional<Timestamp> {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
                return std::nullopt;
            } else {
                return parseDate(held);
            }
        },
        value);
}

std::optional<Timestamp> PlayerProfile::parseDate(const OrderedJson& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    // The member is parsed by this same overload, so it may be null, a text or another object.
    if (value.is_object()) {
        const auto date = value.find("date");
        return date == value.end() ? std::nullopt : parseDate(*date);
    }
    if (value.is_string()) {
        return parseDate(value.get_ref<const std::string&>());
    }
    return parseDate(value.dump());
}

std::optional<int> PlayerProfile::ageYears(std::optional<Timestamp> birthDate, year_month_day today) {
    if (!birthDate) {
        return std::nullopt;
    }
    const year_month_day born{floor<days>(*birthDate)};
    int age = static_cast<int>(today.year()) - static_cast<int>(born.year());
    // The year difference counts one too many until the birthday is reached: born 29 February
    // 2004, on 28 February 2025 it is 21 - 1 = 20, and on 1 March 21.
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day())) {
        --age;
    }
    return age < 0 ? 0 : age;
}

}  // namespace corvane::roster
