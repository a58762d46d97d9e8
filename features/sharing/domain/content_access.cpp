/*
 * Decides what a user may do with an item and translates the backend's refusals to share it.
 * `resolveAccess` tries the active workspace, the other memberships and then the shares, and
 * returns at the first that applies. The two error functions search the same refusal table, so
 * code and text agree.
 */
#include "features/sharing/domain/content_access.h"

#include <array>
#include <utility>

#include "core/text/utf16.h"

namespace corvane::sharing {

namespace {

struct ShareRefusal {
    const char* needle;
    const char* code;
    const char* message;
};

// The needles must be lower case, because the message is lowered before the search. The first
// match in table order wins.
constexpr std::array<ShareRefusal, 5> kShareRefusals{{
    {"no user", "share.no_user", "No user with that nickname."},
    {"already shared", "share.already_shared", "Already shared with that user."},
    {"yourself", "share.yourself", "You cannot share with yourself."},
    {"no longer available", "share.unavailable", "That account is no longer available."},
    {"deleted", "share.unavailable", "That account is no longer available."},
}};

// The result points into the constant table, so it stays valid; null means that no needle was
// found.
const ShareRefusal* refusalOf(const std::string& message) {
    const std::string lower = text::lowerAscii(message);
    for (const ShareRefusal& refusal : kShareRefusals) {
        if (lower.find(refusal.needle) != std::string::npos) {
            return &refusal;
        }
    }
    return nullptr;
}

bool roleWrites(WorkspaceRole role) {
    return role == WorkspaceRole::owner || role == WorkspaceRole::editor;
}

}  // namespace

std::string wireName(ContentEntityType type) {
    return type == ContentEntityType::match ? "match" : "tactic";
}

// The comparison is exact: "Match" and an empty text both give `tactic`.
ContentEntityType entityTypeFromWire(std::string_view text) {
    return text == "match" ? ContentEntityType::match : ContentEntityType::tactic;
}

ContentAccess resolveAccess(const std::vector<db::ContentShare>& shares,
                            const std::optional<std::string>& workspaceId, const std::string& userId,
                            const WorkspaceAccess& access) {
    // A workspace match returns before the shares are read, so `viaShare` and `shareId` stay unset
    // even if the item was also shared with the user.
    if (workspaceId && access.workspace() && access.workspace()->id == *workspaceId) {
        ContentAccess active;
        active.canView = active.canComment = true;
        active.canShare = active.canEdit = access.canWrite();
        return active;
    }
    if (workspaceId) {
        for (const WorkspaceMembership& membership : access.memberships()) {
            // A membership with another status is passed over, and the item may still be reached
            // through a share below.
            if (membership.workspace.id == *workspaceId && membership.status == "active") {
                ContentAccess member;
                member.canView = member.canComment = true;
                member.canShare = roleWrites(membership.role);
                return member;
            }
        }
    }
    for (const db::ContentShare& share : shares) {
        if (share.toUserId == userId && share.status == "active") {
            ContentAccess shared;
            shared.canView = shared.canComment = shared.viaShare = true;
            shared.shareId = share.id;
            return shared;
        }
    }
    return ContentAccess::none();
}

std::string shareErrorCode(const std::string& message, const std::optional<std::string>& code) {
    if (const ShareRefusal* refusal = refusalOf(message)) {
        return refusal->code;
    }
    // A matched message outranks the backend's code, and an empty code counts as absent.
    return code && !code->empty() ? *code : "share.unknown";
}

// The code is ignored; an unmatched message comes back with its casing unchanged.
std::string shareErrorMessage(const std::string& message, const std::optional<std::string>&) {
    if (const ShareRefusal* refusal = refusalOf(message)) {
        return refusal->message;
    }
    return message;
}

}  // namespace corvane::sharing
