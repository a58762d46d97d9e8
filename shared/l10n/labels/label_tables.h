#pragma once

// What the label operations share: tables from ids to catalog keys, case mapping in the catalog's
// language, and relative ages.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/time/timestamp.h"
#include "l10n/app_localizations.h"

namespace corvane::labels {

/// A plain key of the catalog.
using TextKey = std::string_view (AppLocalizations::*)() const;
using KeyEntry = std::pair<std::string_view, TextKey>;

/// The key of `id` in `table` (exact, case-sensitive), or nothing.
inline std::optional<TextKey> keyFor(std::span<const KeyEntry> table, std::string_view id) {
    for (const auto& [entryId, key] : table) {
        if (entryId == id) {
            return key;
        }
    }
    return std::nullopt;
}

/// The text of `id` by `table`, or the id itself.
inline std::string textFor(const AppLocalizations& l, std::span<const KeyEntry> table, std::string_view id) {
    const auto key = keyFor(table, id);
    return key ? std::string((l.**key)()) : std::string(id);
}

inline std::string textOf(const AppLocalizations& l, TextKey key) {
    return std::string((l.*key)());
}

/// Lower and upper case by the rules of the catalog's language (labels inside sentences, badges).
std::string lowerCase(const AppLocalizations& l, std::string_view text);
std::string upperCase(const AppLocalizations& l, std::string_view text);
/// The first character upper-cased, the rest unchanged (a title made of a label).
std::string upperFirst(const AppLocalizations& l, std::string_view text);

/// ASCII upper case, for codes.
std::string upperCode(std::string_view code);

/// The keys of one family of relative ages.
struct AgeTexts {
    TextKey justNow;
    std::string (AppLocalizations::*minutesAgo)(std::int64_t) const;
    TextKey oneHourAgo;
    std::string (AppLocalizations::*hoursAgo)(std::int64_t) const;
    TextKey yesterday;
    std::string (AppLocalizations::*daysAgo)(std::int64_t) const;
};

/// The age of an event by whole minutes, hours and days since it (truncated); an event in the
/// future is just now.
std::string relativeAge(const AppLocalizations& l, const AgeTexts& texts, Timestamp event, Timestamp now);

}  // namespace corvane::labels
