#pragma once

// The one client of the hosted backend: REST reads and remote procedures, the edge functions, and
// the password and refresh-token grants of its authentication. Every request carries the publishable
// key as `apikey` and the session's access token (or the key without a session) as the bearer; the
// session is refreshed shortly before it expires and once after a 401. Runs on the UI thread.
// Neither the key nor a token ever appears in an error text.
#include <QByteArray>
#include <QFuture>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/async/timers.h"
#include "core/backend/backend_session.h"
#include "core/config/app_config.h"
#include "core/json/json_fwd.h"
#include "core/providers/provider_container.h"
#include "core/time/clock.h"

class QNetworkAccessManager;

namespace corvane {

class RealtimeClient;

/// One REST filter: `column=op.value`; `in` takes a list, quoted and encoded.
struct BackendFilter {
    std::string column;
    std::string op;
    std::vector<std::string> values;

    static BackendFilter eq(std::string column, std::string value) {
        return {std::move(column), "eq", {std::move(value)}};
    }
    static BackendFilter in(std::string column, std::vector<std::string> values) {
        return {std::move(column), "in", std::move(values)};
    }
};

class BackendClient {
public:
    struct Options {
        AppConfig config;
        /// The longest a transfer may take before it fails as a time-out.
        std::chrono::milliseconds transferTimeout = std::chrono::seconds(30);
        /// The longest an edge function may take.
        std::chrono::milliseconds functionTimeout = std::chrono::seconds(60);
        /// A session this close to its expiry is refreshed before the next request.
        std::chrono::seconds refreshMargin = std::chrono::seconds(60);
        std::shared_ptr<const Clock> clock = SystemClock::shared();
        /// Keeps the session between runs; none keeps it in memory only.
        std::shared_ptr<BackendSessionStore> sessionStore{};
        /// The realtime service's reply time-outs and heartbeat run on these.
        TimerFactory realtimeTimers = TimerFactory::qt();
    };

    explicit BackendClient(Options options);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    /// `POST /rest/v1/rpc/<name>` with the parameters as the JSON body; the reply (null when empty).
    QFuture<OrderedJson> rpc(std::string name, OrderedJson parameters);
    /// `GET /rest/v1/<table>?select=<columns>&<filters>`; the rows.
    QFuture<OrderedJson> select(std::string table, std::string columns,
                                std::vector<BackendFilter> filters = {});
    /// `select` with `order=<order>` (such as "created_at.desc.nullslast") and `limit=<limit>`.
    QFuture<OrderedJson> selectOrdered(std::string table, std::string columns,
                                       std::vector<BackendFilter> filters, std::string order, int limit);
    /// `POST /functions/v1/<name>` with the session's token and the function time-out; a status of
    /// 400 or more fails with `EdgeFunctionError`.
    /// `readReply`, when given, reads the reply's text in place of the plain JSON parse (a caller
    /// with limits of its own); `timeout` replaces the function time-out.
    QFuture<OrderedJson> invokeFunction(std::string name, OrderedJson body,
                                        std::optional<std::chrono::milliseconds> timeout = std::nullopt,
                                        std::function<OrderedJson(std::string_view)> readReply = {});

    /// `POST /storage/v1/object/<bucket>/<path>` with the bytes as the body, the content type given,
    /// `cache-control: 3600` and `x-upsert: true` (an object at that path is replaced). A refusal
    /// fails with `StorageError`.
    QFuture<void> uploadObject(std::string bucket, std::string objectPath, QByteArray bytes,
                               std::string contentType);
    /// `GET /storage/v1/object/<bucket>/<path>`; the object's bytes. A refusal (a missing object
    /// included) fails with `StorageError`.
    QFuture<QByteArray> downloadObject(std::string bucket, std::string objectPath);
    /// `POST /rest/v1/<table>?on_conflict=<columns>` merging duplicates: one row inserted, or merged
    /// into the row with the same key.
    QFuture<void> upsert(std::string table, OrderedJson row, std::string onConflict);
    /// `DELETE /rest/v1/<table>?<filters>`; refuses to run without a filter.
    QFuture<void> deleteWhere(std::string table, std::vector<BackendFilter> filters);

