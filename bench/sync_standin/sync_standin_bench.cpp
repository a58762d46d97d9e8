// The sync engine against the backend stand-in, each figure beside its baseline from the same run:
// - the push of 1,000 dirty tactics (22 placements and 4 frames each) in chunks of 100, beside the
//   stand-in's own handling time of those requests (Server-Timing) summed: target under 5 s in
//   all, the client's share (serialising, the wire, the results written back) under 2 ms a root;
// - the pull of a workspace of 1,000 tactics into an empty database, beside a bare fetch of the
//   same pages: target under 5 s, with the peak resident memory of each stated;
// - a quiet pass (the heads read, nothing to pull or push): target under 20 ms.
// The push goes through the engine's transport with its `push` slot sending the same request as the
// backend client does, so that the reply's Server-Timing can be read.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QTemporaryDir>
#include <QUuid>
#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "bench/support/peak_memory.h"
#include "bench/support/standin_process.h"
#include "core/backend/backend_client.h"
#include "core/config/app_config.h"
#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/json/json.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/sync_engine.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using Clock = std::chrono::steady_clock;
using testing::await;

constexpr int kTactics = 1000;
constexpr int kPlacements = 22;
constexpr int kFrames = 4;
/// How long a step may take before the run gives up: the machine may be busy with other builds.
constexpr int kLongWaitMs = 600000;

std::string benchId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using bench::peakMemoryMb;
using bench::resetPeakMemory;

/// The stand-in as a process of its own, with one user signed in through a backend client.
struct SyncStandIn {
    bench::StandInProcess process{CORVANE_BACKEND_PROGRAM};
    QNetworkAccessManager network;
    nlohmann::json info = process.info();
    std::string userId;
    std::shared_ptr<BackendClient> client;

    SyncStandIn() {
        // A throwaway password for a user that lives only in this run's cluster.
        const std::string password = benchId();
        userId = admin("users", {{"email", "sync-bench@corvane.test"}, {"password", password}})["id"];
        client = std::make_shared<BackendClient>(BackendClient::Options{AppConfig::fromValues(
            info["url"].get<std::string>(), info["publishable_key"].get<std::string>())});
        await(client->signInWithPassword("sync-bench@corvane.test", password), kLongWaitMs);
    }
    std::string newWorkspace() { return admin("workspaces", {{"owner", userId}})["id"]; }

    nlohmann::json admin(const std::string& route, const nlohmann::json& body) {
        QNetworkRequest request(
            QUrl(QString::fromStdString(info["url"].get<std::string>() + "/admin/" + route)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("x-admin-token",
                             QByteArray::fromStdString(info["admin_token"].get<std::string>()));
        QNetworkReply* reply = network.post(request, QByteArray::fromStdString(body.dump()));
        testing::waitUntil([&] { return reply->isFinished(); }, 30000);
        const nlohmann::json out = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        return out;
    }

    /// `sync_push` as the backend client sends it; adds the stand-in's handling time to `serverMs`.
    QFuture<OrderedJson> timedPush(OrderedJson operations, double* serverMs) {
        QNetworkRequest request(
            QUrl(QString::fromStdString(info["url"].get<std::string>() + "/rest/v1/rpc/sync_push")));
        request.setRawHeader("apikey", QByteArray::fromStdString(info["publishable_key"].get<std::string>()));
        request.setRawHeader("Authorization",
                             QByteArray::fromStdString("Bearer " + client->currentSession()->accessToken));
        request.setRawHeader("Accept", "application/json");
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        const OrderedJson body{{"p_ops", std::move(operations)}};
        QNetworkReply* reply = network.post(request, QByteArray::fromStdString(body.dump()));
        auto promise = std::make_shared<QPromise<OrderedJson>>();
        promise->start();
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise, serverMs] {
            reply->deleteLater();
            const QByteArray timing = reply->rawHeader("Server-Timing");
            *serverMs += timing.mid(timing.indexOf("dur=") + 4).toDouble();
            const auto parsed = OrderedJson::parse(reply->readAll().toStdString(), nullptr, false);
            if (parsed.is_object()) {
                promise->addResult(parsed);
            } else {
                promise->setException(std::make_exception_ptr(std::runtime_error("sync_push failed")));
            }
            promise->finish();
        });
        return promise->future();
    }
};

