#pragma once

// The user's key for the sports-data service: on the device in secure storage, and for the signed-in
// user in the backend table `user_sports_credentials`, so that a key saved on one device reaches the
// user's other devices. A usable local key wins; without one the backend copy is read and cached.
//
// One device may serve several users, so the local entry records its owner beside it: for a
// signed-in user the entry counts only when that user stored or fetched it; otherwise the user's own
// backend row is read. Without a backend client (local mode) the device entry serves alone.
//
// The key is never logged, put into an error or sent anywhere but those two places. The store keeps
// no state beyond its dependencies; every call goes to the storage and, where it applies, to the
// backend. Failures reach the caller unchanged. Runs on the UI thread.
#include <QFuture>
#include <memory>
#include <optional>
#include <string>

#include "core/providers/provider_container.h"
#include "core/time/clock.h"

namespace corvane {
class BackendClient;
class SecureStorage;
}  // namespace corvane

namespace corvane::import {

class SportsApiKeyStore : public std::enable_shared_from_this<SportsApiKeyStore> {
public:
    struct Options {
        std::shared_ptr<SecureStorage> storage;
        /// None in local mode.
        std::shared_ptr<BackendClient> client;
        std::shared_ptr<const Clock> clock = SystemClock::shared();
    };

    /// The backend table of the users' keys, one row per user keyed by `user_id`.
    static constexpr const char* kTable = "user_sports_credentials";
    /// The secure-storage entry beside the key that names the user it belongs to; absent for a key
    /// stored while nobody was signed in.
    static constexpr const char* kOwnerSecureKey = "corvanes.sports.api-key.v1.owner";

    explicit SportsApiKeyStore(Options options);

    /// The current user's key: the local entry when it is usable and the user's own, else the
    /// user's backend row, trimmed, which is then cached on the device.
    QFuture<std::optional<std::string>> read();
    QFuture<bool> hasKey();
    /// Stores the trimmed key on the device for the current user, then upserts the user's row.
    QFuture<void> write(std::string key);
    /// Deletes the current user's local entry, then the user's backend row.
    QFuture<void> clear();

    /// The id of the backend client's session user; none without a client, a session or a user.
    std::optional<std::string> currentUserId() const;

private:
    /// The local key when it is usable and counts for `userId`.
    QFuture<std::optional<std::string>> ownLocalKey(std::optional<std::string> userId);
    QFuture<void> storeLocally(std::string key, std::optional<std::string> owner);

    std::shared_ptr<SecureStorage> _storage;
    std::shared_ptr<BackendClient> _client;
    std::shared_ptr<const Clock> _clock;
};

/// The store over `secureStorageProvider` and `supabaseClientProvider`, built anew with the client.
extern const Provider<SportsApiKeyStore> sportsApiKeyStoreProvider;
/// `read` of the store; whoever changes the key invalidates it.
extern const Provider<QFuture<std::optional<std::string>>> sportsApiKeyProvider;

}  // namespace corvane::import
