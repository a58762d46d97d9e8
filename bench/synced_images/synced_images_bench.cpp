// Two figures of synced images, each beside its baseline in the same run:
// - `providerFor` of 1,000 cached keys (trim, pattern test, file name hash, existence check)
//   against bare existence checks of the same 1,000 files (target: within 2x);
// - the hydration of 200 pulled teams whose 50 KB logos are in a stand-in's storage (one download
//   and one cache write per team, one row update each), against the stand-in's own handling time
//   (Server-Timing) and the wall time of the same 200 downloads sent bare (target: under 4 s).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <nlohmann/json.hpp>

#include "bench/support/bench_values.h"
#include "core/backend/backend_client.h"
#include "core/database/setting_keys.h"
#include "core/sync/remote_image_store.h"
#include "core/sync/root_serializer.h"
#include "core/sync/sync_engine.h"
#include "core/sync/synced_image_io.h"
#include "core/sync/synced_image_sync.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using testing::await;

// One timed pass covers this many keys, so the microsecond counters below are per thousand keys
// and not per key.
constexpr int kCachedKeys = 1000;
// Must stay within the 500 rows that LogoScene asks of sync_pull, which fetches a single page;
// above that the row count check would skip the benchmark.
constexpr int kTeams = 200;
// 51,200 bytes a logo, so 200 of them move 10,240,000 bytes per hydration.
constexpr int kLogoBytes = 50 * 1024;

