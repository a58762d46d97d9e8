/*
 * Sends database, storage, function and sign-in calls to the backend over HTTP and hands their
 * outcome back as futures. Data calls build a route and a body and go through `authorized`, which
 * renews a session close to its end and repeats a request once after a 401; `send` below it does
 * the exchange. `send` treats an HTTP error status as an ordinary response, so its callers turn
 * 400 and above into the error type of their service. Sign-in, refresh and logout requests use
 * `send` directly. All of them share `_session`, whose changes `setSession` passes on to the
 * store, the realtime client and the listener.
 */
#include "core/backend/backend_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/backend/backend_errors.h"
#include "core/backend/realtime_client.h"
#include "core/coroutines/future_task.h"
#include "core/json/json_read.h"

namespace corvane {

namespace {

// Encodes everything but letters, digits and `-._~`, so a slash, `&` or `=` in a value cannot end
// its part of the URL. A text that holds a whole path must therefore be split before it comes
// here, as `storageObjectRoute` does.
std::string percentEncoded(const std::string& text) {
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

/// A value of an `in.(…)` list: quoted, with quotes and backslashes escaped, so commas and
/// parentheses inside it stay part of the value.
std::string quotedListValue(const std::string& value) {
    // For example, the value a"b,c becomes "a\"b,c": the comma needs no escape because the quotes
    // already hold it inside the value.
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// An empty body is a valid answer and becomes JSON null, so callers must expect null as well as an
// object or array. A body that has text but does not parse throws instead.
OrderedJson parsedBody(const std::string& body) {
    if (body.empty()) {
        return nullptr;
    }
    auto parsed = json::parseOrdered(body);
    if (!parsed) {
        throw BackendFormatError("The backend's reply is not JSON.");
    }
    return std::move(parsed).value();
}

std::string statusText(int status) {
    return std::to_string(status);
}

/// A refused REST call: the body's code and message, else the HTTP status as the code.
[[noreturn]] void throwRestError(int status, const std::string& body) {
    // The body is only a better source of text, never a requirement: when it is empty, not JSON or
    // not an object, the defaults stand. A 502 with an HTML page thus gives the code "502" and the
    // general message.
    std::string code;
    std::string message = "The backend refused the request (HTTP " + statusText(status) + ").";
    auto parsed = json::parseOrdered(body);
    if (parsed && parsed.value().is_object()) {
        code = json::textMember(parsed.value(), "code").value_or("");
        message = json::textMember(parsed.value(), "message").value_or(message);
    }
    // An empty `code` in the body counts as a missing one, so the error's code is never empty. The
    // HTTP status also travels as a number of its own, whatever the code says.
    throw PostgrestError(code.empty() ? statusText(status) : code, message, status);
}

/// A refused edge-function call: the body as JSON when it is JSON, else as text.
[[noreturn]] void throwFunctionError(const std::string& name, int status, const std::string& body) {
    // Three outcomes: an empty body leaves the details null, a JSON body is kept in its structure,
    // and plain text such as boom becomes the JSON string "boom".
    OrderedJson details = nullptr;
    if (!body.empty()) {
        auto parsed = json::parseOrdered(body);
        details = parsed ? std::move(parsed).value() : OrderedJson(body);
    }
    throw EdgeFunctionError(status, std::move(details),
                            "The function " + name + " failed (HTTP " + statusText(status) + ").");
}

// A refused sign-in, refresh or logout. The status kept in the error matters beyond the message:
// `refreshOnce` reads it to decide whether the session has ended.
[[noreturn]] void throwAuthError(int status, const std::string& body) {
    std::string message = "The sign-in was refused (HTTP " + statusText(status) + ").";
    auto parsed = json::parseOrdered(body);
    if (parsed && parsed.value().is_object()) {
        // Auth replies name their text differently, so the keys are tried in this order and the
        // first one present wins.
        for (const char* key : {"error_description", "msg", "message"}) {
            if (auto text = json::textMember(parsed.value(), key)) {
                message = *text;
                break;
            }
        }
    }
    throw BackendAuthError(message, status);
}

/// "/storage/v1/object/<bucket>/<path>", each folder name encoded on its own so the slashes stay.
std::string storageObjectRoute(const std::string& bucket, const std::string& objectPath) {
    // Appended piece by piece: GCC 12 warns falsely about `"text" + std::string` at -O3.
    std::string route = "/storage/v1/object/";
    route.append(percentEncoded(bucket));
    std::size_t start = 0;
    // The `<=` gives the text after the last slash a pass of its own, even when it is empty. For
    // "a/b.png" (size 7) the segments are "a" and "b.png", then `start` is 8 and the loop ends.
    // For "a/" the second pass finds an empty segment and throws, and so does the first pass for
    // an empty path.
    while (start <= objectPath.size()) {
        // `find` gives npos when no slash is left; the minimum turns that into the end of the
        // path, which also keeps `slash + 1` from wrapping to 0.
        const std::size_t slash = std::min(objectPath.find('/', start), objectPath.size());
        const std::string segment = objectPath.substr(start, slash - start);
        // Paths come from rows any member can set: a dot segment would climb into another bucket.
        if (segment.empty() || segment == "." || segment == "..") {
            throw StorageError("400", "The object path " + objectPath + " is not a storage path.");
        }
        route.push_back('/');
        route.append(percentEncoded(segment));
        start = slash + 1;
    }
    return route;
}

/// A refused storage call: the body's `statusCode` (the HTTP status when it has none) and message.
[[noreturn]] void throwStorageError(int status, const std::string& body) {
    // The message is built before `code` can be replaced, so the general text names the HTTP
    // status while the error's code may come from the body.
    std::string code = statusText(status);
    std::string message = "The storage refused the request (HTTP " + code + ").";
    auto parsed = json::parseOrdered(body);
    if (parsed && parsed.value().is_object()) {
        code = json::textMember(parsed.value(), "statusCode").value_or(code);
        message = json::textMember(parsed.value(), "message").value_or(message);
    }
    throw StorageError(code, message);
}

/// The lifetime a reply's `expires_in` gives a session: an hour when it has none, none when it is
/// negative or not finite, and at most ten years, so that adding it to the clock cannot overflow.
std::chrono::seconds sessionLifetime(const OrderedJson& reply) {
    // 316,224,000 seconds. It is a double so that the limit applies before the conversion to an
    // integer, where a huge value would be undefined behaviour.
    constexpr double kLongest = 10.0 * 366 * 24 * 3600;
    const OrderedJson* value = json::member(reply, "expires_in");
    if (value == nullptr || !value->is_number()) {
        return std::chrono::hours(1);
    }
    const double seconds = value->get<double>();
    if (!std::isfinite(seconds) || seconds <= 0) {
        // A lifetime of zero makes the session expire at once, so with a positive refresh margin
        // the next authorized request tries to renew it first.
        return std::chrono::seconds(0);
    }
    // The fraction is cut off: 3599.9 gives 3599 seconds.
    return std::chrono::seconds(static_cast<std::int64_t>(std::min(seconds, kLongest)));
}

/// The session of a grant or sign-up reply; none when the reply holds no access token.
std::optional<BackendSession> sessionOfReply(const OrderedJson& reply, Timestamp now) {
    // The reply may be null or an array, so its members are read only after the check that it is
    // an object.
    const auto access = reply.is_object() ? json::textMember(reply, "access_token") : std::nullopt;
    const OrderedJson* user = reply.is_object() ? json::member(reply, "user") : nullptr;
    const auto userId = user != nullptr && user->is_object() ? json::textMember(*user, "id") : std::nullopt;
    // The user's id is required as much as the access token: without either there is no session.
    if (!access || !userId) {
        return std::nullopt;
    }
    // A missing refresh token is kept as empty text, which `authorized` and `refreshSession` read
    // as a session that cannot be renewed. The expiry is counted from the `now` of the caller's
    // clock, not from a time in the reply.
    BackendSession session{*access, json::textMember(reply, "refresh_token").value_or(""), *userId,
                           json::textMember(*user, "email"), now + sessionLifetime(reply)};
    if (const OrderedJson* metadata = json::member(*user, "user_metadata");
        metadata && metadata->is_object()) {
        session.userMetadata = *metadata;
    }
    return session;
}

}  // namespace

// Every route starts with a slash, so trailing slashes are taken off the configured address once
// here; otherwise the joined URL would hold a double slash.
BackendClient::BackendClient(Options options)
    : _options(std::move(options)), _network(std::make_unique<QNetworkAccessManager>()) {
    while (!_options.config.backendUrl.empty() && _options.config.backendUrl.back() == '/') {
        _options.config.backendUrl.pop_back();
    }
}

// Defined here, where the network and realtime classes are complete types, as their owning
// pointers need for deletion.
BackendClient::~BackendClient() = default;

// The realtime client is made on first use, so an app that never asks for it never creates one.
// Later calls return the same object, which belongs to this client; callers must not keep the
// reference beyond it.
RealtimeClient& BackendClient::realtime() {
    if (!_realtime) {
        RealtimeClient::Options options;
        options.backendUrl = _options.config.backendUrl;
        options.publishableKey = _options.config.publishableKey;
        // Reads the session at the time of the call, so it gives the current token or none, not
        // the one from when the realtime client was made. It captures `this` and must not be
        // called after this client is gone.
        options.accessToken = [this]() -> std::optional<std::string> {
            return _session ? std::optional<std::string>(_session->accessToken) : std::nullopt;
        };
        options.timers = _options.realtimeTimers;
        _realtime = std::make_unique<RealtimeClient>(std::move(options));
    }
    return *_realtime;
}

// Builds `column=op.value` pairs joined by `&`, with no leading `?` or `&`, which the callers add.
// Column `id`, operator `in` and values a and b give `id=in.%28%22a%22%2C%22b%22%29`. The result
// is empty only when there are no filters, and `deleteWhere` relies on that.
std::string BackendClient::filterQuery(const std::vector<BackendFilter>& filters) {
    std::string query;
    for (const BackendFilter& filter : filters) {
        std::string value;
        if (filter.op == "in") {
            value = "(";
            // Appended piece by piece: GCC 12 warns falsely about `"text" + std::string` at -O3.
            for (std::size_t i = 0; i < filter.values.size(); ++i) {
                if (i != 0) {
                    value.append(",");
                }
                value.append(quotedListValue(filter.values[i]));
            }
            value.append(")");
        } else {
            // Operators other than `in` take one value: the first counts, further ones are
            // ignored, and an empty list gives an empty value.
            value = filter.values.empty() ? std::string() : filter.values.front();
        }
        if (!query.empty()) {
            query.append("&");
        }
        query.append(percentEncoded(filter.column)).append("=").append(percentEncoded(filter.op)).append(".");
        query.append(percentEncoded(value));
    }
    return query;
}

// The one place where a new or ended session reaches everyone concerned. `_session` changes first
// and the listener runs last, so a listener that asks this client finds the new session, with the
// store and the realtime client already told. An empty session makes the store forget the old one.
void BackendClient::setSession(std::optional<BackendSession> session) {
    _session = std::move(session);
    if (_options.sessionStore) {
        if (_session) {
            _options.sessionStore->keep(*_session);
        } else {
            _options.sessionStore->forget();
        }
    }
    // Only an existing realtime client is told. One made later asks for the token through its
    // `accessToken` function.
    if (_realtime) {
        _realtime->setAuth(_session ? std::optional<std::string>(_session->accessToken) : std::nullopt);
    }
    if (_sessionListener) {
        _sessionListener();
    }
}

// Does one exchange, without renewal or retry. The future holds a response whenever an HTTP status
// arrived, 4xx and 5xx included, and a `BackendNetworkError` when none did.
QFuture<BackendClient::Response> BackendClient::send(Method method, std::string pathAndQuery,
                                                     std::string body, std::chrono::milliseconds timeout,
                                                     ExtraHeaders headers) {
    QNetworkRequest request(QUrl(QString::fromStdString(_options.config.backendUrl + pathAndQuery)));
    request.setRawHeader("apikey", QByteArray::fromStdString(_options.config.publishableKey));
    // The session is read anew on each call, so a request repeated after a refresh carries the new
    // token. Without a session the publishable key stands in as the bearer.
    const std::string bearer = _session ? _session->accessToken : _options.config.publishableKey;
    request.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + bearer));
    request.setRawHeader("Accept", "application/json");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // These come after the defaults because setting a raw header replaces an earlier one of the
    // same name: an upload puts its own content type over JSON, and a download its own `Accept`.
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    // Makes the POST an upsert: a row that conflicts with an existing one is merged into it, and
    // the reply comes back without the row.
    if (method == Method::upsert) {
        request.setRawHeader("Prefer", "resolution=merge-duplicates,return=minimal");
    }
    QNetworkReply* reply = nullptr;
    switch (method) {
        case Method::get:
            reply = _network->get(request);
            break;
        case Method::remove:
            reply = _network->deleteResource(request);
            break;
        case Method::removeWithBody:
            // `deleteResource` takes no body, so a DELETE that has one goes out as a custom
            // request.
            reply = _network->sendCustomRequest(request, "DELETE", QByteArray::fromStdString(body));
            break;
        case Method::post:
        case Method::upsert:
            reply = _network->post(request, QByteArray::fromStdString(body));
            break;
    }
    // Shared because the handler must be copyable and a `QPromise` is not. The handler keeps the
    // promise alive until the reply finishes.
    auto promise = std::make_shared<QPromise<Response>>();
    promise->start();
    QFuture<Response> future = promise->future();
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise, pathAndQuery] {
        // Qt leaves the reply to its user to delete. Deleting it later rather than at once keeps
        // it valid for the rest of this handler, which still reads from it.
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError error = reply->error();
        if (!status.isValid()) {
            // The path only: the address and query hold no secret, but keep the text short.
            const std::string path = pathAndQuery.substr(0, pathAndQuery.find('?'));
            // Qt reports a transfer timeout as a cancelled operation, so both codes count as one.
            // The flag goes into the error so that callers can tell a timeout from other network
            // failures.
            const bool timedOut =
                error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError;
            promise->setException(std::make_exception_ptr(BackendNetworkError(
                timedOut ? "No answer from the backend to " + path + " in time."
                         : "The request to " + path + " failed: " + reply->errorString().toStdString(),
                timedOut)));
        } else {
            promise->addResult(Response{status.toInt(), reply->readAll().toStdString()});
        }
        promise->finish();
    });
    return future;
}

