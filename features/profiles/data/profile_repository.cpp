/*
 * Looks up and sets nicknames through backend calls and keeps profiles in the local database.
 * Setting a nickname validates it, asks the backend and writes the reply to the local row, which
 * watchMine reads for myProfileProvider. Both backend calls need a session and turn the backend's
 * refusals into the app's own exceptions. A repository is bound to one user id: its provider is
 * invalidated when the session reports another, and the profile notifier, which watches that
 * provider, follows.
 */
#include "features/profiles/data/profile_repository.h"

#include <QTimer>
#include <QtGlobal>

#include "core/backend/backend_errors.h"
#include "core/coroutines/future_task.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/errors/error_text.h"
#include "core/json/json_read.h"
#include "core/text/utf16.h"
#include "features/authentication/data/session_provider.h"
#include "features/profiles/domain/user_nickname.h"

namespace corvane {

using db::ProfilesTable;

namespace {

void requireBackendSession(const std::shared_ptr<BackendClient>& client) {
    // A null client and a client without a session end the same way, so callers may use the client
    // right after this check.
    if (!client || !client->currentSession()) {
        throw AuthException("Sign in online to use nicknames.", "missing_config");
    }
}

// Reads the first row and ignores any others. A row with id "u1", nickname "ana" and a null
// display_name gives a profile without a display name; an empty array, a missing id or an empty
// nickname gives none.
std::optional<sharing::PublicProfile> profileOfReply(const OrderedJson& reply) {
    if (!reply.is_array() || reply.empty() || !reply.front().is_object()) {
        return std::nullopt;
    }
    const OrderedJson& row = reply.front();
    const auto id = row.find("id");
    const auto nickname = row.find("nickname");
    if (id == row.end() || !id->is_string() || nickname == row.end() || !nickname->is_string() ||
        nickname->get<std::string>().empty()) {
        return std::nullopt;
    }
    std::optional<std::string> displayName;
    if (const auto name = row.find("display_name"); name != row.end() && name->is_string()) {
        displayName = name->get<std::string>();
    }
    return sharing::PublicProfile{id->get<std::string>(), nickname->get<std::string>(), displayName};
}

QFuture<std::optional<sharing::PublicProfile>> lookup(std::shared_ptr<BackendClient> clientParameter,
                                                      std::string nicknameParameter) {
    const std::shared_ptr<BackendClient> client = clientParameter;
    const std::string normalized = UserNickname::normalize(nicknameParameter);
    // Checked before the empty name, so without a session even a nickname that normalizes to
    // nothing throws instead of finding nobody.
    requireBackendSession(client);
    if (normalized.empty()) {
        co_return std::nullopt;
    }
    OrderedJson parameters = OrderedJson::object();
    parameters["p_nickname"] = normalized;
    QFuture<OrderedJson> called = client->rpc("lookup_profile_by_nickname", std::move(parameters));
    std::exception_ptr failure;
    OrderedJson reply;
    try {
        reply = co_await awaitFuture(std::move(called));
    } catch (const PostgrestError& refused) {
        failure = std::current_exception();
        // Only the backend's refusals are translated, with the original exception passed along;
        // other exceptions leave the coroutine unchanged.
        throw AppException(refused.message(), refused.code(), failure);
    }
    co_return profileOfReply(reply);
}

QFuture<void> setRemotely(ProfileRepository::Options optionsParameter, ProfileRepository repositoryParameter,
                          std::string nicknameParameter) {
    const ProfileRepository::Options options = optionsParameter;
    // A copy held by the coroutine: the repository that setNickname was called on may be gone
    // before the backend replies.
    const ProfileRepository repository = repositoryParameter;
    const std::string typed = nicknameParameter;
    // The local check comes first, so a malformed nickname is reported as such even without a
    // session.
    if (const auto error = UserNickname::validate(typed)) {
        throw ValidationException(UserNickname::errorMessage(*error), UserNickname::errorCode(*error));
    }
    requireBackendSession(options.client);
    // The local row is keyed by this id, so it must be known before anything is sent.
    if (!options.userId) {
        throw AuthException("Sign in to set a nickname.", "signed_out");
    }
    OrderedJson parameters = OrderedJson::object();
    parameters["p_nickname"] = UserNickname::normalize(typed);
    QFuture<OrderedJson> called = options.client->rpc("set_my_nickname", std::move(parameters));
    OrderedJson reply;
    try {
        reply = co_await awaitFuture(std::move(called));
    } catch (const PostgrestError& refused) {
        throw ValidationException(ProfileRepository::nicknameRefusalMessage(refused.code(), refused.message()),
                                  refused.code(), std::current_exception());
    }
    // Keeps the name as the backend returned it, not as typed. A JSON string is unwrapped, so
    // "ana" is stored as three characters without its quotes.
    const std::string stored = reply.is_string() ? reply.get<std::string>() : json::compact(reply);
    // The nickname only: the name is cleared and both times become now, as the backend's reply
    // carries nothing else.
    QFuture<void> written = repository.upsertLocal(*options.userId, stored);
    co_await awaitFuture(std::move(written));
}

}  // namespace

std::string ProfileRepository::nicknameRefusalMessage(const std::string& code, const std::string& message) {
    const std::string lower = text::lowerAscii(message);
    // Messages are matched in lower case and the first hit wins. 23505 is PostgreSQL's code for a
    // unique violation, so it means taken whatever the message says. A message that matches
    // nothing is returned as it came.
    if (lower.find("taken") != std::string::npos || code == "23505") {
        return "That nickname is taken.";
    }
    if (lower.find("already set") != std::string::npos) {
        return "Your nickname is already set.";
    }
    if (lower.find("reserved") != std::string::npos) {
        return "That nickname is reserved.";
    }
    return message;
}

Stream<std::optional<db::Profile>> ProfileRepository::watchMine() const {
    // Without a user or a database the stream carries "no profile" instead of failing.
    if (!_options.userId || !_options.database) {
        return Stream<std::optional<db::Profile>>::value(std::nullopt);
    }
    // The id is copied into the callback, so the query does not depend on this repository object
    // staying alive.
    return _options.database->watch(db::tablesOf<ProfilesTable>(), [userId = *_options.userId](db::DatabaseSession& s) {
        return s.selectOptional(db::Query<ProfilesTable>().where(ProfilesTable::id.equals(userId)));
    });
}

QFuture<void> ProfileRepository::upsertLocal(std::string id, std::optional<std::string> nickname,
                                             ProfileLocalFields fields) const {
    // Read once, so a row given neither time gets the same created and updated time.
    const Timestamp now = _options.clock->now();
    const std::string name = fields.displayName ? text::trim(*fields.displayName) : std::string();
    const std::string trimmedNickname = nickname ? text::trim(*nickname) : std::string();
    // An absent or blank display name is written as null, not skipped.
    db::ProfilesCompanion row{.id = std::move(id),
                              .displayName = name.empty() ? std::optional<std::string>() : std::optional(name),
                              .createdAt = fields.createdAt.value_or(now),
                              .updatedAt = fields.updatedAt.value_or(now)};
    // Three outcomes: " ana " is stored as "ana"; a blank or absent nickname becomes null when
    // clearMissingNickname is set; otherwise the field is left unset, which is not the same as
    // null.
    if (!trimmedNickname.empty()) {
        row.nickname = std::optional(trimmedNickname);
    } else if (fields.clearMissingNickname) {
        row.nickname = std::optional<std::string>();
    }
    return _options.database->transaction([row](db::DatabaseSession& s) { s.upsert(row); });
}

QFuture<std::optional<sharing::PublicProfile>> ProfileRepository::lookupByNickname(std::string nickname) const {
    return lookup(_options.client, std::move(nickname));
}

QFuture<void> ProfileRepository::setNickname(std::string nickname) const {
    return setRemotely(_options, *this, std::move(nickname));
}

const Provider<ProfileRepository> profileRepositoryProvider("profileRepositoryProvider", [](ProviderRef& ref) {
    const std::shared_ptr<SessionNotifier> session = ref.watch(sessionProvider);
    ProfileRepository::Options options;
    options.client = *ref.watch(supabaseClientProvider);
    options.database = ref.watch(appDatabaseProvider);
    options.userId = session->state().userId();
    // A new user means a new repository, rebuilt after the notification that told of it.
    ProviderContainer* container = &ref.container();
    // Tells a deferred invalidation whether this build of the provider is still in use. The
    // listener holds it weakly, so it does not prolong the flag's life.
    auto alive = std::make_shared<bool>(true);
    auto listening = std::make_shared<Subscription>(session->listen(
        [container, userId = options.userId, weak = std::weak_ptr<bool>(alive)](const SessionState& next) {
            // Session changes that keep the user leave the repository in place.
            if (next.userId() == userId) {
                return;
            }
            QTimer::singleShot(0, [container, weak] {
                // The provider may be disposed between scheduling and this call; the flag is
                // tested first so that the raw container pointer is not used then.
                if (auto still = weak.lock(); still && *still) {
                    container->invalidate(profileRepositoryProvider);
                }
            });
        }));
    // This callback owns the subscription and the flag, which keeps both alive until disposal.
    // Lowering the flag turns an invalidation already queued into a no-op, which cancelling the
    // subscription alone would not do.
    ref.onDispose([listening, alive] {
        *alive = false;
        listening->cancel();
    });
    return std::make_shared<ProfileRepository>(std::move(options));
});

const Provider<MyProfileNotifier> myProfileProvider("myProfileProvider", [](ProviderRef& ref) {
    // Watched, so a rebuilt repository rebuilds the notifier too, and a new user starts from no
    // profile rather than the previous user's.
    const std::shared_ptr<ProfileRepository> repository = ref.watch(profileRepositoryProvider);
    auto notifier = std::make_shared<MyProfileNotifier>(std::nullopt);
    // Weak, so the row callback does not keep the notifier alive, and a row that arrives after it
    // is gone is dropped.
    std::weak_ptr<MyProfileNotifier> weak = notifier;
    auto listening = std::make_shared<Subscription>(repository->watchMine().listen(
        [weak](const std::optional<db::Profile>& row) {
            if (auto alive = weak.lock()) {
                alive->set(row);
            }
        },
        [](const std::exception_ptr& error) {
            // A failed read is only logged; the notifier keeps the last profile it was given.
            qWarning("Reading the own profile failed: %s", describeError(error).c_str());
        }));
    ref.onDispose([listening] { listening->cancel(); });
    return notifier;
});

}  // namespace corvane
