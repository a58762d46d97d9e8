/*
 * Turns the backend client's single session listener into a broadcast of payload-free events and
 * answers who is signed in at the moment of asking. A change travels from the client through the
 * controller of `BackendAuthEvents` to each stream made by `authEvents`; the receiver then calls
 * `currentSession` for the facts.
 */
#include "features/authentication/data/client_session_source.h"

#include <nlohmann/json.hpp>

#include "core/json/json_read.h"

namespace corvane {

BackendAuthEvents::BackendAuthEvents(const std::shared_ptr<BackendClient>& client) {
    client->setSessionListener([changes = _changes]() mutable { changes.add(AuthStateEvent{}); });
}

const Provider<std::shared_ptr<BackendAuthEvents>> backendAuthEventsProvider(
    "backendAuthEventsProvider", [](ProviderRef& ref) -> std::shared_ptr<BackendAuthEvents> {
        const std::shared_ptr<BackendClient> client = *ref.watch(supabaseClientProvider);
        if (!client) {
            return nullptr;
        }
        auto events = std::make_shared<BackendAuthEvents>(client);
        // Held weakly, so that the cleanup does not keep the client alive; a client that is still
        // there loses its listener.
        ref.onDispose([weak = std::weak_ptr<BackendClient>(client)] {
            if (auto alive = weak.lock()) {
                alive->setSessionListener({});
            }
        });
        return events;
    });

AuthSessionUser sessionUserOf(const BackendSession& session) {
    // Anything but an object, such as an array or text that does not parse, becomes an empty
    // object, so readers can rely on an object.
    auto parsed = json::parse(json::compact(session.userMetadata));
    Json metadata = parsed && parsed->is_object() ? std::move(parsed).value() : Json::object();
    return AuthSessionUser{session.userId, session.email, std::move(metadata)};
}

std::optional<AuthSessionUser> ClientSessionSource::currentSession() const {
    if (!_client || !_client->currentSession()) {
        return std::nullopt;
    }
    return sessionUserOf(*_client->currentSession());
}

Stream<AuthStateEvent> ClientSessionSource::authEvents() {
    std::optional<Stream<AuthStateEvent>> changes;
    if (_events) {
        changes = _events->changes();
    }
    return Stream<AuthStateEvent>([changes](StreamSink<AuthStateEvent> sink) -> std::function<void()> {
        // The first event comes before the subscription to the changes, so it precedes every
        // change.
        sink.add(AuthStateEvent{});
        if (!changes) {
            return {};
        }
        // `std::function` needs a copyable callable; through the shared pointer all its copies
        // cancel the same subscription.
        auto inner = std::make_shared<Subscription>(changes->listen(
            [sink](const AuthStateEvent& event) { sink.add(event); },
            [sink](const std::exception_ptr& error) { sink.addError(error); }));
        return [inner] { inner->cancel(); };
    });
}

}  // namespace corvane