// Sends a request for the current session and keeps its token fresh. It returns the last response
// whatever its status, so the callers still have to check for 400 and above.
QFuture<BackendClient::Response> BackendClient::authorized(Method method, std::string pathAndQueryParameter,
                                                           std::string bodyParameter,
                                                           std::chrono::milliseconds timeout,
                                                           ExtraHeaders headersParameter) {
    const std::string pathAndQuery = pathAndQueryParameter;
    const std::string body = bodyParameter;
    const ExtraHeaders headers = headersParameter;
    const std::weak_ptr<int> alive = _token;
    // With a margin of 60 seconds, a token that has 45 seconds left is renewed first and one with
    // 90 is not. An expired token gives a negative difference and is renewed as well.
    if (_session && _session->expiresAt - _options.clock->now() < _options.refreshMargin) {
        try {
            co_await awaitFuture(refreshSession());
        } catch (...) {
            // The request goes out with the old token; a 401 then tells the caller.
        }
    }
    Response response = co_await awaitFuture(send(method, pathAndQuery, body, timeout, headers));
    // One retry only: a second 401 goes back to the caller. Without a refresh token the first 401
    // is returned as it is. A refresh that fails here ends the call with the refresh's error,
    // unlike the early one above.
    if (response.status == 401 && !alive.expired() && _session && !_session->refreshToken.empty()) {
        co_await awaitFuture(refreshSession());
        response = co_await awaitFuture(send(method, pathAndQuery, body, timeout, headers));
    }
    co_return response;
}

