/*
 * Maps between stored codes, locales and the names shown in the language picker. `resolve` is the
 * centre: it turns any locale into a supported one, and decoding and naming go through it, so they
 * deal only with entries of `supported()`. The order of that list is the order of the picker and
 * also decides which entry wins when several share a language.
 */
#include "shared/l10n/labels/app_locales.h"

#include <algorithm>
#include <cctype>

namespace corvane {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from `b` as `a`
    // has. The casts matter because std::tolower is undefined for negative values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

}  // namespace

const std::vector<Locale>& AppLocales::supported() {
    static const std::vector<Locale> locales{
        Locale("en"), Locale("es", "ES"), Locale("fr", "FR"), Locale("pt"), Locale("pt", "BR"),
        Locale("de"), Locale("it"),       Locale("ru"),       Locale("zh"), Locale("pl")};
    return locales;
}

std::string AppLocales::encode(const std::optional<Locale>& locale) {
    if (!locale) {
        return "system";
    }
    std::string code = locale->languageCode();
    if (!locale->countryCode().empty()) {
        code += "_" + locale->countryCode();
    }
    return code;
}

// No value means "follow the system". Text that names an unsupported language does not: "ja"
// resolves to English.
std::optional<Locale> AppLocales::decode(std::optional<std::string_view> stored) {
    if (!stored || stored->empty() || *stored == "system") {
        return std::nullopt;
    }
    const std::string_view text = *stored;
    // An underscore wins over a hyphen when both occur.
    const char separator = text.find('_') != std::string_view::npos   ? '_'
                           : text.find('-') != std::string_view::npos ? '-'
                                                                      : '\0';
    if (separator != '\0') {
        const std::size_t first = text.find(separator);
        const std::size_t second = text.find(separator, first + 1);
        // Takes the part between the first two separators, or the rest when there is only one.
        // "pt-BR" gives "BR"; "zh_Hans_CN" gives "Hans", which matches no country, so the result
        // is plain "zh".
        const std::string_view country =
            text.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
        if (!country.empty()) {
            return resolve(Locale(text.substr(0, first), country));
        }
    }
    return resolve(Locale(text));
}

// Three passes, from the closest match to the loosest: language and country, then the language
// without a country, then the language with any country. "pt_PT" ends at "pt" in the second pass,
// "es_MX" at "es_ES" in the third, and "ja_JP" matches nothing and becomes "en".
Locale AppLocales::resolve(const Locale& locale) {
    const auto& candidates = supported();
    const auto sameLanguage = [&](const Locale& candidate) {
        return candidate.languageCode() == locale.languageCode();
    };
    for (const Locale& candidate : candidates) {
        if (sameLanguage(candidate) && !candidate.countryCode().empty() &&
            sameIgnoringCase(candidate.countryCode(), locale.countryCode())) {
            return candidate;
        }
    }
    for (const Locale& candidate : candidates) {
        if (sameLanguage(candidate) && candidate.countryCode().empty()) {
            return candidate;
        }
    }
    for (const Locale& candidate : candidates) {
        if (sameLanguage(candidate)) {
            return candidate;
        }
    }
    return Locale("en");
}

std::string AppLocales::nativeTitle(const Locale& locale) {
    const std::string language = resolve(locale).languageCode();
    // Needs a row for each language in `supported()`; one without a row would be shown as
    // "English".
    static const std::pair<std::string_view, std::string_view> titles[] = {
        {"en", "English"},  {"es", "Español"}, {"fr", "Français"}, {"pt", "Português"}, {"de", "Deutsch"},
        {"it", "Italiano"}, {"ru", "Русский"}, {"zh", "中文"},     {"pl", "Polski"},
    };
    for (const auto& [code, title] : titles) {
        if (code == language) {
            return std::string(title);
        }
    }
    return "English";
}

std::optional<std::string> AppLocales::nativeRegion(const Locale& locale) {
    // Only languages whose entries name a region get one. Plain "pt" is labelled Portugal to tell
    // it from "pt_BR", so "pt_PT" gives "Português (Portugal)" while "de_AT" gives just "Deutsch".
    const std::string code = encode(resolve(locale));
    if (code == "pt_BR") {
        return "Brasil";
    }
    if (code == "pt") {
        return "Portugal";
    }
    if (code == "es_ES") {
        return "España";
    }
    if (code == "fr_FR") {
        return "France";
    }
    return std::nullopt;
}

std::string AppLocales::nativeName(const Locale& locale) {
    const auto region = nativeRegion(locale);
    return region ? nativeTitle(locale) + " (" + *region + ")" : nativeTitle(locale);
}

std::vector<LanguageChoice> AppLocales::choices() {
    std::vector<LanguageChoice> entries{{"system", std::nullopt, "Aa"}};
    for (const Locale& locale : supported()) {
        const std::string code = encode(locale);
        // Both Portuguese entries would otherwise carry the badge "PT". With the system entry in
        // front, the ten locales make eleven choices.
        entries.push_back({code, locale, code == "pt_BR" ? "BR" : upper(locale.languageCode())});
    }
    return entries;
}

}  // namespace corvane
