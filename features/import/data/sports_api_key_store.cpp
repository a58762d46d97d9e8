/*
 * Resolves the key in two steps, the device entry first and the user's backend row second, and
 * copies a key found in the backend to the device so that later reads can end at the first step.
 * The public operations take the user id before their first wait and use that same id to the end.
 * ownLocalKey and storeLocally hold the owner rule for the others. The coroutines keep the store
 * alive through shared_from_this, so it must be owned by a shared_ptr.
 */
#include "features/import/data/sports_api_key_store.h"

#include "core/backend/backend_client.h"
#include "core/backend/backend_errors.h"
#include "core/coroutines/future_task.h"
#include "core/secure_storage/secure_storage.h"
#include "core/text/utf16.h"
#include "core/time/timestamp.h"

namespace corvane::import {

namespace {

// The `api_key` of the user's one row, or none; rows of another shape are a failure, never a key.
std::optional<std::string> keyOfCredentialRows(const OrderedJson& rows) {
    if (!rows.is_array()) {
        throw BackendFormatError("The sports key rows are not a list.");
    }
    if (rows.empty()) {
        return std::nullopt;
    }
    if (rows.size() > 1 || !rows.front().is_object()) {
        throw BackendFormatError("The sports key lookup did not give one row.");
    }
    const auto key = rows.front().find("api_key");
    if (key == rows.front().end() || key->is_null()) {
        return std::nullopt;
    }
    if (!key->is_string()) {
        throw BackendFormatError("The stored sports key is not a text.");
    }
    // A blank key counts as no key, the same as for the device entry.
    return text::trimmedOrNone(key->get<std::string>());
}

}  // namespace

SportsApiKeyStore::SportsApiKeyStore(Options options)
    : _storage(std::move(options.storage))
    , _client(std::move(options.client))
    , _clock(std::move(options.clock)) {}

std::optional<std::string> SportsApiKeyStore::currentUserId() const {
    if (!_client || !_client->currentSession()) {
        return std::nullopt;
    }
    return text::trimmedOrNone(_client->currentSession()->userId);
}

QFuture<std::optional<std::string>> SportsApiKeyStore::ownLocalKey(std::optional<std::string> userId) {
    auto self = shared_from_this();
    QFuture<std::optional<std::string>> stored = _storage->readSecureValue(kSportsApiKeySecureKey);
    std::optional<std::string> key = text::trimmedOrNone(co_await awaitFuture(std::move(stored)));
    // Local mode has no users to tell apart, so the owner entry is not even read.
    if (!key || !_client) {
        co_return key;
    }
    QFuture<std::optional<std::string>> storedOwner = _storage->readSecureValue(kOwnerSecureKey);
    const std::optional<std::string> owner =
        text::trimmedOrNone(co_await awaitFuture(std::move(storedOwner)));
    // Two absent values are equal too: a key stored while signed out counts while signed out, but
    // not for a user "u2" who signs in later. A key of "u1" counts neither for "u2" nor with
    // nobody signed in.
    co_return owner == userId ? key : std::nullopt;
}

QFuture<void> SportsApiKeyStore::storeLocally(std::string key, std::optional<std::string> owner) {
    auto self = shared_from_this();
    // The owner goes first and comes back last, so an interrupted write never leaves the key
    // marked as another user's.
    co_await awaitFuture(_storage->deleteSecureValue(kOwnerSecureKey));
    co_await awaitFuture(_storage->writeSecureValue(kSportsApiKeySecureKey, std::move(key)));
    if (owner) {
        co_await awaitFuture(_storage->writeSecureValue(kOwnerSecureKey, std::move(*owner)));
    }
}

QFuture<std::optional<std::string>> SportsApiKeyStore::read() {
    auto self = shared_from_this();
    const std::optional<std::string> userId = currentUserId();
    if (std::optional<std::string> local = co_await awaitFuture(ownLocalKey(userId))) {
        co_return local;
    }
    if (!userId) {
        co_return std::nullopt;
    }
    QFuture<OrderedJson> rows = _client->select(kTable, "api_key", {BackendFilter::eq("user_id", *userId)});
    const std::optional<std::string> remote = keyOfCredentialRows(co_await awaitFuture(std::move(rows)));
    // Only a found key is cached; for a user without one the next read asks the backend again.
    if (remote) {
        co_await awaitFuture(storeLocally(*remote, userId));
    }
    co_return remote;
}

QFuture<bool> SportsApiKeyStore::hasKey() {
    auto self = shared_from_this();
    const std::optional<std::string> key = co_await awaitFuture(read());
    co_return key.has_value();
}

QFuture<void> SportsApiKeyStore::write(std::string keyParameter) {
    auto self = shared_from_this();
    const std::string key = text::trim(keyParameter);
    const std::optional<std::string> userId = currentUserId();
    // The device comes first, so a failing upsert still leaves the key usable here while the
    // failure reaches the caller.
    co_await awaitFuture(storeLocally(key, userId));
    if (!userId) {
        co_return;
    }
    OrderedJson row = OrderedJson::object();
    row["user_id"] = *userId;
    row["api_key"] = key;
    row["updated_at"] = time::toIso8601(_clock->now());
    // Conflicts are matched on the user id, so a second write replaces the row. Reading relies on
    // this, as keyOfCredentialRows fails on two rows.
    co_await awaitFuture(_client->upsert(kTable, std::move(row), "user_id"));
}

QFuture<void> SportsApiKeyStore::clear() {
    auto self = shared_from_this();
    const std::optional<std::string> userId = currentUserId();
    // Another user's key is not this user's to remove: for this user it already counts as none.
    QFuture<std::optional<std::string>> stored = _storage->readSecureValue(kSportsApiKeySecureKey);
    // A blank or absent key counts as the user's own, so a blank entry or a leftover owner is
    // removed as well.
    bool own = !text::trimmedOrNone(co_await awaitFuture(std::move(stored))).has_value();
    if (!own) {
        const std::optional<std::string> ownKey = co_await awaitFuture(ownLocalKey(userId));
        own = ownKey.has_value();
    }
    if (own) {
        co_await awaitFuture(_storage->deleteSecureValue(kSportsApiKeySecureKey));
        co_await awaitFuture(_storage->deleteSecureValue(kOwnerSecureKey));
    }
    if (!userId) {
        co_return;
    }
    // Runs even when the device key was another user's and stayed, because the row is picked by
    // this user's id.
    QFuture<void> deleted = _client->deleteWhere(kTable, {BackendFilter::eq("user_id", *userId)});
    co_await awaitFuture(std::move(deleted));
}

const Provider<SportsApiKeyStore> sportsApiKeyStoreProvider(
    "sportsApiKeyStoreProvider", [](ProviderRef& ref) {
        // The clock is not given here and keeps its default, the system clock.
        return std::make_shared<SportsApiKeyStore>(
            SportsApiKeyStore::Options{ref.watch(secureStorageProvider), *ref.watch(supabaseClientProvider)});
    });

const Provider<QFuture<std::optional<std::string>>> sportsApiKeyProvider(
    "sportsApiKeyProvider", [](ProviderRef& ref) { return ref.watch(sportsApiKeyStoreProvider)->read(); });

}  // namespace corvane::import
