// Importing a 30-player squad from the stand-in with 150 ms added to every proxy call: the squad
// and season lists read through `teamSquad`, then each player enriched with its profile (the
// service's squad rows carry no height, so every player asks once) and created through the
// player repository and the write path into a fresh team. Baseline: the round trips made times the
// injected latency (target: a ratio under 1.2, that is the import adds little beyond its waits).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "bench/support/bench_values.h"
#include "core/backend/backend_client.h"
#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "core/secure_storage/secure_storage.h"
#include "core/sync/mutation_writer.h"
#include "features/import/data/sports_api_key_store.h"
#include "features/import/data/sports_import_service.h"
#include "features/import/data/sports_proxy_client.h"
#include "features/roster/data/player_repository.h"
#include "tests/support/qt_wait.h"

namespace corvane::import {
namespace {

using ::corvane::testing::await;

// Used both for the delay the server is told to add and for the baseline counter, so the two
// cannot drift apart.
constexpr int kLatencyMs = 150;

// A stand-in of its own for the run, a user with a key, and a database with the write path.
struct ImportBenchScene {
    // Declared first and so destroyed last: the server process and the database both keep their
    // files in it.
    QTemporaryDir folder;
    QProcess server;
    nlohmann::json info;
    std::shared_ptr<BackendClient> backend;
    std::shared_ptr<SportsProxyClient> client;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<roster::PlayerRepository> players;
    std::shared_ptr<SportsImportService> service;
    // Raised by the client's call wrapper and set to zero by the benchmark before each import.
    int roundTrips = 0;
    int teams = 0;

    // The steps depend on each other: the server's info file gives the address and tokens, the
    // user must exist before signing in, and the delay needs the signed-in user's id.
    ImportBenchScene() {
        // The cluster's own user (postgres, when run as root) must reach the folder.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther);
        const QString infoFile = folder.path() + "/info.json";
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(CORVANE_BACKEND_PROGRAM, {"--folder", folder.path() + "/s", "--port", "0", "--fast",
                                               "--no-demo", "--info-file", infoFile});
        // Also ends the wait when the process exits, so a failed start shows at once and not after
        // 90 seconds. The size is tested because the file can exist before anything is written to
        // it.
        const bool started = ::corvane::testing::waitUntil(
            [&] { return QFile(infoFile).size() > 0 || server.state() == QProcess::NotRunning; }, 90000);
        // An exited server ends the wait successfully too, so its state is looked at again before
        // the info file is read.
        if (!started || server.state() == QProcess::NotRunning) {
            throw std::runtime_error("the stand-in did not start");
        }
        QFile file(infoFile);
        file.open(QIODevice::ReadOnly);
        info = nlohmann::json::parse(file.readAll().toStdString());

        backend = std::make_shared<BackendClient>(BackendClient::Options{AppConfig::fromValues(
            info["url"].get<std::string>(), info["publishable_key"].get<std::string>())});
        // Reads the address and the admin token from info, so it cannot come before the parsing
        // above.
        adminPost("users", {{"email", "import-bench@corvane.test"}, {"password", "bench-only"}});
        await(backend->signInWithPassword("import-bench@corvane.test", "bench-only"));
        const std::string userId = backend->currentSession()->userId;
        // Keeps secrets in memory, so a run leaves nothing in the machine's own key store.
        auto storage = std::make_shared<SecureStorage>(std::make_shared<InMemorySecureStore>(),
                                                       std::vector<std::shared_ptr<SecureStore>>{});
        auto keys = std::make_shared<SportsApiKeyStore>(SportsApiKeyStore::Options{storage, backend});
        await(keys->write("bench-key"));
        // Names the proxy path and this user, so the delay is asked for on the calls to be
        // measured and not on signing in or on the admin calls.
        adminPost("faults", {{"kind", "slow"},
                             {"path", "/functions/v1/sports-proxy"},
                             {"user", userId},
                             {"count", -1},
                             {"delay_ms", kLatencyMs}});

        const SportsProxyClient::Invoke invoke = SportsProxyClient::invokeThrough(backend);
        // Counts each call as it is made, whether or not it succeeds, then passes it on. The
        // closure holds `this`, so the client must not be called once the scene is gone.
        client = std::make_shared<SportsProxyClient>(
            SportsProxyClient::Options{[this, invoke](std::string sport, std::string path) {
                                           ++roundTrips;
                                           return invoke(std::move(sport), std::move(path));
                                       },
                                       [keys] {
                                           return keys->hasKey();
                                       }});
        database = std::make_shared<AppDatabase>(AppDatabase::Options{
            folder.filePath("corvanes.sqlite").toStdString(), SystemClock::shared(), std::nullopt});
        auto writer = std::make_shared<MutationWriter>(MutationWriter::Options{database, [] {
                                                                               }});
        players =
            std::make_shared<roster::PlayerRepository>(roster::PlayerRepository::Options{database, writer});
        // Takes the same client that the benchmark calls directly, so the profile requests land in
        // the same counter as the list requests.
        service = std::make_shared<SportsImportService>(SportsImportService::Options{players, client});
    }

