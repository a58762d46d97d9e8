// Live sessions, each figure beside its baseline from the same run:
// - an op's round trip between two members on loopback through the stand-in: `sendOp` on A, the op
//   written into B's database, an op back from B to A; p50 and p99 over 500 ops, beside a bare
//   broadcast echo of the same payload between two raw sockets on the same channel (targets: p50
//   under 15 ms, p99 under 50 ms, within 3x of the echo);
// - the board's peer overlay with 8 cursors and 20 rings painted into an offscreen image (target:
//   under 1 ms of CPU time);
// - a live op from one member's edit to the other member's rebuilt board, each side a real
//   live-session controller over its own database (A writes the move and broadcasts it; B's
//   controller writes it through the write path and B reads the board back), interleaved op by op
//   with the bare broadcast echo; p50 and p99 of each over 500 ops and the median of the per-pair
//   ratios with their range (targets: p99 under 50 ms and within 10x of the echo).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>
#include <QWebSocket>
#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/standin_process.h"
#include "core/backend/backend_client.h"
#include "core/backend/realtime_client.h"
#include "core/database/tables/all_tables.h"
#include "core/sync/mutation_writer.h"
#include "features/tactics/data/live/supabase_tactic_session_channel.h"
#include "features/tactics/data/live/tactic_session.h"
#include "features/tactics/data/repository/tactic_repository.h"
#include "features/tactics/domain/editing/board_delta_codec.h"
#include "features/tactics/presentation/canvas/field_live_overlay_layer.h"
#include "features/tactics/presentation/live/tactic_live_session_controller.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using SteadyClock = std::chrono::steady_clock;
using testing::await;
using namespace tactics;

constexpr int kOps = 500;
constexpr int kLongWaitMs = 600000;

std::string liveBenchId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

double millisecondsBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

struct Member {
    std::string id;
    std::string accessToken;
    std::unique_ptr<BackendClient> client;
};

/// The stand-in as a process of its own, with an owner and an editor of one workspace and a tactic.
struct LiveStandIn {
    bench::StandInProcess process{CORVANE_BACKEND_PROGRAM};
    QNetworkAccessManager network;
    nlohmann::json info = process.info();
    Member owner = member("owner");
    Member editor = member("editor");
    std::string workspace;
    std::string tacticId = liveBenchId();
    // A second tactic whose channel carries only the echo's frames.
    std::string echoTacticId = liveBenchId();

    LiveStandIn() {
        workspace = admin("workspaces", {{"owner", owner.id}, {"name", "Club"}})["id"];
        admin(
            "members",
            {{"workspace_id", workspace}, {"user_id", editor.id}, {"role", "editor"}, {"status", "active"}});
        OrderedJson ops = OrderedJson::array();
        for (const std::string& id : {tacticId, echoTacticId}) {
            OrderedJson op = OrderedJson::object();
            op["op_id"] = liveBenchId();
            op["table"] = "tactics";
            op["id"] = id;
            op["base_version"] = 0;
            op["row"] = OrderedJson{{"id", id}, {"workspace_id", workspace}};
            ops.push_back(std::move(op));
        }
        await(owner.client->rpc("sync_push", OrderedJson{{"p_ops", std::move(ops)}}), kLongWaitMs);
    }

    Member member(const std::string& label) {
        const std::string email = label + "." + liveBenchId() + "@corvane.test";
        // A throwaway password for a user that lives only in this run's cluster.
        const nlohmann::json made = admin("users", {{"email", email}, {"password", liveBenchId()}});
        Member m{made["id"], made["access_token"],
                 std::make_unique<BackendClient>(BackendClient::Options{AppConfig::fromValues(
                     info["url"].get<std::string>(), info["publishable_key"].get<std::string>())})};
        m.client->restoreSession(BackendSession{m.accessToken, made.value("refresh_token", std::string()),
                                                m.id, email,
                                                time::fromEpochMilliseconds(4'000'000'000'000LL)});
        return m;
    }

    nlohmann::json admin(const std::string& route, const nlohmann::json& body) {
        const nlohmann::json out = process.admin(network, route, body);
        if (!out.is_object()) {
            throw std::runtime_error("the stand-in refused /admin/" + route);
        }
        return out;
    }
};

bool g_failed = false;
LiveStandIn* g_standIn = nullptr;  // made on first use, ended by main before the application

LiveStandIn& standIn() {
    if (!g_standIn) {
        g_standIn = new LiveStandIn();
    }
    return *g_standIn;
}

/// A move of one placement, as the editor would send it.
BoardDelta moveOf(const std::string& tacticId, int i) {
    const Timestamp at = time::fromEpochMilliseconds(1'750'000'000'000LL + i);
    BoardDelta delta;
    delta.placements.push_back(db::TacticPlacement{"p1", tacticId, std::nullopt, "own", std::string("CM"),
                                                   0.2 + 0.001 * (i % 500), 0.5, 0.0, 0, at, at});
    return delta;
}

