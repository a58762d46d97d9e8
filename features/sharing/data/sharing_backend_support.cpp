/*
 * Turns backend JSON into typed values and sorts request errors for the sharing code. A missing
 * optional member becomes none, while a missing required one throws. A refusal, meaning a
 * `PostgrestError`, is kept apart from other failures, so that a pull can end quietly on it and
 * still report the rest.
 */
#include "features/sharing/data/sharing_backend_support.h"

#include "core/backend/backend_errors.h"
#include "core/coroutines/future_task.h"
#include "core/database/tables/database_errors.h"
#include "core/json/json_read.h"
#include "core/sync/sync_error_classifier.h"

namespace corvane::sharing_support {

bool hasSession(const std::shared_ptr<BackendClient>& client) {
    return client && client->currentSession();
}

std::optional<Timestamp> timeMember(const OrderedJson& object, const char* key) {
    const std::optional<std::string> text = json::textMember(object, key);
    return text ? time::parseIso8601(*text) : std::nullopt;
}

std::string requiredText(const OrderedJson& object, const char* key, const char* what) {
    if (std::optional<std::string> text = json::textMember(object, key)) {
        return std::move(*text);
    }
    // A share without its id gives "A share from the backend lacks its id", with the whole object
    // attached as compact JSON.
    throw db::FormatException(std::string(what) + " from the backend lacks its " + key,
                              json::compact(object));
}

QFuture<void> storeProfile(const ProfileRepository& profiles, const OrderedJson& map) {
    ProfileLocalFields fields;
    fields.displayName = json::textMember(map, "display_name");
    fields.createdAt = timeMember(map, "created_at");
    fields.updatedAt = timeMember(map, "updated_at");
    fields.clearMissingNickname = true;
    return profiles.upsertLocal(requiredText(map, "id", "A profile"), json::textMember(map, "nickname"),
                                fields);
}

QFuture<std::optional<OrderedJson>> unlessRefused(QFuture<OrderedJson> requestParameter) {
    QFuture<OrderedJson> request = requestParameter;
    bool refused = false;
    OrderedJson reply;
    try {
        reply = co_await awaitFuture(std::move(request));
    } catch (const PostgrestError&) {
        refused = true;
    }
    if (refused) {
        co_return std::nullopt;
    }
    co_return reply;
}

bool isBackendQueryError(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the type inside the pointer is found, so `error` must not be null.
        std::rethrow_exception(error);
    } catch (const PostgrestError&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool ignorePullError(const std::exception_ptr& error) {
    // An error that is neither a refusal nor transient gives false.
    return isBackendQueryError(error) || SyncErrorClassifier::fromException(error).transient();
}

}  // namespace corvane::sharing_support
