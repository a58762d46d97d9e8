#include "core/backend/backend_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QUrl>
#include <nlohmann/json.hpp>

#include "core/backend/backend_errors.h"
#include "core/coroutines/future_task.h"
#include "core/json/json_read.h"

namespace corvane {

namespace {

std::string percentEncoded(const std::string& text) {
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

/// A value of an `in.(…)` list: quoted, with quotes and backslashes escaped, so commas and
/// parentheses inside it stay part of the value.
std::string quotedListValue(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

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
    std::string code;
    std::string message = "The backend refused the request (HTTP " + statusText(status) + ").";
    auto parsed = json::parseOrdered(body);
    if (parsed && parsed.value().is_object()) {
        code = json::textMember(parsed.value(), "code").value_or("");
        message = json::textMember(parsed.value(), "message").value_or(message);
    }
    throw PostgrestError(code.empty() ? statusText(status) : code, message, status);
}

/// A refused edge-function call: the body as JSON when it is JSON, else as text.
[[noreturn]] void throwFunctionError(const std::string& name, int status, const std::string& body) {
    OrderedJson details = nullptr;
    if (!body.empty()) {
        auto parsed = json::parseOrdered(body);
        details = parsed ? std::move(parsed).value() : OrderedJson(body);
    }
    throw EdgeFunctionError(status, std::move(details),
                            "The function " + name + " failed (HTTP " + statusText(status) + ").");
}

[[noreturn]] void throwAuthError(int status, const std::string& body) {
    std::string message = "The sign-in was refused (HTTP " + statusText(status) + ").";
    auto parsed = json::parseOrdered(body);
    if (parsed && parsed.value().is_object()) {
        for (const char* key : {"error_description", "msg", "message"}) {
            if (auto text = json::textMember(parsed.value(), key)) {
                message = *text;
                break;
            }
        }
    }
    throw BackendAuthError(message, status);
}

}  // namespace

BackendClient::BackendClient(Options options)
    : _options(std::move(options)), _network(std::make_unique<QNetworkAccessManager>()) {
    while (!_options.config.backendUrl.empty() && _options.config.backendUrl.back() == '/') {
        _options.config.backendUrl.pop_back();
    }
}

BackendClient::~BackendClient() = default;

std::string BackendClient::filterQuery(const std::vector<BackendFilter>& filters) {
    std::string query;
    for (const BackendFilter& filter : filters) {
        std::string value;
        if (filter.op == "in") {
            value = "(";
            for (std::size_t i = 0; i < filter.values.size(); ++i) {
                value += (i == 0 ? "" : ",") + quotedListValue(filter.values[i]);
            }
            value += ")";
        } else {
            value = filter.values.empty() ? std::string() : filter.values.front();
        }
        query += (query.empty() ? "" : "&") + percentEncoded(filter.column) + "=" +
                 percentEncoded(filter.op) + "." + percentEncoded(value);
    }
    return query;
}

void BackendClient::setSession(std::optional<BackendSession> session) {
    _session = std::move(session);
    if (_sessionListener) {
        _sessionListener();
    }
}

QFuture<BackendClient::Response> BackendClient::send(Method method, std::string pathAndQuery,
                                                     std::string body, std::chrono::milliseconds timeout) {
    QNetworkRequest request(QUrl(QString::fromStdString(_options.config.backendUrl + pathAndQuery)));
    request.setRawHeader("apikey", QByteArray::fromStdString(_options.config.publishableKey));
    const std::string bearer = _session ? _session->accessToken : _options.config.publishableKey;
    request.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + bearer));
    request.setRawHeader("Accept", "application/json");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setTransferTimeout(static_cast<int>(timeout.count()));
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
        case Method::post:
        case Method::upsert:
            reply = _network->post(request, QByteArray::fromStdString(body));
            break;
    }
    auto promise = std::make_shared<QPromise<Response>>();
    promise->start();
    QFuture<Response> future = promise->future();
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise, pathAndQuery] {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError error = reply->error();
        if (!status.isValid()) {
            // The path only: the address and query hold no secret, but keep the text short.
            const std::string path = pathAndQuery.substr(0, pathAndQuery.find('?'));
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

QFuture<BackendClient::Response> BackendClient::authorized(Method method, std::string pathAndQueryParameter,
                                                           std::string bodyParameter,
                                                           std::chrono::milliseconds timeout) {
    const std::string pathAndQuery = pathAndQueryParameter;
    const std::string body = bodyParameter;
    const std::weak_ptr<int> alive = _token;
    if (_session && _session->expiresAt - _options.clock->now() < _options.refreshMargin) {
        try {
            co_await awaitFuture(refreshSession());
        } catch (...) {
            // The request goes out with the old token; a 401 then tells the caller.
        }
    }
    Response response = co_await awaitFuture(send(method, pathAndQuery, body, timeout));
    if (response.status == 401 && !alive.expired() && _session && !_session->refreshToken.empty()) {
        co_await awaitFuture(refreshSession());
        response = co_await awaitFuture(send(method, pathAndQuery, body, timeout));
    }
    co_return response;
}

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
        query += "&" + filters;
    }
    const Response response =
        co_await awaitFuture(authorized(Method::get, query, "", _options.transferTimeout));
    if (response.status >= 400) {
        throwRestError(response.status, response.body);
    }
    co_return parsedBody(response.body);
}

