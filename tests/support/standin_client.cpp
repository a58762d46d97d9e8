#include "tests/support/standin_client.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTimer>
#include <QUuid>
#include <stdexcept>

namespace corvane::testing {

/// Owns the run's client: it ends after the last test, while the application and its event loop are
/// still there. Registered before main, as GoogleTest wants its environments.
class StandInClientEnvironment final : public ::testing::Environment {
public:
    static StandInClientEnvironment& instance() { return *_instance; }
    StandInClient& client() {
        if (!_client) {
            _client.reset(new StandInClient());
        }
        return *_client;
    }
    void TearDown() override { _client.reset(); }

private:
    static StandInClientEnvironment* const _instance;
    std::unique_ptr<StandInClient> _client;
};

// GoogleTest owns and deletes the environment.
StandInClientEnvironment* const StandInClientEnvironment::_instance = static_cast<StandInClientEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new StandInClientEnvironment()));

nlohmann::json StandInReply::json() const {
    return nlohmann::json::parse(body.toStdString(), nullptr, false);
}

std::string StandInReply::header(const std::string& name) const {
    auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

StandInClient& StandInClient::shared() {
    return StandInClientEnvironment::instance().client();
}

StandInClient::StandInClient() : _network(std::make_unique<QNetworkAccessManager>()) {
    const QString path = qEnvironmentVariable("CORVANE_STANDIN_INFO");
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(
            "no stand-in info file; run through ctest, whose fixture starts the stand-in");
    }
    const nlohmann::json info = nlohmann::json::parse(file.readAll().toStdString());
    _url = info.at("url").get<std::string>();
    _publishableKey = info.at("publishable_key").get<std::string>();
    _adminToken = info.at("admin_token").get<std::string>();
}

StandInReply StandInClient::send(const std::string& method, const std::string& path, const QByteArray& body,
                                 const std::map<std::string, std::string>& headers, int timeoutMs) {
    QNetworkRequest request(QUrl(QString::fromStdString(_url + path)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    for (const auto& [name, value] : headers) {
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
    if (!body.isEmpty() && !headers.count("Content-Type")) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    }
    QNetworkReply* reply = _network->sendCustomRequest(request, QByteArray::fromStdString(method), body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    StandInReply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.networkError = reply->error();
    if (reply->isOpen()) {
        out.body = reply->readAll();
    }
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        out.headers[name.toLower().toStdString()] = value.toStdString();
    }
    // At once rather than later: no event loop may run again before the client goes.
    delete reply;
    _sent = true;
    return out;
}

StandInClient::~StandInClient() {
    // The manager's transfer thread tidies a transfer up only after it has reported it finished, and
    // the manager stops that thread when it goes: a transfer left untidied then stays for good. A
    // request to a listener here that never answers is started only once the thread is back in its
    // loop, past that tidying; aborted, it leaves only deletions that the thread's end carries out.
    QTcpServer fence;
    if (_sent && fence.listen(QHostAddress::LocalHost, 0)) {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(fence.serverPort())));
        std::unique_ptr<QNetworkReply> reply(_network->get(request));
        QEventLoop loop;
        QObject::connect(&fence, &QTcpServer::newConnection, &loop, &QEventLoop::quit);
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        reply->abort();
    }
    _network.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

StandInReply StandInClient::asUser(const StandInUser& user, const std::string& method,
                                   const std::string& path, const nlohmann::json& body,
                                   std::map<std::string, std::string> headers) {
    headers.emplace("apikey", _publishableKey);
    if (!user.accessToken.empty()) {
        headers.emplace("Authorization", "Bearer " + user.accessToken);
    }
    return send(method, path, body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()),
                headers);
}

StandInReply StandInClient::rpc(const StandInUser& user, const std::string& name,
                                const nlohmann::json& arguments) {
    return asUser(user, "POST", "/rest/v1/rpc/" + name, arguments);
}

StandInReply StandInClient::adminReply(const std::string& method, const std::string& path,
                                       const nlohmann::json& body) {
    return send(method, "/admin/" + path, QByteArray::fromStdString(body.is_null() ? "{}" : body.dump()),
                {{"x-admin-token", _adminToken}});
}

nlohmann::json StandInClient::admin(const std::string& method, const std::string& path,
                                    const nlohmann::json& body) {
    const StandInReply reply = adminReply(method, path, body);
    EXPECT_LT(reply.status, 300) << method << " /admin/" << path << ": " << reply.body.toStdString();
    return reply.json();
}

bool StandInClient::waitUntilIdle(const StandInUser& user, int timeoutMs) {
    // Two idle answers in a row: a request the user's client had written just before it died can
    // still wait, unread, beside the first question; by the second the stand-in has read it.
    QDeadlineTimer deadline(timeoutMs);
    int idleAnswers = 0;
    while (idleAnswers < 2) {
        if (deadline.hasExpired()) {
            return false;
        }
        const nlohmann::json answer = admin("GET", "working?user=" + user.id);
        idleAnswers = answer.is_object() && answer.value("working", -1) == 0 ? idleAnswers + 1 : 0;
    }
    return true;
}

StandInUser StandInClient::createUser(const std::string& label, const std::string& nickname) {
    StandInUser user;
    user.email =
        label + "." + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + "@corvane.test";
    // A throwaway password for a user that lives only in this run's cluster.
    user.password = QUuid::createUuid().toString(QUuid::Id128).toStdString();
    nlohmann::json body{{"email", user.email}, {"password", user.password}};
    if (!nickname.empty()) {
        body["nickname"] = nickname;
    }
    const nlohmann::json session = admin("POST", "users", body);
    user.id = session.value("id", std::string());
    user.accessToken = session.value("access_token", std::string());
    user.refreshToken = session.value("refresh_token", std::string());
    return user;
}

std::string StandInClient::createWorkspace(
    const StandInUser& owner,
    const std::vector<std::tuple<const StandInUser*, std::string, std::string>>& members, bool personal) {
    const nlohmann::json made =
        admin("POST", "workspaces", {{"owner", owner.id}, {"name", "Club"}, {"personal", personal}});
    const std::string id = made.value("id", std::string());
    for (const auto& [user, role, status] : members) {
        admin("POST", "members",
              {{"workspace_id", id}, {"user_id", user->id}, {"role", role}, {"status", status}});
    }
    return id;
}

}  // namespace corvane::testing