// Calls a database function with its parameters as one JSON object. A function that returns
// nothing gives JSON null through `parsedBody`.
QFuture<OrderedJson> BackendClient::rpc(std::string nameParameter, OrderedJson parametersParameter) {
    const std::string name = nameParameter;
    const std::string body = parametersParameter.dump();
    const Response response = co_await awaitFuture(
        authorized(Method::post, "/rest/v1/rpc/" + percentEncoded(name), body, _options.transferTimeout));
    if (response.status >= 400) {
        throwRestError(response.status, response.body);
    }
    co_return parsedBody(response.body);
}

QFuture<OrderedJson> BackendClient::select(std::string tableParameter, std::string columnsParameter,
                                           std::vector<BackendFilter> filtersParameter) {
    std::string query =
        "/rest/v1/" + percentEncoded(tableParameter) + "?select=" + percentEncoded(columnsParameter);
    const std::string filters = filterQuery(filtersParameter);
    if (!filters.empty()) {
        // `select` already opened the query with `?`, so the filters join with `&`, and only when
        // there are some; otherwise a stray `&` would remain.
        query += "&" + filters;
    }
    const Response response =
        co_await awaitFuture(authorized(Method::get, query, "", _options.transferTimeout));
    if (response.status >= 400) {
        throwRestError(response.status, response.body);
    }
    co_return parsedBody(response.body);
}

