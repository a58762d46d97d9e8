/*
 * Turns an HTTP request into a reply: the path prefix picks the route, the apikey and bearer token
 * tell who is calling, and a route handler does the rest. `handle` wraps `dispatch`, which calls
 * `identify` before the routes that need a key, and turns what they throw into an error reply.
 * Database work goes through `asCaller` or `asOwner`, which run a callback inside one transaction
 * on a connection kept per thread. Keys, access tokens and token checks share the one secret in
 * the configuration.
 */
#include "tools/backend/server/gateway.h"

#include <chrono>
#include <map>
#include <memory>
#include <set>

#include "tools/backend/server/jwt.h"
#include "tools/backend/server/rest_error.h"

namespace corvane::standin {

namespace {

// The keys carry fixed times, so that a folder's secret always gives the same keys and an app built
// against them keeps working across restarts (2100-01-01).
constexpr std::int64_t kKeysExpireAt = 4102444800;

// One connection per worker thread and database role, opened on first use and again after a break.
PgConnection& pooledConnection(const std::string& conninfo) {
    // Being thread_local, the map needs no lock, but a connection must stay on the thread that got
    // it. The returned reference holds until a later call with the same conninfo finds the
    // connection unhealthy and replaces it.
    thread_local std::map<std::string, std::unique_ptr<PgConnection>> connections;
    auto& slot = connections[conninfo];
    if (!slot || !slot->healthy()) {
        slot = std::make_unique<PgConnection>(conninfo);
    }
    return *slot;
}

// The body must not start another transaction on the same connection: PostgreSQL does not nest
// `begin`, so an inner commit would end the outer transaction early.
void inTransaction(PgConnection& connection, const std::function<void(PgConnection&)>& body) {
    connection.exec("begin");
    try {
        body(connection);
        // Commit sits inside the try, so a failure at commit time, such as a deferred constraint,
        // takes the same path as a failure in the body.
        connection.exec("commit");
    } catch (...) {
        try {
            connection.exec("rollback");
        } catch (const PgError&) {
            // A broken connection has no transaction left to roll back; it is replaced on next use.
        }
        // Rethrows the first error; a PgError from the rollback is swallowed above so that it
        // cannot hide the cause.
        throw;
    }
}

// Matches the scheme without regard to case, so "BEARER abc" gives "abc". A missing header,
// another scheme or a bare "Bearer " gives an empty string, which callers read as no token.
std::string bearerOf(const HttpRequest& request) {
    const std::string authorization = request.header("authorization");
    const std::string prefix = "bearer ";
    if (authorization.size() > prefix.size()) {
        std::string head = authorization.substr(0, prefix.size());
        for (char& c : head) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (head == prefix) {
            return authorization.substr(prefix.size());
        }
    }
    return {};
}

}  // namespace

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

HttpReply restErrorReply(int status, const std::string& code, const std::string& message,
                         const std::string& details, const std::string& hint) {
    // Empty details and hint are written as JSON null, not as "". Bytes that are not UTF-8 are
    // replaced in the dump, since by default it would throw, and `handle` calls this outside its
    // try block.
    nlohmann::json body{{"code", code},
                        {"message", message},
                        {"details", details.empty() ? nlohmann::json() : nlohmann::json(details)},
                        {"hint", hint.empty() ? nlohmann::json() : nlohmann::json(hint)}};
    return HttpReply::json(status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

Gateway::Gateway(GatewayConfig config, Catalog catalog)
    : _config(std::move(config)), _catalog(std::move(catalog)) {}

// With `iat` and `exp` fixed and nlohmann's object keys kept sorted, the signed text depends on
// the secret alone.
std::string Gateway::publishableKey() const {
    return signJwt({{"role", "anon"}, {"iss", "corvane-standin"}, {"iat", 0}, {"exp", kKeysExpireAt}},
                   _config.jwtSecret);
}

std::string Gateway::serviceKey() const {
    return signJwt({{"role", "service_role"}, {"iss", "corvane-standin"}, {"iat", 0}, {"exp", kKeysExpireAt}},
                   _config.jwtSecret);
}

void Gateway::setPublicUrl(std::string url) {
    // The URL changes after construction, so code that reads it has to take the same lock.
    std::lock_guard lock(_mutex);
    _config.publicUrl = std::move(url);
}

void Gateway::setRealtimeSwitch(std::function<bool(const nlohmann::json&)> apply) {
    std::lock_guard lock(_mutex);
    _realtimeSwitch = std::move(apply);
}

// Signs without looking the user up, so the caller vouches for the id and email. A lifetime of
// 3600 issued at 1000 gives `exp` 4600, and the token is last accepted at 4599. The random
// `session_id` keeps two tokens issued in the same second apart.
std::string Gateway::accessToken(const std::string& userId, const std::string& email,
                                 std::int64_t lifetimeSeconds) const {
    const std::int64_t now = nowSeconds();
    return signJwt({{"sub", userId},
                    {"role", "authenticated"},
                    {"aud", "authenticated"},
                    {"email", email},
                    {"iat", now},
                    {"exp", now + lifetimeSeconds},
                    {"session_id", randomToken(12)}},
                   _config.jwtSecret);
}

// Malformed, wrongly signed and expired tokens all end as nullopt; code that must tell them apart
// calls `verifyJwt` itself, as `identify` does.
std::optional<Caller> Gateway::callerFromToken(const std::string& token) const {
    auto verified = verifyJwt(token, _config.jwtSecret, nowSeconds());
    if (!std::holds_alternative<nlohmann::json>(verified)) {
        return std::nullopt;
    }
    nlohmann::json claims = std::get<nlohmann::json>(verified);
    static const std::set<std::string> roles{"anon", "authenticated", "service_role"};
    const auto role = claims.find("role");
    // This list is what lets `asCaller` switch to the role later, so a role added here must also
    // exist in the database.
    if (role == claims.end() || !role->is_string() || !roles.count(role->get<std::string>())) {
        return std::nullopt;
    }
    Caller caller{role->get<std::string>(), claims, {}};
    // The publishable and service keys have no `sub`, so their callers keep an empty userId.
    if (auto sub = claims.find("sub"); sub != claims.end() && sub->is_string()) {
        caller.userId = sub->get<std::string>();
    }
    return caller;
}

std::string Gateway::logKey(const HttpRequest& request) const {
    const std::string bearer = bearerOf(request);
    if (!bearer.empty()) {
        if (auto caller = callerFromToken(bearer); caller && !caller->userId.empty()) {
            return caller->userId;
        }
    }
    return "anon";
}

// Yields either the caller or the finished 401 reply. The apikey admits the request, and a
// different bearer token then replaces it as the identity: a service key sent with a user's token
// runs as that user.
std::variant<Caller, HttpReply> Gateway::identify(const HttpRequest& request) const {
    std::string apikey = request.header("apikey");
    if (apikey.empty()) {
        apikey = request.queryValue("apikey");
    }
    if (apikey.empty()) {
        return HttpReply::json(
            401,
            R"({"message":"No API key found in request","hint":"No `apikey` request header or url param was found."})");
    }
    auto key = callerFromToken(apikey);
    // A user's access token is valid here but is no API key, so it is refused in this place.
    if (!key || key->role == "authenticated") {
        return HttpReply::json(401, R"({"message":"Invalid API key","hint":"Double check your key."})");
    }
    const std::string bearer = bearerOf(request);
    // Clients may send the key in both places; the key's own role then applies and no second check
    // is needed.
    if (bearer.empty() || bearer == apikey) {
        return *key;
    }
    // Verified here first because the reply names expiry separately, which `callerFromToken`
    // cannot report.
    auto verified = verifyJwt(bearer, _config.jwtSecret, nowSeconds());
    if (std::holds_alternative<JwtFault>(verified)) {
        const bool expired = std::get<JwtFault>(verified) == JwtFault::expired;
        HttpReply reply =
            restErrorReply(401, "PGRST301", expired ? "JWT expired" : "JWT could not be verified");
        reply.headers.emplace_back(
            "WWW-Authenticate", expired ? R"(Bearer error="invalid_token", error_description="JWT expired")"
                                        : R"(Bearer error="invalid_token")");
        return reply;
    }
    auto caller = callerFromToken(bearer);
    if (!caller) {
        return restErrorReply(401, "PGRST301", "JWT names an unknown role");
    }
    return *caller;
}

void Gateway::asCaller(const Caller& caller, const std::function<void(PgConnection&)>& work) {
    PgConnection& connection = pooledConnection(_config.callerConninfo);
    // Both settings last only for this transaction, so the pooled connection returns to its login
    // role and carries no claims into the next request. They must come before `work`, whose
    // queries depend on them.
    inTransaction(connection, [&](PgConnection& c) {
        // The role is one of three fixed names (checked when the token was read), never free text.
        c.exec("set local role " + quoteIdentifier(caller.role));
        c.exec("select set_config('request.jwt.claims', $1, true)", {caller.claims.dump()});
        work(c);
    });
}

void Gateway::asOwner(const std::function<void(PgConnection&)>& work) {
    inTransaction(pooledConnection(_config.ownerConninfo), work);
}

HttpReply Gateway::handle(const HttpRequest& request) {
    // The one boundary of a request: whatever a route throws becomes an error reply in the shape of
    // its interface, and the server goes on.
    int status = 500;
    // These defaults stand when something other than a standard exception is caught; a plain
    // std::exception changes the message alone.
    std::string code = "XX000";
    std::string message = "internal error";
    std::string details;
    std::string hint;
    try {
        return dispatch(request);
    } catch (const RestError& error) {
        status = error.status;
        code = error.code;
        message = error.what();
        details = error.details;
        hint = error.hint;
    } catch (const PgError& error) {
        status = statusForSqlState(error.sqlState, false);
        code = error.sqlState;
        message = error.what();
        details = error.detail;
        hint = error.hint;
    } catch (const std::exception& error) {
        message = std::string("internal error: ") + error.what();
    } catch (...) {
    }
    // Storage errors have their own shape, with the status repeated as a string, "404" for 404,
    // and without details or hint.
    if (request.path.rfind("/storage/v1/", 0) == 0) {
        return HttpReply::json(status, nlohmann::json{{"statusCode", std::to_string(status)},
                                                      {"error", code},
                                                      {"message", message}}
                                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    return restErrorReply(status, code, message, details, hint);
}

HttpReply Gateway::dispatch(const HttpRequest& request) {
    auto routeAfter = [&](const std::string& prefix) -> std::optional<std::string> {
        if (request.path.rfind(prefix, 0) == 0) {
            return request.path.substr(prefix.size());
        }
        return std::nullopt;
    };
    // Matched before `identify`, so the handler receives no Caller.
    if (auto route = routeAfter("/admin/")) {
        return handleAdmin(request, *route);
    }
    // Signed and public object links are opened without a key, as a browser or an image view would.
    if (auto route = routeAfter("/storage/v1/");
        route && request.method == "GET" &&
        (route->rfind("object/sign/", 0) == 0 || route->rfind("object/public/", 0) == 0)) {
        return handleStorage(request, Caller{"anon", nlohmann::json::object(), {}}, *route);
    }
    if (auto route = routeAfter("/media/v1/")) {
        return handleMedia(request, *route);
    }
    // From here on a key is required, so an unknown path without one gets 401, not 404. `identity`
    // must outlive the handlers, because `caller` refers into it.
    auto identity = identify(request);
    if (std::holds_alternative<HttpReply>(identity)) {
        return std::get<HttpReply>(identity);
    }
    const Caller& caller = std::get<Caller>(identity);
    if (auto route = routeAfter("/auth/v1/")) {
        return handleAuth(request, caller, *route);
    }
    if (auto route = routeAfter("/rest/v1/")) {
        return handleRest(request, caller, *route);
    }
    if (auto route = routeAfter("/storage/v1/")) {
        return handleStorage(request, caller, *route);
    }
    if (auto route = routeAfter("/functions/v1/")) {
        return handleFunction(request, caller, *route);
    }
    return HttpReply::json(404, R"({"message":"no route matched"})");
}

}  // namespace corvane::standin
