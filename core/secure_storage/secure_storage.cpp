#include "core/secure_storage/secure_storage.h"

#include <QtGlobal>
#include <algorithm>

#include "core/coroutines/future_task.h"

namespace corvane {

namespace {

constexpr const char* kEntitlementCode = "-34018";

/// A call whose absent-store error counts as "nothing there"; other errors pass.
bool absentStore(const std::exception_ptr& error) {
    return isMissingKeychainEntitlement(error);
}

QFuture<std::optional<std::string>> tryRead(std::shared_ptr<SecureStore> store, std::string key) {
    try {
        co_return co_await awaitFuture(store->read(key));
    } catch (...) {
        if (!absentStore(std::current_exception())) {
            throw;
        }
    }
    co_return std::nullopt;
}

QFuture<void> tryRemove(std::shared_ptr<SecureStore> store, std::string key) {
    try {
        co_await awaitFuture(store->remove(key));
    } catch (...) {
        if (!absentStore(std::current_exception())) {
            throw;
        }
    }
}

/// Moves a value found in a legacy configuration to the current one, as one guarded step: when the
/// write meets the absent-store error, the legacy copy is left where it is.
QFuture<void> migrate(std::shared_ptr<SecureStore> current, std::shared_ptr<SecureStore> legacy,
                      std::string key, std::string value) {
    try {
        co_await awaitFuture(current->write(key, value));
        co_await awaitFuture(legacy->remove(key));
    } catch (...) {
        if (!absentStore(std::current_exception())) {
            throw;
        }
    }
}

}  // namespace

bool isMissingKeychainEntitlement(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const SecureStoreError& failure) {
        if (failure.code() && *failure.code() == kEntitlementCode) {
            return true;
        }
        return std::string_view(failure.what()).find(kEntitlementCode) != std::string_view::npos;
    } catch (...) {
        return false;
    }
}

SecureStorage::SecureStorage(std::shared_ptr<SecureStore> current,
                             std::vector<std::shared_ptr<SecureStore>> legacy)
    : _current(std::move(current)) {
    // Configurations that address the same store as one before them are that store: reading them
    // again finds nothing new, and deleting from them would delete the value just written.
    std::vector<std::string> seen{_current->storeIdentity()};
    for (auto& store : legacy) {
        const std::string identity = store->storeIdentity();
        if (std::find(seen.begin(), seen.end(), identity) == seen.end()) {
            seen.push_back(identity);
            _legacy.push_back(std::move(store));
        }
    }
}

QFuture<std::optional<std::string>> SecureStorage::readSecureValue(std::string key) {
    auto current = _current;
    auto legacy = _legacy;
    const std::optional<std::string> first = co_await awaitFuture(tryRead(current, key));
    if (first && !first->empty()) {
        co_return first;
    }
    for (const auto& store : legacy) {
        const std::optional<std::string> value = co_await awaitFuture(tryRead(store, key));
        if (value && !value->empty()) {
            co_await awaitFuture(migrate(current, store, key, *value));
            co_return value;
        }
    }
    co_return first;
}

QFuture<void> SecureStorage::writeSecureValue(std::string key, std::string value) {
    auto current = _current;
    auto legacy = _legacy;
    try {
        co_await awaitFuture(current->write(key, value));
    } catch (...) {
        if (!absentStore(std::current_exception())) {
            throw;
        }
    }
    for (const auto& store : legacy) {
        co_await awaitFuture(tryRemove(store, key));
    }
}

QFuture<void> SecureStorage::deleteSecureValue(std::string key) {
    auto current = _current;
    auto legacy = _legacy;
    co_await awaitFuture(tryRemove(current, key));
    for (const auto& store : legacy) {
        co_await awaitFuture(tryRemove(store, key));
    }
}

namespace {

std::shared_ptr<SecureStorage> makeProcessStorage() {
    if (qEnvironmentVariable("CORVANE_SECURE_STORE") == QLatin1String("memory")) {
        auto store = std::make_shared<InMemorySecureStore>();
        return std::make_shared<SecureStorage>(store, std::vector<std::shared_ptr<SecureStore>>{});
    }
    // On Windows and Linux the three configurations (current, the earlier service options, the
    // earliest default service) are one credential store; Apple builds would give each its own.
    auto current = makeKeychainStore(kSecureStoreService);
    return std::make_shared<SecureStorage>(
        current, std::vector<std::shared_ptr<SecureStore>>{makeKeychainStore(kSecureStoreService),
                                                           makeKeychainStore(kSecureStoreService)});
}

}  // namespace

const Provider<SecureStorage> secureStorageProvider("secureStorageProvider",
                                                    [](ProviderRef&) { return makeProcessStorage(); });

}  // namespace corvane