QFuture<OrderedJson> BackendClient::selectOrdered(std::string tableParameter, std::string columnsParameter,
                                                  std::vector<BackendFilter> filtersParameter,
                                                  std::string orderParameter, int limitParameter) {
    std::string query =
        "/rest/v1/" + percentEncoded(tableParameter) + "?select=" + percentEncoded(columnsParameter);
    const std::string filters = filterQuery(filtersParameter);
    if (!filters.empty()) {
        query += "&" + filters;
    }
    // Order and limit are set by the backend before the reply, so the rows are the first ones in
    // that order and not a sorted part of an arbitrary set.
    query += "&order=" + percentEncoded(orderParameter) + "&limit=" + std::to_string(limitParameter);
    const Response response =
        co_await awaitFuture(authorized(Method::get, query, "", _options.transferTimeout));
    if (response.status >= 400) {
        throwRestError(response.status, response.body);
    }
    co_return parsedBody(response.body);
}

// Functions have a default timeout of their own, apart from that of the other calls, and a caller
// may replace it for one call.
QFuture<OrderedJson> BackendClient::invokeFunction(
    std::string nameParameter, OrderedJson bodyParameter,
    std::optional<std::chrono::milliseconds> timeoutParameter,
    std::function<OrderedJson(std::string_view)> readReplyParameter) {
    const std::string path = "/functions/v1/" + percentEncoded(nameParameter);
    const std::string body = bodyParameter.dump();
    const Response response = co_await awaitFuture(
        authorized(Method::post, path, body, timeoutParameter.value_or(_options.functionTimeout)));
    if (response.status >= 400) {
        throwFunctionError(nameParameter, response.status, response.body);
    }
    // `readReply` gets the raw text in place of `parsedBody`, so it also has to deal with an empty
    // or non-JSON body. The text belongs to this call's response, so the view must not be kept. A
    // refused call never reaches it.
    co_return readReplyParameter ? readReplyParameter(response.body) : parsedBody(response.body);
}

