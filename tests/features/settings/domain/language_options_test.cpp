/*
 * Checks how a device language tag is turned into the name of a supported locale, and how the
 * language list is built from a catalog and that device text.
 */
#include "features/settings/domain/language_options.h"

#include <gtest/gtest.h>

namespace corvane::settings {
namespace {

TEST(LanguageOptionsTest, DeviceLanguageResolvesToASupportedLocale) {
    // Both separators work, de-AT falls back to plain German, and an unsupported or absent tag
    // ends at English.
    const struct {
        std::optional<std::string_view> preferred;
        const char* text;
    } cases[] = {
        {"pt-BR", "Português (Brasil)"},
        {"pt_BR", "Português (Brasil)"},
        {"de-AT", "Deutsch"},
        {"nl-NL", "English"},
        {std::nullopt, "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(deviceLanguageText(c.preferred), c.text);
    }
}

TEST(LanguageOptionsTest, TheSystemEntryComesFirstThenTheTenLocalesInTheirOwnNames) {
    const auto en = lookupAppLocalizations(Locale("en"));
    const auto options = languageOptions(*en, "Deutsch");
    ASSERT_EQ(options.size(), 11u);
    EXPECT_EQ(options[0], (LanguageOption{"system", "Aa", "System default", "Deutsch"}));
    EXPECT_EQ(options[2], (LanguageOption{"es_ES", "ES", "Español", "España"}));
    EXPECT_EQ(options[5], (LanguageOption{"pt_BR", "BR", "Português", "Brasil"}));
    EXPECT_EQ(options[9], (LanguageOption{"zh", "ZH", "中文", ""}));
    const auto ru = lookupAppLocalizations(Locale("ru"));
    // Index 6 is the sixth locale after the system entry. Its title stays "Deutsch" under the
    // Russian catalog.
    EXPECT_EQ(languageOptions(*ru, "Deutsch")[6].title, "Deutsch");
}

}  // namespace
}  // namespace corvane::settings
