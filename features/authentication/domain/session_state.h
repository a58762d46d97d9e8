#pragma once

// Who uses the application and in which mode: a user signed in to the backend, nobody, or the local
// user of a build without backend configuration. Derived from the backend client's session and the
// configuration, never stored.
#include <cstddef>
#include <optional>
#include <string>

namespace corvane {

// In auth_session_user.h, which carries the full JSON header that most users of the state never need.
struct AuthSessionUser;

class SessionState {
public:
    static constexpr const char* kLocalUserId = "local-dev-user";

    /// Nobody signed in while the backend is configured.
    SessionState() = default;

    /// The state of a session (or none) under a configuration: the session's user when there is
    /// one; else the local user when the backend address or the client key is empty; else nobody.
    static SessionState derive(const std::optional<AuthSessionUser>& session, const std::string& backendUrl,
                               const std::string& publishableKey);
    static SessionState localUser();
    static SessionState signedOut();

    const std::optional<std::string>& userId() const { return _userId; }
    /// Trimmed; absent when missing or blank.
    const std::optional<std::string>& email() const { return _email; }
    /// Trimmed; absent when none of the metadata names holds a text.
    const std::optional<std::string>& displayName() const { return _displayName; }
    bool localMode() const { return _localMode; }
    bool signedIn() const { return _signedIn; }
    /// True in every derived state; the cloud gates require it with their other facts.
    bool cloudSession() const { return _cloudSession; }

    bool operator==(const SessionState&) const = default;
    /// Combines all six fields.
    std::size_t hash() const;

private:
    std::optional<std::string> _userId;
    std::optional<std::string> _email;
    std::optional<std::string> _displayName;
    bool _localMode = false;
    bool _signedIn = false;
    bool _cloudSession = true;
};

}  // namespace corvane

template <>
struct std::hash<corvane::SessionState> {
    std::size_t operator()(const corvane::SessionState& state) const { return state.hash(); }
};