QFuture<void> BackendClient::uploadObject(std::string bucketParameter, std::string objectPathParameter,
                                          QByteArray bytesParameter, std::string contentTypeParameter) {
    const std::string path = storageObjectRoute(bucketParameter, objectPathParameter);
    const std::string body = bytesParameter.toStdString();
    ExtraHeaders headers;
    headers.emplace_back(QByteArray("Content-Type"), QByteArray::fromStdString(contentTypeParameter));
    headers.emplace_back(QByteArray("cache-control"), QByteArray("3600"));
    // Replaces an object that already exists at this path; without it the upload would be refused
    // there.
    headers.emplace_back(QByteArray("x-upsert"), QByteArray("true"));
    const Response response = co_await awaitFuture(
        authorized(Method::post, path, body, _options.transferTimeout, std::move(headers)));
    if (response.status >= 400) {
        throwStorageError(response.status, response.body);
    }
}

QFuture<QByteArray> BackendClient::downloadObject(std::string bucketParameter,
                                                  std::string objectPathParameter) {
    const std::string path = storageObjectRoute(bucketParameter, objectPathParameter);
    ExtraHeaders headers;
    headers.emplace_back(QByteArray("Accept"), QByteArray("*/*"));
    const Response response =
        co_await awaitFuture(authorized(Method::get, path, "", _options.transferTimeout, std::move(headers)));
    if (response.status >= 400) {
        throwStorageError(response.status, response.body);
    }
    co_return QByteArray::fromStdString(response.body);
}

