#pragma once

// The panes of the settings split layout, their sidebar groups and texts, and the sidebar search:
// the query is trimmed and lower-cased without a locale, so every language matches alike.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "l10n/app_localizations.h"
#include "shared/l10n/labels/theme_mode.h"

namespace corvane::settings {

/// The value names ("appearance", …) are part of the panes' test keys.
enum class SettingsPane { appearance, language, board, sports, workspace, people, account, diagnostics };

inline constexpr std::array<SettingsPane, 8> kSettingsPanes{
    SettingsPane::appearance, SettingsPane::language, SettingsPane::board,   SettingsPane::sports,
    SettingsPane::workspace,  SettingsPane::people,   SettingsPane::account, SettingsPane::diagnostics};

std::string_view settingsPaneName(SettingsPane pane);
std::optional<SettingsPane> settingsPaneNamed(std::string_view name);

/// One sidebar group: its heading and its panes in order.
struct SettingsPaneGroup {
    std::string_view (*label)(const AppLocalizations&) = nullptr;
    std::vector<SettingsPane> panes;
};

/// The four groups in their fixed order.
const std::vector<SettingsPaneGroup>& settingsPaneGroups();

/// The sidebar's status lines, worked out by the screen on every rebuild.
struct SettingsPaneStatus {
    ThemeMode themeMode = ThemeMode::system;
    std::string languageLabel;
    std::string boardDefaultsLabel;
    bool sportsKeyConfigured = false;
    std::string workspaceName;
    std::string peopleSubtitle;
    std::string accountLabel;

    bool operator==(const SettingsPaneStatus&) const = default;
};

std::string_view settingsPaneTitle(const AppLocalizations& l, SettingsPane pane);
std::string_view settingsPaneDescription(const AppLocalizations& l, SettingsPane pane);
/// Empty for the diagnostics pane.
std::string settingsPaneSubtitle(const AppLocalizations& l, SettingsPane pane,
                                 const SettingsPaneStatus& status);

/// The query as the search compares it: trimmed, then lower-cased by the root locale.
std::string settingsSearchKey(std::string_view query);
/// An empty query matches every pane; else the lower-cased title, or else the description,
/// contains it (the title is "Diagnostics", not the detail's "Sync diagnostics").
bool settingsPaneMatches(const AppLocalizations& l, SettingsPane pane, std::string_view query);
/// The groups in order with their matching panes only; groups left empty are dropped.
std::vector<SettingsPaneGroup> settingsPaneGroupsMatching(const AppLocalizations& l, std::string_view query);
/// The current pane while it still matches, else the first match, else (nothing matches) the current.
SettingsPane settingsPaneAfterSearch(const AppLocalizations& l, std::string_view query, SettingsPane current);

}  // namespace corvane::settings
