// The stand-in's two speed targets, each beside its baseline in the same run:
// - sync_push of 100 tactic operations over HTTP (key, token, transaction under the caller's role,
//   per-operation row locks, versions, the feed) against one plain INSERT of the same 100 rows over
//   libpq into the same table (target: within 3x, under 60 ms);
// - one broadcast relayed by the realtime service from one member to another against a message
//   bounced by a bare echo socket (target: p50 and p99 within 2x).
// The push runs against the stand-in as a process of its own; `server_ms` is its own handling time
// (Server-Timing), the wall time adds this client's HTTP stack. The relay runs in process, on the
// event loop its echo baseline shares, the two timed in turn in one loop.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "bench/backend/tactic_row.h"
#include "bench/support/paired_ratios.h"
#include "bench/support/standin_process.h"
#include "tools/backend/server/pg_cluster.h"
#include "tools/backend/server/pg_connection.h"
#include "tools/backend/server/stand_in.h"

namespace corvane::standin {
namespace {

using Clock = std::chrono::steady_clock;

std::string freshBenchId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

bool spinUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// One stand-in for the whole run, as its own process (the client's waits must not share its event
// loop), with a user, a workspace and a second session of that user.
struct BenchStandIn {
    bench::StandInProcess process{CORVANE_BACKEND_PROGRAM};
    QNetworkAccessManager network;
    nlohmann::json info = process.info();
    std::string userId;
    std::string token;
    std::string peerToken;
    std::string workspace;
    std::string topic;
    std::unique_ptr<PgConnection> owner;

    BenchStandIn() {
        const nlohmann::json user =
            admin("users", {{"email", "bench@corvane.test"}, {"password", "bench-only"}});
        userId = user["id"];
        token = user["access_token"];
        peerToken =
            admin("users", {{"email", "peer@corvane.test"}, {"password", "bench-only"}})["access_token"];
        workspace = admin("workspaces", {{"owner", userId}})["id"];
        admin("members",
              {{"workspace_id", workspace},
               {"user_id", nlohmann::json::parse(
                               QByteArray::fromBase64(QByteArray::fromStdString(peerToken).split('.')[1],
                                                      QByteArray::Base64UrlEncoding)
                                   .toStdString())["sub"]},
               {"role", "editor"}});
        owner = std::make_unique<PgConnection>("host=" + (process.dataFolder() + "/cluster").toStdString() +
                                               " user=postgres dbname=" + PgCluster::kDatabase);
        const std::string tactic = freshBenchId();
        push(nlohmann::json::array({op(tactic)}));
        topic = "realtime:tactic:" + tactic;
        // Steady state: every worker has opened its connections and planned the procedures.
        for (int i = 0; i < 48; ++i) {
            nlohmann::json warm = nlohmann::json::array();
            for (int j = 0; j < 100; ++j) {
                warm.push_back(op(freshBenchId()));
            }
            push(warm);
        }
    }

    ~BenchStandIn() { owner.reset(); }

    std::string url() const { return info["url"]; }
    std::string key() const { return info["publishable_key"]; }

    double lastServerMs = 0;  // the handling time the stand-in reported for the last request

    nlohmann::json request(const std::string& path, const nlohmann::json& body, const std::string& bearer,
                           bool admin = false) {
        return requestText(path, QByteArray::fromStdString(body.dump()), bearer, admin);
    }
    /// A request whose body is already written out.
    nlohmann::json requestText(const std::string& path, const QByteArray& body, const std::string& bearer,
                               bool admin = false) {
        QNetworkRequest r(QUrl(QString::fromStdString(url() + path)));
        r.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (admin) {
            r.setRawHeader("x-admin-token",
                           QByteArray::fromStdString(info["admin_token"].get<std::string>()));
        } else {
            r.setRawHeader("apikey", QByteArray::fromStdString(key()));
            r.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + bearer));
        }
        QNetworkReply* reply = network.post(r, body);
        // Blocked in the event loop, not polling it: a spinning client would take a core from the
        // stand-in and its database while they work.
        if (!reply->isFinished()) {
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
        }
        const nlohmann::json out = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
        const QByteArray timing = reply->rawHeader("Server-Timing");
        lastServerMs = timing.mid(timing.indexOf("dur=") + 4).toDouble();
        reply->deleteLater();
        return out;
    }
    nlohmann::json admin(const std::string& route, const nlohmann::json& body) {
        return request("/admin/" + route, body, {}, true);
    }
    nlohmann::json push(const nlohmann::json& ops) { return pushText(pushBody(ops)); }
    static QByteArray pushBody(const nlohmann::json& ops) {
        return QByteArray::fromStdString(nlohmann::json{{"p_ops", ops}}.dump());
    }
    nlohmann::json pushText(const QByteArray& body) { return requestText("/rest/v1/rpc/sync_push", body, token); }

