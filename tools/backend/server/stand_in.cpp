/*
 * Runs a local backend behind one loopback port: start() brings up a database cluster, applies the
 * SQL, builds the gateway and the realtime service, then listens. A request reaches handleRequest
 * on the server's thread, is copied, logged and matched against faults in serve, handled by the
 * gateway on a pool thread, and its reply is queued back to the server's thread for respond to
 * write. Sockets are touched on the server's thread alone; a worker just carries a guarded pointer
 * along. writeInfo and gateway() need a start() that has succeeded, since it creates the gateway.
 */
#include "tools/backend/server/stand_in.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpServerRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>
#include <map>

#include "tools/backend/server/jwt.h"
#include "tools/backend/server/pg_cluster.h"
#include "tools/backend/server/pg_connection.h"
#include "tools/backend/server/realtime.h"

namespace corvane::standin {

namespace {

// Enough workers that a slowed or held request never delays the others.
constexpr int kWorkers = 16;

/// Acknowledges what a client sends at once. A client that writes a large body in pieces without
/// TCP_NODELAY (Qt's own HTTP client among them) holds its last piece until the pieces before it
/// are acknowledged, and a delayed acknowledgement held every such request for 40 ms. Linux drops
/// quick acknowledgement again on its own, so it is asked for whenever data has come.
class QuickAckServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

protected:
    // Builds the socket here instead of in the base class, so that quick acknowledgement is on
    // before the first data is read. addPendingConnection is what makes the socket visible to the
    // HTTP server; without it the connection would be accepted and then never served.
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            // A socket that failed to take the descriptor does not own it, so deleting the socket
            // leaves the descriptor open and it has to be closed by hand.
            delete socket;
            ::close(static_cast<int>(descriptor));
            return;
        }
        quickAck(descriptor);
        // The socket is also the context object of this connection, so the lambda goes away with
        // it and does not act on a descriptor number the system may have reused.
        connect(socket, &QTcpSocket::readyRead, socket, [descriptor] { quickAck(descriptor); });
        addPendingConnection(socket);
    }

private:
    static void quickAck(qintptr descriptor) {
#ifdef TCP_QUICKACK
        const int on = 1;
        ::setsockopt(static_cast<int>(descriptor), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#else
        Q_UNUSED(descriptor);
#endif
    }
};

// The names are matched as text further on, by the fault rules and the gateway's routes, so they
// use the upper-case HTTP spelling. A method without a case of its own becomes OTHER.
std::string methodName(QHttpServerRequest::Method method) {
    switch (method) {
        case QHttpServerRequest::Method::Get:
            return "GET";
        case QHttpServerRequest::Method::Put:
            return "PUT";
        case QHttpServerRequest::Method::Delete:
            return "DELETE";
        case QHttpServerRequest::Method::Post:
            return "POST";
        case QHttpServerRequest::Method::Head:
            return "HEAD";
        case QHttpServerRequest::Method::Options:
            return "OPTIONS";
        case QHttpServerRequest::Method::Patch:
            return "PATCH";
        default:
            return "OTHER";
    }
}

const char* reasonPhrase(int status) {
    static const std::map<int, const char*> phrases{{200, "OK"},
                                                    {201, "Created"},
                                                    {204, "No Content"},
                                                    {206, "Partial Content"},
                                                    {300, "Multiple Choices"},
                                                    {302, "Found"},
                                                    {400, "Bad Request"},
                                                    {401, "Unauthorized"},
                                                    {403, "Forbidden"},
                                                    {404, "Not Found"},
                                                    {405, "Method Not Allowed"},
                                                    {406, "Not Acceptable"},
                                                    {408, "Request Timeout"},
                                                    {409, "Conflict"},
                                                    {413, "Payload Too Large"},
                                                    {422, "Unprocessable Entity"},
                                                    {429, "Too Many Requests"},
                                                    {500, "Internal Server Error"},
                                                    {502, "Bad Gateway"},
                                                    {503, "Service Unavailable"},
                                                    {504, "Gateway Timeout"}};
    // A status missing from the table still gives a well-formed status line: 418 becomes "HTTP/1.1
    // 418 Status".
    auto found = phrases.find(status);
    return found == phrases.end() ? "Status" : found->second;
}

void writePrivateFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    // The permissions are narrowed while the file is still empty, so the content is written to a
    // file that already belongs to its owner alone.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(content);
}

// Takes everything a worker needs out of Qt's request, which must not be used after handleRequest
// has returned. Query items keep their order and their duplicates, while a repeated header keeps
// its last value.
HttpRequest copyRequest(const QHttpServerRequest& request) {
    HttpRequest out;
    out.method = methodName(request.method());
    out.path = request.url().path(QUrl::FullyDecoded).toStdString();
    for (const auto& [key, value] : request.query().queryItems(QUrl::FullyDecoded)) {
        out.query.emplace_back(key.toStdString(), value.toStdString());
    }
    for (const auto& [name, value] : request.headers()) {
        // Header names are stored in lower case because they are case-insensitive in HTTP; lookups
        // elsewhere therefore use names such as "x-upsert".
        out.headers[name.toLower().toStdString()] = value.toStdString();
    }
    out.body = request.body().toStdString();
    out.loopback = request.remoteAddress().isLoopback();
    return out;
}

}  // namespace

StandIn::StandIn(StandInOptions options, QObject* parent)
    : QAbstractHttpServer(parent), _options(std::move(options)) {
    _pool.setMaxThreadCount(kWorkers);
    // Each worker keeps its database connections (and their cached plans) for the life of the server.
    _pool.setExpiryTimeout(-1);
}

StandIn::~StandIn() {
    // Running workers use the gateway through a plain pointer, so they must end before the members
    // are destroyed. Replies they have queued to this object by then are discarded with its
    // pending events. The members then go in reverse order of declaration: realtime before the
    // gateway it refers to, and the gateway before the cluster.
    _pool.waitForDone();
}

QString StandIn::secretsPath() const {
    return _options.folder + "/secrets.json";
}

// The port is 0 until start() has begun to listen, so the address means nothing before that.
QString StandIn::url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(_port);
}