std::shared_ptr<TacticSession> sessionOf(Member& m, const std::string& tacticId) {
    auto session = std::make_shared<TacticSession>(
        tacticId,
        std::make_unique<SupabaseTacticSessionChannel>(m.client->realtime(), m.id,
                                                       TacticSession::topicFor(tacticId)),
        TacticPeer{.userId = m.id, .displayName = m.id.substr(0, 4), .canWrite = true});
    await(session->join(), kLongWaitMs);
    return session;
}

void LiveOpRoundTripBody(benchmark::State& state) {
    LiveStandIn& s = standIn();
    // B's device: a database of its own holding the tactic.
    testing::TempDatabase file;
    auto database = file.open();
    auto writer = std::make_shared<MutationWriter>(MutationWriter::Options{database, [] {
                                                                           }});
    int ids = 0;
    auto repository = TacticRepository::create(
        {database, writer, [&ids] { return "id-" + std::to_string(++ids); }, SystemClock::shared(), nullptr});
    const Timestamp now = SystemClock::shared()->now();
    await(database->insert(db::WorkspacesCompanion::insert(s.workspace, "Club", s.owner.id, now, now)),
          kLongWaitMs);
    await(database->insert(db::TacticsCompanion{.id = s.tacticId,
                                                .workspaceId = s.workspace,
                                                .name = "Bench",
                                                .createdAt = now,
                                                .updatedAt = now}),
          kLongWaitMs);

    auto a = sessionOf(s.owner, s.tacticId);
    auto b = sessionOf(s.editor, s.tacticId);
    int backs = 0;
    Subscription onB = b->messages().listen([&](const TacticSessionMessage& message) {
        const auto* op = std::get_if<TacticOpMessage>(&message.value);
        if (op == nullptr) {
            return;
        }
        const std::int64_t seq = op->localSeq;
        repository->mirrorBoardDelta(s.tacticId, op->delta).then([b, seq](QFuture<void>) {
            BoardDelta back;
            back.removedNoteIds.insert("ack-" + std::to_string(seq));
            b->sendOp(back, TacticOpVerb::deleted);
        });
    });
    Subscription onA = a->messages().listen([&](const TacticSessionMessage& message) {
        if (std::holds_alternative<TacticOpMessage>(message.value)) {
            ++backs;
        }
    });
    std::vector<double> trips;
    for (auto _ : state) {
        trips.clear();
        for (int i = 0; i < kOps; ++i) {
            const int expected = backs + 1;
            const auto start = SteadyClock::now();
            a->sendOp(moveOf(s.tacticId, i), TacticOpVerb::moved);
            if (!testing::waitUntil([&] { return backs >= expected; }, 10000)) {
                throw std::runtime_error("an op did not come back");
            }
            trips.push_back(millisecondsBetween(start, SteadyClock::now()));
        }
        state.SetIterationTime(percentile(trips, 0.5) / 1000.0);
    }
    state.counters["p50_ms"] = percentile(trips, 0.5);
    state.counters["p99_ms"] = percentile(trips, 0.99);
    a->dispose();
    b->dispose();
    testing::drainEvents();
}

// Two raw sockets on the same channel, one echoing what the other sends.
struct RawPeer {
    QWebSocket socket;
    std::string joinRef;
    int ref = 0;
    int received = 0;
    bool echo = false;
    std::string topic;

    RawPeer(const LiveStandIn& s, const Member& m, const std::string& tacticId, bool echoes) : echo(echoes) {
        topic = "realtime:tactic:" + tacticId;
        QUrl url(QString::fromStdString(s.info["url"].get<std::string>() + "/realtime/v1/websocket"));
        url.setScheme("ws");
        url.setQuery(
            QString::fromStdString("apikey=" + s.info["publishable_key"].get<std::string>() + "&vsn=1.0.0"));
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const auto frame = nlohmann::json::parse(text.toStdString(), nullptr, false);
            if (frame.is_object() && frame.value("event", "") == "broadcast") {
                ++received;
                if (echo) {
                    push("broadcast", frame["payload"]);
                }
            }
        });
        socket.open(url);
        testing::waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 30000);
        // As the app's realtime client does: no wait for the peer's delayed ACK between frames.
        if (auto* tcp = socket.findChild<QAbstractSocket*>()) {
            tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        }
        joinRef = std::to_string(ref + 1);
        push("phx_join", {{"config",
                           {{"broadcast", {{"ack", true}, {"self", false}}},
                            {"presence", {{"key", m.id}, {"enabled", false}}},
                            {"private", true}}},
                          {"access_token", m.accessToken}});
    }
    void push(const std::string& event, const nlohmann::json& payload) {
        socket.sendTextMessage(QString::fromStdString(nlohmann::json{
            {"topic", topic},
            {"event", event},
            {"payload", payload},
            {"ref", std::to_string(++ref)},
            {"join_ref", joinRef}}.dump()));
    }
};

