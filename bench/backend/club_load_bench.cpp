// A club's load on the stand-in: 20 clients of one workspace make 50 mixed requests each, all at
// once (library reads, sync pushes and pulls, heads, logo downloads, a function), against the
// stand-in run as a process of its own. Prints the wall-clock p50 and p99 of each kind and the
// whole run's wall time. Targets: sync_push p99 under 500 ms, the run under 5 s.
//
// Every request goes to the stand-in on 127.0.0.1; a run makes 1,000 requests, each bounded by a
// transfer time-out, and a run that has not ended after two minutes is given up. The clients share
// this process's one thread, so they build and read only what a request needs (a pull's cursor is
// read without building its rows), lest this thread's own time count in the waits.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/backend/tactic_row.h"
#include "bench/support/standin_process.h"

namespace corvane::bench {
namespace {

constexpr int kClients = 20;
constexpr int kRequestsEach = 50;
constexpr int kTransferTimeoutMs = 30000;
constexpr int kRunBoundMs = 120000;

enum class Kind { read, push, pull, heads, download, function };
constexpr std::array<Kind, 6> kKinds{Kind::read,  Kind::push,     Kind::pull,
                                     Kind::heads, Kind::download, Kind::function};
// Ten requests as a client of a sync pass and its screens makes them, five times over.
constexpr std::array<Kind, 10> kPattern{Kind::push, Kind::read, Kind::pull, Kind::push,     Kind::heads,
                                        Kind::read, Kind::push, Kind::pull, Kind::download, Kind::function};

const char* nameOf(Kind kind) {
    static constexpr std::array<const char*, 6> kNames{"read",  "sync_push", "sync_pull",
                                                       "heads", "download",  "function"};
    return kNames[static_cast<std::size_t>(kind)];
}

std::string freshId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

nlohmann::json op(const std::string& table, const std::string& id, std::int64_t base, nlohmann::json row) {
    return {
        {"op_id", freshId()}, {"table", table}, {"id", id}, {"base_version", base}, {"row", std::move(row)}};
}

// The stand-in with 20 coaches, and for each run a club workspace of theirs (the first coach its
// owner) with 100 tactics and a logo, so that every run starts alike.
struct Club {
    StandInProcess process{CORVANE_BACKEND_PROGRAM};
    QNetworkAccessManager network;
    std::string url = process.info()["url"];
    std::string key = process.info()["publishable_key"];
    std::vector<std::string> ids;
    std::vector<std::string> tokens;
    std::string workspace;
    std::string logoPath;

    Club() {
        for (int i = 0; i < kClients; ++i) {
            const nlohmann::json user = process.admin(
                network, "users",
                {{"email", "coach" + std::to_string(i) + "@corvane.test"}, {"password", "bench-only"}});
            ids.push_back(user["id"]);
            tokens.push_back(user["access_token"]);
        }
    }

    void newWorkspace() {
        workspace = process.admin(network, "workspaces", {{"owner", ids[0]}, {"name", "Club"}})["id"];
        for (int i = 1; i < kClients; ++i) {
            process.admin(network, "members",
                          {{"workspace_id", workspace}, {"user_id", ids[i]}, {"role", "editor"}});
        }
        nlohmann::json ops = nlohmann::json::array();
        for (int i = 0; i < 100; ++i) {
            const std::string id = freshId();
            ops.push_back(op("tactics", id, 0, benchTacticRow(id, workspace)));
        }
        wait(send(network, 0, "POST", "/rest/v1/rpc/sync_push", nlohmann::json{{"p_ops", ops}}.dump()));
        logoPath = workspace + "/" + freshId() + "/logo_v1.png";
        wait(send(network, 0, "POST", "/storage/v1/object/team-logos/" + logoPath, std::string(40000, 'p'),
                  "image/png"));
    }

    QNetworkReply* send(QNetworkAccessManager& through, int client, const std::string& method,
                        const std::string& path, const std::string& body = {},
                        const char* contentType = "application/json") const {
        QNetworkRequest request(QUrl(QString::fromStdString(url + path)));
        request.setTransferTimeout(kTransferTimeoutMs);
        request.setRawHeader("apikey", QByteArray::fromStdString(key));
        request.setRawHeader("Authorization",
                             QByteArray::fromStdString("Bearer " + tokens[static_cast<std::size_t>(client)]));
        if (method == "GET") {
            return through.get(request);
        }
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        return through.post(request, QByteArray::fromStdString(body));
    }

    /// The workspace's head sequence.
    std::int64_t head() {
        QNetworkReply* reply = send(
            network, 0, "GET", "/rest/v1/workspace_sync_heads?select=head_seq&workspace_id=eq." + workspace);
        const nlohmann::json rows = nlohmann::json::parse(wait(reply).toStdString(), nullptr, false);
        return rows.is_array() && rows.size() == 1 ? rows[0].value("head_seq", std::int64_t{0}) : 0;
    }

