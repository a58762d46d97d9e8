#pragma once

// The session kept between runs in secure storage, and the verifier of a pending browser sign-in.
// Both hold secrets: they live in secure storage only and are never logged.
#include <QFuture>
#include <memory>
#include <optional>
#include <string>

#include "core/backend/backend_client.h"
#include "core/providers/provider_container.h"
#include "core/secure_storage/secure_storage.h"

namespace corvane {

/// The kept session (`BackendSession::toKeptText`).
inline constexpr const char* kAuthSessionSecureKey = "corvanes.auth.session.v1";
/// The PKCE verifier of the browser sign-in under way, kept so that a new process can redeem the code.
inline constexpr const char* kAuthPkceVerifierSecureKey = "corvanes.auth.pkce-verifier.v1";

/// Keeps the client's session in secure storage; a failed write is logged without the value.
class SecureSessionStore : public BackendSessionStore {
public:
    explicit SecureSessionStore(std::shared_ptr<SecureStorage> storage) : _storage(std::move(storage)) {}
    void keep(const BackendSession& session) override;
    void forget() override;

private:
    std::shared_ptr<SecureStorage> _storage;
};

/// Gives the container's backend client the session kept by an earlier run, without the network.
/// Completes when it was read (or found missing or unreadable); never fails.
QFuture<void> restoreKeptSession(ProviderContainer& container);

/// The override of `backendSessionStoreProvider` with secure storage.
ProviderOverride secureSessionStoreOverride();

}  // namespace corvane
