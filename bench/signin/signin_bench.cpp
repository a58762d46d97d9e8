// The sign-in subsystem's speed targets against the stand-in (a process of its own), each beside a
// baseline measured in the same run:
// - `pullRemote` of 20 workspaces of 30 members into an empty database (target: under 400 ms, and
//   under 2x the two table reads it makes, sent alone);
// - the same pull again with nothing new (target: no stream of the memberships or people re-emits;
//   the counter `reemits`);
// - a password sign-in until the session state says signed in (target: under 1.5x one raw POST of
//   the same grant).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "bench/support/bench_values.h"
#include "core/backend/backend_client.h"
#include "core/config/app_config.h"
#include "features/authentication/data/session_provider.h"
#include "features/workspaces/data/client_workspace_backend.h"
#include "features/workspaces/data/workspace_repository.h"

namespace corvane {
namespace {

using Steady = std::chrono::steady_clock;

// Measures workspace pulls and password sign-ins against a server process that is started on first
// use, filled through its admin routes and then shared by all the benchmarks. Everything runs on
// one thread: waiting means turning the event loop in `spin`, since the replies are delivered
// there. `finish` builds on it to turn a future into its result or an exception. A pull benchmark
// first signs in a client, then hands it to a backend, and the backend to a repository over a
// temporary database. Work that belongs to setup is done before the loop or with the timing
// paused.
constexpr int kWorkspaces = 20;
constexpr int kMembersEach = 30;
constexpr const char* kPassword = "bench-only";

// Handles events until `done` holds, and returns false once the time is up. The condition is
// tested first, so one that already holds costs no wait. It does not sleep between passes. With a
// condition that is never true it serves as a pause of fixed length during which events are still
// delivered.
bool spin(const std::function<bool()>& done, int timeoutMs = 30000) {
    const auto deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Steady::now() > deadline) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Waits without blocking the event loop, which a plain `result()` on an unfinished future would
// do. Throws when the default 30 seconds run out.
template <typename T>
T finish(QFuture<T> future) {
    if (!spin([&] { return future.isFinished(); })) {
        throw std::runtime_error("no answer in time");
    }
    if constexpr (std::is_void_v<T>) {
        // The future is already finished here; the call is made to rethrow an exception stored in
        // it, as `result()` does in the other branch.
        future.waitForFinished();
    } else {
        return future.result();
    }
}

/// The stand-in for the run, with a coach who belongs to 20 workspaces of 30 members each.
struct HydrationStandIn {
    // Declared first and so destroyed last, after the process that works inside it.
    QTemporaryDir folder;
    QProcess server;
    QNetworkAccessManager network;
    nlohmann::json info;
    std::string coachEmail = "bench-coach@corvane.test";

    HydrationStandIn() {
        // QTemporaryDir creates the folder for its owner alone; this also lets other accounts read
        // and enter it, but not write.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadOther | QFileDevice::ExeOther);
        const QString infoFile = folder.path() + "/info.json";
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(CORVANE_BACKEND_PROGRAM,
                     {"--folder", folder.path() + "/s", "--port", "0", "--fast", "--no-demo", "--info-file", infoFile});
        // A missing file has size 0, so the wait ends when the file has content or the process has
        // ended. The second test tells the two apart and also catches a process that wrote the
        // file and then stopped.
        if (!spin([&] { return QFile(infoFile).size() > 0 || server.state() == QProcess::NotRunning; }, 60000) ||
            server.state() == QProcess::NotRunning) {
            throw std::runtime_error("the stand-in did not start");
        }
        QFile file(infoFile);
        file.open(QIODevice::ReadOnly);
        info = nlohmann::json::parse(file.readAll().toStdString());
        // A reply that is not JSON or has no id makes the conversion to a string throw, so the run
        // does not go on without its coach.
        const std::string coach = admin("users", {{"email", coachEmail}, {"password", kPassword}})["id"];
        std::vector<std::string> others;
        // Starts at 1 because the coach, as owner, is the thirtieth member: 29 others are created
        // once and added to each of the 20 workspaces, which makes 580 requests.
        for (int i = 1; i < kMembersEach; ++i) {
            others.push_back(admin("users", {{"email", bench::numbered("member-", i) + "@corvane.test"},
                                             {"password", kPassword}})["id"]);
        }
        for (int w = 0; w < kWorkspaces; ++w) {
            const std::string workspace = admin("workspaces", {{"owner", coach}, {"name", bench::numbered("Club ", w)}})["id"];
            for (const std::string& member : others) {
                admin("members", {{"workspace_id", workspace}, {"user_id", member}, {"role", "editor"}});
            }
        }
    }
    // Runs before the members are destroyed, so the process gets up to 30 seconds to end while its
    // folder still exists.
    ~HydrationStandIn() {
        server.terminate();
        server.waitForFinished(30000);
    }

    std::string url() const { return info["url"]; }
    std::string key() const { return info["publishable_key"]; }
    AppConfig config() const { return AppConfig::fromValues(url(), key()); }

