#pragma once

// The language list's entries: the system entry naming the device's language, then the ten
// supported locales by their own names, the same in every interface language.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "l10n/app_localizations.h"

namespace corvane::settings {

struct LanguageOption {
    /// The stored code: "system" or the locale's code.
    std::string code;
    std::string badge;
    std::string title;
    /// Left out when empty.
    std::string subtitle;

    bool operator==(const LanguageOption&) const = default;
};

/// The device language's own name: the platform's first preferred language ("und" without one)
/// resolved to a supported locale, with its region in parentheses when it has one.
std::string deviceLanguageText(std::optional<std::string_view> firstPreferredLanguage);
std::vector<LanguageOption> languageOptions(const AppLocalizations& l, const std::string& deviceLanguage);

}  // namespace corvane::settings
