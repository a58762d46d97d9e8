#pragma once

// What the three sharing repositories share: the session check, the profile copy of a backend row
// and the parsing of the backend's times.
#include <QFuture>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/backend/backend_client.h"
#include "core/json/json_fwd.h"
#include "core/time/timestamp.h"
#include "features/profiles/data/profile_repository.h"

namespace corvane::sharing_support {

/// A client that holds a signed-in session.
bool hasSession(const std::shared_ptr<BackendClient>& client);
/// The member parsed as ISO 8601; none when absent, not a text or unparsable.
std::optional<Timestamp> timeMember(const OrderedJson& object, const char* key);
/// The member as a text; a `FormatException` naming `what` when it is absent or not a text.
std::string requiredText(const OrderedJson& object, const char* key, const char* what);
/// Stores the embedded profile map locally, the nickname cleared when missing.
QFuture<void> storeProfile(const ProfileRepository& profiles, const OrderedJson& map);
/// The request's reply; none when the backend refused it (its REST interface reported an error).
QFuture<std::optional<OrderedJson>> unlessRefused(QFuture<OrderedJson> request);
/// A refusal reported by the backend's REST interface.
bool isBackendQueryError(const std::exception_ptr& error);
/// Pull errors to swallow: backend query errors and what the sync classifier rates transient.
bool ignorePullError(const std::exception_ptr& error);

}  // namespace corvane::sharing_support
