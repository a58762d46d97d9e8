#pragma once

// What the current user may do with one tactic or match, from the workspaces the user belongs to and
// the shares addressed to the user.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/tables/content_shares_table.h"
#include "core/database/tables/sharing_models.h"
#include "features/workspaces/domain/workspace_access.h"

namespace corvane::sharing {

/// "tactic" or "match".
std::string wireName(ContentEntityType type);
/// `match` for "match", `tactic` for every other text.
ContentEntityType entityTypeFromWire(std::string_view text);

struct ContentAccess {
    bool canView = false;
    bool canComment = false;
    bool canShare = false;
    bool canEdit = false;
    /// The access comes from a share addressed to the user, not from a workspace of the user.
    bool viaShare = false;
    std::optional<std::string> shareId;

    static ContentAccess none() { return {}; }
    bool operator==(const ContentAccess&) const = default;
};

/// The item's access:
/// - in the active workspace: view and comment, share and edit as the role writes;
/// - in another workspace where the user holds an active membership: view, comment and share as
///   that role allows, but no edit until that workspace is made active (the write path checks the
///   active workspace's role), so an item of the user's second workspace is never taken for gone;
/// - else through the first active share addressed to the user: view and comment;
/// - else nothing.
ContentAccess resolveAccess(const std::vector<db::ContentShare>& shares,
                            const std::optional<std::string>& workspaceId, const std::string& userId,
                            const WorkspaceAccess& access);

/// The refusal code of a share: the first of "no user", "already shared", "yourself", "no longer
/// available" and "deleted" found in the lower-cased message, else the backend's code, else
/// "share.unknown".
std::string shareErrorCode(const std::string& message, const std::optional<std::string>& code);
/// The English text of that refusal; the backend's message when none matched.
std::string shareErrorMessage(const std::string& message, const std::optional<std::string>& code);

}  // namespace corvane::sharing