bool g_failed = false;             // the run's exit status says whether a step failed
SyncStandIn* g_standIn = nullptr;  // made on first use, ended by main before the application

SyncStandIn& standIn() {
    if (!g_standIn) {
        g_standIn = new SyncStandIn();
    }
    return *g_standIn;
}

/// A database of its own whose active workspace is `workspace`.
struct BenchDevice {
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<SyncEngine> engine;

    BenchDevice(const std::string& workspace, std::optional<SyncTransport> transport) {
        database = std::make_shared<AppDatabase>(
            AppDatabase::Options{folder.filePath("bench.sqlite").toStdString()});
        await(database->setSetting(setting_keys::kActiveWorkspaceId, workspace), kLongWaitMs);
        SyncEngine::Options options;
        options.database = database;
        options.transport = std::move(transport);
        options.isOnline = [] {
            return QtFuture::makeReadyFuture(true);
        };
        options.isSignedIn = [] {
            return true;
        };
        options.documentsDirectory = [path = folder.path().toStdString()] {
            return std::filesystem::path(path);
        };
        engine = std::make_shared<SyncEngine>(std::move(options));
    }

    /// 1,000 tactics of a small board, dirty and queued as the write path leaves them.
    void seedDirtyTactics(const std::string& workspace) {
        await(database->run([workspace](db::DatabaseSession& session) {
            const Timestamp now = SystemClock::shared()->now();
            for (int t = 0; t < kTactics; ++t) {
                const std::string id = benchId();
                session.insert(db::TacticsCompanion{
                    .id = id, .workspaceId = workspace, .name = "Bench", .createdAt = now, .updatedAt = now});
                for (int p = 0; p < kPlacements; ++p) {
                    session.insert(
                        db::TacticPlacementsCompanion{.id = benchId(),
                                                      .tacticId = id,
                                                      .side = std::string(p < 11 ? "own" : "opposition"),
                                                      .canonicalX = 0.04 * p,
                                                      .canonicalY = 0.5,
                                                      .displayOrder = std::int64_t{p},
                                                      .createdAt = now,
                                                      .updatedAt = now});
                }
                for (int f = 0; f < kFrames; ++f) {
                    session.insert(db::TacticFramesCompanion{.id = benchId(),
                                                             .tacticId = id,
                                                             .frameIndex = std::int64_t{f},
                                                             .createdAt = now,
                                                             .updatedAt = now});
                }
                MutationWriter::markDirty(session, SyncRoot{SyncRootTable::tactics, id}, now);
            }
        }),
              kLongWaitMs);
    }
    std::int64_t count(const char* table) {
        return await(database->customSelect(std::string("SELECT COUNT(*) AS n FROM ") + table), kLongWaitMs)
            .front()
            .integer("n");
    }
};

SyncTransport timedTransport(double* serverMs) {
    SyncStandIn& s = standIn();
    SyncTransport transport = SyncTransport::supabase(s.client);
    transport.push = [&s, serverMs](OrderedJson operations) {
        return s.timedPush(std::move(operations), serverMs);
    };
    return transport;
}