// The order of the steps matters: the SQL needs a running cluster, the catalog is loaded from the
// database the SQL has set up, seeding goes through the gateway, and listening comes last. Each
// failure that throws leaves start() before the port is open.
void StandIn::start() {
    QDir().mkpath(_options.folder);
    // Made absolute once, because the secrets, cluster and object paths are all built from it and
    // would otherwise depend on the working directory.
    _options.folder = QDir(_options.folder).absolutePath();
    // The secrets are made once per folder, so an app built against this stand-in keeps working
    // after a restart; they are never part of the source.
    nlohmann::json secrets;
    QFile secretsFile(secretsPath());
    if (secretsFile.open(QIODevice::ReadOnly)) {
        // Parsing without exceptions turns a damaged file into a discarded value. That is not an
        // object, so the test below treats it like a missing file and makes a new set of secrets.
        secrets = nlohmann::json::parse(secretsFile.readAll().toStdString(), nullptr, false);
        secretsFile.close();
    }
    if (!secrets.is_object() || !secrets.contains("jwt_secret")) {
        secrets = {{"jwt_secret", randomToken(48)},
                   {"admin_token", randomToken(24)},
                   {"demo_password", randomToken(12)}};
        writePrivateFile(secretsPath(), QByteArray::fromStdString(secrets.dump(2)));
    }
    _demoPassword = secrets.value("demo_password", std::string());
    _adminToken = secrets.value("admin_token", std::string());

    _cluster = std::make_unique<PgCluster>(ClusterOptions{_options.folder + "/cluster", _options.durable});
    _cluster->start();
    applySql();

    GatewayConfig config;
    config.ownerConninfo = _cluster->conninfo("postgres");
    config.callerConninfo = _cluster->conninfo("authenticator");
    config.jwtSecret = secrets["jwt_secret"].get<std::string>();
    config.adminToken = _adminToken;
    config.storageRoot = (_options.folder + "/objects").toStdString();
    QDir().mkpath(_options.folder + "/objects");
    // Pairs each fixture's file name with the config member it fills, so one loop reads both. This
    // has to happen before the gateway is constructed from config.
    for (const auto& [file, target] : {std::pair{"sports.json", &config.sportsFixture},
                                       std::pair{"playsage.json", &config.playsageFixture}}) {
        QFile fixture(_options.fixturesFolder + "/" + file);
        if (!fixture.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("cannot read the fixture " + fixture.fileName().toStdString());
        }
        *target = nlohmann::json::parse(fixture.readAll().toStdString(), nullptr, false);
        if (target->is_discarded()) {
            throw std::runtime_error("the fixture " + fixture.fileName().toStdString() + " is not JSON");
        }
    }
    PgConnection owner(config.ownerConninfo);
    _gateway = std::make_unique<Gateway>(config, Catalog::load(owner));
    if (_options.seedDemo) {
        seedDemo();
    }
    if (!_options.oauthEmail.isEmpty()) {
        // The sign-in user is set through the same admin route a client would use, but by a direct
        // call. No socket is involved, so the loopback mark and the admin token that copyRequest
        // would have supplied are filled in by hand.
        HttpRequest request;
        request.method = "POST";
        request.loopback = true;
        request.headers["x-admin-token"] = config.adminToken;
        request.body = nlohmann::json{{"email", _options.oauthEmail.toStdString()}}.dump();
        request.path = "/admin/oauth";
        _gateway->handle(request);
    }

    _realtime = std::make_unique<Realtime>(*_gateway);
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, [this] {
        // One signal may stand for several waiting sockets, so the queue is emptied each time.
        while (hasPendingWebSocketConnections()) {
            std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
            if (socket->requestUrl().path() != "/realtime/v1/websocket") {
                socket->close(QWebSocketProtocol::CloseCodePolicyViolated, "no such socket");
                // The socket is released and deleted later rather than destroyed here, so the
                // close frame can still go out once control returns to the event loop.
                socket.release()->deleteLater();
                continue;
            }
            _realtime->accept(std::move(socket));
        }
    });
    Realtime* realtime = _realtime.get();
    // The gateway calls this from a worker, while the realtime service lives on the server's
    // thread. The blocking call runs the switch over there and waits, which is why capturing
    // locals by reference works. Calling it from the server's own thread would deadlock.
    _gateway->setRealtimeSwitch([realtime](const nlohmann::json& command) {
        bool applied = false;
        QMetaObject::invokeMethod(
            realtime, [&] { applied = realtime->applySwitch(command); }, Qt::BlockingQueuedConnection);
        return applied;
    });

    auto* server = new QuickAckServer(this);
    if (server->listen(QHostAddress::LocalHost, _options.port)) {
        // The port is read back from the server because a configured port of 0 lets the system
        // choose one. _port stays 0 when listening fails, and the check below relies on that.
        _port = server->serverPort();
        bind(server);
    }
    if (_port == 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(_options.port));
    }
    // The address is known only now. No request can be served before this is set, because
    // connections are accepted by the event loop of the thread that is running start().
    _gateway->setPublicUrl(url().toStdString());
}

// Runs the platform scripts before the project ones, and within a set by file name, so names
// decide the order. Nothing records what has been applied: each start runs all the files again, so
// on a cluster that kept its data a script must tolerate having run before.
void StandIn::applySql() {
    PgConnection owner(_cluster->conninfo("postgres"));
    for (const QString& set : {QStringLiteral("platform"), QStringLiteral("project")}) {
        QDir dir(_options.sqlFolder + "/" + set);
        const QStringList files = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
        if (files.isEmpty()) {
            throw std::runtime_error("no SQL files in " + dir.absolutePath().toStdString());
        }
        for (const QString& name : files) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                throw std::runtime_error("cannot read " + file.fileName().toStdString());
            }
            try {
                // Each file is one transaction, so a file that fails leaves nothing of itself
                // behind, although the files before it stay applied. Statements that PostgreSQL
                // refuses inside a transaction block cannot be used in these scripts.
                owner.execScript("begin;\n" + file.readAll().toStdString() + "\ncommit;");
            } catch (const PgError& error) {
                // The error left the connection in an aborted transaction, which has to be ended
                // before anything else.
                owner.execScript("rollback");
                throw std::runtime_error(set.toStdString() + "/" + name.toStdString() + ": " + error.what());
            }
        }
    }
}

