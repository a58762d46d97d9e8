#pragma once

// Push messaging. This build has no push service: starting registers nothing, so no device token is
// held and no message arrives; stopping and the handlers are in place for platforms that deliver.
#include <QFuture>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/providers/provider_container.h"
#include "core/push/push_payload.h"

namespace corvane {

/// An error answer of the backend's database interface (as opposed to a network failure).
class BackendDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The backend's device-token procedures.
class PushBackend {
public:
    virtual ~PushBackend() = default;
    /// The remote procedure `unregister_device_token` with `p_token`.
    virtual QFuture<void> unregisterDeviceToken(const std::string& token) = 0;
};

class DeviceTokenRepository {
public:
    /// `backend` is absent in local mode.
    explicit DeviceTokenRepository(std::shared_ptr<PushBackend> backend) : _backend(std::move(backend)) {}

    /// Nothing without a backend or for a blank token; a database error answer is ignored, other
    /// failures propagate.
    QFuture<void> unregister(std::string token);

private:
    std::shared_ptr<PushBackend> _backend;
};

class PushService {
public:
    using Handler = std::function<void(const PushPayload&)>;

    explicit PushService(std::shared_ptr<DeviceTokenRepository> tokens) : _tokens(std::move(tokens)) {}

    /// Registers for messages with the locale code; does nothing on this build.
    QFuture<void> start(std::string localeCode);
    /// Takes the held token, clears it and unregisters it (once, however often this is called).
    QFuture<void> stop();

    void setOpenHandler(Handler handler) { _onOpen = std::move(handler); }
    void setMessageHandler(Handler handler) { _onMessage = std::move(handler); }
    /// What the platform's push service calls: a message arrived, or the user opened one.
    void deliverMessage(const PushPayload& payload) const;
    void openMessage(const PushPayload& payload) const;

    const std::optional<std::string>& token() const { return _token; }
    bool started() const { return _started; }
    /// For platforms that hand the service a token (and for tests).
    void setToken(std::optional<std::string> token) { _token = std::move(token); }

private:
    std::shared_ptr<DeviceTokenRepository> _tokens;
    Handler _onOpen;
    Handler _onMessage;
    std::optional<std::string> _token;
    bool _started = false;
};

/// The backend's push procedures over `supabaseClientProvider`; absent (null) in local mode.
extern const Provider<std::shared_ptr<PushBackend>> pushBackendProvider;
extern const Provider<DeviceTokenRepository> deviceTokenRepositoryProvider;
extern const Provider<PushService> pushServiceProvider;

/// The entry for messages received in the background; nothing registers it on this build.
void firebaseMessagingBackgroundHandler(const PushPayload& message);

}  // namespace corvane
