/*
 * Supplies the names, texts and sidebar grouping of the settings panes, and filters the groups by
 * a search query. A query is normalised once by settingsSearchKey, then matchesSearchKey tests it
 * against a pane's title and description in the interface language. settingsPaneGroupsMatching
 * applies that test to the fixed group table, and settingsPaneAfterSearch picks the selected pane
 * from its result. Nothing here changes after the table is built, so the functions depend only on
 * their arguments.
 */
#include "features/settings/domain/settings_panes.h"

#include <algorithm>
#include <cstddef>

#include "core/text/unicode/unicode_text.h"
#include "core/text/utf16.h"
#include "features/settings/domain/settings_texts.h"

namespace corvane::settings {

namespace {

// The order must follow the SettingsPane enumerators and kSettingsPanes, because both lookups go
// by position: "board" is at index 2, and SettingsPane::board has the value 2. Two swapped entries
// would still compile but give each pane the other's name.
constexpr std::array<std::string_view, 8> kSettingsPaneNames{
    "appearance", "language", "board", "sports", "workspace", "people", "account", "diagnostics"};

// The headings are functions rather than stored text because the group table is built once; each
// call reads the heading from the localizations it is given, so a language change needs no new
// table.
std::string_view appPreferencesHeading(const AppLocalizations& l) {
    return l.settingsAppPreferences();
}
std::string_view boardSetupHeading(const AppLocalizations& l) {
    return l.settingsBoardSetup();
}
std::string_view workspaceHeading(const AppLocalizations& l) {
    return l.settingsWorkspace();
}
std::string_view accountHeading(const AppLocalizations& l) {
    return l.settingsAccount();
}

// The key must already come from settingsSearchKey, since only the pane's texts are lower-cased
// here; a key with capitals would not match them.
bool matchesSearchKey(const AppLocalizations& l, SettingsPane pane, const std::string& key) {
    // An empty key would be found in any text anyway; returning early saves lower-casing the
    // texts.
    if (key.empty()) {
        return true;
    }
    return text::lowerUnicode(settingsPaneTitle(l, pane)).find(key) != std::string::npos ||
           text::lowerUnicode(settingsPaneDescription(l, pane)).find(key) != std::string::npos;
}

}  // namespace

std::string_view settingsPaneName(SettingsPane pane) {
    // The index is not checked, so the pane must be one of the declared enumerators.
    return kSettingsPaneNames[static_cast<std::size_t>(pane)];
}

// The comparison is exact and case-sensitive: "board" gives the pane, "Board" gives nullopt.
std::optional<SettingsPane> settingsPaneNamed(std::string_view name) {
    const auto found = std::find(kSettingsPaneNames.begin(), kSettingsPaneNames.end(), name);
    if (found == kSettingsPaneNames.end()) {
        return std::nullopt;
    }
    return kSettingsPanes[static_cast<std::size_t>(found - kSettingsPaneNames.begin())];
}

const std::vector<SettingsPaneGroup>& settingsPaneGroups() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const std::vector<SettingsPaneGroup> groups{
        {&appPreferencesHeading, {SettingsPane::appearance, SettingsPane::language}},
        {&boardSetupHeading, {SettingsPane::board}},
        {&workspaceHeading, {SettingsPane::sports, SettingsPane::workspace, SettingsPane::people}},
        {&accountHeading, {SettingsPane::account, SettingsPane::diagnostics}},
    };
    return groups;
}

std::string_view settingsPaneTitle(const AppLocalizations& l, SettingsPane pane) {
    switch (pane) {
        case SettingsPane::appearance:
            return l.settingsAppearance();
        case SettingsPane::language:
            return l.settingsLanguage();
        case SettingsPane::board:
            return l.settingsBoardPreferencesTitle();
        case SettingsPane::sports:
            return l.settingsSportsData();
        case SettingsPane::workspace:
            return l.settingsWorkspace();
        case SettingsPane::people:
            return l.settingsPeople();
        case SettingsPane::account:
            return l.settingsAccount();
        // Diagnostics leaves the switch for the return below it, which gives every path a value.
        // With no default case, the compiler can still warn when a new enumerator is left out.
        case SettingsPane::diagnostics:
            break;
    }
    return l.settingsDiagnostics();
}

std::string_view settingsPaneDescription(const AppLocalizations& l, SettingsPane pane) {
    switch (pane) {
        case SettingsPane::appearance:
            return l.settingsAppearanceDescription();
        case SettingsPane::language:
            return l.settingsLanguageDescription();
        case SettingsPane::board:
            return l.settingsBoardPreferencesDescription();
        case SettingsPane::sports:
            return l.settingsSportsDataDescription();
        case SettingsPane::workspace:
            return l.settingsWorkspaceDescription();
        case SettingsPane::people:
            return l.settingsPeopleSubtitle();
        case SettingsPane::account:
            return l.settingsAccountDescription();
        case SettingsPane::diagnostics:
            break;
    }
    return l.settingsDiagnosticsDescription();
}

std::string settingsPaneSubtitle(const AppLocalizations& l, SettingsPane pane,
                                 const SettingsPaneStatus& status) {
    switch (pane) {
        case SettingsPane::appearance:
            return settingsThemeSubtitle(l, status.themeMode);
        case SettingsPane::language:
            return status.languageLabel;
        case SettingsPane::board:
            return status.boardDefaultsLabel;
        case SettingsPane::sports:
            return std::string(status.sportsKeyConfigured ? l.settingsSportsDataConfigured()
                                                          : l.settingsSportsDataMissing());
        case SettingsPane::workspace:
            return status.workspaceName;
        case SettingsPane::people:
            return status.peopleSubtitle;
        case SettingsPane::account:
            return status.accountLabel;
        case SettingsPane::diagnostics:
            break;
    }
    return {};
}

std::string settingsSearchKey(std::string_view query) {
    return text::lowerUnicode(text::trim(query));
}

bool settingsPaneMatches(const AppLocalizations& l, SettingsPane pane, std::string_view query) {
    return matchesSearchKey(l, pane, settingsSearchKey(query));
}

std::vector<SettingsPaneGroup> settingsPaneGroupsMatching(const AppLocalizations& l, std::string_view query) {
    const std::string key = settingsSearchKey(query);
    std::vector<SettingsPaneGroup> result;
    for (const SettingsPaneGroup& group : settingsPaneGroups()) {
        // The label is copied along with the filtered panes, so a kept group still has its
        // heading.
        SettingsPaneGroup kept{group.label, {}};
        for (const SettingsPane pane : group.panes) {
            if (matchesSearchKey(l, pane, key)) {
                kept.panes.push_back(pane);
            }
        }
        // Every returned group therefore has at least one pane, which settingsPaneAfterSearch
        // relies on when it takes the first one.
        if (!kept.panes.empty()) {
            result.push_back(std::move(kept));
        }
    }
    return result;
}

SettingsPane settingsPaneAfterSearch(const AppLocalizations& l, std::string_view query,
                                     SettingsPane current) {
    const std::vector<SettingsPaneGroup> groups = settingsPaneGroupsMatching(l, query);
    for (const SettingsPaneGroup& group : groups) {
        if (std::find(group.panes.begin(), group.panes.end(), current) != group.panes.end()) {
            return current;
        }
    }
    // First means sidebar order: if the current pane is people and only account and board match,
    // board is chosen, because its group comes earlier. The emptiness test must come before
    // front(), which is undefined on an empty vector.
    return groups.empty() ? current : groups.front().panes.front();
}

}  // namespace corvane::settings