void StandIn::seedDemo() {
    // Three demo coaches sharing one club workspace as owner, editor and viewer; their password is
    // the one in the secrets file.
    _gateway->asOwner([&](PgConnection& c) {
        // This one user stands for the whole demo set: if the coach exists, nothing is added or
        // repaired, so a restart does not create duplicates or undo changes made since.
        if (c.exec("select 1 from auth.users where email = 'coach@corvane.test'").scalar()) {
            return;
        }
        std::map<std::string, std::string> ids;
        for (const auto& [email, nickname, name] :
             std::vector<std::tuple<std::string, std::string, std::string>>{
                 {"coach@corvane.test", "demo_coach", "Demo Coach"},
                 {"assistant@corvane.test", "demo_assistant", "Demo Assistant"},
                 {"analyst@corvane.test", "demo_analyst", "Demo Analyst"}}) {
            const auto id =
                c.exec("select auth.create_user($1, $2, jsonb_build_object('display_name', $3::text))::text",
                       {email, _demoPassword, name})
                    .scalar();
            // An update, not an insert: the profile row must already exist once auth.create_user
            // has returned.
            c.exec("update public.profiles set nickname = $2 where id = $1::uuid", {*id, nickname});
            ids[email] = *id;
        }
        const auto workspace =
            c.exec(
                 "insert into public.workspaces (name, created_by) values ('Demo club', $1::uuid) "
                 "returning id",
                 {ids["coach@corvane.test"]})
                .scalar();
        // $1 is the workspace in all three rows; $2 to $4 must stay in the order coach, assistant,
        // analyst to match the roles owner, editor, viewer.
        c.exec(R"(insert into public.workspace_members (workspace_id, user_id, role)
                  values ($1, $2::uuid, 'owner'), ($1, $3::uuid, 'editor'), ($1, $4::uuid, 'viewer'))",
               {*workspace, ids["coach@corvane.test"], ids["assistant@corvane.test"],
                ids["analyst@corvane.test"]});
    });
}

void StandIn::writeInfo(const QString& path) const {
    nlohmann::json info{{"url", url().toStdString()},
                        {"publishable_key", _gateway->publishableKey()},
                        {"service_key", _gateway->serviceKey()},
                        {"admin_token", _adminToken}};
    writePrivateFile(path, QByteArray::fromStdString(info.dump(2)));
}

bool StandIn::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Nothing a request carries ends the server: a throw on this thread becomes an error reply.
    try {
        return serve(request, socket);
    } catch (...) {
        respond(QPointer<QTcpSocket>(socket), restErrorReply(500, "XX000", "internal error"), 0,
                request.method() != QHttpServerRequest::Method::Head);
        // Returning true tells Qt that the request has been dealt with; false would make it call
        // missingHandler and answer a second time.
        return true;
    }
}