    // Sends without waiting. The caller owns the reply, has to turn the event loop until it is
    // finished, and then releases it with `deleteLater`.
    QNetworkReply* post(const std::string& path, const nlohmann::json& body, bool asAdmin) {
        QNetworkRequest request(QUrl(QString::fromStdString(url() + path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (asAdmin) {
            request.setRawHeader("x-admin-token", QByteArray::fromStdString(info["admin_token"].get<std::string>()));
        } else {
            // The same key goes into both headers, as there is no user's token before the sign-in.
            request.setRawHeader("apikey", QByteArray::fromStdString(key()));
            request.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + key()));
        }
        return network.post(request, QByteArray::fromStdString(body.dump()));
    }
    // Sends one admin request and waits for its answer. A body that is not JSON comes back as a
    // discarded value, since parsing is told not to throw.
    nlohmann::json admin(const std::string& route, const nlohmann::json& body) {
        QNetworkReply* reply = post("/admin/" + route, body, true);
        spin([&] { return reply->isFinished(); });
        const auto out = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        return out;
    }

    // Makes a new client for each call and returns it only once the sign-in has succeeded, which
    // `coachId` depends on.
    std::shared_ptr<BackendClient> signedInClient() {
        auto client = std::make_shared<BackendClient>(BackendClient::Options{config()});
        finish(client->signInWithPassword(coachEmail, kPassword));
        return client;
    }
};

HydrationStandIn& standIn() {
    static HydrationStandIn shared;
    return shared;
}

/// A database file of its own, opened before the clock runs.
struct FreshDatabase {
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database =
        std::make_shared<AppDatabase>(AppDatabase::Options{(folder.path() + "/bench.sqlite").toStdString()});
    // Waiting for one read ensures the database has answered before a pull is timed.
    FreshDatabase() { finish(database->setting("warm")); }
    ~FreshDatabase() { database->close(); }
};

// Needs a client with a session: the result of `currentSession()` is dereferenced unchecked.
std::string coachId(const BackendClient& client) { return client.currentSession()->userId; }

void BM_PullRemote20x30(benchmark::State& state) {
    auto client = standIn().signedInClient();
    auto backend = std::make_shared<ClientWorkspaceBackend>(client);
    for (auto _ : state) {
        state.PauseTiming();
        // A new database for each iteration, so that each pull has all 20 x 30 memberships to
        // store.
        auto fresh = std::make_unique<FreshDatabase>();
        WorkspaceRepository repository({fresh->database, backend, coachId(*client)});
        state.ResumeTiming();
        finish(repository.pullRemote());
        state.PauseTiming();
        // Closes and deletes the database off the clock. The repository still exists at this point
        // and must not be used again.
        fresh.reset();
        state.ResumeTiming();
    }
}
// The count is fixed because the library chooses one from timed work alone and would not see the
// cost of the paused setup.
BENCHMARK(BM_PullRemote20x30)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_PullRemoteRequestsAlone(benchmark::State& state) {
    auto client = standIn().signedInClient();
    ClientWorkspaceBackend backend(client);
    // Fetched once beforehand to collect the ids, so that the loop times the two requests and not
    // the walk through the JSON.
    const OrderedJson memberships = finish(backend.fetchMemberships(coachId(*client)));
    std::vector<std::string> ids;
    for (const OrderedJson& member : memberships) {
        ids.push_back(member.at("workspace_id").get<std::string>());
    }
    // The coach's own id joins those of the 20 workspaces, 21 in all.
    ids.push_back(coachId(*client));
    for (auto _ : state) {
        finish(backend.fetchMemberships(coachId(*client)));
        finish(backend.fetchMembers(ids));
    }
}
BENCHMARK(BM_PullRemoteRequestsAlone)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_PullRemoteRepeatWithNothingNew(benchmark::State& state) {
    auto client = standIn().signedInClient();
    auto backend = std::make_shared<ClientWorkspaceBackend>(client);
    FreshDatabase fresh;
    WorkspaceRepository repository({fresh.database, backend, coachId(*client)});
    // The first pull fills the database before the loop, so the timed ones find nothing new.
    finish(repository.pullRemote());
    const auto memberships = finish(repository.listMemberships());
    int emissions = 0;
    Subscription listed = repository.watchMemberships().listen([&](const auto&) { ++emissions; });
    Subscription people = repository.watchPeople(memberships.front().workspace.id).listen([&](const auto&) { ++emissions; });
    // Each of the two streams reports once on its own; waiting for both keeps these reports out of
    // the loop.
    spin([&] { return emissions == 2; });
    for (auto _ : state) {
        finish(repository.pullRemote());
    }
    spin([] { return false; }, 200);  // late re-emits would arrive by now
    // Takes off the two first reports. The figure is the total over all iterations: 5 emissions
    // would show as 3.
    state.counters["reemits"] = emissions - 2;
}
BENCHMARK(BM_PullRemoteRepeatWithNothingNew)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_PasswordSignInToSessionState(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new container brings a new client and session for each sign-in. On the first pass this
        // line may also start the server, which the pause keeps out of the figure.
        auto container = std::make_unique<ProviderContainer>(
            std::vector<ProviderOverride>{appConfigProvider.overrideWithValue(standIn().config())});
        const std::shared_ptr<BackendClient> client = *container->read(supabaseClientProvider);
        const std::shared_ptr<SessionNotifier> session = container->read(sessionProvider);
        spin([] { return false; }, 5);  // the first authentication event
        state.ResumeTiming();
        QFuture<void> signedIn = client->signInWithPassword(standIn().coachEmail, kPassword);
        // The clock stops at the session state, not at the end of the future. A refused sign-in
        // never gets there, so it waits out the 30 seconds, and `finish` then throws its error.
        spin([&] { return session->state().signedIn(); });
        state.PauseTiming();
        finish(signedIn);
        container.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasswordSignInToSessionState)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

void BM_RawPasswordPost(benchmark::State& state) {
    // Built before the loop, which also has the server running before the clock starts.
    const nlohmann::json body{{"email", standIn().coachEmail}, {"password", kPassword}};
    for (auto _ : state) {
        QNetworkReply* reply = standIn().post("/auth/v1/token?grant_type=password", body, false);
        spin([&] { return reply->isFinished(); });
        benchmark::DoNotOptimize(reply->readAll());
        reply->deleteLater();
    }
}
BENCHMARK(BM_RawPasswordPost)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

}  // namespace
}  // namespace corvane
