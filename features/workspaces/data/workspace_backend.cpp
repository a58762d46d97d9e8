/*
 * Supplies the default answers of the optional workspace requests: each returns a future that has
 * already failed with a `std::logic_error` naming the request. A backend overrides the ones it
 * supports, and the arguments of the others are ignored.
 */
#include "features/workspaces/data/workspace_backend.h"

#include <stdexcept>

#include "core/json/json.h"

namespace corvane {

namespace {

// Reports through the future instead of throwing at the call, so callers handle it where they
// handle a failed request. For `create_workspace` the text is "This backend does not offer
// create_workspace."
template <typename T>
QFuture<T> notOffered(const char* what) {
    return QtFuture::makeExceptionalFuture<T>(
        std::make_exception_ptr(std::logic_error(std::string("This backend does not offer ") + what + ".")));
}

}  // namespace

QFuture<std::string> WorkspaceBackend::createWorkspace(std::string, std::string) {
    return notOffered<std::string>("create_workspace");
}
QFuture<void> WorkspaceBackend::renameWorkspace(std::string, std::string) {
    return notOffered<void>("rename_workspace");
}
QFuture<void> WorkspaceBackend::deleteWorkspace(std::string) {
    return notOffered<void>("delete_workspace");
}
QFuture<void> WorkspaceBackend::leaveWorkspace(std::string) {
    return notOffered<void>("leave_workspace");
}
QFuture<void> WorkspaceBackend::inviteMember(std::string, std::string, std::string) {
    return notOffered<void>("invite_workspace_member");
}
QFuture<void> WorkspaceBackend::revokeMember(std::string, std::string) {
    return notOffered<void>("revoke_workspace_member");
}
QFuture<void> WorkspaceBackend::transferOwnership(std::string, std::string) {
    return notOffered<void>("transfer_workspace_ownership");
}
QFuture<void> WorkspaceBackend::updateMemberRole(std::string, std::string, std::string) {
    return notOffered<void>("update_workspace_member_role");
}
// The storage requests are no remote procedures, so the message describes them in words.
QFuture<OrderedJson> WorkspaceBackend::listStorageFolder(std::string, std::string) {
    return notOffered<OrderedJson>("storage listings");
}
QFuture<void> WorkspaceBackend::removeStorageObjects(std::string, std::vector<std::string>) {
    return notOffered<void>("storage removals");
}

}  // namespace corvane