bool StandIn::serve(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Replies and realtime frames go out whole at once; waiting to coalesce them only adds the
    // peer's delayed ACK.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // The server hands a websocket upgrade to the realtime service itself, after asking here: an
    // answer written now would precede its handshake on the socket.
    if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
        return true;
    }
    HttpRequest copy = copyRequest(request);
    // The client may disconnect while a worker is busy. The guarded pointer then becomes null, and
    // the reply is dropped instead of being written to a deleted socket.
    QPointer<QTcpSocket> guarded(socket);
    // Worked out before the copy is moved into the worker's lambda, after which its method can no
    // longer be read here.
    const bool withBody = copy.method != "HEAD";
    const bool admin = copy.path.rfind("/admin/", 0) == 0;
    std::optional<Fault> fault;
    std::string user;
    if (!admin) {
        user = _gateway->logKey(copy);
        _gateway->log().record(user, copy);
        // Fault rules can match on content as well as on the path. The text is the body followed
        // by each query value on its own line: body "x" with a=1&b=2 gives "x", "1" and "2" on
        // three lines.
        std::string subject = copy.body;
        for (const auto& [key, value] : copy.query) {
            subject += '\n' + value;
        }
        fault = _gateway->faults().take(copy.method, copy.path, user, subject);
    }
    // The faults status, dropBefore and hold are settled here, so the gateway never sees the
    // request and nothing in the database changes. The faults slow, dropAfter and malformed let
    // the work run and act around it below.
    if (fault && fault->kind == FaultKind::status) {
        HttpReply reply = HttpReply::json(
            fault->status, fault->body.empty() ? R"({"message":"injected fault"})" : fault->body);
        respond(guarded, reply, 0, withBody);
        return true;
    }
    if (fault && fault->kind == FaultKind::dropBefore) {
        // Queued so that the socket is not aborted while Qt is still inside its own handling of
        // this request.
        QMetaObject::invokeMethod(socket, &QTcpSocket::abort, Qt::QueuedConnection);
        return true;
    }
    if (fault && fault->kind == FaultKind::hold) {
        // Holding uses a timer instead of a sleeping worker, so held requests take no pool thread.
        // When the time is up the connection is cut without a reply.
        QTimer::singleShot(fault->delayMs, this, [guarded] {
            if (guarded) {
                guarded->abort();
            }
        });
        return true;
    }
    Gateway* gateway = _gateway.get();
    const int delayMs = fault && fault->kind == FaultKind::slow ? fault->delayMs : 0;
    if (!admin) {
        // Counted before the work is queued, so there is no moment at which an accepted request is
        // unknown to the log. The matching endWork runs in the queued reply step, even when the
        // client has gone by then.
        gateway->log().beginWork(user);
    }
    // The worker hands its reply back to the server's thread itself: a then() continuation may run
    // twice on Qt 6.4 when the work ends before the continuation is attached, and crash the server.
    _pool.start([this, gateway, copy = std::move(copy), delayMs, guarded, fault, admin, user, withBody] {
        QElapsedTimer timer;
        // Started before the injected delay, so the reported time includes it: a 200 ms delay and
        // 5 ms of work are reported as 205 ms.
        timer.start();
        if (delayMs > 0) {
            QThread::msleep(static_cast<unsigned long>(delayMs));
        }
        HttpReply reply = gateway->handle(copy);
        const double handlingMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        // From here on the code runs on the server's thread again, the one place where the guarded
        // socket may be tested and used.
        QMetaObject::invokeMethod(
            this,
            [this, guarded, fault, admin, user, reply = std::move(reply), handlingMs, withBody]() mutable {
                if (!admin) {
                    _gateway->log().endWork(user);
                }
                // The request has taken full effect by now, but the client sees a broken
                // connection, as if the reply had been lost on the way.
                if (fault && fault->kind == FaultKind::dropAfter) {
                    if (guarded) {
                        guarded->abort();
                    }
                    return;
                }
                if (fault && fault->kind == FaultKind::malformed) {
                    // Replaces the whole reply, headers included, after the real work has been
                    // done.
                    reply = HttpReply::json(fault->status, fault->body);
                }
                respond(guarded, reply, handlingMs, withBody);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void StandIn::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    respond(QPointer<QTcpSocket>(socket), HttpReply::json(404, R"({"message":"no route matched"})"), 0,
            request.method() != QHttpServerRequest::Method::Head);
}

// Must run on the server's thread. A socket that is gone or no longer connected is an ordinary
// outcome here, and the reply is dropped silently.
void StandIn::respond(const QPointer<QTcpSocket>& socket, const HttpReply& reply, double handlingMs,
                      bool withBody) {
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers) {
        out += QByteArray::fromStdString(name) + ": " + QByteArray::fromStdString(value) + "\r\n";
    }
    // Always the size of the full body, so a HEAD reply announces the length that GET would send.
    // Since it is added here, reply.headers must not carry a Content-Length of its own.
    out += "Content-Length: " + QByteArray::number(static_cast<qsizetype>(reply.body.size())) + "\r\n";
    out += "Server-Timing: app;dur=" + QByteArray::number(handlingMs, 'f', 3) + "\r\n\r\n";
    if (withBody) {
        out += QByteArray::fromStdString(reply.body);
    }
    socket->write(out);
}

}  // namespace corvane::standin

#include "moc_stand_in.cpp"