    // Releases the users of the database before the database itself, the service first because it
    // also holds the player repository. Only then is the server stopped, and waiting for its exit
    // lets it finish with the folder before that is removed.
    ~ImportBenchScene() {
        service.reset();
        players.reset();
        database.reset();
        server.terminate();
        server.waitForFinished(30000);
    }

    // Posts to the server's admin side and waits up to 30 seconds for the reply, so a call returns
    // before the next setup step begins. A status of 300 or more throws, which ends the setup.
    void adminPost(const std::string& route, const nlohmann::json& body) {
        QNetworkAccessManager network;
        QNetworkRequest request(
            QUrl(QString::fromStdString(info["url"].get<std::string>() + "/admin/" + route)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("x-admin-token",
                             QByteArray::fromStdString(info["admin_token"].get<std::string>()));
        QNetworkReply* reply = network.post(request, QByteArray::fromStdString(body.dump()));
        ::corvane::testing::waitUntil([&] { return reply->isFinished(); }, 30000);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        if (status >= 300) {
            throw std::runtime_error("the stand-in's admin API refused " + route);
        }
    }

    // The counter only grows, so each import gets a team of its own and finds no players left from
    // the one before.
    std::string freshTeam() {
        const std::string id = bench::numbered("team-", ++teams);
        const Timestamp now = SystemClock::shared()->now();
        db::TeamsCompanion team = db::TeamsCompanion::insert(id, "football", "Harbour City", now, now);
        team.workspaceId = std::string("bench-workspace");
        await(database->insert(team));
        return id;
    }
};

void BM_ImportSquadWithLatency(benchmark::State& state) {
    ImportBenchScene scene;
    std::size_t imported = 0;
    for (auto _ : state) {
        // Creating the team is preparation and stays out of the time. The counter is cleared here
        // too, so it holds the trips of one import, not the sum.
        state.PauseTiming();
        const std::string teamId = scene.freshTeam();
        scene.roundTrips = 0;
        state.ResumeTiming();
        std::vector<SportsCatalogItem> squad =
            await(scene.client->teamSquad(2024, "football", "9004"), 60000);
        for (SportsCatalogItem& item : squad) {
            item.heightCm = std::nullopt;  // as the service's squad rows come
        }
        // The first wait may take 60 seconds and this one 120, since each player can add a delayed
        // profile request.
        imported = await(scene.service->importPlayers(std::move(squad), teamId), 120000).size();
    }
    state.counters["players"] = static_cast<double>(imported);
    state.counters["round_trips"] = scene.roundTrips;
    // Describes the last iteration and counts the waits as if they came one after another: 40
    // round trips would give 6000 ms. It is to be set against the measured time of one import.
    state.counters["baseline_ms"] = scene.roundTrips * kLatencyMs;
}
// Real time is needed because the import mostly waits for replies, which CPU time would leave out.
// The fixed count of two keeps the library from repeating an import that takes seconds.
BENCHMARK(BM_ImportSquadWithLatency)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace corvane::import
