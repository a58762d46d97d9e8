/*
 * Checks how a locale leads to a catalog class: by lookupAppLocalizations directly, by the
 * delegate that answers whether a locale is supported and loads it, and by AppLocalizations::of,
 * which takes the catalog from a scope. A locale with a class for its region gets that class,
 * another region gets the class of its language, and an unsupported language ends in an
 * UnsupportedLocaleError.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "l10n/app_localizations.h"

namespace corvane {
namespace {

TEST(CatalogLookup, PicksTheRegionalClassFirstThenTheLanguage) {
    struct Case {
        const char* tag;
        // Held by reference because type_info cannot be copied; the objects that typeid yields
        // live until the program ends.
        const std::type_info& type;
        const char* localeName;
    };
    // es_MX has no class of its own and falls back to es, while fr_FX is led to the class for
    // fr_FR. The script in zh_Hant_TW does not change the result: it gets zh like zh_TW.
    const Case cases[] = {
        {"es_ES", typeid(AppLocalizationsEsEs), "es_ES"}, {"es", typeid(AppLocalizationsEs), "es"},
        {"es_MX", typeid(AppLocalizationsEs), "es"},      {"fr_FX", typeid(AppLocalizationsFrFr), "fr_FR"},
        {"fr_CA", typeid(AppLocalizationsFr), "fr"},      {"fr_FR", typeid(AppLocalizationsFrFr), "fr_FR"},
        {"pt_BR", typeid(AppLocalizationsPtBr), "pt_BR"}, {"pt_PT", typeid(AppLocalizationsPt), "pt"},
        {"pt", typeid(AppLocalizationsPt), "pt"},         {"zh_TW", typeid(AppLocalizationsZh), "zh"},
        {"zh_Hant_TW", typeid(AppLocalizationsZh), "zh"}, {"en_US", typeid(AppLocalizationsEn), "en"},
        {"de_AT", typeid(AppLocalizationsDe), "de"},      {"it", typeid(AppLocalizationsIt), "it"},
        {"pl_PL", typeid(AppLocalizationsPl), "pl"},      {"ru_UA", typeid(AppLocalizationsRu), "ru"},
    };
    for (const Case& c : cases) {
        const auto catalog = lookupAppLocalizations(Locale::fromTag(c.tag));
        ASSERT_NE(catalog, nullptr);
        // typeid on a reference to a polymorphic object gives the type of the object itself, here
        // the regional class where there is one.
        const AppLocalizations& found = *catalog;
        EXPECT_EQ(typeid(found), c.type) << c.tag;
        EXPECT_EQ(catalog->localeName(), c.localeName) << c.tag;
    }
    // The regional classes are their language's classes.
    EXPECT_NE(dynamic_cast<AppLocalizationsEs*>(lookupAppLocalizations(Locale("es", "ES")).get()), nullptr);
    EXPECT_NE(dynamic_cast<AppLocalizationsPt*>(lookupAppLocalizations(Locale("pt", "BR")).get()), nullptr);
}

TEST(CatalogLookup, EveryCallMakesANewCatalog) {
    // Both catalogs are kept alive until the comparison; if the first were freed earlier, the
    // second could get the same address.
    const auto first = lookupAppLocalizations(Locale("en"));
    const auto second = lookupAppLocalizations(Locale("en"));
    EXPECT_NE(first.get(), second.get());
}

TEST(CatalogLookup, RefusesUnsupportedLanguagesNamingTheLocale) {
    // The empty tag counts as unsupported too; it does not fall back to English.
    for (const char* tag : {"nl_BE", "iw", "he", "ja", ""}) {
        const Locale locale = Locale::fromTag(tag);
        EXPECT_FALSE(AppLocalizations::delegate.isSupported(locale)) << tag;
        try {
            lookupAppLocalizations(locale);
            // Reached when the lookup returns instead of throwing. An exception of another type
            // leaves the test body and is reported by the test framework.
            ADD_FAILURE() << tag << " was accepted";
        } catch (const UnsupportedLocaleError& error) {
            const std::string text = error.what();
            // rfind with position 0 looks at the start of the text alone, so this is a prefix test
            // and the message may go on after it.
            EXPECT_EQ(text.rfind("AppLocalizations.delegate failed to load unsupported locale \"" +
                                     locale.toString() +
                                     "\". This is likely an issue with the localizations generation tool.",
                                 0),
                      0u)
                << text;
        }
    }
}

TEST(CatalogDelegate, SupportsTheNineLanguagesWhateverTheRegion) {
    // Most of these regions have no class, so support must depend on the language; loading as well
    // shows that both answers agree.
    for (const char* tag : {"de", "en_GB", "es_AR", "fr_BE", "it_CH", "pl", "pt_AO", "ru", "zh_Hant_HK"}) {
        EXPECT_TRUE(AppLocalizations::delegate.isSupported(Locale::fromTag(tag))) << tag;
        const auto loaded = AppLocalizations::delegate.load(Locale::fromTag(tag));
        ASSERT_NE(loaded, nullptr) << tag;
        EXPECT_FALSE(loaded->commonCancel().empty());
    }
    EXPECT_FALSE(AppLocalizations::delegate.shouldReload(AppLocalizations::delegate));
}

TEST(CatalogDelegate, ListsTheTwelveClassesInCatalogOrder) {
    std::vector<std::string> names;
    for (const Locale& locale : AppLocalizations::supportedLocales()) {
        names.push_back(locale.toString());
    }
    // The exact order matters here: a language comes before its regional classes, as in es, es_ES.
    EXPECT_EQ(names, (std::vector<std::string>{"de", "en", "es", "es_ES", "fr", "fr_FR", "it", "pl", "pt",
                                               "pt_BR", "ru", "zh"}));
}

TEST(CatalogScope, OfFailsWithoutACatalog) {
    // A scope that starts out empty: held is null until the test fills it, so the first call to
    // of() meets a null catalog.
    struct Scope : LocalizationScope {
        std::unique_ptr<AppLocalizations> held;
        const AppLocalizations* localizations() const override { return held.get(); }
    } scope;
    EXPECT_THROW(AppLocalizations::of(scope), std::logic_error);
    scope.held = lookupAppLocalizations(Locale("de"));
    // Compares addresses, since of() must return the very object the scope holds and not another
    // German catalog.
    EXPECT_EQ(&AppLocalizations::of(scope), scope.held.get());
}

}  // namespace
}  // namespace corvane
