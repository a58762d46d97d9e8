/*
 * Implements the two secure stores: one keeps values in a map in memory, the other runs each
 * operation as a QtKeychain job. The memory store touches its map at once and returns futures that
 * are already finished. The keychain store builds a job per call and hands it to `run`, which
 * turns the job's finished signal into a result or a `SecureStoreError`. Both report a missing key
 * as an empty optional on read and as success on remove.
 */
#include "core/secure_storage/secure_store.h"

#include <QObject>
#include <QPromise>
#include <map>
#include <qt6keychain/keychain.h>

namespace corvane {

// Held through a shared pointer, so that several store objects can work on one map and a write
// through one is seen by the others.
struct InMemorySecureStore::Values {
    std::map<std::string, std::string> entries;
};

InMemorySecureStore::InMemorySecureStore(std::string identity)
    : InMemorySecureStore(std::move(identity), std::make_shared<Values>()) {}

InMemorySecureStore::InMemorySecureStore(std::string identity, std::shared_ptr<Values> values)
    : _identity(std::move(identity)), _values(std::move(values)) {}

std::shared_ptr<InMemorySecureStore> InMemorySecureStore::sameStore() const {
    // Plain `new` because the constructor that takes the values is private, where
    // `std::make_shared` cannot reach it.
    return std::shared_ptr<InMemorySecureStore>(new InMemorySecureStore(_identity, _values));
}

QFuture<std::optional<std::string>> InMemorySecureStore::read(const std::string& key) {
    const auto found = _values->entries.find(key);
    // A key stored with an empty text gives an optional holding "", which callers can tell apart
    // from a missing key.
    return QtFuture::makeReadyFuture(found == _values->entries.end() ? std::nullopt
                                                                     : std::optional(found->second));
}

QFuture<void> InMemorySecureStore::write(const std::string& key, const std::string& value) {
    _values->entries[key] = value;
    return QtFuture::makeReadyFuture();
}

QFuture<void> InMemorySecureStore::remove(const std::string& key) {
    _values->entries.erase(key);
    return QtFuture::makeReadyFuture();
}

namespace {

/// The credential store through QtKeychain. Never with QtKeychain's insecure fallback, which would
/// keep secrets in a plain file.
class KeychainStore : public SecureStore {
public:
    explicit KeychainStore(std::string service) : _service(std::move(service)) {}

    QFuture<std::optional<std::string>> read(const std::string& key) override {
        auto* job = new QKeychain::ReadPasswordJob(QString::fromStdString(_service));
        return run<std::optional<std::string>>(job, key, [job]() -> std::optional<std::string> {
            // `run` lets EntryNotFound through as a success, so it has to be sorted out here;
            // otherwise a missing key would read as an empty text.
            if (job->error() == QKeychain::EntryNotFound) {
                return std::nullopt;
            }
            return job->textData().toStdString();
        });
    }

    QFuture<void> write(const std::string& key, const std::string& value) override {
        auto* job = new QKeychain::WritePasswordJob(QString::fromStdString(_service));
        job->setTextData(QString::fromStdString(value));
        return run<void>(job, key, [] {});
    }

    QFuture<void> remove(const std::string& key) override {
        auto* job = new QKeychain::DeletePasswordJob(QString::fromStdString(_service));
        return run<void>(job, key, [] {});
    }

    // Windows and Linux have one credential store whatever the options; the service name is what
    // tells entries apart there.
    std::string storeIdentity() const override { return "keychain:" + _service; }

private:
    template <typename T, typename F>
    static QFuture<T> run(QKeychain::Job* job, const std::string& key, F onSuccess) {
        // Shared because QPromise can only be moved, while the connected lambda must be copyable.
        // The lambda's copy keeps the promise alive after this function returns.
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        QFuture<T> future = promise->future();
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(QString::fromStdString(key));
        // Connected before `start`, so the signal cannot be missed. The job deletes itself after
        // finishing, so its error and text are read inside this handler.
        QObject::connect(job, &QKeychain::Job::finished, job, [promise, job, onSuccess](QKeychain::Job*) {
            const QKeychain::Error error = job->error();
            if (error != QKeychain::NoError && error != QKeychain::EntryNotFound) {
                // The code is QtKeychain's own error number as text, not the platform's status.
                // `isMissingKeychainEntitlement` therefore recognises -34018 from this store by
                // searching the message.
                promise->setException(std::make_exception_ptr(SecureStoreError(
                    job->errorString().toStdString(), std::to_string(static_cast<int>(error)))));
            } else if constexpr (std::is_void_v<T>) {
                onSuccess();
            } else {
                promise->addResult(onSuccess());
            }
            // Needed on each path: for a void operation it is the only thing that completes the
            // future.
            promise->finish();
        });
        job->start();
        return future;
    }

    std::string _service;
};

}  // namespace

std::shared_ptr<SecureStore> makeKeychainStore(const std::string& service) {
    return std::make_shared<KeychainStore>(service);
}

}  // namespace corvane
