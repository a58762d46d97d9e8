#include "features/authentication/data/session_provider.h"

#include "core/config/app_config.h"
#include "features/authentication/data/auth_session_source.h"
#include "features/authentication/data/client_session_source.h"

namespace corvane {

namespace {

class NoBackendSession : public AuthSessionSource {
public:
    std::optional<AuthSessionUser> currentSession() const override { return std::nullopt; }
    Stream<AuthStateEvent> authEvents() override { return Stream<AuthStateEvent>::value(AuthStateEvent{}); }
};

}  // namespace

const Provider<std::shared_ptr<AuthSessionSource>> authSessionSourceProvider(
    "authSessionSourceProvider", [](ProviderRef& ref) -> std::shared_ptr<AuthSessionSource> {
        const std::shared_ptr<BackendClient> client = *ref.watch(supabaseClientProvider);
        if (!client) {
            return std::make_shared<NoBackendSession>();
        }
        // Both providers watch the same client provider, so the event broadcast exists whenever
        // this line is reached.
        return std::make_shared<ClientSessionSource>(client, *ref.watch(backendAuthEventsProvider));
    });

const Provider<SessionNotifier> sessionProvider("sessionProvider", [](ProviderRef& ref) {
    const AppConfig config = *ref.watch(appConfigProvider);
    const std::shared_ptr<AuthSessionSource> source = *ref.watch(authSessionSourceProvider);
    // Captures copies, because the event callbacks run it long after this function has returned.
    auto derive = [config, source] {
        return SessionState::derive(source->currentSession(), config.backendUrl, config.publishableKey);
    };
    auto notifier = std::make_shared<SessionNotifier>(derive());
    // The event's own payload is not used: the derivation reads the session at that moment.
    std::weak_ptr<SessionNotifier> weak = notifier;
    auto rederive = [weak, derive] {
        // The subscription does not keep the notifier alive; an event that arrives after it is
        // gone does nothing.
        if (auto alive = weak.lock()) {
            alive->set(derive());
        }
    };
    // An error leads to the same derivation as a value.
    auto events = std::make_shared<Subscription>(source->authEvents().listen(
        [rederive](const AuthStateEvent&) { rederive(); },
        [rederive](const std::exception_ptr&) { rederive(); }));
    ref.onDispose([events] { events->cancel(); });
    return notifier;
});

}  // namespace corvane