    static QByteArray wait(QNetworkReply* reply) {
        if (!reply->isFinished()) {
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
        }
        reply->deleteLater();
        return reply->readAll();
    }
};

Club* g_club = nullptr;  // made on first use, ended by main before the application

Club& club() {
    if (!g_club) {
        g_club = new Club();
    }
    return *g_club;
}

double percentile(std::vector<double> samples, double q) {
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1,
                            static_cast<std::size_t>(q * static_cast<double>(samples.size())))];
}

// One coach's client: its own connections, its feed cursor and the roots it pushed, one request at
// a time.
struct Client {
    int index = 0;
    std::unique_ptr<QNetworkAccessManager> network = std::make_unique<QNetworkAccessManager>();
    int sent = 0;
    std::int64_t cursor = 0;
    std::vector<std::pair<std::string, std::int64_t>> own;  // tactic id, its version
};

class Run {
public:
    /// Clients that have pulled up to `head`, as after their last sync pass.
    Run(Club& club, std::int64_t head) : _club(club) {
        for (int i = 0; i < kClients; ++i) {
            _clients.emplace_back();
            _clients.back().index = i;
            _clients.back().cursor = head;
        }
    }

    /// Runs every client to its end; false when the run outlasted its bound.
    bool exec() {
        QElapsedTimer wall;
        wall.start();
        for (Client& client : _clients) {
            next(client);
        }
        QEventLoop loop;
        _loop = &loop;
        QTimer::singleShot(kRunBoundMs, &loop, &QEventLoop::quit);
        if (_finished < kClients) {
            loop.exec();
        }
        _loop = nullptr;
        wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        return _finished == kClients;
    }

    std::map<Kind, std::vector<double>> samples;
    int errors = 0;
    double wallMs = 0;

private:
    void next(Client& client) {
        if (client.sent == kRequestsEach) {
            if (++_finished == kClients && _loop) {
                _loop->quit();
            }
            return;
        }
        const Kind kind = kPattern[static_cast<std::size_t>((client.sent + client.index) % kPattern.size())];
        ++client.sent;
        const std::string& workspace = _club.workspace;
        QNetworkReply* reply = nullptr;
        std::vector<std::string> pushedIds;
        switch (kind) {
            case Kind::read:
                reply =
                    _club.send(*client.network, client.index, "GET",
                               client.sent % 2 ? "/rest/v1/tactics?select=id,version,updated_at,deleted_at"
                                                 "&workspace_id=eq." +
                                                     workspace + "&order=updated_at.desc&limit=50"
                                               : "/rest/v1/workspace_members?select=id,user_id,role,status,"
                                                 "profiles(id,display_name,nickname)&workspace_id=eq." +
                                                     workspace + "&status=eq.active");
                break;
            case Kind::push: {
                // Changes of up to three tactics the client pushed before, and two new ones.
                nlohmann::json ops = nlohmann::json::array();
                for (std::size_t i = 0; i < std::min<std::size_t>(3, client.own.size()); ++i) {
                    const auto& [id, version] =
                        client.own[(static_cast<std::size_t>(client.sent) + i) % client.own.size()];
                    ops.push_back(op("tactics", id, version, benchTacticRow(id, workspace)));
                    pushedIds.push_back(id);
                }
                for (int i = 0; i < 2; ++i) {
                    pushedIds.push_back(freshId());
                    ops.push_back(
                        op("tactics", pushedIds.back(), 0, benchTacticRow(pushedIds.back(), workspace)));
                }
                reply = _club.send(*client.network, client.index, "POST", "/rest/v1/rpc/sync_push",
                                   nlohmann::json{{"p_ops", ops}}.dump());
                break;
            }
            case Kind::pull:
                reply = _club.send(
                    *client.network, client.index, "POST", "/rest/v1/rpc/sync_pull",
                    nlohmann::json{
                        {"p_workspace_id", workspace}, {"p_since_seq", client.cursor}, {"p_limit", 500}}
                        .dump());
                break;
            case Kind::heads:
                reply = _club.send(
                    *client.network, client.index, "GET",
                    "/rest/v1/workspace_sync_heads?select=workspace_id,head_seq&workspace_id=in.(" +
                        workspace + ")");
                break;
            case Kind::download:
                reply = _club.send(*client.network, client.index, "GET",
                                   "/storage/v1/object/team-logos/" + _club.logoPath);
                break;
            case Kind::function:
                reply = _club.send(*client.network, client.index, "POST", "/functions/v1/playsage",
                                   nlohmann::json{{"protocolVersion", 2},
                                                  {"workspaceId", workspace},
                                                  {"sport", "football"},
                                                  {"prompt", "How do we press?"},
                                                  {"context", nlohmann::json::object()},
                                                  {"history", nlohmann::json::array()},
                                                  {"previousProposal", nullptr},
                                                  {"task", nullptr}}
                                       .dump());
                break;
        }
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        QObject::connect(
            reply, &QNetworkReply::finished, reply, [this, &client, kind, reply, timer, pushedIds] {
                samples[kind].push_back(static_cast<double>(timer->nsecsElapsed()) / 1e6);
                reply->deleteLater();
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                const QByteArray body = reply->readAll();
                if (status != 200 && status != 201) {
                    ++errors;
                } else if (kind == Kind::pull) {
                    moveCursor(client, body);
                } else if (kind == Kind::push) {
                    readPush(client, nlohmann::json::parse(body.toStdString(), nullptr, false), pushedIds);
                }
                next(client);
            });
    }

