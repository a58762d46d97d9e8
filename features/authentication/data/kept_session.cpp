/*
 * Carries the backend session from one run to the next through a single entry in secure storage.
 * `SecureSessionStore` writes or deletes the entry when the client's session is kept or forgotten,
 * and `restoreKeptSession` reads it back into the client. Writes and deletions are not waited for;
 * their failures go to the log.
 */
#include "features/authentication/data/kept_session.h"

#include <QtGlobal>

#include "core/async/future_failure.h"
#include "core/coroutines/future_task.h"
#include "core/errors/error_text.h"

namespace corvane {

namespace {

// The error text names the store's failure, never the value.
void warnOnFailure(QFuture<void> future, const char* what) {
    logFailure(std::move(future), what);
}

// The pointers are taken by value, so client and storage outlive the suspension during the read.
QFuture<void> restoreInto(std::shared_ptr<BackendClient> clientParameter,
                          std::shared_ptr<SecureStorage> storageParameter) {
    const std::shared_ptr<BackendClient> client = clientParameter;
    const std::shared_ptr<SecureStorage> storage = storageParameter;
    std::optional<std::string> kept;
    try {
        QFuture<std::optional<std::string>> read = storage->readSecureValue(kAuthSessionSecureKey);
        kept = co_await awaitFuture(std::move(read));
    } catch (...) {
        // A failed read ends like a missing session, but the entry stays in storage for a later
        // run.
        qWarning("Reading the kept session failed: %s", describeError(std::current_exception()).c_str());
        co_return;
    }
    // Checked after the read, since a sign-in may have finished meanwhile; that newer session wins
    // over the kept one.
    if (!kept || kept->empty() || client->currentSession()) {
        co_return;
    }
    if (std::optional<BackendSession> session = BackendSession::fromKeptText(*kept)) {
        client->restoreSession(std::move(*session));
    } else {
        qWarning("The kept session is unreadable and was dropped.");
        // Deleted so that the next run does not meet the same unreadable text.
        warnOnFailure(storage->deleteSecureValue(kAuthSessionSecureKey), "Dropping the kept session");
    }
}

}  // namespace

void SecureSessionStore::keep(const BackendSession& session) {
    warnOnFailure(_storage->writeSecureValue(kAuthSessionSecureKey, session.toKeptText()),
                  "Keeping the session");
}

void SecureSessionStore::forget() {
    warnOnFailure(_storage->deleteSecureValue(kAuthSessionSecureKey), "Removing the kept session");
}

QFuture<void> restoreKeptSession(ProviderContainer& container) {
    const std::shared_ptr<BackendClient> client = *container.read(supabaseClientProvider);
    if (!client) {
        return QtFuture::makeReadyFuture();
    }
    return restoreInto(client, container.read(secureStorageProvider));
}

ProviderOverride secureSessionStoreOverride() {
    return backendSessionStoreProvider.overrideWith([](ProviderRef& ref) {
        return std::shared_ptr<BackendSessionStore>(
            std::make_shared<SecureSessionStore>(ref.watch(secureStorageProvider)));
    });
}

}  // namespace corvane