/// The frame of one move op, as the echo sends it.
nlohmann::json echoPayload(LiveStandIn& s) {
    TacticOpMessage op{
        .actorId = s.owner.id, .localSeq = 1, .verb = TacticOpVerb::moved, .delta = moveOf(s.tacticId, 0)};
    return nlohmann::json::parse(
        json::compact(OrderedJson{{"type", "broadcast"}, {"event", "op"}, {"payload", op.toJson()}}));
}

void BareBroadcastEchoBody(benchmark::State& state) {
    LiveStandIn& s = standIn();
    RawPeer a(s, s.owner, s.tacticId, false);
    RawPeer b(s, s.editor, s.tacticId, true);
    testing::waitUntil([] { return false; }, 300);  // both joins answered
    const nlohmann::json payload = echoPayload(s);
    std::vector<double> trips;
    for (auto _ : state) {
        trips.clear();
        for (int i = 0; i < kOps; ++i) {
            const int expected = a.received + 1;
            const auto start = SteadyClock::now();
            a.push("broadcast", payload);
            if (!testing::waitUntil([&] { return a.received >= expected; }, 10000)) {
                throw std::runtime_error("the echo did not come back");
            }
            trips.push_back(millisecondsBetween(start, SteadyClock::now()));
        }
        state.SetIterationTime(percentile(trips, 0.5) / 1000.0);
    }
    state.counters["p50_ms"] = percentile(trips, 0.5);
    state.counters["p99_ms"] = percentile(trips, 0.99);
}

/// One member's editor without its screen: a database holding the tactic, its repository and the
/// live-session controller the editor follows.
struct ControllerSide {
    testing::TempDatabase file;
    std::shared_ptr<AppDatabase> database = file.open();
    int ids = 0;
    std::shared_ptr<TacticRepository> repository;
    LiveTacticSessions liveSet;
    std::unique_ptr<TacticLiveSessionController> controller;
    int rebuilt = 0;
    double lastX = 0;

    ControllerSide(LiveStandIn& s, Member& m) {
        auto writer = std::make_shared<MutationWriter>(MutationWriter::Options{database, [] {}});
        repository = TacticRepository::create(
            {database, writer, [this] { return "id-" + std::to_string(++ids); }, SystemClock::shared(), nullptr});
        const Timestamp now = SystemClock::shared()->now();
        await(database->insert(db::WorkspacesCompanion::insert(s.workspace, "Club", s.owner.id, now, now)),
              kLongWaitMs);
        await(database->insert(db::TacticsCompanion{
                  .id = s.tacticId, .workspaceId = s.workspace, .name = "Bench", .createdAt = now, .updatedAt = now}),
              kLongWaitMs);
        TacticLiveSessionController::Dependencies deps;
        deps.tacticId = s.tacticId;
        deps.newSession = [&m, tacticId = s.tacticId] {
            return std::make_shared<TacticSession>(
                tacticId,
                std::make_unique<SupabaseTacticSessionChannel>(m.client->realtime(), m.id,
                                                               TacticSession::topicFor(tacticId)),
                TacticPeer{.userId = m.id, .displayName = m.id.substr(0, 4), .canWrite = true});
        };
        // As the editor does: the op as a mirror write, then the board read back and rebuilt.
        deps.applyRemote = [this, tacticId = s.tacticId](BoardDelta delta) {
            return repository->mirrorBoardDelta(tacticId, delta).then([this, tacticId](QFuture<void>) {
                return repository->boardSnapshot(tacticId).then([this](const TacticBoardSnapshot& board) {
                    lastX = board.placements.empty() ? 0 : board.placements.front().canonicalX;
                    ++rebuilt;
                });
            }).unwrap();
        };
        deps.registry = [this] { return &liveSet; };
        controller = std::make_unique<TacticLiveSessionController>(std::move(deps));
    }
    bool joinedWith(std::size_t peers) const {
        return controller->state().state().status == TacticSessionStatus::joined &&
               controller->state().state().peers.size() == peers;
    }
};