    // A page's cursor, found without building its rows: the clients share this one thread, whose
    // time would otherwise count in the others' waits. The feed writes `next_seq` after the rows.
    void moveCursor(Client& client, const QByteArray& page) {
        static const QByteArray key = "\"next_seq\":";
        const auto at = page.lastIndexOf(key);
        bool read = false;
        const qsizetype start = at + key.size();
        qsizetype end = start;
        while (end < page.size() && (page[end] == ' ' || (page[end] >= '0' && page[end] <= '9'))) {
            ++end;
        }
        const std::int64_t next = at < 0 ? 0 : page.mid(start, end - start).trimmed().toLongLong(&read);
        if (!read) {
            ++errors;
            return;
        }
        client.cursor = next;
    }

    // A push's versions become the client's bases.
    void readPush(Client& client, const nlohmann::json& reply, const std::vector<std::string>& pushedIds) {
        if (!reply.is_object()) {
            ++errors;
            return;
        }
        const nlohmann::json results = reply.value("results", nlohmann::json::array());
        if (!results.is_array() || results.size() != pushedIds.size()) {
            ++errors;
            return;
        }
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (results[i].value("status", std::string()) != "applied") {
                ++errors;
                continue;
            }
            const std::int64_t version = results[i].value("version", std::int64_t{0});
            auto known = std::find_if(client.own.begin(), client.own.end(),
                                      [&](const auto& entry) { return entry.first == pushedIds[i]; });
            if (known != client.own.end()) {
                known->second = version;
            } else {
                client.own.emplace_back(pushedIds[i], version);
            }
        }
    }

    Club& _club;
    std::vector<Client> _clients;
    int _finished = 0;
    QEventLoop* _loop = nullptr;
};

// Each iteration is one whole run of 1,000 requests, after one run that is not counted (every
// worker of the stand-in opens its connections and plans its statements); the percentiles pool
// every iteration's requests, `run_ms` is the median run and `run_max_ms` the slowest.
void ClubOfTwentyMakingFiftyMixedRequestsEach(benchmark::State& state) {
    Club& c = club();
    c.newWorkspace();
    if (Run warm(c, c.head()); !warm.exec()) {
        state.SkipWithError("the first run did not end within its bound");
        return;
    }
    std::map<Kind, std::vector<double>> samples;
    std::vector<double> runs;
    int errors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.newWorkspace();
        Run run(c, c.head());
        state.ResumeTiming();
        if (!run.exec()) {
            state.SkipWithError("a run did not end within its bound");
            return;
        }
        for (auto& [kind, values] : run.samples) {
            samples[kind].insert(samples[kind].end(), values.begin(), values.end());
        }
        runs.push_back(run.wallMs);
        errors += run.errors;
    }
    std::vector<double> all;
    for (Kind kind : kKinds) {
        const std::vector<double>& values = samples[kind];
        all.insert(all.end(), values.begin(), values.end());
        state.counters[std::string(nameOf(kind)) + "_p50_ms"] = percentile(values, 0.50);
        state.counters[std::string(nameOf(kind)) + "_p99_ms"] = percentile(values, 0.99);
    }
    state.counters["all_p99_ms"] = percentile(all, 0.99);
    state.counters["run_ms"] = percentile(runs, 0.5);
    state.counters["run_max_ms"] = percentile(runs, 1.0);
    state.counters["errors"] = errors;
    if (errors > 0) {
        state.SkipWithError("requests failed");
    }
}

BENCHMARK(ClubOfTwentyMakingFiftyMixedRequestsEach)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace
}  // namespace corvane::bench

// The stand-in (and its cluster) is stopped before the application goes.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete corvane::bench::g_club;
    return 0;
}
