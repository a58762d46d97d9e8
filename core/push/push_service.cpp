/*
 * Unregisters device tokens and passes push messages to the handlers set on the service. A stop
 * runs from the service through the repository to the backend client's remote procedure, and its
 * outcome comes back through the returned future. The providers at the end build that same chain
 * from the client upwards.
 */
#include "core/push/push_service.h"

#include <utility>

#include "core/backend/backend_client.h"
#include "core/backend/backend_errors.h"
#include "core/coroutines/future_task.h"
#include "core/json/json.h"
#include "core/text/utf16.h"

namespace corvane {

namespace {

// The parameters are taken by value because the coroutine outlives its caller's arguments while it
// waits. Failures other than a database refusal reach the caller through the future.
QFuture<void> unregisterAt(std::shared_ptr<PushBackend> backend, std::string token) {
    try {
        co_await awaitFuture(backend->unregisterDeviceToken(token));
    } catch (const BackendDatabaseError&) {
        // The backend refused; the token is gone from this device either way.
    }
}

QFuture<void> unregisterThrough(std::shared_ptr<BackendClient> clientParameter, std::string tokenParameter) {
    const std::shared_ptr<BackendClient> client = clientParameter;
    OrderedJson parameters = OrderedJson::object();
    parameters["p_token"] = tokenParameter;
    QFuture<OrderedJson> called = client->rpc("unregister_device_token", std::move(parameters));
    try {
        co_await awaitFuture(std::move(called));
    } catch (const PostgrestError& refused) {
        // Translates the client's own error type, so that unregisterAt can tell a refusal from
        // other failures without knowing the client.
        throw BackendDatabaseError(refused.what());
    }
}

/// The device-token procedures of the backend client.
class ClientPushBackend : public PushBackend {
public:
    explicit ClientPushBackend(std::shared_ptr<BackendClient> client) : _client(std::move(client)) {}

    QFuture<void> unregisterDeviceToken(const std::string& token) override {
        return unregisterThrough(_client, token);
    }

private:
    std::shared_ptr<BackendClient> _client;
};

}  // namespace

QFuture<void> DeviceTokenRepository::unregister(std::string token) {
    // The trim serves the test only: a token of spaces completes at once, any other is sent
    // exactly as given.
    if (!_backend || text::trim(token).empty()) {
        return QtFuture::makeReadyFuture();
    }
    return unregisterAt(_backend, std::move(token));
}

QFuture<void> PushService::start(std::string localeCode) {
    (void)localeCode;  // no push messaging on this build: nothing to register with
    return QtFuture::makeReadyFuture();
}

QFuture<void> PushService::stop() {
    // Cleared before the call starts, so a second stop finds nothing, even while the first is
    // still running. A failed call does not put the token back.
    const std::optional<std::string> held = std::exchange(_token, std::nullopt);
    if (!held) {
        return QtFuture::makeReadyFuture();
    }
    return _tokens->unregister(*held);
}

void PushService::deliverMessage(const PushPayload& payload) const {
    // Calling an empty std::function throws, so a message that comes before a handler is set is
    // dropped.
    if (_onMessage) {
        _onMessage(payload);
    }
}

void PushService::openMessage(const PushPayload& payload) const {
    if (_onOpen) {
        _onOpen(payload);
    }
}

void firebaseMessagingBackgroundHandler(const PushPayload& message) {
    (void)message;  // there is no messaging app to initialise on this build
}

const Provider<std::shared_ptr<PushBackend>> pushBackendProvider(
    "pushBackendProvider", [](ProviderRef& ref) -> std::shared_ptr<PushBackend> {
        std::shared_ptr<BackendClient> client = *ref.watch(supabaseClientProvider);
        if (!client) {
            // The provider's value is itself a shared pointer, which the container wraps in
            // another. Null is therefore a stored value, and readers dereference the outer pointer
            // to get it.
            return nullptr;
        }
        return std::make_shared<ClientPushBackend>(std::move(client));
    });

const Provider<DeviceTokenRepository> deviceTokenRepositoryProvider(
    "deviceTokenRepositoryProvider",
    [](ProviderRef& ref) { return DeviceTokenRepository(*ref.watch(pushBackendProvider)); });

const Provider<PushService> pushServiceProvider("pushServiceProvider", [](ProviderRef& ref) {
    return std::make_shared<PushService>(ref.watch(deviceTokenRepositoryProvider));
});

}  // namespace corvane
