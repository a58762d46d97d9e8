/*
 * Maps the case of labels through ICU and turns the distance between two timestamps into an age
 * text. The language-aware functions decode UTF-8 to UTF-16, map by the locale named by the
 * catalog and encode back, while codes are mapped byte by byte without a locale. Ages are picked
 * from the texts the caller supplies.
 */
#include "shared/l10n/labels/label_tables.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>

namespace corvane::labels {

namespace {

icu::Locale caseLocale(const AppLocalizations& l) {
    return icu::Locale(l.localeName().c_str());
}

icu::UnicodeString unicodeOf(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

}  // namespace

std::string lowerCase(const AppLocalizations& l, std::string_view text) {
    icu::UnicodeString unicode = unicodeOf(text);
    std::string result;
    unicode.toLower(caseLocale(l)).toUTF8String(result);
    return result;
}

std::string upperCase(const AppLocalizations& l, std::string_view text) {
    icu::UnicodeString unicode = unicodeOf(text);
    std::string result;
    unicode.toUpper(caseLocale(l)).toUTF8String(result);
    return result;
}

std::string upperFirst(const AppLocalizations& l, std::string_view text) {
    const icu::UnicodeString unicode = unicodeOf(text);
    if (unicode.isEmpty()) {
        return {};
    }
    // Steps over one whole code point, so a surrogate pair is not split: the result is 2 for such
    // a character, otherwise 1.
    const std::int32_t first = unicode.moveIndex32(0, 1);
    icu::UnicodeString head(unicode, 0, first);
    head.toUpper(caseLocale(l)).append(unicode, first, unicode.length() - first);
    std::string result;
    head.toUTF8String(result);
    return result;
}

std::string upperCode(std::string_view code) {
    std::string result(code);
    // The lambda takes unsigned char because std::toupper has undefined behaviour for negative
    // values other than EOF.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

std::string relativeAge(const AppLocalizations& l, const AgeTexts& texts, Timestamp event, Timestamp now) {
    const std::int64_t micros = (now - event).count();
    const std::int64_t minutes = micros / 60'000'000;
    if (minutes < 1) {
        return textOf(l, texts.justNow);
    }
    if (minutes < 60) {
        return (l.*texts.minutesAgo)(minutes);
    }
    const std::int64_t hours = micros / 3'600'000'000;
    // Days are whole 24-hour spans, not calendar days: 47 hours is still yesterday, 48 hours is 2
    // days.
    if (hours > 23) {
        const std::int64_t days = micros / 86'400'000'000;
        return days == 1 ? textOf(l, texts.yesterday) : (l.*texts.daysAgo)(days);
    }
    return hours == 1 ? textOf(l, texts.oneHourAgo) : (l.*texts.hoursAgo)(hours);
}

}  // namespace corvane::labels
