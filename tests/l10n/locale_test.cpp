/*
 * Checks how tags and subtags become a locale and how a count is matched to a plural category. The
 * locale tests read the parts back through the code getters and toString, while the plural test
 * looks up rules by language code and compares select, uses and categories with expected values.
 * The tests share no state and can run in any order.
 */
#include "l10n/messages/locale.h"

#include <gtest/gtest.h>

#include "l10n/messages/plural_rules.h"

namespace corvane {
namespace {

TEST(Locale, ReadsTagsWithEitherSeparator) {
    // The columns are tag, language, script and country. An absent part reads as an empty string,
    // so in "zh-Hans" the second part lands in the script and the country stays empty.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"pt_BR", "pt", "", "BR"},          {"pt-BR", "pt", "", "BR"},     {"en", "en", "", ""},
        {"zh_Hant_TW", "zh", "Hant", "TW"}, {"zh-Hans", "zh", "Hans", ""}, {"", "", "", ""},
    };
    for (const auto& [tag, language, script, country] : cases) {
        const Locale locale = Locale::fromTag(tag);
        EXPECT_EQ(locale.languageCode(), language) << tag;
        EXPECT_EQ(locale.scriptCode(), script) << tag;
        EXPECT_EQ(locale.countryCode(), country) << tag;
    }
    EXPECT_EQ(Locale::fromTag("zh-Hant-TW").toString(), "zh_Hant_TW");
}

TEST(Locale, ReplacesDeprecatedSubtags) {
    EXPECT_EQ(Locale("iw").languageCode(), "he");
    EXPECT_EQ(Locale("in", "ID").languageCode(), "id");
    EXPECT_EQ(Locale("mo").languageCode(), "ro");
    EXPECT_EQ(Locale("ji").languageCode(), "yi");
    EXPECT_EQ(Locale("fr", "FX").countryCode(), "FR");
    EXPECT_EQ(Locale("de", "DD").countryCode(), "DE");
    EXPECT_EQ(Locale("en", "ZR").countryCode(), "CD");
    EXPECT_EQ(Locale("es", "BU").toString(), "es_MM");
    // A pair without a deprecated part passes through unchanged.
    EXPECT_EQ(Locale("en", "US").toString(), "en_US");
}

TEST(PluralRules, GiveTheCldrCategoriesOfTheCatalogLanguages) {
    using l10n::PluralCategory;
    using enum PluralCategory;
    // The last two digits matter as well as the last one: Polish 22 is few but 12 is many, and
    // Russian 21 and 2021 are one while 111 is many. The count 5000000000 does not fit in 32 bits,
    // so the column has to be std::int64_t.
    const std::tuple<const char*, std::int64_t, PluralCategory> cases[] = {
        {"pl", 0, many},
        {"pl", 1, one},
        {"pl", 2, few},
        {"pl", 5, many},
        {"pl", 12, many},
        {"pl", 21, many},
        {"pl", 22, few},
        {"ru", 0, many},
        {"ru", 1, one},
        {"ru", 2, few},
        {"ru", 5, many},
        {"ru", 11, many},
        {"ru", 21, one},
        {"ru", 22, few},
        {"ru", 111, many},
        {"fr", 0, one},
        {"fr", 1, one},
        {"fr", 2, other},
        {"pt", 0, one},
        {"pt", 1, one},
        {"de", 0, other},
        {"de", 1, one},
        {"es", 1, one},
        {"it", 1, one},
        {"zh", 1, other},
        {"ru", 2021, one},
        {"pl", 1022, few},
        {"fr", 1000000, many},
        {"en", 5000000000, other},
    };
    for (const auto& [language, n, category] : cases) {
        EXPECT_EQ(l10n::PluralRules::forLanguage(language).select(n), category) << language << " " << n;
    }
    EXPECT_TRUE(l10n::PluralRules::forLanguage("ru").uses(few));
    EXPECT_FALSE(l10n::PluralRules::forLanguage("en").uses(few));
    EXPECT_EQ(l10n::PluralRules::forLanguage("zh").categories(), std::vector{other});
}

}  // namespace
}  // namespace corvane
