/*
 * Puts a switchable failure in front of an in-memory store. While an error is set, reads, writes
 * and removals return a future that already holds it and reach neither the values nor the counts;
 * otherwise they pass straight through.
 */
#include "tests/support/scripted_secure_store.h"

namespace corvane::testing {

namespace {

template <typename T>
QFuture<T> failedWith(const SecureStoreError& error) {
    return QtFuture::makeExceptionalFuture<T>(std::make_exception_ptr(error));
}

}  // namespace

ScriptedSecureStore::ScriptedSecureStore(std::string identity)
    : ScriptedSecureStore(std::make_shared<InMemorySecureStore>(std::move(identity)),
                          std::make_shared<Counts>()) {}

ScriptedSecureStore::ScriptedSecureStore(std::shared_ptr<InMemorySecureStore> store,
                                         std::shared_ptr<Counts> counts)
    : _store(std::move(store)), _counts(std::move(counts)) {}

std::shared_ptr<ScriptedSecureStore> ScriptedSecureStore::sameStore() const {
    // The private constructor rules out `std::make_shared`. The failure is not handed on, so the
    // new store works even when this one is failing.
    return std::shared_ptr<ScriptedSecureStore>(new ScriptedSecureStore(_store->sameStore(), _counts));
}

QFuture<std::optional<std::string>> ScriptedSecureStore::read(const std::string& key) {
    if (_failure) {
        return failedWith<std::optional<std::string>>(*_failure);
    }
    return _store->read(key);
}

QFuture<void> ScriptedSecureStore::write(const std::string& key, const std::string& value) {
    if (_failure) {
        return failedWith<void>(*_failure);
    }
    // Counts calls let through, not changes: writing the same value twice adds 2, a refused write
    // adds nothing.
    ++_counts->writes;
    return _store->write(key, value);
}

QFuture<void> ScriptedSecureStore::remove(const std::string& key) {
    if (_failure) {
        return failedWith<void>(*_failure);
    }
    ++_counts->removes;
    return _store->remove(key);
}

std::optional<std::string> ScriptedSecureStore::peek(const std::string& key) const {
    // The in-memory store answers at once.
    return _store->read(key).result();
}

}  // namespace corvane::testing
