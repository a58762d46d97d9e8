#pragma once

// A locale as the catalog and the language choice see it: a language code with an optional script
// and country code. Deprecated subtags are replaced by their current form as soon as a locale is
// made ("iw" becomes "he", the region "FX" becomes "FR"), so every comparison sees the current codes.
#include <string>
#include <string_view>

namespace corvane {

class Locale {
public:
    Locale() = default;
    explicit Locale(std::string_view languageCode, std::string_view countryCode = {},
                    std::string_view scriptCode = {});

    /// Reads a tag such as "pt_BR", "pt-BR" or "zh_Hans_TW": language, then a four-letter script when
    /// one follows, then the country. An empty text gives the empty locale.
    static Locale fromTag(std::string_view tag);

    const std::string& languageCode() const { return _language; }
    const std::string& scriptCode() const { return _script; }
    const std::string& countryCode() const { return _country; }

    /// The codes joined by underscores, language first ("zh_Hans_TW", "nl_BE", "en").
    std::string toString() const;

    bool operator==(const Locale&) const = default;

private:
    std::string _language;
    std::string _script;
    std::string _country;
};

/// The preferred value of a deprecated language subtag of the IANA Language Subtag Registry, or the
/// code itself.
std::string_view currentLanguageSubtag(std::string_view language);
/// The preferred value of a deprecated region subtag ("BU", "DD", "FX", "TP", "YD", "ZR"), or the code.
std::string_view currentRegionSubtag(std::string_view region);

}  // namespace corvane
