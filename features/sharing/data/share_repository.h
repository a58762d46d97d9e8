#pragma once

// The user's shares of tactics and matches: sharing by nickname and revoking through the backend,
// the local mirror of every share the user sent or received (`content_shares`), and the streams of
// the shared items and of who has access. Shares are never deleted on the device, only revoked.
#include <QFuture>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/backend/backend_client.h"
#include "core/database/app_database.h"
#include "core/database/tables/content_shares_table.h"
#include "core/database/tables/matches_table.h"
#include "core/database/tables/sharing_models.h"
#include "core/database/tables/tactics_table.h"
#include "core/time/clock.h"
#include "features/profiles/data/profile_repository.h"
#include "features/sharing/data/sharing_sources.h"
#include "features/sharing/domain/content_access.h"

namespace corvane::sharing {

/// One active share as a list shows it: the other party is the sharer in an inbox and the recipient
/// in an item's outgoing list; no profile when the device has none with a nickname.
struct SharedContent {
    std::string shareId;
    std::string entityId;
    std::optional<PublicProfile> profile;

    bool operator==(const SharedContent&) const = default;
};

class ShareRepository {
public:
    using Options = SharingSources;
    /// The columns the pull of the user's shares asks for.
    static constexpr const char* kPullColumns =
        "id, entity_type, entity_id, source_workspace_id, from_user_id, to_user_id, status, created_at, "
        "revoked_at";

    explicit ShareRepository(Options options) : _options(std::move(options)) {}

    const std::optional<std::string>& userId() const { return _options.userId; }

    /// Validates the nickname, asks the backend to share, then pulls the shares so that the new one is
    /// stored before this completes; the procedure's reply as text. A refusal fails with a
    /// `ValidationException` of `shareErrorCode`.
    QFuture<std::string> share(std::string itemId, ContentEntityType type, std::string nickname) const;
    /// Revokes at the backend, then marks the local row revoked; the sender withdraws, the recipient
    /// removes the item from the inbox.
    QFuture<void> revoke(std::string shareId) const;
    /// Mirrors every share the backend returns and marks the user's local shares missing there as
    /// revoked; then stores the profiles of the other parties of the active ones.
    QFuture<void> pullMine() const;

    /// The active share of the item to the user.
    QFuture<std::optional<std::string>> inboxShareId(std::string itemId, ContentEntityType type) const;

    Stream<std::vector<db::Tactic>> watchInboxTactics() const;
    Stream<std::vector<db::Matche>> watchInboxMatches() const;
    Stream<std::vector<SharedContent>> watchInbox(ContentEntityType type) const;
    Stream<std::vector<SharedContent>> watchOutgoing(std::string itemId, ContentEntityType type) const;
    /// The item's active shares, of any sender and recipient.
    Stream<std::vector<db::ContentShare>> watchItemShares(std::string itemId, ContentEntityType type) const;

    static ContentAccess resolveAccess(const std::vector<db::ContentShare>& shares,
                                       const std::optional<std::string>& workspaceId,
                                       const std::string& userId, const WorkspaceAccess& access) {
        return sharing::resolveAccess(shares, workspaceId, userId, access);
    }

    const Options& options() const { return _options; }

private:
    Options _options;
};

}  // namespace corvane::sharing