void PushOf1000DirtyTacticsInChunksOf100Body(benchmark::State& state) {
    const std::string workspace = standIn().newWorkspace();
    double serverMs = 0;
    double wallMs = 0;
    for (auto _ : state) {
        BenchDevice device(workspace, timedTransport(&serverMs));
        device.seedDirtyTactics(workspace);
        const double before = serverMs;
        const auto start = Clock::now();
        await(device.engine->push(), kLongWaitMs);
        const double elapsed = millisecondsSince(start);
        state.SetIterationTime(elapsed / 1000.0);
        wallMs += elapsed;
        if (device.count("sync_outbox") != 0 || serverMs == before) {
            g_failed = true;
            state.SkipWithError("the push left work behind");
            return;
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["server_ms"] = serverMs / n;
    state.counters["client_ms_per_root"] = (wallMs - serverMs) / n / kTactics;
}

/// A workspace of 1,000 tactics in the cloud, pushed once.
const std::string& pulledWorkspace() {
    static const std::string workspace = [] {
        const std::string id = standIn().newWorkspace();
        BenchDevice device(id, SyncTransport::supabase(standIn().client));
        device.seedDirtyTactics(id);
        await(device.engine->push(), kLongWaitMs);
        return id;
    }();
    return workspace;
}

void PullOfAWorkspaceOf1000TacticsIntoAnEmptyDatabaseBody(benchmark::State& state) {
    const std::string workspace = pulledWorkspace();
    double peak = 0;
    for (auto _ : state) {
        BenchDevice device(workspace, SyncTransport::supabase(standIn().client));
        await(device.database->setting(setting_keys::kActiveWorkspaceId), kLongWaitMs);  // the file is open
        resetPeakMemory();
        const auto start = Clock::now();
        await(device.engine->pull(), kLongWaitMs);
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
        peak = std::max(peak, peakMemoryMb());
        if (device.count("tactics") != kTactics ||
            device.count("tactic_placements") != kTactics * kPlacements) {
            g_failed = true;
            state.SkipWithError("the pull did not bring every tactic");
            return;
        }
    }
    state.counters["peak_rss_mb"] = peak;
}

void BareFetchOfTheSamePagesBody(benchmark::State& state) {
    const std::string workspace = pulledWorkspace();
    SyncTransport transport = SyncTransport::supabase(standIn().client);
    double peak = 0;
    for (auto _ : state) {
        resetPeakMemory();
        const auto start = Clock::now();
        std::int64_t cursor = 0;
        std::size_t rows = 0;
        while (true) {
            const OrderedJson page =
                await(transport.pull(workspace, cursor, SyncEngine::kPageLimit), kLongWaitMs);
            rows += page.value("rows", OrderedJson::array()).size();
            cursor = page.value("next_seq", cursor);
            if (!page.value("has_more", false)) {
                break;
            }
        }
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
        peak = std::max(peak, peakMemoryMb());
        if (rows < static_cast<std::size_t>(kTactics)) {
            g_failed = true;
            state.SkipWithError("the pages did not hold every tactic");
            return;
        }
    }
    state.counters["peak_rss_mb"] = peak;
}

void AQuietPassBody(benchmark::State& state) {
    const std::string workspace = pulledWorkspace();
    BenchDevice device(workspace, SyncTransport::supabase(standIn().client));
    await(device.engine->syncNow(), kLongWaitMs);  // up to the head: from now on there is nothing to do
    for (auto _ : state) {
        const auto start = Clock::now();
        await(device.engine->syncNow(), 60000);
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
    }
    if (device.count("sync_outbox") != 0) {
        g_failed = true;
        state.SkipWithError("the quiet pass found work");
    }
}

/// A failed step (the stand-in gone, a time limit) ends the benchmark with its error instead of the
/// process, so that the stand-in is still stopped.
template <void (*Body)(benchmark::State&)>
void guarded(benchmark::State& state) {
    try {
        Body(state);
    } catch (const std::exception& error) {
        g_failed = true;
        state.SkipWithError(error.what());
    }
}

BENCHMARK(guarded<PushOf1000DirtyTacticsInChunksOf100Body>)
    ->Name("PushOf1000DirtyTacticsInChunksOf100")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(guarded<PullOfAWorkspaceOf1000TacticsIntoAnEmptyDatabaseBody>)
    ->Name("PullOfAWorkspaceOf1000TacticsIntoAnEmptyDatabase")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(guarded<BareFetchOfTheSamePagesBody>)
    ->Name("BareFetchOfTheSamePages")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(guarded<AQuietPassBody>)
    ->Name("AQuietPass")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(50);

}  // namespace
}  // namespace corvane

// The stand-in (and its cluster) is stopped before the application goes.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete corvane::g_standIn;
    return corvane::g_failed ? 1 : 0;
}