void ControllerOpToRebuiltBoardBesideEchoBody(benchmark::State& state) {
    LiveStandIn& s = standIn();
    ControllerSide a(s, s.owner);
    ControllerSide b(s, s.editor);
    if (!testing::waitUntil([&] { return a.joinedWith(1) && b.joinedWith(1); }, 30000)) {
        throw std::runtime_error("the controllers did not join");
    }
    // The echo's sockets on a channel of their own, so their frames reach no controller.
    RawPeer echoA(s, s.owner, s.echoTacticId, false);
    RawPeer echoB(s, s.editor, s.echoTacticId, true);
    testing::waitUntil([] { return false; }, 300);  // both joins answered
    const nlohmann::json payload = echoPayload(s);

    std::vector<double> ops;
    std::vector<double> echoes;
    std::vector<double> ratios;
    for (auto _ : state) {
        ops.clear();
        echoes.clear();
        ratios.clear();
        for (int i = 0; i < kOps; ++i) {
            // A's edit: written to A's board, then broadcast; done when B's board is rebuilt with it.
            const BoardDelta move = moveOf(s.tacticId, i + 1);
            const int expected = b.rebuilt + 1;
            const auto start = SteadyClock::now();
            await(a.repository->applyBoardDelta(s.tacticId, move), kLongWaitMs);
            a.controller->broadcastDelta(move, TacticOpVerb::moved);
            if (!testing::waitUntil([&] { return b.rebuilt >= expected; }, 10000)) {
                throw std::runtime_error("an op did not reach the other board");
            }
            ops.push_back(millisecondsBetween(start, SteadyClock::now()));
            if (b.lastX != move.placements.front().canonicalX) {
                throw std::runtime_error("the other board holds another move");
            }

            const int echoExpected = echoA.received + 1;
            const auto echoStart = SteadyClock::now();
            echoA.push("broadcast", payload);
            if (!testing::waitUntil([&] { return echoA.received >= echoExpected; }, 10000)) {
                throw std::runtime_error("the echo did not come back");
            }
            echoes.push_back(millisecondsBetween(echoStart, SteadyClock::now()));
            ratios.push_back(ops.back() / std::max(echoes.back(), 1e-3));
        }
        state.SetIterationTime(percentile(ops, 0.5) / 1000.0);
    }
    state.counters["op_p50_ms"] = percentile(ops, 0.5);
    state.counters["op_p99_ms"] = percentile(ops, 0.99);
    state.counters["echo_p50_ms"] = percentile(echoes, 0.5);
    state.counters["echo_p99_ms"] = percentile(echoes, 0.99);
    state.counters["p99_ratio"] = percentile(ops, 0.99) / std::max(percentile(echoes, 0.99), 1e-3);
    state.counters["ratio_median"] = percentile(ratios, 0.5);
    state.counters["ratio_min"] = percentile(ratios, 0.0);
    state.counters["ratio_max"] = percentile(ratios, 1.0);
    a.controller.reset();
    b.controller.reset();
    testing::drainEvents();
}

void OverlayWith8CursorsAnd20Rings(benchmark::State& state) {
    FieldLiveOverlayLayer layer;
    std::vector<FieldLiveCursorPlacement> cursors;
    for (int i = 0; i < 8; ++i) {
        cursors.push_back(
            {FieldLiveCursor{"u" + std::to_string(i), "Coach " + std::to_string(i), i, {0.5, 0.5}},
             QPointF(60 + 110 * i, 80 + 40 * (i % 3))});
    }
    std::vector<FieldLiveRingPlacement> rings;
    for (int i = 0; i < 20; ++i) {
        rings.push_back({QPointF(50 + 45 * i, 400 + 30 * (i % 4)), 28.0, FieldLiveRing{i % 8, "Coach"}});
    }
    layer.place(cursors, rings, 0);
    QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
    const AppTheme& theme = AppTheme::dark();
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        layer.paint(painter, theme, 1000);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The overlay's baseline: the same image cleared only, so the paint's share can be read off.
void OverlayBaselineClearOnly(benchmark::State& state) {
    QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(OverlayWith8CursorsAnd20Rings)->Unit(benchmark::kMicrosecond);
BENCHMARK(OverlayBaselineClearOnly)->Unit(benchmark::kMicrosecond);

/// The two network figures; a failed step (the stand-in gone, an op lost) skips its figure with the
/// error and fails the run, so that the stand-in is still stopped.
void registerNetworkFigures() {
    const std::pair<const char*, void (*)(benchmark::State&)> figures[] = {
        {"BareBroadcastEchoOf500Ops", &BareBroadcastEchoBody},
        {"LiveOpRoundTripOf500Ops", &LiveOpRoundTripBody},
        {"ControllerOpToRebuiltBoardBesideEchoOf500Ops", &ControllerOpToRebuiltBoardBesideEchoBody}};
    for (const auto& [name, body] : figures) {
        benchmark::RegisterBenchmark(name,
                                     [body = body](benchmark::State& state) {
                                         try {
                                             body(state);
                                         } catch (const std::exception& error) {
                                             g_failed = true;
                                             state.SkipWithError(error.what());
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
}

}  // namespace
}  // namespace corvane

// The stand-in (and its cluster) is stopped before the application goes.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    corvane::registerNetworkFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete corvane::g_standIn;
    return corvane::g_failed ? 1 : 0;
}