    /// `POST /storage/v1/object/list/<bucket>`: the first page (at most `limit` entries, by name
    /// ascending) of the folder `prefix`; an entry without an `id` is a folder. A refusal fails with
    /// `StorageError`.
    QFuture<OrderedJson> listObjects(std::string bucket, std::string prefix, int limit = 100);
    /// `DELETE /storage/v1/object/<bucket>` with the paths as `prefixes`; the removed objects. A
    /// refusal fails with `StorageError`.
    QFuture<OrderedJson> removeObjects(std::string bucket, std::vector<std::string> objectPaths);

    QFuture<void> signInWithPassword(std::string email, std::string password);
    /// The refresh-token grant; one refresh at a time, callers during one share it. A refusal by
    /// the backend ends the session; a network failure keeps it for a later try.
    QFuture<void> refreshSession();
    /// Drops the session on this device only.
    void signOut();

    /// `POST /auth/v1/signup`: true when the reply carried a session (held at once), false when the
    /// backend first wants the address confirmed.
    QFuture<bool> signUp(std::string email, std::string password);
    /// `POST /auth/v1/recover`: the password-reset mail, whose link returns to `redirectTo`.
    QFuture<void> resetPasswordForEmail(std::string email, std::string redirectTo);
    /// The address of the browser sign-in page (`/auth/v1/authorize`) for `provider`, with the S256
    /// challenge of the flow's verifier, returning to `redirectTo`.
    std::string authorizeUrl(const std::string& provider, const std::string& redirectTo,
                             const std::string& codeChallenge) const;
    /// The PKCE grant: the code that the callback link brought, redeemed with the flow's verifier.
    QFuture<void> exchangeCodeForSession(std::string authCode, std::string codeVerifier);
    /// `GET /auth/v1/user`: the session's user as the backend has it now.
    QFuture<OrderedJson> fetchUser();
    /// `POST /auth/v1/logout`, then the session is dropped. A 401, 403 or 404 means the backend no
    /// longer knows the session, which counts as done; any other failure keeps the session.
    QFuture<void> logout(std::chrono::milliseconds timeout);
    /// Holds a session kept by an earlier run, without the network; an expired one is refreshed
    /// before the next request.
    void restoreSession(BackendSession session);

    const std::optional<BackendSession>& currentSession() const { return _session; }
    /// Called after every change of the session (sign-in, refresh, sign-out).
    void setSessionListener(std::function<void()> listener) { _sessionListener = std::move(listener); }

    /// The realtime service: one socket for this client, opened with the first channel; it sends the
    /// session's token when joining and again after every change of the session.
    RealtimeClient& realtime();

    /// The query text of the filters, values encoded ("in" values quoted first).
    static std::string filterQuery(const std::vector<BackendFilter>& filters);

private:
    struct Response {
        int status = 0;
        std::string body;
    };
    enum class Method { get, post, upsert, remove, removeWithBody };
    /// Headers beyond the key, the bearer and JSON (a later Content-Type replaces JSON's).
    using ExtraHeaders = std::vector<std::pair<QByteArray, QByteArray>>;
    QFuture<OrderedJson> authRequest(Method method, std::string pathAndQuery, OrderedJson body);
    QFuture<void> refreshOnce(std::string refreshToken);

    QFuture<Response> send(Method method, std::string pathAndQuery, std::string body,
                           std::chrono::milliseconds timeout, ExtraHeaders headers = {});
    /// A data request: fresh session first, one refresh and retry after a 401.
    QFuture<Response> authorized(Method method, std::string pathAndQuery, std::string body,
                                 std::chrono::milliseconds timeout, ExtraHeaders headers = {});
    QFuture<void> grant(std::string grantType, OrderedJson body);
    void setSession(std::optional<BackendSession> session);

    Options _options;
    std::unique_ptr<QNetworkAccessManager> _network;
    std::optional<BackendSession> _session;
    std::optional<QFuture<void>> _refreshing;
    std::function<void()> _sessionListener;
    std::shared_ptr<int> _token = std::make_shared<int>(0);
    std::unique_ptr<RealtimeClient> _realtime;
};

/// Where the client keeps its session between runs; none (the default) keeps it in memory only.
extern const Provider<std::shared_ptr<BackendSessionStore>> backendSessionStoreProvider;

/// The backend client over `appConfigProvider` and `backendSessionStoreProvider`; none (a null
/// pointer) in local mode.
extern const Provider<std::shared_ptr<BackendClient>> supabaseClientProvider;

}  // namespace corvane
