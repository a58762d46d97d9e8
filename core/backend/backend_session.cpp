/*
 * Turns a session into compact JSON text for keeping between runs, and back. Reading treats the
 * text as possibly damaged: access token, user id and expiry are required, while the other members
 * fall back to a default.
 */
#include "core/backend/backend_session.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/json/json_read.h"

namespace corvane {

std::string BackendSession::toKeptText() const {
    // The expiry loses its fraction of a second, so a session read back can compare unequal to the
    // one kept: 12.9 s returns as 12 s.
    OrderedJson kept{{"access_token", accessToken},
                     {"refresh_token", refreshToken},
                     {"user_id", userId},
                     {"email", email ? OrderedJson(*email) : OrderedJson(nullptr)},
                     {"expires_at", std::chrono::duration_cast<std::chrono::seconds>(expiresAt.time_since_epoch()).count()},
                     {"user_metadata", userMetadata.is_object() ? userMetadata : OrderedJson::object()}};
    return json::compact(kept);
}

std::optional<BackendSession> BackendSession::fromKeptText(const std::string& text) {
    const auto parsed = json::parseOrdered(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    const OrderedJson& kept = parsed.value();
    const auto access = json::textMember(kept, "access_token");
    const auto userId = json::textMember(kept, "user_id");
    const auto expiresAt = json::integerMember(kept, "expires_at");
    if (!access || access->empty() || !userId || userId->empty() || !expiresAt) {
        return std::nullopt;
    }
    BackendSession session;
    session.accessToken = *access;
    session.refreshToken = json::textMember(kept, "refresh_token").value_or("");
    session.userId = *userId;
    session.email = json::textMember(kept, "email");
    // Kept as seconds, read into microseconds: a corrupt value is held to the years a clock can show.
    constexpr std::int64_t kLastSecond = 253'402'300'799;  // 9999-12-31T23:59:59Z
    // The clamp comes before the conversion because a huge count of seconds would overflow 64-bit
    // microseconds; -5 becomes 0, the epoch.
    session.expiresAt =
        Timestamp{std::chrono::seconds(std::clamp<std::int64_t>(*expiresAt, 0, kLastSecond))};
    if (const OrderedJson* metadata = json::member(kept, "user_metadata"); metadata && metadata->is_object()) {
        session.userMetadata = *metadata;
    }
    return session;
}

}  // namespace corvane
