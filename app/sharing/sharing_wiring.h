#pragma once

// The sharing subsystem joined to the screens that show shared items.
#include <vector>

#include "core/providers/provider_container.h"

namespace corvane {

/// Overrides of the editor's sharing and comments seams and of the match workspace's content seam:
/// access from `resolveAccess` over the item's shares, the thread's pull and unread count from the
/// comment repository, and the editor's availability from `contentAvailabilityProvider`.
std::vector<ProviderOverride> sharingWiringOverrides();

}  // namespace corvane
