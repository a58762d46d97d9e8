#pragma once

// The device's copies of public profiles (the `profiles` table, a cache of the backend's), the
// signed-in user's own profile, the lookup of another user by nickname and setting the own nickname,
// which the backend allows once.
#include <QFuture>
#include <memory>
#include <optional>
#include <string>

#include "core/async/observable.h"
#include "core/async/stream.h"
#include "core/backend/backend_client.h"
#include "core/database/app_database.h"
#include "core/database/tables/sharing_models.h"
#include "core/providers/provider_container.h"

namespace corvane {

/// The optional fields of a local profile write.
struct ProfileLocalFields {
    std::optional<std::string> displayName{};
    std::optional<Timestamp> createdAt{};
    std::optional<Timestamp> updatedAt{};
    /// A blank nickname then empties the column instead of keeping it.
    bool clearMissingNickname = false;
};

class ProfileRepository {
public:
    struct Options {
        /// None in local mode.
        std::shared_ptr<BackendClient> client{};
        std::shared_ptr<AppDatabase> database{};
        /// None when nobody is signed in.
        std::optional<std::string> userId{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
    };

    explicit ProfileRepository(Options options) : _options(std::move(options)) {}

    /// The user's own profile row, again after every change of the table; one absent value
    /// without a user.
    Stream<std::optional<db::Profile>> watchMine() const;
    /// Inserts or updates the row `id`: the display name trimmed (blank writes none), the nickname
    /// trimmed when not blank, both times (now when not given).
    QFuture<void> upsertLocal(std::string id, std::optional<std::string> nickname, ProfileLocalFields fields = {}) const;
    /// Another user by nickname; nothing for a blank one (no request) or an unknown one.
    QFuture<std::optional<sharing::PublicProfile>> lookupByNickname(std::string nickname) const;
    /// Validates, sets the nickname at the backend and stores the reply as the own row's nickname.
    QFuture<void> setNickname(std::string nickname) const;

    /// The message of a refused `set_my_nickname`.
    static std::string nicknameRefusalMessage(const std::string& code, const std::string& message);

private:
    Options _options;
};

/// The repository of the session's user.
extern const Provider<ProfileRepository> profileRepositoryProvider;

/// The own profile row; none while there is none or nobody is signed in.
using MyProfileNotifier = Observable<std::optional<db::Profile>>;
extern const Provider<MyProfileNotifier> myProfileProvider;

}  // namespace corvane
