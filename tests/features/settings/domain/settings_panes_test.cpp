/*
 * Checks the settings pane catalogue: which panes a search finds and under which group labels,
 * which pane is selected after a search, and the title, subtitle and name of a pane. The fixture
 * supplies the English catalog and turns a search result into a flat list of strings, so the order
 * of groups and panes is checked along with their presence. Texts are compared literally, so a
 * changed English text or a reordered pane shows up here.
 */
#include "features/settings/domain/settings_panes.h"

#include <gtest/gtest.h>

#include "core/text/unicode/unicode_text.h"

namespace corvane::settings {
namespace {

class SettingsPanesTest : public ::testing::Test {
protected:
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    // Must stay declared after en: members are initialised in declaration order, and this
    // reference points into the catalog that en owns.
    const AppLocalizations& l = *en;

    // Flattens the result in order, with each group label in brackets before its pane names.
    // "lang" gives "[App preferences]", "language", and a query without matches gives an empty
    // list, so no heading is left without panes.
    std::vector<std::string> shown(std::string_view query) const {
        std::vector<std::string> names;
        for (const SettingsPaneGroup& group : settingsPaneGroupsMatching(l, query)) {
            names.push_back("[" + std::string(group.label(l)) + "]");
            for (const SettingsPane pane : group.panes) {
                names.emplace_back(settingsPaneName(pane));
            }
        }
        return names;
    }
};

TEST_F(SettingsPanesTest, AnEmptyQueryListsEveryPaneInFourGroups) {
    const std::vector<std::string> all{
        "[App preferences]", "appearance", "language",  "[Board setup]", "board",
        "[Workspace]",       "sports",     "workspace", "people",        "[Account]",
        "account",           "diagnostics"};
    EXPECT_EQ(shown(""), all);
    // A query of spaces alone counts as empty.
    EXPECT_EQ(shown("   "), all);
}

TEST_F(SettingsPanesTest, QueriesMatchTitlesThenDescriptions) {
    // "  LANG " covers trimming and letter case in one row. The word "fixtures" is not in the
    // title "Sports data", so that row can match only through the description.
    const struct {
        const char* query;
        std::vector<std::string> shown;
    } cases[] = {
        {"  LANG ", {"[App preferences]", "language"}},
        {"fixtures", {"[Workspace]", "sports"}},
        // The pane's title is "Diagnostics"; the detail's "Sync diagnostics" is not searched.
        {"sync diag", {}},
        {"diagnostics", {"[Account]", "diagnostics"}},
        {"zzz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(shown(c.query), c.shown);
    }
}

TEST_F(SettingsPanesTest, NonLatinQueriesMatchRegardlessOfCase) {
    const auto ru = lookupAppLocalizations(Locale("ru"));
    const std::string title(settingsPaneTitle(*ru, SettingsPane::language));
    const std::string upper = text::upperUnicode(title);
    // Guards the check below: if upper-casing left the title as it was, a match would say nothing
    // about letter case.
    ASSERT_NE(upper, title);
    EXPECT_TRUE(settingsPaneMatches(*ru, SettingsPane::language, upper));
}

TEST_F(SettingsPanesTest, SelectionAfterSearch) {
    // The selection moves only when the current pane drops out and another matches: "LANG" moves
    // account to language, while "zzz" matches nothing and leaves board selected.
    const struct {
        const char* query;
        SettingsPane current;
        SettingsPane next;
    } cases[] = {
        {"LANG", SettingsPane::account, SettingsPane::language},
        // The current pane still matches: it stays even though an earlier one matches too.
        {"a", SettingsPane::account, SettingsPane::account},
        {"zzz", SettingsPane::board, SettingsPane::board},
        {"", SettingsPane::people, SettingsPane::people},
        {"nickname", SettingsPane::appearance, SettingsPane::account},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(settingsPaneAfterSearch(l, c.query, c.current), c.next);
    }
}

TEST_F(SettingsPanesTest, SubtitlesComeFromTheStatus) {
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // new field has to be added here at its own place.
    const SettingsPaneStatus status{.themeMode = ThemeMode::dark,
                                    .languageLabel = "Deutsch",
                                    .boardDefaultsLabel = "Custom",
                                    .sportsKeyConfigured = false,
                                    .workspaceName = "Club",
                                    .peopleSubtitle = "Invite staff to this workspace",
                                    .accountLabel = "coach@corvane.test"};
    EXPECT_EQ(settingsPaneSubtitle(l, SettingsPane::appearance, status), "Dark");
    EXPECT_EQ(settingsPaneSubtitle(l, SettingsPane::sports, status), "Not set");
    EXPECT_EQ(settingsPaneSubtitle(l, SettingsPane::account, status), "coach@corvane.test");
    // Diagnostics has no status of its own, so its subtitle is an empty string, not a placeholder.
    EXPECT_EQ(settingsPaneSubtitle(l, SettingsPane::diagnostics, status), "");
    EXPECT_EQ(settingsPaneTitle(l, SettingsPane::board), "Board preferences");
}

TEST_F(SettingsPanesTest, PaneNamesRoundTrip) {
    for (const SettingsPane pane : kSettingsPanes) {
        EXPECT_EQ(settingsPaneNamed(settingsPaneName(pane)), pane);
    }
    // Names are compared with case, and one that is not known gives no pane instead of a default.
    EXPECT_EQ(settingsPaneNamed("Appearance"), std::nullopt);
}

}  // namespace
}  // namespace corvane::settings