// Both loops run in every iteration over the same files, so their ratio compares like with like.
// Only the provider loop becomes the benchmark's time; the existence loop shows up in the counters
// alone.
void ProviderForThousandCachedKeys(benchmark::State& state) {
    QTemporaryDir folder;
    RemoteImageStore store(RemoteImageStore::Options{folder.path()});
    store.prepare();
    std::vector<std::string> keys;
    std::vector<QString> files;
    for (int i = 0; i < kCachedKeys; ++i) {
        keys.push_back(bench::numbered("ws/team-", i) + "/logo_v1.png");
        // The path that writeCached returns is kept for the baseline, which then probes the very
        // files the keys stand for.
        files.push_back(QString::fromStdString(await(store.writeCached(keys.back(), "png"))));
    }
    double providerNs = 0;
    double existsNs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        int found = 0;
        for (const std::string& key : keys) {
            found += store.providerFor(key).kind == RemoteImageSource::Kind::file ? 1 : 0;
        }
        // Read before the restart below, which sets the timer back to zero for the second loop.
        const auto provider = timer.nsecsElapsed();
        timer.restart();
        for (const QString& file : files) {
            found += QFileInfo::exists(file) ? 1 : 0;
        }
        const auto exists = timer.nsecsElapsed();
        // Each loop adds one per hit, so a full pass gives 1,000 + 1,000 = 2,000. A miss in either
        // loop would time a different path, and the run is dropped.
        if (found != 2 * kCachedKeys) {
            state.SkipWithError("a cached key was not found");
            // SkipWithError only marks the run as failed; the function has to leave the loop
            // itself.
            return;
        }
        providerNs += static_cast<double>(provider);
        existsNs += static_cast<double>(exists);
        // Manual time is given in seconds: 2,500,000 ns becomes 0.0025.
        state.SetIterationTime(static_cast<double>(provider) / 1e9);
    }
    const double n = static_cast<double>(state.iterations());
    // The mean of one pass: 8,000,000 ns over 4 iterations is 2,000 µs, or 2 µs a key.
    state.counters["provider_us"] = providerNs / n / 1e3;
    state.counters["exists_us"] = existsNs / n / 1e3;
    // Taken from the two sums, as the iteration count would cancel out.
    state.counters["ratio"] = providerNs / existsNs;
}
BENCHMARK(ProviderForThousandCachedKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// A stand-in of its own, as a separate process, so its handling never shares this event loop.
class StandInProcess {
public:
    // Starts the process and returns once its info file can be read. If this throws, the
    // destructor below does not run, but the QProcess member's own destructor still kills the
    // child.
    StandInProcess() {
        // QTemporaryDir creates its folder for the owner alone; this also lets other users list
        // and enter it.
        QFile::setPermissions(_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther);
        const QString infoFile = _folder.filePath("info.json");
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _process.start(CORVANE_BACKEND_PROGRAM, {"--folder", _folder.filePath("data"), "--port", "0",
                                                 "--fast", "--no-demo", "--info-file", infoFile});
        // Ends early when the process exits, so a failed start does not cost the full 60 s. A new
        // QFileInfo is made on each check because one object caches the size it has read; a
        // missing file counts as 0.
        const bool up = testing::waitUntil(
            [&] { return QFileInfo(infoFile).size() > 0 || _process.state() == QProcess::NotRunning; },
            60000);
        QFile file(infoFile);
        // The wait also succeeds when the process has ended, hence the second look at its state.
        if (!up || _process.state() == QProcess::NotRunning || !file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("the stand-in did not start");
        }
        _info = nlohmann::json::parse(file.readAll().toStdString());
    }
    ~StandInProcess() {
        _process.terminate();
        _process.waitForFinished(30000);
    }
    std::string url() const { return _info["url"]; }
    std::string key() const { return _info["publishable_key"]; }

    /// A POST as JSON, with the admin token or a user's bearer; the reply's body.
    nlohmann::json post(const std::string& path, const nlohmann::json& body, const std::string& bearer = {}) {
        QNetworkRequest request(QUrl(QString::fromStdString(url() + path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // Without a bearer the call goes out as the admin; with one it carries the publishable key
        // and the user's token, as a client's would.
        if (bearer.empty()) {
            request.setRawHeader("x-admin-token", QByteArray::fromStdString(_info["admin_token"]));
        } else {
            request.setRawHeader("apikey", QByteArray::fromStdString(key()));
            request.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + bearer));
        }
        QNetworkReply* reply = network.post(request, QByteArray::fromStdString(body.dump()));
        testing::waitUntil([&] { return reply->isFinished(); }, 30000);
        // Deletion waits for the event loop, so the reply can still be read on the next line.
        reply->deleteLater();
        // With exceptions off, a body that is not JSON yields a discarded value instead of
        // throwing here.
        return nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
    }

    QNetworkAccessManager network;

private:
    // Declared before the process, so it is destroyed after it: the folder is removed only once
    // the child is gone.
    QTemporaryDir _folder;
    QProcess _process;
    nlohmann::json _info;
};

/// 200 teams of one workspace in the stand-in, each with a 50 KB logo stored under its object path.
struct LogoScene {
    // Declared first, so the server is up before the other members are filled and outlives the
    // client.
    StandInProcess standIn;
    std::string password = "bench-only";
    std::string email = "images@corvane.test";
    std::string token;
    std::string workspace;
    std::shared_ptr<BackendClient> client;
    std::vector<std::string> objects;
    OrderedJson rows = OrderedJson::array();

    // Creates the user and workspace as admin, uploads the logos through the signed-in client,
    // then pushes the team rows and pulls them back, so hydration gets rows as the server serves
    // them.
    LogoScene() {
        const nlohmann::json user = standIn.post("/admin/users", {{"email", email}, {"password", password}});
        token = user["access_token"];
        workspace = standIn.post("/admin/workspaces", {{"owner", user["id"]}})["id"];
        client = std::make_shared<BackendClient>(
            BackendClient::Options{AppConfig::fromValues(standIn.url(), standIn.key())});
        await(client->signInWithPassword(email, password));
        nlohmann::json ops = nlohmann::json::array();
        // Filler bytes and no real picture; only the size matters to the figures.
        const QByteArray logo(kLogoBytes, 'L');
        for (int i = 0; i < kTeams; ++i) {
            const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
            objects.push_back(workspace + "/" + id + "/logo_v1.png");
            await(client->uploadObject("team-logos", objects.back(), logo, "image/png"), 30000);
            ops.push_back({{"op_id", bench::numbered("op-", i)},
                           {"table", "teams"},
                           {"id", id},
                           {"base_version", 0},
                           {"row",
                            {{"id", id},
                             {"workspace_id", workspace},
                             {"sport_id", "football"},
                             {"name", bench::numbered("Team ", i)},
                             {"logo_path", objects.back()},
                             {"logo_version", 1}}}});
        }
        standIn.post("/rest/v1/rpc/sync_push", {{"p_ops", ops}}, token);
        const nlohmann::json page =
            standIn.post("/rest/v1/rpc/sync_pull",
                         {{"p_workspace_id", workspace}, {"p_since_seq", 0}, {"p_limit", 500}}, token);
        for (const auto& element : page["rows"]) {
            // Goes through text to change the JSON type; the keys arrive in the sorted order of
            // the plain type.
            rows.push_back(OrderedJson::parse(element["row"].dump()));
        }
    }
};

void HydrateTwoHundredPulledTeams(benchmark::State& state) {
    LogoScene scene;
    if (scene.rows.size() != kTeams) {
        state.SkipWithError("the stand-in did not serve the teams");
        return;
    }
    double hydrateMs = 0;
    double serverMs = 0;
    double bareMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        auto database = std::make_shared<AppDatabase>(
            AppDatabase::Options{folder.filePath("images.sqlite").toStdString()});
        await(database->setSetting(setting_keys::kActiveWorkspaceId, scene.workspace));
        // All teams go in before the timer starts, in one transaction; the lambda holds its own
        // copy of the rows.
        await(database->transaction([rows = scene.rows](db::DatabaseSession& session) {
            for (const OrderedJson& row : rows) {
                (void)RootApplier::apply(session, SyncRootTable::teams, row);
            }
        }));
        // Declared before the sync object that keeps a pointer to it, so it is destroyed later.
        // The new folder in each iteration makes every logo missing again.
        RemoteImageStore store(RemoteImageStore::Options{folder.filePath("support")});
        store.prepare();
        SyncedImageSync images(
            SyncedImageSync::Options{database, SyncedImageIO::supabase(scene.client), &store, nullptr, {}});
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        // Each row is awaited before the next, so downloads never overlap.
        for (const OrderedJson& row : scene.rows) {
            await(images.hydrateRow(SyncRootTable::teams, row), 30000);
        }
        const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        hydrateMs += elapsed;
        state.SetIterationTime(elapsed / 1e3);

        state.PauseTiming();
        // Counts the outcome in the database, since rows left without a logo would make the
        // hydration look fast.
        const auto cached = await(
            database->customSelect("SELECT COUNT(*) AS n FROM teams WHERE local_logo_path IS NOT NULL"));
        if (cached.front().integer("n") != kTeams) {
            state.SkipWithError("not every logo was hydrated");
            return;
        }
        // The same downloads sent bare, one after another as the hydration sends them.
        timer.restart();
        for (const std::string& object : scene.objects) {
            QNetworkRequest request(QUrl(
                QString::fromStdString(scene.standIn.url() + "/storage/v1/object/team-logos/" + object)));
            request.setRawHeader("apikey", QByteArray::fromStdString(scene.standIn.key()));
            request.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + scene.token));
            QNetworkReply* reply = scene.standIn.network.get(request);
            testing::waitUntil([&] { return reply->isFinished(); }, 30000);
            const QByteArray timing = reply->rawHeader("Server-Timing");
            serverMs += timing.mid(timing.indexOf("dur=") + 4).toDouble();
            reply->deleteLater();
        }
        bareMs += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["hydrate_ms"] = hydrateMs / n;
    // Summed from the bare downloads, not from the requests of the hydration itself.
    state.counters["standin_ms"] = serverMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ratio_to_standin"] = hydrateMs / serverMs;
    state.counters["ratio_to_bare"] = hydrateMs / bareMs;
}
// Fixed at three iterations, as each one repeats the database setup and both rounds of downloads.
BENCHMARK(HydrateTwoHundredPulledTeams)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
