#pragma once

// The user's secrets. Every value is written to the current store configuration; values that earlier
// releases kept under older configurations are carried over on read, so an update never loses a
// stored secret.
#include <QFuture>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/providers/provider_container.h"
#include "core/secure_storage/secure_store.h"

namespace corvane {

/// The user's key for the outside sports-data service.
inline constexpr const char* kSportsApiKeySecureKey = "corvanes.sports.api-key.v1";
/// The service name of the current and the first legacy configuration.
inline constexpr const char* kSecureStoreService = "Corvane";

/// Apple's keychain reports -34018 when the app may not use it (unsigned and test builds): the store
/// then counts as empty.
bool isMissingKeychainEntitlement(const std::exception_ptr& error);

class SecureStorage {
public:
    /// `current` receives every write; `legacy` lists the older configurations, oldest last.
    SecureStorage(std::shared_ptr<SecureStore> current, std::vector<std::shared_ptr<SecureStore>> legacy);

    /// The stored value or nothing. A value found only in a legacy configuration is moved to the
    /// current one. An empty value in the current configuration does not stop the search and is
    /// returned when no legacy configuration has one.
    QFuture<std::optional<std::string>> readSecureValue(std::string key);
    /// Writes to the current configuration, then deletes the key from each legacy configuration.
    QFuture<void> writeSecureValue(std::string key, std::string value);
    QFuture<void> deleteSecureValue(std::string key);

    /// The legacy configurations that are distinct stores from the current one (and from each other).
    const std::vector<std::shared_ptr<SecureStore>>& distinctLegacy() const { return _legacy; }

private:
    std::shared_ptr<SecureStore> _current;
    std::vector<std::shared_ptr<SecureStore>> _legacy;
};

/// The process's secure storage: QtKeychain, or memory when the environment variable
/// CORVANE_SECURE_STORE is "memory" (headless machines, CI).
extern const Provider<SecureStorage> secureStorageProvider;

}  // namespace corvane
