#include "features/workspaces/domain/workspace_access.h"

#include <algorithm>

#include "core/text/utf16.h"

namespace corvane {

namespace {

/// The UTF-16 code units of a UTF-8 text, which is what workspace names are ordered by.
std::u16string utf16Of(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        char32_t point = length == 1 ? byte : byte & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (point >= 0x10000) {
            point -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(point));
        }
        i += length;
    }
    return out;
}

}  // namespace

void sortMembershipsByName(std::vector<WorkspaceMembership>& memberships) {
    std::vector<std::pair<std::u16string, WorkspaceMembership>> keyed;
    keyed.reserve(memberships.size());
    for (WorkspaceMembership& membership : memberships) {
        keyed.emplace_back(utf16Of(membership.workspace.name), std::move(membership));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    memberships.clear();
    for (auto& [key, membership] : keyed) {
        memberships.push_back(std::move(membership));
    }
}

WorkspaceAccess WorkspaceAccess::resolve(std::vector<WorkspaceMembership> memberships,
                                         const std::optional<std::string>& activeId) {
    WorkspaceAccess access;
    if (memberships.empty()) {
        return access;
    }
    auto picked = std::find_if(memberships.begin(), memberships.end(), [&activeId](const WorkspaceMembership& m) {
        return activeId && m.workspace.id == *activeId;
    });
    if (picked == memberships.end()) {
        picked = memberships.begin();
    }
    access._workspace = picked->workspace;
    access._role = picked->role;
    access._revokedLocally = picked->workspace.isRevokedLocally;
    access._memberships = std::move(memberships);
    return access;
}

bool WorkspaceAccess::canWrite() const {
    return _workspace && !_revokedLocally && _role != WorkspaceRole::viewer;
}

bool WorkspaceAccess::isViewer() const { return _role == WorkspaceRole::viewer || !canWrite(); }

bool WorkspaceAccess::showViewOnlyChrome() const { return isViewer() && _workspace.has_value(); }

bool WorkspaceAccess::canManagePeople() const {
    return _workspace && !_revokedLocally && _role == WorkspaceRole::owner;
}

bool WorkspaceAccess::canDelete(const std::optional<std::string>& userId) const {
    return canManagePeople() && userId && *userId != _workspace->id;
}

bool WorkspaceAccess::showSwitcher() const {
    return std::count_if(_memberships.begin(), _memberships.end(),
                         [](const WorkspaceMembership& m) { return m.status == "active"; }) >= 2;
}

std::string WorkspaceAccess::sportId() const { return _workspace ? _workspace->sportId : "football"; }

std::optional<WorkspaceMembership> WorkspaceAccess::workspaceForSport(std::string_view sportId) const {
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