QFuture<void> BackendClient::upsert(std::string tableParameter, OrderedJson rowParameter,
                                    std::string onConflictParameter) {
    const std::string path =
        "/rest/v1/" + percentEncoded(tableParameter) + "?on_conflict=" + percentEncoded(onConflictParameter);
    const std::string body = rowParameter.dump();
    const Response response =
        co_await awaitFuture(authorized(Method::upsert, path, body, _options.transferTimeout));
    if (response.status >= 400) {
        throwRestError(response.status, response.body);
    }
}

QFuture<void> BackendClient::deleteWhere(std::string tableParameter,
                                         std::vector<BackendFilter> filtersParameter) {
    // The check looks at the built query rather than at the list, so nothing is sent unless the
    // route really carries a filter.
    const std::string filters = filterQuery(filtersParameter);
    if (filters.empty()) {
        // A filterless DELETE would empty every row the caller may reach.
        throw std::invalid_argument("A delete needs at least one filter.");
    }
    const std::string path = "/rest/v1/" + percentEncoded(tableParameter) + "?" + filters;
    const Response response =
        co_await awaitFuture(authorized(Method::remove, path, "", _options.transferTimeout));
    if (response.status >= 400) {
        throwRestError(response.status, response.body);
    }
}

// Returns a single page, from the start of the list and sorted by name. With more than `limit`
// objects the rest is not fetched, and nothing here marks the result as cut.
QFuture<OrderedJson> BackendClient::listObjects(std::string bucketParameter, std::string prefixParameter,
                                                int limit) {
    const std::string path = "/storage/v1/object/list/" + percentEncoded(bucketParameter);
    OrderedJson body = {{"prefix", prefixParameter},
                        {"limit", limit},
                        {"offset", 0},
                        {"sortBy", {{"column", "name"}, {"order", "asc"}}}};
    const Response response =
        co_await awaitFuture(authorized(Method::post, path, body.dump(), _options.transferTimeout));
    if (response.status >= 400) {
        throwStorageError(response.status, response.body);
    }
    co_return parsedBody(response.body);
}

QFuture<OrderedJson> BackendClient::removeObjects(std::string bucketParameter,
                                                  std::vector<std::string> objectPathsParameter) {
    const std::string path = "/storage/v1/object/" + percentEncoded(bucketParameter);
    // The paths travel inside the JSON body, so they are not percent-encoded as they are in an
    // object's route.
    const OrderedJson body = {{"prefixes", objectPathsParameter}};
    const Response response =
        co_await awaitFuture(authorized(Method::removeWithBody, path, body.dump(), _options.transferTimeout));
    if (response.status >= 400) {
        throwStorageError(response.status, response.body);
    }
    co_return parsedBody(response.body);
}

