/*
 * Exercises two controllers, one for the theme mode and one for the locale, that hold a choice in
 * memory and keep it in a preferences store. Construction decodes the stored text. A setter
 * changes the state and tells listeners, then writes, and goes back to the former state if the
 * write fails. An in-memory store serves most tests, while a real file is used where saving has to
 * fail.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "shared/l10n/locale_controller.h"
#include "shared/l10n/theme_mode_controller.h"
#include "tests/support/file_size_limit.h"

namespace corvane {
namespace {

// A nullopt leaves its key out altogether, which lets tests tell an absent value from a stored
// one.
std::shared_ptr<SharedPreferences> storeWith(std::optional<std::string> themeMode,
                                             std::optional<std::string> locale) {
    auto store = SharedPreferences::inMemory();
    if (themeMode) {
        store->setString("theme_mode", *themeMode);
    }
    if (locale) {
        store->setString("locale_code", *locale);
    }
    return store;
}

TEST(ThemeModeController, ReadsOnlyTheThreeExactNames) {
    // Matching is exact, so "Dark" with a capital falls back to system just as the unknown "auto"
    // and an absent key do.
    const std::pair<std::optional<std::string>, ThemeMode> cases[] = {
        {"light", ThemeMode::light}, {"dark", ThemeMode::dark},   {"system", ThemeMode::system},
        {"Dark", ThemeMode::system}, {"auto", ThemeMode::system}, {std::nullopt, ThemeMode::system},
    };
    for (const auto& [stored, mode] : cases) {
        EXPECT_EQ(ThemeModeController(storeWith(stored, std::nullopt)).state(), mode)
            << stored.value_or("(absent)");
    }
}

TEST(ThemeModeController, ChangesTheStateBeforeStoringIt) {
    auto store = storeWith(std::nullopt, std::nullopt);
    ThemeModeController controller(store);
    std::vector<std::pair<ThemeMode, std::optional<std::string>>> seen;
    // The listener reads the store at the moment it is told, so each entry records whether the
    // write had already happened.
    auto subscription = controller.listen(
        [&](const ThemeMode& mode) { seen.emplace_back(mode, store->getString("theme_mode")); });
    EXPECT_TRUE(controller.setThemeMode(ThemeMode::dark));
    EXPECT_TRUE(controller.setThemeMode(ThemeMode::dark));  // unchanged: stored, nobody told again
    // Stops the test here if the count is wrong, because the next lines index seen[0].
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, ThemeMode::dark);
    EXPECT_EQ(seen[0].second, std::nullopt);  // listeners hear of it before the write
    EXPECT_EQ(store->getString("theme_mode"), "dark");
    subscription.cancel();
    controller.setThemeMode(ThemeMode::light);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(LocaleControllers, AChoiceTheStoreCouldNotSaveIsTakenBack) {
    // Declared first and so destroyed last, after the store and controllers that use the file
    // inside it.
    QTemporaryDir dir;
    auto store = SharedPreferences::open(dir.filePath("preferences.json").toStdString());
    ThemeModeController theme(store);
    LocaleController locale(store);
    // These saves must succeed, since "dark" and "de" are the values the failed changes have to
    // return to.
    ASSERT_TRUE(theme.setThemeMode(ThemeMode::dark));
    ASSERT_TRUE(locale.setLocaleCode("de"));
    std::vector<ThemeMode> heard;
    auto listening = theme.listen([&](const ThemeMode& mode) { heard.push_back(mode); });
    {
        // The block confines the limit to the two failing calls, and its destructor runs before
        // the checks below.
        const testing::FileSizeLimit full(0);
        EXPECT_FALSE(theme.setThemeMode(ThemeMode::light));
        EXPECT_FALSE(locale.setLocaleCode("fr_FR"));
    }
    EXPECT_EQ(theme.state(), ThemeMode::dark);
    // Listeners hear twice: light when the change is tried, then dark when it is taken back. The
    // earlier change to dark is missing because the subscription came after it.
    EXPECT_EQ(heard, (std::vector<ThemeMode>{ThemeMode::light, ThemeMode::dark})) << "the board follows back";
    EXPECT_EQ(locale.state(), std::optional<Locale>(Locale("de")));
    EXPECT_EQ(store->getString("theme_mode"), "dark");
    EXPECT_EQ(store->getString("locale_code"), "de");
}

TEST(LocaleController, DecodesTheStoredCodeOnce) {
    // A hyphen separates language and region as well as an underscore does. "system" and an absent
    // key both give no locale, whereas an unsupported code such as "nl_BE" gives English.
    EXPECT_EQ(LocaleController(storeWith(std::nullopt, "pt-BR")).state(), Locale("pt", "BR"));
    EXPECT_EQ(LocaleController(storeWith(std::nullopt, "system")).state(), std::nullopt);
    EXPECT_EQ(LocaleController(storeWith(std::nullopt, std::nullopt)).state(), std::nullopt);
    EXPECT_EQ(LocaleController(storeWith(std::nullopt, "nl_BE")).state(), Locale("en"));
}

TEST(LocaleController, StoresWhatTheCodeResolvedTo) {
    auto store = storeWith(std::nullopt, std::nullopt);
    LocaleController controller(store);
    std::vector<std::optional<Locale>> seen;
    auto subscription =
        controller.listen([&](const std::optional<Locale>& locale) { seen.push_back(locale); });
    // The rows run in order on one controller, and neighbouring rows resolve to different locales,
    // so all six calls are real changes. The stored text is the resolved locale, not the input:
    // "es_MX" is saved as "es_ES", "ja" as "en", and an empty code as "system".
    const std::pair<const char*, const char*> cases[] = {
        {"es_MX", "es_ES"}, {"pt_BR", "pt_BR"},   {"", "system"},
        {"ja", "en"},       {"system", "system"}, {"zh-TW", "zh"},
    };
    for (const auto& [code, stored] : cases) {
        controller.setLocaleCode(code);
        EXPECT_EQ(store->getString("locale_code"), stored) << code;
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.front(), Locale("es", "ES"));
    EXPECT_EQ(seen.back(), Locale("zh"));
}

TEST(LocaleControllers, ProvidersReadThePreferencesStoreAndLiveWithTheContainer) {
    auto store = storeWith("dark", "de");
    // Overriding the store's provider gives both controllers the same prepared store.
    ProviderContainer container(
        {sharedPreferencesProvider.overrideWith([store](ProviderRef&) { return store; })});
    EXPECT_EQ(container.read(themeModeControllerProvider)->state(), ThemeMode::dark);
    const auto locale = container.read(localeControllerProvider);
    EXPECT_EQ(locale->state(), Locale("de"));
    // Flushing must not discard the controller; the same address afterwards shows that it was kept
    // and not rebuilt.
    container.flush();
    EXPECT_EQ(container.read(localeControllerProvider).get(), locale.get());
}

}  // namespace
}  // namespace corvane
