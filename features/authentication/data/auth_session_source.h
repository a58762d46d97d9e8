#pragma once

// What the session state reads of authentication: the backend client's current session and a
// stream that delivers on every authentication event (the session itself is read at that moment).
// With a backend client it follows the client's session; without one there is no session and one
// event.
#include <memory>
#include <optional>

#include "core/async/stream.h"
#include "core/providers/provider_container.h"
#include "features/authentication/domain/auth_session_user.h"
#include "features/authentication/domain/session_state.h"

namespace corvane {

/// One authentication event (sign-in, token refresh, sign-out, user update).
struct AuthStateEvent {};

class AuthSessionSource {
public:
    virtual ~AuthSessionSource() = default;
    /// The backend client's session now; none without a client.
    virtual std::optional<AuthSessionUser> currentSession() const = 0;
    /// One value per authentication event, the first at once; an error on it is an event too.
    virtual Stream<AuthStateEvent> authEvents() = 0;
};

/// The authentication state of `supabaseClientProvider`'s client (`ClientSessionSource`); without a
/// client no session, and one event.
extern const Provider<std::shared_ptr<AuthSessionSource>> authSessionSourceProvider;

}  // namespace corvane
