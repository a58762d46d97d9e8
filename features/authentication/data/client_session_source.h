#pragma once

// The authentication state of the backend client: its current session and one event per change
// (sign-in, refresh, sign-out, restore). This is what `authSessionSourceProvider` gives whenever a
// backend client exists.
#include <memory>
#include <optional>

#include "core/async/stream.h"
#include "core/backend/backend_client.h"
#include "core/providers/provider_container.h"
#include "features/authentication/data/auth_session_source.h"

namespace corvane {

/// The client's session changes, broadcast; the only listener the client has.
class BackendAuthEvents {
public:
    explicit BackendAuthEvents(const std::shared_ptr<BackendClient>& client);
    Stream<AuthStateEvent> changes() const { return _changes.stream(); }

private:
    StreamController<AuthStateEvent> _changes;
};

/// The broadcast of the current backend client; none in local mode.
extern const Provider<std::shared_ptr<BackendAuthEvents>> backendAuthEventsProvider;

/// The session user as the session state reads it.
AuthSessionUser sessionUserOf(const BackendSession& session);

class ClientSessionSource : public AuthSessionSource {
public:
    ClientSessionSource(std::shared_ptr<BackendClient> client, std::shared_ptr<BackendAuthEvents> events)
        : _client(std::move(client)), _events(std::move(events)) {}

    std::optional<AuthSessionUser> currentSession() const override;
    /// One event when listened to, then one per change of the client's session.
    Stream<AuthStateEvent> authEvents() override;

private:
    std::shared_ptr<BackendClient> _client;
    std::shared_ptr<BackendAuthEvents> _events;
};

}  // namespace corvane
