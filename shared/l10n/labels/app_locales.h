#pragma once

// The supported display languages: the one place that knows them, how a choice is written to and
// read from the preferences store ("system", "en", "pt_BR"), how any locale maps onto a supported
// one, and how each language names itself in the language picker.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "l10n/messages/locale.h"

namespace corvane {

/// One entry of the language picker.
struct LanguageChoice {
    /// The stored code: "system" or the encoded locale.
    std::string code;
    /// The supported locale; absent for the entry that follows the system.
    std::optional<Locale> locale;
    /// The short tag in the entry's mark ("Aa", "EN", "BR").
    std::string badge;
};

namespace AppLocales {
/// en, es_ES, fr_FR, pt, pt_BR, de, it, ru, zh, pl: the order decides ties of `resolve` and the
/// order of the picker.
const std::vector<Locale>& supported();

/// "system" for absent; else the language code, and "_" and the country when it has one.
std::string encode(const std::optional<Locale>& locale);

/// Absent for absent, empty or "system"; else the text split at "_" (or else "-") into language
/// and country, or taken whole as a language code, then resolved: never an unsupported locale.
std::optional<Locale> decode(std::optional<std::string_view> stored);

/// The supported locale for any locale: same language and country, else same language without
/// a country, else same language; English when the language is not supported.
Locale resolve(const Locale& locale);

/// The language's own name ("Português"), after resolving.
std::string nativeTitle(const Locale& locale);
/// The region's own name for the regional locales ("Brasil", "Portugal", "España", "France").
std::optional<std::string> nativeRegion(const Locale& locale);
/// "Português (Brasil)", "Español (España)", "English".
std::string nativeName(const Locale& locale);

/// The picker's entries: the system entry, then every supported locale in order.
std::vector<LanguageChoice> choices();
}  // namespace AppLocales

}  // namespace corvane
