/*
 * Pins how AppLocales maps stored codes and system locales onto the languages the app offers, and
 * how it names and lists them. Decoding and resolving narrow their input to an offered locale,
 * while encoding writes what it is given. The picker's list is compared in full, so a new language
 * has to be added to the expected codes and badges here.
 */
#include "shared/l10n/labels/app_locales.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Goes through both directions so that one table of strings covers all outcomes: where decode
// gives no locale, encode turns that into "system".
std::string decoded(std::optional<std::string_view> stored) {
    return AppLocales::encode(AppLocales::decode(stored));
}

TEST(AppLocales, DecodeAlwaysGivesASupportedLocaleOrTheSystem) {
    // A known language with a country not on offer falls back to that language, as es_MX gives
    // es_ES, and an unknown language falls back to English. A dangling separator spoils the code:
    // "pt_" gives "en", although Portuguese is offered. The case of the country does not matter,
    // since "pt_br" still finds pt_BR.
    const std::pair<std::optional<std::string_view>, const char*> cases[] = {
        {std::nullopt, "system"},
        {"", "system"},
        {"system", "system"},
        {"pt-BR", "pt_BR"},
        {"pt_BR", "pt_BR"},
        {"pt_", "en"},
        {"zh_Hans_CN", "zh"},
        {"es_MX", "es_ES"},
        {"pt_PT", "pt"},
        {"fr_CA", "fr_FR"},
        {"ja", "en"},
        {"de", "de"},
        {"EN", "en"},
        {"en_us", "en"},
        {"pt_br", "pt_BR"},
        {"iw", "en"},
    };
    for (const auto& [stored, code] : cases) {
        EXPECT_EQ(decoded(stored), code) << stored.value_or("(absent)");
    }
}

TEST(AppLocales, ResolvesByCountryThenLanguage) {
    EXPECT_EQ(AppLocales::resolve(Locale("es", "MX")), Locale("es", "ES"));
    EXPECT_EQ(AppLocales::resolve(Locale("pt", "PT")), Locale("pt"));
    EXPECT_EQ(AppLocales::resolve(Locale("pt", "BR")), Locale("pt", "BR"));
    EXPECT_EQ(AppLocales::resolve(Locale("fr", "CA")), Locale("fr", "FR"));
    EXPECT_EQ(AppLocales::resolve(Locale("ja")), Locale("en"));
    // The script plays no part in the match: Traditional Chinese from Taiwan still gets the one
    // Chinese entry.
    EXPECT_EQ(AppLocales::resolve(Locale("zh", "TW", "Hant")), Locale("zh"));
}

TEST(AppLocales, EncodesTheCurrentCodes) {
    EXPECT_EQ(AppLocales::encode(Locale("es", "ES")), "es_ES");
    EXPECT_EQ(AppLocales::encode(Locale("pt")), "pt");
    EXPECT_EQ(AppLocales::encode(std::nullopt), "system");
    // The outdated subtags come out in their current form, iw as he and FX as FR. Encoding does
    // not narrow to the offered languages, as he_FR is none of them.
    EXPECT_EQ(AppLocales::encode(Locale("iw", "FX")), "he_FR");
}

TEST(AppLocales, NamesEachLanguageInItsOwnWords) {
    EXPECT_EQ(AppLocales::nativeName(Locale("pt", "PT")), "Português (Portugal)");
    EXPECT_EQ(AppLocales::nativeName(Locale("pt", "BR")), "Português (Brasil)");
    EXPECT_EQ(AppLocales::nativeName(Locale("es", "ES")), "Español (España)");
    // The region is named just for some languages: the Portuguese and Spanish names carry one,
    // while English drops US.
    EXPECT_EQ(AppLocales::nativeName(Locale("en", "US")), "English");
    EXPECT_EQ(AppLocales::nativeName(Locale("ru")), "Русский");
    EXPECT_EQ(AppLocales::nativeName(Locale("zh", "CN")), "中文");
    EXPECT_EQ(AppLocales::nativeRegion(Locale("de")), std::nullopt);
}

TEST(AppLocales, ThePickerListsTheSystemEntryThenEveryLocale) {
    const auto choices = AppLocales::choices();
    // A fatal check, since the lines below index into the list.
    ASSERT_EQ(choices.size(), 11u);
    EXPECT_EQ(choices[0].code, "system");
    EXPECT_EQ(choices[0].badge, "Aa");
    EXPECT_FALSE(choices[0].locale.has_value());
    std::vector<std::string> codes;
    std::vector<std::string> badges;
    for (std::size_t i = 1; i < choices.size(); ++i) {
        codes.push_back(choices[i].code);
        badges.push_back(choices[i].badge);
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "es_ES", "fr_FR", "pt", "pt_BR", "de", "it", "ru", "zh",
                                               "pl"}));
    EXPECT_EQ(badges, (std::vector<std::string>{"EN", "ES", "FR", "PT", "BR", "DE", "IT", "RU", "ZH", "PL"}));
}

}  // namespace
}  // namespace corvane