    nlohmann::json row(const std::string& id) const { return bench::benchTacticRow(id, workspace); }
    nlohmann::json op(const std::string& id) const {
        return {{"op_id", freshBenchId()},
                {"table", "tactics"},
                {"id", id},
                {"base_version", 0},
                {"row", row(id)}};
    }
};

BenchStandIn* g_standIn = nullptr;  // made on first use, ended by main before the application

BenchStandIn& standIn() {
    if (!g_standIn) {
        g_standIn = new BenchStandIn();
    }
    return *g_standIn;
}

// The relay is measured in process, on the same event loop as its bare echo baseline.
struct InProcessStandIn {
    QTemporaryDir folder;
    std::unique_ptr<StandIn> server;
    std::string token;
    std::string peerToken;
    std::string topic;

    InProcessStandIn() {
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther);
        StandInOptions options;
        options.folder = folder.path() + "/s";
        options.sqlFolder = CORVANE_BACKEND_SQL_DIR;
        options.fixturesFolder = CORVANE_BACKEND_FIXTURES_DIR;
        options.port = 0;
        options.durable = false;
        options.seedDemo = false;
        server = std::make_unique<StandIn>(options);
        server->start();
        Gateway& gateway = server->gateway();
        std::string owner;
        std::string workspace;
        gateway.asOwner([&](PgConnection& c) {
            owner = *c.exec("select auth.create_user('relay@corvane.test', 'bench-only')::text").scalar();
            workspace = *c.exec(
                              "insert into public.workspaces (name, created_by) values ('Relay', $1::uuid) "
                              "returning id",
                              {owner})
                             .scalar();
            c.exec(
                "insert into public.workspace_members (workspace_id, user_id, role) values ($1, $2::uuid, "
                "'owner')",
                {workspace, owner});
            const std::string tactic = freshBenchId();
            c.exec(
                "insert into public.tactics (id, workspace_id, body, seq) values ($1, $2, '{}', "
                "nextval('public.sync_seq'))",
                {tactic, workspace});
            topic = "realtime:tactic:" + tactic;
        });
        token = gateway.accessToken(owner, "relay@corvane.test", 3600);
        peerToken = gateway.accessToken(owner, "relay@corvane.test", 3600);
    }
};

InProcessStandIn* g_relayStandIn = nullptr;

InProcessStandIn& relayStandIn() {
    if (!g_relayStandIn) {
        g_relayStandIn = new InProcessStandIn();
    }
    return *g_relayStandIn;
}

constexpr int kOps = 100;

// Each iteration pushes 100 fresh ops through sync_push (A) and inserts 100 other fresh rows plainly
// (B), in turn and in alternating order; the figure is the median of the per-pair ratios A / B.
void SyncPushOf100TacticOpsAgainstAPlainInsert(benchmark::State& state) {
    BenchStandIn& s = standIn();
    bench::PairedRatios pairs;
    double serverMs = 0;
    int round = 0;
    for (auto _ : state) {
        nlohmann::json ops = nlohmann::json::array();
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < kOps; ++i) {
            ops.push_back(s.op(freshBenchId()));
            rows.push_back(s.row(freshBenchId()));
        }
        // Both sides get their rows written out beforehand: the figure is the server's work and its
        // round trip, not this client's JSON.
        const std::string text = rows.dump();
        const QByteArray body = BenchStandIn::pushBody(ops);
        double pushMs = 0;
        double insertMs = 0;
        bool applied = true;
        const auto push = [&] {
            pushMs = bench::timedMs([&] {
                const nlohmann::json reply = s.pushText(body);
                applied = reply.is_object() && reply["results"].size() == kOps &&
                          reply["results"][0]["status"] == "applied";
            });
        };
        const auto insert = [&] {
            insertMs = bench::timedMs([&] {
                s.owner->exec(
                    "insert into public.tactics (id, workspace_id, body, seq) "
                    "select r ->> 'id', r ->> 'workspace_id', r, nextval('public.sync_seq') "
                    "from jsonb_array_elements($1::jsonb) r",
                    {text});
            });
        };
        if (round++ % 2 == 0) {
            push();
            insert();
        } else {
            insert();
            push();
        }
        if (!applied) {
            state.SkipWithError("sync_push did not apply the chunk");
            return;
        }
        pairs.add(pushMs, insertMs);
        serverMs += s.lastServerMs;
    }
    pairs.report(state, "push", "insert");
    // The stand-in's own handling (Server-Timing), without this client's HTTP stack.
    state.counters["server_ms"] = benchmark::Counter(serverMs, benchmark::Counter::kAvgIterations);
}

// A latency percentile in microseconds.
double percentile(std::vector<double> samples, double q) {
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * samples.size()))];
}

