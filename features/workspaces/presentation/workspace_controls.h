#pragma once

// The rules behind the workspace controls (switcher, create sheet, people screen, the rename,
// delete and leave tiles): what each shows, whether it reacts and the tooltip that says why not,
// decided here so that the views only lay them out.
#include <optional>
#include <string>
#include <string_view>

#include "features/workspaces/domain/workspace_access.h"

namespace corvane {

class AppLocalizations;

namespace WorkspaceControls {

/// The workspace's name, or the switcher's fallback text when it has none.
std::string displayName(const AppLocalizations& l, const Workspace& workspace);

/// "name, sport" or, shared with the user, "name, sport, Shared with you" (name as `displayName`).
std::string identityLabel(const AppLocalizations& l, const Workspace& workspace,
                          const std::optional<std::string>& userId);

/// The switcher's menu width: exactly the available width, but at least 205.
double menuWidth(double available);
/// The create sheet's grid: 5 columns from 560, 3 from 420, else 2.
int sheetColumns(double contentWidth);
/// The create sheet stacks its footer below 520.
bool sheetCompactFooter(double contentWidth);

/// The text of the reason key `OnlineFeatures::ensureAvailable` gives.
std::string onlineReason(const AppLocalizations& l, std::string_view key);

struct Tile {
    bool visible = false;
    bool enabled = false;
    std::string tooltip;
    bool operator==(const Tile&) const = default;
};

/// The rename tile (and the people screen's Rename button's tooltip).
Tile renameTile(const AppLocalizations& l, const WorkspaceAccess& access, bool online);
Tile deleteTile(const AppLocalizations& l, const WorkspaceAccess& access, bool online,
                const std::optional<std::string>& userId);
Tile leaveTile(const AppLocalizations& l, const WorkspaceAccess& access, bool online, bool leaving);

/// A member row's subtitle: the role's label and, with a nickname, "@nickname", joined by " · ".
std::string memberSubtitle(const AppLocalizations& l, const WorkspacePerson& person);
/// The people card's subtitle: the user's role and the workspace's sport ("football" without one).
std::string workspaceSubtitle(const AppLocalizations& l, const WorkspaceAccess& access);

/// The rename dialog's field: its maximum length (20, or a longer current name's length) and
/// whether the "Shorten to 20 characters" hint shows.
int renameMaxLength(std::string_view currentName);
bool renameShowsLengthHint(std::string_view currentName);

}  // namespace WorkspaceControls

}  // namespace corvane