// The common end of password sign-in, code exchange and refresh: they differ in grant type and
// body, and a successful reply replaces the current session through `setSession`.
QFuture<void> BackendClient::grant(std::string grantTypeParameter, OrderedJson bodyParameter) {
    const std::string path = "/auth/v1/token?grant_type=" + percentEncoded(grantTypeParameter);
    const std::weak_ptr<int> alive = _token;
    const OrderedJson reply = co_await awaitFuture(authRequest(Method::post, path, std::move(bodyParameter)));
    std::optional<BackendSession> session = sessionOfReply(reply, _options.clock->now());
    if (!session) {
        throw BackendFormatError("The sign-in reply carries no session.");
    }
    if (alive.expired()) {
        co_return;
    }
    setSession(std::move(session));
}

QFuture<OrderedJson> BackendClient::authRequest(Method method, std::string pathAndQuery,
                                                OrderedJson bodyParameter) {
    const std::string path = pathAndQuery;
    const std::string body = method == Method::get ? std::string() : bodyParameter.dump();
    // This must not go through `authorized`: a refresh arrives here itself, and `authorized` could
    // ask for another refresh that depends on this one.
    const Response response = co_await awaitFuture(send(method, path, body, _options.transferTimeout));
    if (response.status >= 400) {
        throwAuthError(response.status, response.body);
    }
    co_return parsedBody(response.body);
}

// True means that the new user is signed in. False is no failure: the backend accepted the sign-up
// but its reply held no session, for example while the address awaits confirmation. A refusal
// throws.
QFuture<bool> BackendClient::signUp(std::string email, std::string password) {
    const std::weak_ptr<int> alive = _token;
    OrderedJson body = OrderedJson::object();
    body["email"] = email;
    body["password"] = password;
    QFuture<OrderedJson> request = authRequest(Method::post, "/auth/v1/signup", std::move(body));
    const OrderedJson reply = co_await awaitFuture(std::move(request));
    std::optional<BackendSession> session = sessionOfReply(reply, _options.clock->now());
    if (!session || alive.expired()) {
        co_return false;
    }
    setSession(std::move(session));
    co_return true;
}

QFuture<void> BackendClient::resetPasswordForEmail(std::string email, std::string redirectTo) {
    const std::string path = "/auth/v1/recover?redirect_to=" + percentEncoded(redirectTo);
    OrderedJson body = OrderedJson::object();
    body["email"] = email;
    QFuture<OrderedJson> request = authRequest(Method::post, path, std::move(body));
    co_await awaitFuture(std::move(request));
}

// Only builds the address and sends nothing. The challenge must be the SHA-256 form of the
// verifier that later goes to `exchangeCodeForSession`, or the backend refuses the code.
std::string BackendClient::authorizeUrl(const std::string& provider, const std::string& redirectTo,
                                        const std::string& codeChallenge) const {
    return _options.config.backendUrl + "/auth/v1/authorize?provider=" + percentEncoded(provider) +
           "&redirect_to=" + percentEncoded(redirectTo) + "&code_challenge=" + percentEncoded(codeChallenge) +
           "&code_challenge_method=s256";
}

QFuture<void> BackendClient::exchangeCodeForSession(std::string authCode, std::string codeVerifier) {
    return grant("pkce",
                 OrderedJson{{"auth_code", std::move(authCode)}, {"code_verifier", std::move(codeVerifier)}});
}

QFuture<OrderedJson> BackendClient::fetchUser() {
    const Response response =
        co_await awaitFuture(authorized(Method::get, "/auth/v1/user", "", _options.transferTimeout));
    if (response.status >= 400) {
        throwAuthError(response.status, response.body);
    }
    co_return parsedBody(response.body);
}

