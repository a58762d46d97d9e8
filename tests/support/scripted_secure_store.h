#pragma once

#include <QFuture>
#include <memory>
#include <optional>
#include <string>

#include "core/secure_storage/secure_store.h"

namespace corvane::testing {

/// An in-memory secure store that tests can make fail and look into. Configurations made with
/// `sameStore` share the values and the counts.
class ScriptedSecureStore : public SecureStore {
public:
    explicit ScriptedSecureStore(std::string identity = "memory");

    std::shared_ptr<ScriptedSecureStore> sameStore() const;

    QFuture<std::optional<std::string>> read(const std::string& key) override;
    QFuture<void> write(const std::string& key, const std::string& value) override;
    QFuture<void> remove(const std::string& key) override;
    std::string storeIdentity() const override { return _store->storeIdentity(); }

    /// Makes every later call of this configuration fail with this error; nothing lifts it.
    void failWith(std::optional<SecureStoreError> error) { _failure = std::move(error); }
    /// The stored value, read past any failure.
    std::optional<std::string> peek(const std::string& key) const;
    int writeCount() const { return _counts->writes; }
    int removeCount() const { return _counts->removes; }

private:
    struct Counts {
        int writes = 0;
        int removes = 0;
    };
    ScriptedSecureStore(std::shared_ptr<InMemorySecureStore> store, std::shared_ptr<Counts> counts);

    std::shared_ptr<InMemorySecureStore> _store;
    std::shared_ptr<Counts> _counts;
    std::optional<SecureStoreError> _failure;
};

}  // namespace corvane::testing