QFuture<OrderedJson> BackendClient::invokeFunction(std::string nameParameter, OrderedJson bodyParameter) {
    const std::string path = "/functions/v1/" + percentEncoded(nameParameter);
    const std::string body = bodyParameter.dump();
    const Response response =
        co_await awaitFuture(authorized(Method::post, path, body, _options.functionTimeout));
    if (response.status >= 400) {
        throwFunctionError(nameParameter, response.status, response.body);
    }
    co_return parsedBody(response.body);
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

QFuture<void> BackendClient::grant(std::string grantTypeParameter, OrderedJson bodyParameter) {
    const std::string path = "/auth/v1/token?grant_type=" + percentEncoded(grantTypeParameter);
    const std::string body = bodyParameter.dump();
    const std::weak_ptr<int> alive = _token;
    const Response response = co_await awaitFuture(send(Method::post, path, body, _options.transferTimeout));
    if (response.status >= 400) {
        throwAuthError(response.status, response.body);
    }
    const OrderedJson reply = parsedBody(response.body);
    const auto access = reply.is_object() ? json::textMember(reply, "access_token") : std::nullopt;
    const auto refresh = reply.is_object() ? json::textMember(reply, "refresh_token") : std::nullopt;
    const OrderedJson* user = reply.is_object() ? json::member(reply, "user") : nullptr;
    const auto userId = user != nullptr && user->is_object() ? json::textMember(*user, "id") : std::nullopt;
    if (!access || !userId) {
        throw BackendFormatError("The sign-in reply carries no session.");
    }
    const std::int64_t expiresIn =
        reply.is_object() ? json::integerMember(reply, "expires_in").value_or(3600) : 3600;
    if (alive.expired()) {
        co_return;
    }
    setSession(BackendSession{*access, refresh.value_or(""), *userId, json::textMember(*user, "email"),
                              _options.clock->now() + std::chrono::seconds(expiresIn)});
}

QFuture<void> BackendClient::signInWithPassword(std::string email, std::string password) {
    return grant("password", OrderedJson{{"email", std::move(email)}, {"password", std::move(password)}});
}

QFuture<void> BackendClient::refreshSession() {
    if (_refreshing && !_refreshing->isFinished()) {
        return *_refreshing;
    }
    if (!_session || _session->refreshToken.empty()) {
        return QtFuture::makeExceptionalFuture(
            std::make_exception_ptr(BackendAuthError("There is no session to refresh.")));
    }
    _refreshing = grant("refresh_token", OrderedJson{{"refresh_token", _session->refreshToken}});
    return *_refreshing;
}

void BackendClient::signOut() {
    setSession(std::nullopt);
}

const Provider<std::shared_ptr<BackendClient>> supabaseClientProvider(
    "supabaseClientProvider", [](ProviderRef& ref) -> std::shared_ptr<BackendClient> {
        const AppConfig config = *ref.watch(appConfigProvider);
        if (!config.hasSupabase()) {
            return nullptr;
        }
        return std::make_shared<BackendClient>(BackendClient::Options{config});
    });

}  // namespace corvane
