#pragma once

// The stand-in's request handling, independent of the HTTP server around it: who the caller is
// (apikey and bearer token), one transaction per request under the caller's role and claims, and
// the auth, REST, storage, functions and admin routes. Safe to call from several worker threads.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "tools/backend/server/catalog.h"
#include "tools/backend/server/fault_switches.h"
#include "tools/backend/server/http_types.h"
#include "tools/backend/server/pg_connection.h"
#include "tools/backend/server/request_log.h"

namespace corvane::standin {

struct GatewayConfig {
    std::string ownerConninfo;   // the database owner: auth, admin and storage bookkeeping
    std::string callerConninfo;  // `authenticator`: every request on behalf of a caller
    std::string jwtSecret;
    std::string adminToken;
    std::int64_t accessTokenSeconds = 3600;
    std::filesystem::path storageRoot;  // object bytes, one file per object id
    std::string publicUrl;              // "http://127.0.0.1:<port>", for signed and public URLs
    nlohmann::json sportsFixture;       // fixtures/sports.json
    nlohmann::json playsageFixture;     // fixtures/playsage.json: replies by a word of the prompt
};

/// The caller of a request, from its verified token.
struct Caller {
    std::string role;  // anon, authenticated or service_role
    nlohmann::json claims;
    std::string userId;  // empty without a user
};

class Gateway {
public:
    Gateway(GatewayConfig config, Catalog catalog);

    HttpReply handle(const HttpRequest& request);

    std::string publishableKey() const;
    std::string serviceKey() const;
    void setPublicUrl(std::string url);
    /// How the admin API reaches the realtime service's switches (on the event loop's thread).
    void setRealtimeSwitch(std::function<bool(const nlohmann::json&)> apply);
    FaultSwitches& faults() { return _faults; }
    RequestLog& log() { return _log; }

    /// The user id of the request's verified bearer token, or "anon".
    std::string logKey(const HttpRequest& request) const;
    /// A caller's access token, signed with the stand-in's secret.
    std::string accessToken(const std::string& userId, const std::string& email,
                            std::int64_t lifetimeSeconds) const;
    /// Verifies a token as a realtime join or a request does; nothing when it is not valid now.
    std::optional<Caller> callerFromToken(const std::string& token) const;
    /// Runs `work` in one transaction under the caller's role and claims; database errors are thrown.
    void asCaller(const Caller& caller, const std::function<void(PgConnection&)>& work);
    /// Runs `work` on the owner's connection in one transaction.
    void asOwner(const std::function<void(PgConnection&)>& work);

private:
    HttpReply dispatch(const HttpRequest& request);
    std::variant<Caller, HttpReply> identify(const HttpRequest& request) const;

    HttpReply handleAuth(const HttpRequest& request, const Caller& caller, const std::string& route);
    HttpReply handleRest(const HttpRequest& request, const Caller& caller, const std::string& route);
    HttpReply handleStorage(const HttpRequest& request, const Caller& caller, const std::string& route);
    HttpReply handleFunction(const HttpRequest& request, const Caller& caller, const std::string& name);
    HttpReply handleAdmin(const HttpRequest& request, const std::string& route);
    /// The sports fixture's crests and photos under /media/v1, opened without a key.
    HttpReply handleMedia(const HttpRequest& request, const std::string& name);

    nlohmann::json issueSession(PgConnection& owner, const std::string& userId);

    GatewayConfig _config;
    Catalog _catalog;
    FaultSwitches _faults;
    RequestLog _log;
    mutable std::mutex _mutex;  // guards the configured browser sign-in user and the public URL
    std::string _oauthEmail;
    /// The user that browser sign-in approves for one provider, before the default above.
    std::map<std::string, std::string> _oauthEmailByProvider;
    std::function<bool(const nlohmann::json&)> _realtimeSwitch;
};

/// The body of a database error as PostgREST writes it.
HttpReply restErrorReply(int status, const std::string& code, const std::string& message,
                         const std::string& details = {}, const std::string& hint = {});
/// Seconds since the epoch, now.
std::int64_t nowSeconds();

}  // namespace corvane::standin
