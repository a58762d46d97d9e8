#pragma once

// The platform's secure key-value store, seen through one store configuration (a service name and its
// options). Operations are asynchronous; a platform failure fails the future with
// `SecureStoreError`.
#include <QFuture>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace corvane {

/// A failure reported by the platform's secure store, with its code when it gave one.
class SecureStoreError : public std::runtime_error {
public:
    SecureStoreError(std::string message, std::optional<std::string> code = std::nullopt)
        : std::runtime_error(std::move(message)), _code(std::move(code)) {}
    const std::optional<std::string>& code() const { return _code; }

private:
    std::optional<std::string> _code;
};

class SecureStore {
public:
    virtual ~SecureStore() = default;

    virtual QFuture<std::optional<std::string>> read(const std::string& key) = 0;
    virtual QFuture<void> write(const std::string& key, const std::string& value) = 0;
    /// Deleting a key that is not there succeeds.
    virtual QFuture<void> remove(const std::string& key) = 0;
    /// Names the physical store this configuration addresses. Two configurations with the same
    /// identity are one store (Windows and Linux have a single credential store whatever the options).
    virtual std::string storeIdentity() const = 0;
};

/// A store that keeps values in memory: machines without a secret service, and the base of the
/// tests' stores.
class InMemorySecureStore : public SecureStore {
public:
    /// `identity` names the store; configurations made with the same identity share one map.
    explicit InMemorySecureStore(std::string identity = "memory");
    /// A second configuration over the same values (as on Windows and Linux).
    std::shared_ptr<InMemorySecureStore> sameStore() const;

    QFuture<std::optional<std::string>> read(const std::string& key) override;
    QFuture<void> write(const std::string& key, const std::string& value) override;
    QFuture<void> remove(const std::string& key) override;
    std::string storeIdentity() const override { return _identity; }

private:
    struct Values;
    InMemorySecureStore(std::string identity, std::shared_ptr<Values> values);

    std::string _identity;
    std::shared_ptr<Values> _values;
};

/// The platform's credential store through QtKeychain under `service`.
std::shared_ptr<SecureStore> makeKeychainStore(const std::string& service);

}  // namespace corvane
