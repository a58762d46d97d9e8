#pragma once

// The keys of the settings store (the app_settings table): every reader and writer names a key
// through this table, so that its spelling and its owner live in one place.
//
// | key                   | purpose                                              | written by          |
// |-----------------------|------------------------------------------------------|---------------------|
// | active_workspace_id   | the workspace the app shows; scopes the library      | WorkspaceRepository |
// | active_workspace_role | the user's role there; "viewer" refuses local writes | WorkspaceRepository |
// | writes_frozen         | "true" once access is revoked; refuses local writes  | WorkspaceRepository |
// | last_sync_at          | the last sync (ISO 8601), shown in the diagnostics   | the sync engine     |
// | pull_merge…           | the pull's merge state, by key prefix                | the sync engine     |
// | sync_shared_share_ids_v2 | the active incoming shares the shared cursor is for | the sync engine   |
//
// A rebuild of an old file keeps every setting but the pull_merge ones.
//
// Device preferences (language, theme, library favourites) live in the preferences store, not here.
namespace corvane::setting_keys {

/// The id of the active workspace.
inline constexpr const char* kActiveWorkspaceId = "active_workspace_id";
/// The workspace role name of the signed-in user in the active workspace.
inline constexpr const char* kActiveWorkspaceRole = "active_workspace_role";
/// "true" or "false": whether local writes are frozen.
inline constexpr const char* kWritesFrozen = "writes_frozen";
/// An ISO 8601 instant.
inline constexpr const char* kLastSyncAt = "last_sync_at";
/// The sorted, comma-joined ids of the active incoming shares under which the shared cursor was reached.
inline constexpr const char* kSyncSharedShareIds = "sync_shared_share_ids_v2";
/// A LIKE pattern over every pull merge key; a rebuild keeps the settings that do not match it.
inline constexpr const char* kPullMergePattern = "pull_merge%";
/// Followed by a tactic id: the tactic's cloud row as this device and the cloud last agreed on it
/// (JSON text), the base of the merge of its next pulled or stale row.
inline constexpr const char* kPullMergeBasePrefix = "pull_merge_base:tactics:";
/// The ops this device sent to a tactic's live session whose values the cloud has not yet shown.
inline constexpr const char* kLiveSentOpsPrefix = "pull_merge_sent:tactics:";
/// The values a tactic's agreed row had before the peers' ops laid over it since the last pull.
inline constexpr const char* kLiveMirroredPrefix = "pull_merge_mirrored:tactics:";

}  // namespace corvane::setting_keys
