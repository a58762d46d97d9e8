/*
 * Turns a membership list and a stored id into one value that answers what the user may do.
 * resolve copies the picked workspace, role and revoked mark and keeps the list; later answers
 * come from these, so changed memberships need a new resolve. The permission checks build on each
 * other: isViewer on canWrite, canDelete on canManagePeople. Separate helpers sort memberships and
 * label people.
 */
#include "features/workspaces/domain/workspace_access.h"

#include <algorithm>

#include "core/text/utf16.h"

namespace corvane {

void sortMembershipsByName(std::vector<WorkspaceMembership>& memberships) {
    // Workspace names are ordered by their UTF-16 code units.
    std::stable_sort(memberships.begin(), memberships.end(),
                     [](const WorkspaceMembership& a, const WorkspaceMembership& b) {
                         // Differs from comparing UTF-8 bytes: a character above U+FFFF starts
                         // with a surrogate and so sorts before U+E000 to U+FFFF.
                         return text::lessByUtf16(a.workspace.name, b.workspace.name);
                     });
}

WorkspaceAccess WorkspaceAccess::resolve(std::vector<WorkspaceMembership> memberships,
                                         const std::optional<std::string>& activeId) {
    WorkspaceAccess access;
    if (memberships.empty()) {
        return access;
    }
    auto picked = std::find_if(memberships.begin(), memberships.end(), [&activeId](const WorkspaceMembership& m) {
        // Without an active id nothing matches, and the first membership is taken below.
        return activeId && m.workspace.id == *activeId;
    });
    if (picked == memberships.end()) {
        picked = memberships.begin();
    }
    // Copied before the move, because picked points into the list that is handed over.
    access._workspace = picked->workspace;
    access._role = picked->role;
    access._revokedLocally = picked->workspace.isRevokedLocally;
    access._memberships = std::move(memberships);
    return access;
}

bool WorkspaceAccess::canWrite() const {
    return _workspace && !_revokedLocally && _role != WorkspaceRole::viewer;
}

// The second test also makes a viewer of an owner or editor whose workspace is revoked locally.
bool WorkspaceAccess::isViewer() const { return _role == WorkspaceRole::viewer || !canWrite(); }

// Without a workspace isViewer is true as well, so the workspace is tested separately.
bool WorkspaceAccess::showViewOnlyChrome() const { return isViewer() && _workspace.has_value(); }

bool WorkspaceAccess::canManagePeople() const {
    return _workspace && !_revokedLocally && _role == WorkspaceRole::owner;
}

bool WorkspaceAccess::canDelete(const std::optional<std::string>& userId) const {
    // canManagePeople goes first: it proves that _workspace holds a value before its id is read.
    return canManagePeople() && userId && *userId != _workspace->id;
}

bool WorkspaceAccess::showSwitcher() const {
    return std::count_if(_memberships.begin(), _memberships.end(),
                         [](const WorkspaceMembership& m) { return m.status == "active"; }) >= 2;
}

std::string WorkspaceAccess::sportId() const { return _workspace ? _workspace->sportId : "football"; }

std::optional<WorkspaceMembership> WorkspaceAccess::workspaceForSport(std::string_view sportId) const {
    // Only the wanted id is trimmed; the stored one is compared as it stands.
    const std::string wanted = text::trim(sportId);
    if (wanted.empty()) {
        return std::nullopt;
    }
    for (const WorkspaceMembership& membership : _memberships) {
        if (membership.status == "active" && membership.workspace.sportId == wanted) {
            return membership;
        }
    }
    return std::nullopt;
}

bool isSharedWithUser(const Workspace& workspace, std::string_view userId) { return workspace.createdBy != userId; }

std::string workspacePersonLabel(const std::optional<std::string>& currentUserId,
                                 const std::optional<std::string>& fallback,
                                 const std::optional<std::string>& displayName, std::string_view personUserId) {
    if (displayName) {
        std::string name = text::trim(*displayName);
        if (!name.empty()) {
            return name;
        }
    }
    // The fallback describes the current user, so nobody else may be labelled with it.
    if (currentUserId && *currentUserId == personUserId && fallback) {
        std::string own = text::trim(*fallback);
        if (!own.empty()) {
            return own;
        }
    }
    return "Member";
}

std::string WorkspacePerson::label(const std::optional<std::string>& currentUserId,
                                   const std::optional<std::string>& fallback) const {
    return workspacePersonLabel(currentUserId, fallback, displayName, userId);
}

}  // namespace corvane