QFuture<void> BackendClient::logout(std::chrono::milliseconds timeout) {
    const std::weak_ptr<int> alive = _token;
    if (!_session) {
        co_return;
    }
    // Remembered before the wait, since `_session` may hold another user's token when the answer
    // arrives.
    const std::string token = _session->accessToken;
    const Response response = co_await awaitFuture(send(Method::post, "/auth/v1/logout", "{}", timeout));
    // These statuses mean that the backend no longer knows the session, which is what a logout is
    // after, so it ends here too. Other refusals throw and leave the session in place.
    const bool gone = response.status == 401 || response.status == 403 || response.status == 404;
    if (response.status >= 400 && !gone) {
        throwAuthError(response.status, response.body);
    }
    // Only the session that was signed out: a sign-in meanwhile stays.
    if (!alive.expired() && _session && _session->accessToken == token) {
        setSession(std::nullopt);
    }
}

// Takes up a session that was kept earlier, so unlike `setSession` it does not write it to the
// store again.
void BackendClient::restoreSession(BackendSession session) {
    _session = std::move(session);
    if (_sessionListener) {
        _sessionListener();
    }
}

QFuture<void> BackendClient::signInWithPassword(std::string email, std::string password) {
    return grant("password", OrderedJson{{"email", std::move(email)}, {"password", std::move(password)}});
}

QFuture<void> BackendClient::refreshSession() {
    // Callers that need a refresh while one is running share its future and its outcome, so the
    // same refresh token is not sent twice at once. A finished future is not reused.
    if (_refreshing && !_refreshing->isFinished()) {
        return *_refreshing;
    }
    if (!_session || _session->refreshToken.empty()) {
        return QtFuture::makeExceptionalFuture(
            std::make_exception_ptr(BackendAuthError("There is no session to refresh.")));
    }
    _refreshing = refreshOnce(_session->refreshToken);
    return *_refreshing;
}

QFuture<void> BackendClient::refreshOnce(std::string refreshTokenParameter) {
    const std::string refreshToken = refreshTokenParameter;
    const std::weak_ptr<int> alive = _token;
    OrderedJson body = OrderedJson::object();
    body["refresh_token"] = refreshToken;
    // On success `grant` has already put the new session in place, so only failures are left to
    // handle below.
    QFuture<void> granted = grant("refresh_token", std::move(body));
    std::exception_ptr failure;
    bool refused = false;
    try {
        co_await awaitFuture(std::move(granted));
    } catch (const BackendAuthError& error) {
        // The backend refused the token (revoked, used, unknown): the session cannot go on. A
        // server failure (5xx) is no refusal and keeps it.
        refused = error.httpStatus() >= 400 && error.httpStatus() < 500;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    // The token is compared because a sign-in during the wait may have brought a new session,
    // which an old token's refusal must not end.
    if (refused && !alive.expired() && _session && _session->refreshToken == refreshToken) {
        setSession(std::nullopt);
    }
    // Rethrown only after the session was dealt with, so whoever waits on the shared refresh sees
    // the failure with the session already updated.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Ends the session on this device only, without a request and at once; `logout` is the one that
// tells the backend.
void BackendClient::signOut() {
    setSession(std::nullopt);
}

// Holds no store by default, and `setSession` then keeps sessions in memory only.
const Provider<std::shared_ptr<BackendSessionStore>> backendSessionStoreProvider(
    "backendSessionStoreProvider", [](ProviderRef&) { return std::shared_ptr<BackendSessionStore>(); });

// Gives null when the configuration names no backend, so whoever reads it must check before use.
const Provider<std::shared_ptr<BackendClient>> supabaseClientProvider(
    "supabaseClientProvider", [](ProviderRef& ref) -> std::shared_ptr<BackendClient> {
        const AppConfig config = *ref.watch(appConfigProvider);
        if (!config.hasSupabase()) {
            return nullptr;
        }
        BackendClient::Options options{config};
        options.sessionStore = *ref.watch(backendSessionStoreProvider);
        return std::make_shared<BackendClient>(std::move(options));
    });

}  // namespace corvane