// Each iteration times one broadcast relayed between two members and one message bounced by a bare
// echo socket on the same event loop, so that both see the same machine at the same moment.
void RelayAgainstBareEcho(benchmark::State& state) {
    InProcessStandIn& s = relayStandIn();
    QUrl url(s.server->url() + "/realtime/v1/websocket");
    url.setScheme("ws");
    url.setQuery("apikey=" + QString::fromStdString(s.server->gateway().publishableKey()) + "&vsn=1.0.0");
    QWebSocket sender;
    QWebSocket receiver;
    int received = 0;
    int replies = 0;
    QObject::connect(&receiver, &QWebSocket::textMessageReceived, [&](const QString& text) {
        if (text.contains("\"broadcast\"")) {
            ++received;
        }
        if (text.contains("phx_reply")) {
            ++replies;
        }
    });
    QObject::connect(&sender, &QWebSocket::textMessageReceived, [&](const QString& text) {
        if (text.contains("phx_reply")) {
            ++replies;
        }
    });

    QWebSocketServer echoServer("echo", QWebSocketServer::NonSecureMode);
    echoServer.listen(QHostAddress::LocalHost, 0);
    std::vector<std::unique_ptr<QWebSocket>> peers;
    QObject::connect(&echoServer, &QWebSocketServer::newConnection, [&] {
        peers.emplace_back(echoServer.nextPendingConnection());
        QWebSocket* peer = peers.back().get();
        QObject::connect(peer, &QWebSocket::textMessageReceived, peer,
                         [peer](const QString& text) { peer->sendTextMessage(text); });
    });
    QWebSocket echoClient;
    int echoed = 0;
    QObject::connect(&echoClient, &QWebSocket::textMessageReceived, [&](const QString&) { ++echoed; });

    sender.open(url);
    receiver.open(url);
    echoClient.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(echoServer.serverPort())));
    if (!spinUntil([&] {
            return sender.state() == QAbstractSocket::ConnectedState &&
                   receiver.state() == QAbstractSocket::ConnectedState &&
                   echoClient.state() == QAbstractSocket::ConnectedState;
        })) {
        state.SkipWithError("a socket did not connect");
        return;
    }
    const auto join = [&](QWebSocket& socket, const std::string& token) {
        socket.sendTextMessage(QString::fromStdString(nlohmann::json{
            {"topic", s.topic},
            {"event", "phx_join"},
            {"ref", "1"},
            {"join_ref", "1"},
            {"payload",
             {{"config", {{"broadcast", {{"ack", false}, {"self", false}}}, {"private", true}}},
              {"access_token", token}}}}.dump()));
    };
    join(sender, s.token);
    join(receiver, s.peerToken);
    if (!spinUntil([&] { return replies >= 2; })) {
        state.SkipWithError("the members did not join");
        return;
    }
    const QString message = QString::fromStdString(nlohmann::json{
        {"topic", s.topic},
        {"event", "broadcast"},
        {"ref", nullptr},
        {"join_ref", "1"},
        {"payload", {{"type", "broadcast"}, {"event", "cursor"}, {"payload", {{"x", 0.5}, {"y", 0.25}}}}}}
                                                       .dump());
    const auto timed = [](QWebSocket& socket, const QString& text, const int& counter) -> std::optional<double> {
        const int before = counter;
        const auto start = Clock::now();
        socket.sendTextMessage(text);
        if (!spinUntil([&] { return counter > before; })) {
            return std::nullopt;
        }
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    std::vector<double> relay;
    std::vector<double> echo;
    for (auto _ : state) {
        // The order alternates, so that neither side always runs right after the other.
        const bool relayFirst = relay.size() % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isRelay = (turn == 0) == relayFirst;
            const auto sample = isRelay ? timed(sender, message, received) : timed(echoClient, message, echoed);
            if (!sample) {
                state.SkipWithError(isRelay ? "the broadcast was not relayed" : "the echo did not come back");
                return;
            }
            (isRelay ? relay : echo).push_back(*sample);
        }
    }
    const double relayP50 = percentile(relay, 0.50);
    const double relayP99 = percentile(relay, 0.99);
    const double echoP50 = percentile(echo, 0.50);
    const double echoP99 = percentile(echo, 0.99);
    state.counters["relay_p50_us"] = relayP50;
    state.counters["relay_p99_us"] = relayP99;
    state.counters["echo_p50_us"] = echoP50;
    state.counters["echo_p99_us"] = echoP99;
    // Targets: both at most 2.
    state.counters["p50_ratio"] = echoP50 > 0 ? relayP50 / echoP50 : 0;
    state.counters["p99_ratio"] = echoP99 > 0 ? relayP99 / echoP99 : 0;
}

BENCHMARK(SyncPushOf100TacticOpsAgainstAPlainInsert)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(RelayAgainstBareEcho)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace corvane::standin

// The stand-in (and its cluster) is stopped before the application goes.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete corvane::standin::g_standIn;
    delete corvane::standin::g_relayStandIn;
    return 0;
}
