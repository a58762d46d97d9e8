/*
 * Works out the texts, flags and sizes the workspace controls show from the access context, the
 * online flag and the user's id. No state is kept here: each result depends on the arguments
 * alone, so a caller has to ask again when the access, the connection or the language changes. The
 * tile functions set visibility, enabling and tooltip separately, and the tooltip comes from the
 * first reason that matches.
 */
#include "features/workspaces/presentation/workspace_controls.h"

#include <algorithm>
#include <cctype>

#include "core/text/utf16.h"
#include "features/workspaces/domain/workspace_name_rules.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane {

namespace WorkspaceControls {

namespace {

/// A role of `owner` on a present workspace.
bool isOwnerOf(const WorkspaceAccess& access) {
    return access.workspace().has_value() && access.role() == WorkspaceRole::owner;
}

}  // namespace

std::string displayName(const AppLocalizations& l, const Workspace& workspace) {
    // An empty name counts as blank too, since `all_of` is true on an empty range. The `unsigned
    // char` parameter matters: `isspace` is undefined for the negative values that UTF-8 bytes can
    // have as plain `char`.
    const bool blank = std::all_of(workspace.name.begin(), workspace.name.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    return blank ? std::string(l.workspacesFallback()) : workspace.name;
}

std::string identityLabel(const AppLocalizations& l, const Workspace& workspace,
                          const std::optional<std::string>& userId) {
    const std::string sport = CatalogLabels::sport(l, workspace.sportId);
    const std::string name = displayName(l, workspace);
    if (userId && isSharedWithUser(workspace, *userId)) {
        return l.workspaceIdentityShared(name, sport);
    }
    return l.workspaceIdentity(name, sport);
}

double menuWidth(double available) {
    return std::max(available, 205.0);
}

int sheetColumns(double contentWidth) {
    return contentWidth >= 560 ? 5 : contentWidth >= 420 ? 3 : 2;
}

bool sheetCompactFooter(double contentWidth) {
    return contentWidth < 520;
}

std::string onlineReason(const AppLocalizations& l, std::string_view key) {
    if (key == "onlineSignInCloud") {
        return std::string(l.onlineSignInCloud());
    }
    if (key == "onlineSignInRequired") {
        return std::string(l.onlineSignInRequired());
    }
    // Any other key ends up here, so an unknown reason still gives a text.
    return std::string(l.onlineRequiredMessage());
}

Tile renameTile(const AppLocalizations& l, const WorkspaceAccess& access, bool online) {
    // Visibility ignores the connection: an owner who goes offline keeps the tile, disabled.
    Tile tile{isOwnerOf(access), online && access.canManagePeople(), {}};
    // The order decides the text: being offline hides every other reason, and the role is looked
    // at only once a workspace is present and not revoked.
    if (!online) {
        tile.tooltip = l.onlineRequiredMessage();
    } else if (!access.workspace()) {
        tile.tooltip = l.peopleRenameNoWorkspace();
    } else if (access.revokedLocally()) {
        tile.tooltip = l.peopleWorkspaceUnavailable();
    } else if (access.role() == WorkspaceRole::owner) {
        tile.tooltip = l.peopleRenameWorkspace();
    } else {
        tile.tooltip = l.peopleOnlyOwnerCanRename();
    }
    return tile;
}

Tile deleteTile(const AppLocalizations& l, const WorkspaceAccess& access, bool online,
                const std::optional<std::string>& userId) {
    Tile tile{isOwnerOf(access), online && access.canDelete(userId), {}};
    if (!online) {
        tile.tooltip = l.onlineRequiredMessage();
    } else if (!access.workspace()) {
        tile.tooltip = l.peopleDeleteNoWorkspace();
    } else if (access.revokedLocally()) {
        tile.tooltip = l.peopleWorkspaceUnavailable();
    } else if (access.role() != WorkspaceRole::owner) {
        tile.tooltip = l.peopleOnlyOwnerCanDelete();
    } else if (userId && *userId == access.workspace()->id) {
        // The personal workspace is the one whose id equals the user's id. Without a user id this
        // case is skipped.
        tile.tooltip = l.peopleCannotDeletePersonal();
    } else {
        tile.tooltip = l.peopleDeleteWorkspace();
    }
    return tile;
}

Tile leaveTile(const AppLocalizations& l, const WorkspaceAccess& access, bool online, bool leaving) {
    // A running leave or a local revocation disables the tile but keeps the leave text as its
    // tooltip.
    return Tile{access.workspace().has_value() && access.role() != WorkspaceRole::owner,
                online && !access.revokedLocally() && !leaving,
                std::string(online ? l.peopleLeaveCollaboration() : l.onlineRequiredMessage())};
}

std::string memberSubtitle(const AppLocalizations& l, const WorkspacePerson& person) {
    std::string subtitle = CatalogLabels::workspaceRole(l, workspaceRoleName(person.role));
    // A nickname of blanks counts as none; " ann " is shown as "@ann".
    if (person.nickname && !text::trim(*person.nickname).empty()) {
        subtitle += " · @" + text::trim(*person.nickname);
    }
    return subtitle;
}

std::string workspaceSubtitle(const AppLocalizations& l, const WorkspaceAccess& access) {
    return CatalogLabels::workspaceRole(l, workspaceRoleName(access.role())) + " · " +
           CatalogLabels::sport(l, access.sportId());
}

int renameMaxLength(std::string_view currentName) {
    // Counted in UTF-16 units, as `QString` does, so an emoji outside the basic plane takes two. A
    // current name of 26 units gives 26 and fits uncut; one of 8 gives 20.
    return static_cast<int>(std::max(WorkspaceNameRules::kMaxLength, text::utf16Length(currentName)));
}

bool renameShowsLengthHint(std::string_view currentName) {
    return text::utf16Length(currentName) > WorkspaceNameRules::kMaxLength;
}

}  // namespace WorkspaceControls

}  // namespace corvane
