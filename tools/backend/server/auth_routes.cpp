// /auth/v1: sign-up, the token grants (password, single-use refresh token, PKCE code), the
// auto-approving browser sign-in, password recovery, the current user and sign-out.
#include <QUrl>
#include <QUrlQuery>

#include "tools/backend/server/gateway.h"
#include "tools/backend/server/jwt.h"
#include "tools/backend/server/outside_json.h"

namespace corvane::standin {

namespace {

// Gives the same code and message under two sets of names, so a client that reads error_code and
// msg and one that reads error and error_description both find them.
HttpReply authError(int status, const std::string& errorCode, const std::string& message) {
    nlohmann::json body{{"code", status},
                        {"error_code", errorCode},
                        {"msg", message},
                        {"error", errorCode},
                        {"error_description", message}};
    return HttpReply::json(status, body.dump());
}

// An empty body becomes an empty object; nullopt means only that the text was not a JSON object.
// The caller can thus tell "nothing sent" from "unreadable".
std::optional<nlohmann::json> jsonBody(const HttpRequest& request) {
    nlohmann::json body = parseOutsideJson(request.body.empty() ? "{}" : request.body);
    if (body.is_discarded() || !body.is_object()) {
        return std::nullopt;
    }
    return body;
}

/// Where browser sign-in may return: an app's link ("<scheme>://login-callback"), the callback
/// page of a secure web site, or a loopback address; never an arbitrary site, which would receive
/// the user's code.
bool redirectAllowed(const QUrl& target) {
    const QString scheme = target.scheme().toLower();
    // For an app's own scheme only the host is compared, so the scheme's name and the path do not
    // matter.
    if (scheme != "http" && scheme != "https") {
        return target.host() == "login-callback";
    }
    const QString host = target.host().toLower();
    // QUrl::host() returns an IPv6 address without its brackets, so the bare "::1" matches.
    // Loopback passes with either web scheme, on any port and path.
    if (host == "127.0.0.1" || host == "localhost" || host == "::1") {
        return true;
    }
    // The path must match exactly: /login-callback passes and /login-callback/ does not. Plain
    // http reaches this line only for hosts that are not loopback, and fails.
    return scheme == "https" && target.path() == "/login-callback";
}

// Does not throw on a missing or non-string member but returns an empty string, which sign-up then
// refuses along with fields left blank.
std::string textMember(const nlohmann::json& body, const char* key) {
    auto found = body.find(key);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// The common end of sign-up, all token grants and the admin users route. It stores a new refresh
// token, reads the user back and signs an access token. The connection must be the one asOwner
// hands out, and the user must already exist: without a row the "{}" fallback gives an empty
// e-mail and an empty user.
nlohmann::json Gateway::issueSession(PgConnection& owner, const std::string& userId) {
    const std::string refreshToken = randomToken(32);
    owner.exec("select auth.store_refresh_token($1, $2::uuid)", {refreshToken, userId});
    const std::string user = owner
                                 .exec(R"(
        select json_build_object('id', id, 'aud', 'authenticated', 'role', 'authenticated', 'email', email,
               'email_confirmed_at', email_confirmed_at, 'confirmed_at', email_confirmed_at,
               'last_sign_in_at', last_sign_in_at,
               'app_metadata', json_build_object('provider', 'email', 'providers', json_build_array('email')),
               'user_metadata', raw_user_meta_data, 'identities', json_build_array(),
               'created_at', created_at, 'updated_at', updated_at)::text
        from auth.users where id = $1::uuid)",
                                       {userId})
                                 .scalar()
                                 .value_or("{}");
    // Parsed back from text so that the user is nested in the reply as an object and not as a
    // quoted string.
    nlohmann::json userJson = nlohmann::json::parse(user);
    // Read once for expires_at. expires_in is a length and expires_at a moment: at 1000 with a
    // lifetime of 3600 the reply carries 3600 and 4600.
    const std::int64_t now = nowSeconds();
    return {{"access_token",
             accessToken(userId, userJson.value("email", std::string()), _config.accessTokenSeconds)},
            {"token_type", "bearer"},
            {"expires_in", _config.accessTokenSeconds},
            {"expires_at", now + _config.accessTokenSeconds},
            {"refresh_token", refreshToken},
            {"user", userJson}};
}

// The body is parsed before the route is known, and only routes that need it refuse a bad one. The
// caller's identity matters just to user and logout; the other routes serve people who have not
// signed in yet.
HttpReply Gateway::handleAuth(const HttpRequest& request, const Caller& caller, const std::string& route) {
    const auto body = jsonBody(request);
    if (route == "signup" && request.method == "POST") {
        if (!body) {
            return authError(400, "bad_json", "Could not parse request body as JSON");
        }
        const std::string email = textMember(*body, "email");
        const std::string password = textMember(*body, "password");
        // "data" that is not an object is replaced by {}, so the stored metadata is always an
        // object here.
        nlohmann::json meta = body->contains("data") && (*body)["data"].is_object()
                                  ? (*body)["data"]
                                  : nlohmann::json::object();
        if (email.empty() || password.empty()) {
            return authError(400, "validation_failed", "Signup requires a valid email and password");
        }
        nlohmann::json session;
        try {
            asOwner([&](PgConnection& c) {
                const auto id =
                    c.exec("select auth.create_user($1, $2, $3::jsonb)::text", {email, password, meta.dump()})
                        .scalar();
                // Has to run before issueSession, which reads last_sign_in_at back into the
                // reply's user.
                c.exec("update auth.users set last_sign_in_at = now() where id = $1::uuid", {*id});
                session = issueSession(c, *id);
            });
        } catch (const PgError& error) {
            // 23505 is PostgreSQL's unique violation, here an e-mail that is already taken. 22023
            // is an invalid parameter value. Any other database error goes on to the caller.
            if (error.sqlState == "23505") {
                return authError(422, "user_already_exists", "User already registered");
            }
            if (error.sqlState == "22023") {
                // Both refusals share one SQLSTATE, so the message tells them apart: exactly
                // "invalid email" gives email_address_invalid, anything else weak_password.
                // Rewording that message in the SQL would change the code clients receive.
                return authError(
                    422,
                    error.what() == std::string("invalid email") ? "email_address_invalid" : "weak_password",
                    error.what());
            }
            throw;
        }
        return HttpReply::json(200, session.dump());
    }
    if (route == "token" && request.method == "POST") {
        if (!body) {
            return authError(400, "bad_json", "Could not parse request body as JSON");
        }
        const std::string grant = request.queryValue("grant_type");
        std::optional<std::string> userId;
        // Each known grant puts its own refusal here and then tries to fill userId. If the query
        // yields no user, that refusal is sent after the branches, without saying which field was
        // wrong.
        HttpReply refusal = authError(400, "invalid_grant", "Invalid grant");
        if (grant == "password") {
            refusal = authError(400, "invalid_credentials", "Invalid login credentials");
            asOwner([&](PgConnection& c) {
                userId = c.exec("select auth.check_password($1, $2)::text",
                                {textMember(*body, "email"), textMember(*body, "password")})
                             .scalar();
            });
        } else if (grant == "refresh_token") {
            refusal =
                authError(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
            asOwner([&](PgConnection& c) {
                userId =
                    c.exec("select auth.take_refresh_token($1)::text", {textMember(*body, "refresh_token")})
                        .scalar();
            });
        } else if (grant == "pkce") {
            refusal = authError(400, "flow_state_not_found", "invalid flow state, no valid flow state found");
            asOwner([&](PgConnection& c) {
                // Second half of the flow that authorize begins: the code stored there with a
                // challenge is redeemed here together with the verifier.
                userId = c.exec("select auth.take_flow_code($1, $2)::text",
                                {textMember(*body, "auth_code"), textMember(*body, "code_verifier")})
                             .scalar();
            });
        } else {
            return authError(400, "unsupported_grant_type", "unsupported_grant_type");
        }
        if (!userId) {
            return refusal;
        }
        nlohmann::json session;
        // All three grants end here, so a refresh also hands out a new refresh token in place of
        // the one it used.
        asOwner([&](PgConnection& c) { session = issueSession(c, *userId); });
        return HttpReply::json(200, session.dump());
    }
    if (route == "authorize" && request.method == "GET") {
        const std::string redirect = request.queryValue("redirect_to");
        const std::string challenge = request.queryValue("code_challenge");
        std::string method = request.queryValue("code_challenge_method");
        // Lets "S256" and "s256" both pass the test below. The cast to unsigned char is needed
        // because tolower is undefined for negative values.
        for (char& c : method) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        const QUrl target(QString::fromStdString(redirect));
        // QUrl counts a relative address such as "/home" as valid, so the missing scheme has to be
        // tested separately.
        if (redirect.empty() || !target.isValid() || target.scheme().isEmpty()) {
            return authError(400, "validation_failed", "redirect_to must be an absolute address");
        }
        // Tested before a code is made. Failures in this route are answered directly with JSON and
        // are not sent on to the redirect address.
        if (!redirectAllowed(target)) {
            return authError(400, "validation_failed", "redirect_to is not an allowed address");
        }
        // Only S256: a plain challenge would let anyone who saw the code redeem it.
        if (challenge.empty() || method != "s256") {
            return authError(400, "validation_failed", "PKCE with code_challenge_method s256 is required");
        }
        std::string email;
        {
            // The lock covers only copying the e-mail and is released before the database work. A
            // provider's own entry wins over the default even when it is empty, which then ends in
            // provider_disabled.
            std::lock_guard lock(_mutex);
            const auto byProvider = _oauthEmailByProvider.find(request.queryValue("provider"));
            email = byProvider != _oauthEmailByProvider.end() ? byProvider->second : _oauthEmail;
        }
        if (email.empty()) {
            return authError(400, "provider_disabled", "No browser sign-in user is configured");
        }
        const std::string code = randomToken(24);
        bool stored = false;
        asOwner([&](PgConnection& c) {
            // The configured e-mail is lowered but the column is compared as stored, so the match
            // relies on accounts being kept in lower case.
            const auto id =
                c.exec("select id::text from auth.users where email = lower($1)", {email}).scalar();
            if (id) {
                // The challenge is stored beside the code, so that redeeming it can demand the
                // matching verifier.
                c.exec("select auth.store_flow_code($1, $2::uuid, $3)", {code, *id, challenge});
                stored = true;
            }
        });
        if (!stored) {
            return authError(400, "user_not_found", "The configured browser sign-in user does not exist");
        }
        QUrl location = target;
        // Starts from the target's own query, so an address ending in ?a=1 becomes ?a=1&code=...
        // and keeps its parameters.
        QUrlQuery query(location);
        query.addQueryItem("code", QString::fromStdString(code));
        location.setQuery(query);
        HttpReply reply = HttpReply::empty(302);
        reply.headers.emplace_back("Location", location.toString(QUrl::FullyEncoded).toStdString());
        return reply;
    }
    if (route == "recover" && request.method == "POST") {
        // Answers alike whether or not the address has an account, so it reveals none.
        return HttpReply::json(200, "{}");
    }
    if (route == "user" && request.method == "GET") {
        // The id is tested as well as the role because it is cast to uuid in the query below, and
        // an empty string would make that cast fail.
        if (caller.role != "authenticated" || caller.userId.empty()) {
            return authError(401, "no_authorization", "This endpoint requires a valid Bearer token");
        }
        std::optional<std::string> user;
        asOwner([&](PgConnection& c) {
            user =
                c.exec(R"(select json_build_object('id', id, 'aud', 'authenticated', 'role', 'authenticated',
                               'email', email, 'user_metadata', raw_user_meta_data,
                               'app_metadata', json_build_object('provider', 'email'),
                               'created_at', created_at, 'updated_at', updated_at)::text
                             from auth.users where id = $1::uuid)",
                       {caller.userId})
                    .scalar();
        });
        // A token can name a user who has no row, for instance one minted through the admin tokens
        // route, so a valid caller may still get a 404.
        if (!user) {
            return authError(404, "user_not_found", "User not found");
        }
        return HttpReply::json(200, *user);
    }
    if (route == "logout" && request.method == "POST") {
        if (caller.role != "authenticated" || caller.userId.empty()) {
            return authError(401, "no_authorization", "This endpoint requires a valid Bearer token");
        }
        // Works by user id and not by the token presented, so it is not limited to the session
        // that asked.
        asOwner([&](PgConnection& c) { c.exec("select auth.revoke_sessions($1::uuid)", {caller.userId}); });
        return HttpReply::empty(204);
    }
    // A known route with the wrong method also ends here: GET token is a 404.
    return authError(404, "not_found", "no auth route " + request.method + " " + route);
}

}  // namespace corvane::standin
