#pragma once

// The session of the backend's authentication as the client holds it, and its kept form: the JSON
// text that secure storage holds between runs. The kept form carries the tokens, so it goes to
// secure storage only, never to a log or an error text.
#include <optional>
#include <string>

#include "core/json/json.h"
#include "core/time/clock.h"

namespace corvane {

struct BackendSession {
    std::string accessToken;
    std::string refreshToken;
    std::string userId;
    std::optional<std::string> email;
    Timestamp expiresAt{};
    /// The account's `user_metadata` object.
    OrderedJson userMetadata = OrderedJson::object();

    bool operator==(const BackendSession&) const = default;

    /// The kept form: access and refresh token, user id, e-mail, expiry (whole seconds since the
    /// epoch) and the metadata.
    std::string toKeptText() const;
    /// A kept form read back; nothing when it is not one (a damaged or foreign value).
    static std::optional<BackendSession> fromKeptText(const std::string& text);
};

/// Where the client keeps its session between runs: written after every sign-in and refresh,
/// removed at sign-out. Failures are the store's to report; the session in memory stays valid.
class BackendSessionStore {
public:
    virtual ~BackendSessionStore() = default;
    virtual void keep(const BackendSession& session) = 0;
    virtual void forget() = 0;
};

}  // namespace corvane
