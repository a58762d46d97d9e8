// The sharing pulls against the backend stand-in, each beside its baseline from the same run:
// - `pullMine` of 500 shares addressed to the user into an empty database, with the re-emissions of
//   the shared tactics' inbox stream while it runs (target: a few, not one per row);
// - `pullInbox` of 100 notifications into an empty database, with the inbox stream's re-emissions;
// - the two requests alone through the same client, as the pulls send them (target: each pull under
//   2x its request).
// The stand-in runs as a process of its own, so that its work and the client's do not share an event
// loop.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/qt_bench_run.h"
#include "bench/support/standin_process.h"
#include "core/backend/backend_client.h"
#include "core/config/app_config.h"
#include "features/sharing/data/content_notification_repository.h"
#include "features/sharing/data/share_repository.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using testing::await;

constexpr int kShares = 500;
constexpr int kNotifications = 100;
/// How long a step may take before the run gives up: the machine may be busy with other builds.
constexpr int kLongWaitMs = 600000;

/// The stand-in with a sender and a recipient; the recipient signed in through a backend client.
struct SharingStandIn {
    bench::StandInProcess process{CORVANE_BACKEND_PROGRAM};
    QNetworkAccessManager network;
    std::string senderId;
    std::string userId;
    std::shared_ptr<BackendClient> client;

    SharingStandIn() {
        // Throwaway passwords for users that live only in this run's cluster.
        const std::string password = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        senderId = process.admin(
            network, "users",
            {{"email", "sender@corvane.test"}, {"password", password}, {"nickname", "sender"}})["id"];
        userId = process.admin(
            network, "users",
            {{"email", "reader@corvane.test"}, {"password", password}, {"nickname", "reader"}})["id"];
        const std::string workspace = process.admin(network, "workspaces", {{"owner", senderId}})["id"];
        for (int i = 0; i < kShares; ++i) {
            process.admin(network, "shares",
                          {{"entity_type", "tactic"},
                           {"entity_id", "tactic-" + std::to_string(i)},
                           {"workspace_id", workspace},
                           {"from", senderId},
                           {"to", userId}});
        }
        process.admin(
            network, "notifications",
            {{"user", userId}, {"actor", senderId}, {"entity_prefix", "tactic"}, {"count", kNotifications}});
        const nlohmann::json& info = process.info();
        client = std::make_shared<BackendClient>(BackendClient::Options{AppConfig::fromValues(
            info["url"].get<std::string>(), info["publishable_key"].get<std::string>())});
        await(client->signInWithPassword("reader@corvane.test", password), kLongWaitMs);
    }
};

/// Made on first use, deleted by `main` while the application still runs.
SharingStandIn* g_standIn = nullptr;

SharingStandIn& standIn() {
    if (g_standIn == nullptr) {
        g_standIn = new SharingStandIn();
    }
    return *g_standIn;
}

/// The future's result; sleeps in the event loop until it is there, since a polling wait would spin
/// beside the database worker and the socket and time the scheduler more than the pull.
template <typename T>
T sleepUntilDone(QFuture<T> future) {
    QFutureWatcher<T> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished()) {
        loop.exec();
    }
    if constexpr (std::is_void_v<T>) {
        future.waitForFinished();
    } else {
        return future.result();
    }
}

/// An empty device of the recipient.
struct Device {
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database =
        std::make_shared<AppDatabase>(AppDatabase::Options{folder.filePath("bench.sqlite").toStdString()});
    std::shared_ptr<ProfileRepository> profiles = std::make_shared<ProfileRepository>(
        ProfileRepository::Options{standIn().client, database, standIn().userId});
    sharing::SharingSources sources{standIn().client, database, profiles, standIn().userId};
    ~Device() { database->close(); }
};

/// Runs `pull` on a fresh device per iteration, counting what `watch` reports after its first value.
template <typename Watch, typename Pull>
void measurePull(benchmark::State& state, Watch watch, Pull pull) {
    standIn();
    double reemissions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto device = std::make_unique<Device>();
        int reports = 0;
        Subscription listening = watch(*device).listen([&reports](const auto&) { ++reports; });
        testing::waitUntil([&] { return reports > 0; }, kLongWaitMs);
        const int before = reports;
        state.ResumeTiming();
        sleepUntilDone(pull(*device));
        state.PauseTiming();
        // The streams publish after the commit: give the last report its turn.
        testing::drainEvents();
        reemissions += reports - before;
        listening.cancel();
        device.reset();
        state.ResumeTiming();
    }
    state.counters["reemissions"] = benchmark::Counter(reemissions, benchmark::Counter::kAvgIterations);
}

void BM_PullMineOf500Shares(benchmark::State& state) {
    measurePull(
        state,
        [](Device& device) {
            return sharing::ShareRepository(device.sources).watchInbox(sharing::ContentEntityType::tactic);
        },
        [](Device& device) { return sharing::ShareRepository(device.sources).pullMine(); });
}
BENCHMARK(BM_PullMineOf500Shares)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PullInboxOf100Notifications(benchmark::State& state) {
    measurePull(
        state,
        [](Device& device) { return sharing::ContentNotificationRepository(device.sources).watchInbox(); },
        [](Device& device) { return sharing::ContentNotificationRepository(device.sources).pullInbox(); });
}
BENCHMARK(BM_PullInboxOf100Notifications)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

/// Baselines: the pulls' own requests (the same columns, embedded profiles, order and limit) through
/// the same client, nothing stored.
void BM_SharesRequestAlone(benchmark::State& state) {
    SharingStandIn& s = standIn();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            sleepUntilDone(s.client->select("content_shares", sharing::ShareRepository::kPullColumns)));
    }
}
BENCHMARK(BM_SharesRequestAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_NotificationsRequestAlone(benchmark::State& state) {
    SharingStandIn& s = standIn();
    for (auto _ : state) {
        benchmark::DoNotOptimize(sleepUntilDone(s.client->selectOrdered(
            "content_notifications", sharing::ContentNotificationRepository::kPullColumns, {},
            sharing::ContentNotificationRepository::kPullOrder,
            sharing::ContentNotificationRepository::kInboxLimit)));
    }
}
BENCHMARK(BM_NotificationsRequestAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace corvane

// The stand-in (and its cluster) is stopped before the application goes.
int main(int argc, char** argv) {
    return corvane::bench::runUnderApplication(argc, argv, [] { delete corvane::g_standIn; });
}
