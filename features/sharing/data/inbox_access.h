#pragma once

// Giving back an item another user shared with the current one: its inbox share is revoked, and the
// item leaves the shared lists through their streams.
#include <QFuture>
#include <string>

#include "core/providers/provider_container.h"
#include "features/sharing/domain/content_access.h"

namespace corvane::sharing {

/// Revokes the active share of the item addressed to the current user; nothing when there is none
/// on the device. Fails with the revoke's error.
QFuture<void> removeInboxAccess(ProviderContainer& container, std::string itemId, ContentEntityType type);

}  // namespace corvane::sharing
