// Two editors and a viewer on one tactic, each with a database file, repository, sync engine and
// live controller of its own, against the run's backend stand-in and its realtime: a script of
// edits, undos, sync passes, realtime drops, outages, kills at points of a push, a stale open and
// reopens, and a peer's op, a drop or a pass landing inside an edit (its drag held or its live flush
// due) or inside a pass (its push or pull on its way). At the end every board and the cloud's row
// are equal, and what one member alone last set on an entity is on them. A failing seed is printed
// with its steps; CORVANE_CONVERGENCE_SEED replays one, CORVANE_CONVERGENCE_TRACE prints the steps
// of a passing one too.
//
// A seed is one run however busy the machine: each step ends once every op sent live has been
// written by each member that was in the room, and the live sessions' retries run on timers that
// only the script moves (the realtime client's reply time-outs too), so who is in the room at each
// edit is the script's choice; what lands inside an edit or a pass is run by the script at that
// point, not left to the wall clock.
#include <gtest/gtest.h>

#include <QPromise>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "core/backend/backend_client.h"
#include "core/config/app_config.h"
#include "core/database/setting_keys.h"
#include "core/json/json.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/root_serializer.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_revision.h"
#include "features/tactics/data/live/supabase_tactic_session_channel.h"
#include "features/tactics/data/repository/tactic_repository.h"
#include "features/tactics/domain/editing/board_edit.h"
#include "features/tactics/domain/editing/board_snapshot_patch.h"
#include "features/tactics/presentation/live/tactic_live_session_controller.h"
#include "tests/support/live_room.h"
#include "tests/support/manual_clock.h"
#include "tests/support/manual_timers.h"
#include "tests/support/qt_wait.h"
#include "tests/support/standin_client.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::StandInClient;
using ::corvane::testing::StandInUser;

/// A board's entities by "section:id", compared without key order; a frame without its poses (they
/// are entities of their own) and without its index (merges renumber frames both sides added); a
/// pose by its frame and player, without its row id.
std::map<std::string, Json> entitiesOf(const OrderedJson& board) {
    std::map<std::string, Json> out;
    const Json plain = Json::parse(board.dump());
    for (const char* section : {"placements", "actions", "notes", "frames"}) {
        if (!plain.contains(section)) {
            continue;
        }
        for (Json entry : plain.at(section)) {
            const std::string id = entry.value("id", "");
            if (std::string(section) == "frames") {
                for (Json pose : entry.value("poses", Json::array())) {
                    const std::string key = "poses:" + id + "/" + pose.value("p", "");
                    pose.erase("id");
                    out[key] = pose;
                }
                entry.erase("poses");
                entry.erase("i");
            }
            out[std::string(section) + ":" + id] = entry;
        }
    }
    return out;
}

/// The entity keys an edit wrote, removals included (a removed pose found on the board before).
std::set<std::string> keysOf(const BoardDelta& delta, const TacticBoardSnapshot& before) {
    std::set<std::string> keys;
    const auto add = [&keys](const char* section, const std::string& id) { keys.insert(std::string(section) + ":" + id); };
    for (const auto& row : delta.placements) add("placements", row.id);
    for (const auto& row : delta.arrows) add("actions", row.id);
    for (const auto& row : delta.notes) add("notes", row.id);
    for (const auto& row : delta.frames) add("frames", row.id);
    for (const auto& row : delta.poses) add("poses", row.frameId + "/" + row.placementId);
    for (const auto& id : delta.removedPlacementIds) add("placements", id);
    for (const auto& id : delta.removedArrowIds) add("actions", id);
    for (const auto& id : delta.removedNoteIds) add("notes", id);
    for (const auto& id : delta.removedFrameIds) add("frames", id);
    for (const auto& pose : before.poses) {
        if (delta.removedPoseIds.contains(pose.id)) {
            add("poses", pose.frameId + "/" + pose.placementId);
        }
    }
    return keys;
}

/// What each member last set on each entity (none: it deleted it), over the whole run; the keys
/// of every entity some member deleted at some point.
struct LastWrites {
    std::map<std::string, std::map<std::string, std::optional<Json>>> byEntity;
    std::set<std::string> deletedOnce;

    bool empty() const { return byEntity.empty(); }
};

/// The run's steps, kept in memory and printed only when a seed fails: printing as it goes changes
/// the timing that some faults need.
std::string& traceLog() {
    static std::string log;
    return log;
}

/// The mirror lines since the last other line, each with its member. One op reaches the members'
/// sockets in whatever order a busy machine serves them, so they are written in member order (each
/// member's own in the order it wrote them), and two runs of a seed read alike.
std::vector<std::pair<std::string, std::string>>& pendingMirrors() {
    static std::vector<std::pair<std::string, std::string>> lines;
    return lines;
}

void flushMirrors() {
    auto& pending = pendingMirrors();
    std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [member, line] : pending) {
        traceLog() += line;
        traceLog() += '\n';
    }
    pending.clear();
}

void trace(const std::string& line) {
    flushMirrors();
    traceLog() += line;
    traceLog() += '\n';
}

void traceMirror(const std::string& member, const std::string& line) {
    pendingMirrors().emplace_back(member, line);
}

void clearTrace() {
    pendingMirrors().clear();
    traceLog().clear();
}

/// The room's tactic id, left out of the ids a trace shows so that two runs of a seed read alike.
std::string& traceRoomId() {
    static std::string id;
    return id;
}

std::string shortId(const std::string& id) {
    const std::string& room = traceRoomId();
    if (!room.empty() && id.rfind(room, 0) == 0) {
        return id.substr(room.size());
    }
    return id.size() > 20 ? id.substr(id.size() - 6) : id;
}

/// A delta's rows by kind, each kind sorted: a delta is applied as a set, and the order its rows were
/// read in is no part of a run.
std::string describe(const BoardDelta& delta) {
    std::string out;
    char buffer[96];
    std::vector<std::string> tokens;
    const auto flush = [&] {
        std::sort(tokens.begin(), tokens.end());
        for (const std::string& token : tokens) {
            out += token;
        }
        tokens.clear();
    };
    const auto ids = [&](const char* mark, const OrderedIdSet& set) {
        for (const auto& id : set.inOrder()) tokens.push_back(std::string(" ") + mark + shortId(id));
        flush();
    };
    for (const auto& row : delta.placements) {
        std::snprintf(buffer, sizeof buffer, " P%s@%.3f,%.3f", shortId(row.id).c_str(), row.canonicalX, row.canonicalY);
        tokens.push_back(buffer);
    }
    flush();
    ids("-P", delta.removedPlacementIds);
    for (const auto& row : delta.arrows) tokens.push_back(" A" + shortId(row.id));
    flush();
    ids("-A", delta.removedArrowIds);
    for (const auto& row : delta.notes) tokens.push_back(" N" + shortId(row.id));
    flush();
    ids("-N", delta.removedNoteIds);
    for (const auto& row : delta.frames) tokens.push_back(" F" + shortId(row.id));
    flush();
    ids("-F", delta.removedFrameIds);
    for (const auto& row : delta.poses) {
        std::snprintf(buffer, sizeof buffer, " Q%s/%s@%.3f,%.3f", shortId(row.frameId).c_str(),
                      shortId(row.placementId).c_str(), row.canonicalX, row.canonicalY);
        tokens.push_back(buffer);
    }
    flush();
    ids("-Q", delta.removedPoseIds);
    return out;
}

std::string placementsOf(const OrderedJson& board) {
    std::string out;
    char buffer[96];
    const Json plain = Json::parse(board.dump());
    for (const Json& entry : plain.value("placements", Json::array())) {
        std::snprintf(buffer, sizeof buffer, " %s@%.3f,%.3f", shortId(entry.value("id", "")).c_str(),
                      entry.value("x", 0.0), entry.value("y", 0.0));
        out += buffer;
    }
    return out;
}

/// Where in a member's next sync pass the script acts: before its push or a pull is sent, or once
/// the reply is in and before the engine reads it.
enum class PassMoment { beforePush, afterPushReply, beforePull, afterPullReply };

/// Where an edit waits for the script before it is flushed to the room: with the drag held (the
/// move not yet written), or written and inside the editor's 250 ms live flush.
enum class EditWindow { none, dragHeld, beforeFlush };

/// One member's app: everything in memory can be dropped and built again from its database file.
class Member {
public:
    Member(std::string label, StandInUser user, bool canWrite, std::string workspaceId, std::string tacticId,
           std::string file, std::shared_ptr<ManualClock> clock,
           std::shared_ptr<::corvane::testing::ManualTimers> timers)
        : label(std::move(label)), user(std::move(user)), canWrite(canWrite), _workspaceId(std::move(workspaceId)),
          _tacticId(std::move(tacticId)), _file(std::move(file)), _clock(std::move(clock)),
          _timers(std::move(timers)) {}
    ~Member() { kill(); }

    void start() {
        _database = std::make_shared<AppDatabase>(AppDatabase::Options{_file, _clock});
        await(_database->setSetting(setting_keys::kActiveWorkspaceId, _workspaceId));
        await(_database->setSetting(setting_keys::kActiveWorkspaceRole, canWrite ? "editor" : "viewer"));
        StandInClient& standIn = StandInClient::shared();
        BackendClient::Options clientOptions{AppConfig::fromValues(standIn.url(), standIn.publishableKey())};
        clientOptions.realtimeTimers = _realtimeTimers.factory();
        _client = std::make_shared<BackendClient>(std::move(clientOptions));
        _client->restoreSession(BackendSession{user.accessToken, user.refreshToken, user.id, user.email,
                                               time::fromEpochMilliseconds(4'000'000'000'000LL)});
        // Row ids by member and count, so that two runs of a seed trace alike.
        _repository = TacticRepository::create(
            {_database, std::make_shared<MutationWriter>(MutationWriter::Options{_database, [] {}, _clock}),
             [this] { return label + "-row-" + std::to_string(++_rows); }, _clock, nullptr});
        SyncEngine::Options options;
        options.database = _database;
        options.transport = hooked(SyncTransport::supabase(_client));
        options.isOnline = [] { return QtFuture::makeReadyFuture(true); };
        options.isSignedIn = [] { return true; };
        options.isLiveTactic = [this](const std::string& id) { return _sessions.contains(id); };
        options.isOpenTactic = [this](const std::string& id) { return _opened && id == _tacticId; };
        options.documentsDirectory = [folder = _file + ".documents"] { return std::filesystem::path(folder); };
        options.clock = _clock;
        _engine = std::make_shared<SyncEngine>(std::move(options));
    }

    /// Opens the tactic as the editor does: the cloud's newer row first, then the live session.
    void open() {
        if (_controller) {
            return;
        }
        _opened = true;
        await(_engine->refreshTactic(_tacticId));
        TacticLiveSessionController::Dependencies deps;
        deps.tacticId = _tacticId;
        deps.timing.joinRetryBase = std::chrono::milliseconds(50);
        deps.timing.joinRetryMax = std::chrono::milliseconds(400);
        deps.timers = _timers->factory();
        deps.newSession = [this] {
            return std::make_shared<TacticSession>(
                _tacticId,
                std::make_unique<SupabaseTacticSessionChannel>(_client->realtime(), user.id,
                                                               TacticSession::topicFor(_tacticId)),
                TacticPeer{.userId = user.id, .displayName = label, .canWrite = canWrite});
        };
        deps.applyRemote = [this](BoardDelta delta) {
            traceMirror(label, "  " + label + " mirrors" + describe(delta));
            ++_live.received;
            return tracked(_repository->mirrorBoardDelta(_tacticId, std::move(delta)));
        };
        deps.noteSent = [this](BoardDelta delta) {
            return tracked(_repository->noteSentBoardDelta(_tacticId, std::move(delta)));
        };
        deps.registry = [this] { return &_sessions; };
        _controller = std::make_unique<TacticLiveSessionController>(std::move(deps));
        // A peer's op written while an edit is open moves the edit's starting point, as in the editor.
        _remoteSeen = _controller->state().state().remoteOpSeq;
        _listening = _controller->state().listen([this](const TacticLiveSessionState& state) {
            if (state.status == TacticSessionStatus::failed && _lastStatus != TacticSessionStatus::failed) {
                trace("  " + label + "'s session failed to join or lost the room");
            }
            _lastStatus = state.status;
            if (state.remoteOpSeq != _remoteSeen) {
                _remoteSeen = state.remoteOpSeq;
                if (_pending && state.lastRemoteDelta) {
                    _pending = BoardSnapshotPatch::applying(*_pending, *state.lastRemoteDelta);
                }
            }
        });
    }

    void close() {
        _listening = {};
        if (_controller) {
            _controller->leave();
            _controller.reset();
            ::corvane::testing::drainEvents();
        }
        _opened = false;
        _undo.clear();
        _live = {};
    }

    /// The process ends: nothing but the database file is left.
    void kill() {
        _listening = {};
        _controller.reset();
        ::corvane::testing::drainEvents();
        _live = {};
        _sessions.remove(_tacticId);
        _opened = false;
        _undo.clear();
        _engine.reset();
        _repository.reset();
        _client.reset();
        _database.reset();
    }

    bool running() const { return _database != nullptr; }
    bool isOpen() const { return _controller != nullptr; }
    bool joined() const {
        return _controller && _controller->state().state().status == TacticSessionStatus::joined;
    }
    /// Nothing of the live session is on its way: the session is in the room or out of it (a
    /// retry waits for the script's timers), every op sent to it has been written, and every op it
    /// sent has been noted.
    bool liveSettled() const {
        if (_live.writesInFlight > 0 || _live.received < _live.expected) {
            return false;
        }
        const TacticSessionStatus status =
            _controller ? _controller->state().state().status : TacticSessionStatus::left;
        return status != TacticSessionStatus::idle && status != TacticSessionStatus::joining;
    }
    /// An op another member sent while both were in the room.
    void expectOp() { ++_live.expected; }

    void pass() {
        await(_engine->syncNow());
        trace("  " + label + " passed:" + placementsOf(board()) + " pending " + std::to_string(pending()));
    }

    OrderedJson board() const {
        return await(RootSerializer::serialize(*_database, SyncRoot{SyncRootTable::tactics, _tacticId}))->row.at("board");
    }
    std::int64_t pending() const {
        return await(_database->outboxDiagnostics()).pendingCount;
    }
    std::size_t forkCopies() const { return _engine ? _engine->activity().state().forkCopies.size() : 0; }

    /// One edit chosen by the seed, as the editor makes it: written, put on the undo stack, sent
    /// live to `room`, the others. In a `window` the script runs `inWindow` before the edit is
    /// flushed to the room: with the drag held (the move not yet written) or after the write. A
    /// peer's op written meanwhile is taken into the edit's starting point, as the editor does, so
    /// the edit sent is only this member's change.
    void edit(std::mt19937& random, LastWrites& writes, const std::vector<Member*>& room,
              EditWindow window = EditWindow::none, const std::function<void()>& inWindow = {}) {
        const TacticBoardSnapshot before = await(_repository->boardSnapshot(_tacticId));
        const auto point = [&random] {
            std::uniform_real_distribution<double> at(0.05, 0.95);
            return geometry::Point2{at(random), at(random)};
        };
        const auto any = [&random](const auto& rows) {
            return rows[std::uniform_int_distribution<std::size_t>(0, rows.size() - 1)(random)];
        };
        TacticOpVerb verb = TacticOpVerb::edited;
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        if (kind == 0 && !_undo.empty()) {
            undo(writes, room);
            return;
        }
        const std::shared_ptr<TacticRepository> repository = _repository;
        std::function<QFuture<void>()> write;
        struct Drag {
            std::string id;
            TacticGestureKind kind;
            geometry::Point2 to;
        };
        std::optional<Drag> drag;
        if (kind <= 3 && !before.placements.empty()) {
            const db::TacticPlacement row = any(before.placements);
            const geometry::Point2 to = point();
            write = [=] { return repository->movePlacement(row, to); };
            drag = Drag{row.id, TacticGestureKind::placement, to};
            verb = TacticOpVerb::moved;
        } else if (kind == 4) {
            const geometry::Point2 at = point();
            write = [=, tacticId = _tacticId] { return repository->addSlot(at, tacticId).then([](auto) {}); };
        } else if (kind == 5 && before.placements.size() > 2) {
            const db::TacticPlacement row = any(before.placements);
            write = [=] { return repository->removePlacement(row); };
            verb = TacticOpVerb::deleted;
        } else if (kind == 6) {
            if (before.notes.empty() || random() % 2 == 0) {
                const geometry::Point2 at = point();
                write = [=, tacticId = _tacticId] {
                    return repository->addNote(tacticId, at, BoardNoteStyle{}).then([](auto) {});
                };
            } else {
                const db::TacticNote row = any(before.notes);
                const geometry::Point2 to = point();
                write = [=] { return repository->moveNote(row, to); };
                drag = Drag{row.id, TacticGestureKind::note, to};
            }
            verb = TacticOpVerb::addedNote;
        } else if (kind == 7 && before.frames.size() < 5) {
            const std::optional<db::TacticFrame> after =
                before.frames.empty() ? std::nullopt : std::optional<db::TacticFrame>(before.frames.back());
            write = [=, tacticId = _tacticId] {
                return repository->addFrame(tacticId, after, std::nullopt, "football").then([](auto) {});
            };
        } else {
            // An arrow drawn, or one moved, as a delta: the editor's redo path.
            BoardDelta delta;
            const geometry::Point2 from = point();
            const geometry::Point2 to = point();
            if (before.arrows.empty() || random() % 2 == 0) {
                const Timestamp now = _clock->now();
                delta.arrows.push_back(db::TacticAction{
                    label + "-arrow-" + std::to_string(++_arrows), _tacticId, std::nullopt, "run", "dash", 2.0,
                    0xFFF5F8FC, from.x, from.y, to.x, to.y, std::nullopt, 0.0, 0.0, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, false, 0, 0.5, now, now});
            } else {
                db::TacticAction arrow = any(before.arrows);
                arrow.endX = to.x;
                arrow.endY = to.y;
                delta.arrows.push_back(arrow);
                drag = Drag{arrow.id, TacticGestureKind::arrow, to};
            }
            write = [=, tacticId = _tacticId] { return repository->applyBoardDelta(tacticId, delta); };
            verb = TacticOpVerb::drewPass;
        }
        _pending = before;
        const bool held = window == EditWindow::dragHeld && drag && _controller;
        if (held) {
            // Pressed: the marker is claimed and followed live; the move is written on release.
            _controller->tryClaim(drag->id);
            _controller->sendGesture(drag->id, std::nullopt, drag->kind, drag->to);
            trace("  " + label + " holds a drag of " + shortId(drag->id));
            inWindow();
            if (!holds(await(_repository->boardSnapshot(_tacticId)), drag->id)) {
                // The marker went from under the finger: nothing is written.
                trace("  " + label + "'s dragged " + shortId(drag->id) + " is gone");
                _controller->release(drag->id);
                _pending.reset();
                return;
            }
        }
        await(write());
        if (held) {
            _controller->release(drag->id);
        }
        if (window != EditWindow::none && !held) {
            trace("  " + label + " wrote, not flushed yet");
            inWindow();
        }
        const TacticBoardSnapshot opened = *std::exchange(_pending, std::nullopt);
        record(opened, writes, room, true, verb);
    }

    /// Arms the next sync pass: `act` runs at `moment` of it, or not at all when the pass never
    /// gets there (nothing due to push, no pull needed).
    void duringNextPass(PassMoment moment, std::function<void()> act) {
        *_passHook = PassHook{moment, std::move(act)};
    }
    /// Drops an armed act the pass did not reach.
    void disarmPass() {
        if (*_passHook) {
            trace("  " + label + "'s pass never got there");
            _passHook->reset();
        }
    }

    /// Takes the last edit back, as the editor's undo does: written and sent live to `room`.
    void undo(LastWrites& writes, const std::vector<Member*>& room) {
        const TacticBoardSnapshot before = await(_repository->boardSnapshot(_tacticId));
        const BoardEdit last = _undo.back();
        _undo.pop_back();
        await(_repository->applyBoardDelta(_tacticId, last.inverse));
        record(before, writes, room, false);
    }

    /// Drags one player to `to`: written, put on the undo stack, sent live to `room`.
    void drag(const std::string& placementId, geometry::Point2 to, LastWrites& writes,
              const std::vector<Member*>& room) {
        const TacticBoardSnapshot before = await(_repository->boardSnapshot(_tacticId));
        for (const auto& placement : before.placements) {
            if (placement.id == placementId) {
                await(_repository->movePlacement(placement, to));
            }
        }
        record(before, writes, room, true, TacticOpVerb::moved);
    }

    const std::string label;
    const StandInUser user;
    const bool canWrite;

private:
    struct PassHook {
        PassMoment moment;
        std::function<void()> act;
    };
    using ArmedHook = std::shared_ptr<std::optional<PassHook>>;

    static bool holds(const TacticBoardSnapshot& board, const std::string& id) {
        const auto has = [&id](const auto& rows) {
            return std::any_of(rows.begin(), rows.end(), [&id](const auto& row) { return row.id == id; });
        };
        return has(board.placements) || has(board.notes) || has(board.arrows);
    }

    /// The cloud's transport with the armed act run before a push or pull is sent, or after its
    /// reply is in and before the engine reads it.
    SyncTransport hooked(SyncTransport cloud) const {
        SyncTransport out = cloud;
        out.push = [hook = _passHook, cloud](OrderedJson operations) {
            return around(hook, PassMoment::beforePush, [cloud, operations] { return cloud.push(operations); });
        };
        out.pull = [hook = _passHook, cloud](std::string workspaceId, std::int64_t since, std::int64_t limit) {
            return around(hook, PassMoment::beforePull,
                          [cloud, workspaceId, since, limit] { return cloud.pull(workspaceId, since, limit); });
        };
        return out;
    }

    static QFuture<OrderedJson> around(const ArmedHook& hook, PassMoment before,
                                       const std::function<QFuture<OrderedJson>()>& call) {
        const PassMoment after =
            before == PassMoment::beforePush ? PassMoment::afterPushReply : PassMoment::afterPullReply;
        if (!*hook || ((*hook)->moment != before && (*hook)->moment != after)) {
            return call();
        }
        const PassHook taken = std::move(**hook);
        hook->reset();
        auto promise = std::make_shared<QPromise<OrderedJson>>();
        promise->start();
        const auto forward = [promise](QFuture<OrderedJson> reply) {
            try {
                promise->addResult(reply.result());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        };
        // The act runs from the event loop, not inside the engine's call.
        if (taken.moment == before) {
            QTimer::singleShot(0, [taken, call, forward] {
                taken.act();
                call().then(QtFuture::Launch::Sync, forward);
            });
        } else {
            call().then(QtFuture::Launch::Sync, [taken, forward](QFuture<OrderedJson> reply) {
                QTimer::singleShot(0, [taken, forward, reply] {
                    taken.act();
                    forward(reply);
                });
            });
        }
        return promise->future();
    }

    QFuture<void> tracked(QFuture<void> write) {
        ++_live.writesInFlight;
        return write.then(QtFuture::Launch::Sync, [live = _live.alive, this](QFuture<void> done) {
            if (*live) {
                --_live.writesInFlight;
            }
            done.waitForFinished();  // a failed write stays failed for the controller
        });
    }

    void record(const TacticBoardSnapshot& before, LastWrites& writes, const std::vector<Member*>& room,
                bool undoable, TacticOpVerb verb = TacticOpVerb::edited) {
        const auto edit = BoardEdit::between(before, await(_repository->boardSnapshot(_tacticId)));
        if (!edit) {
            return;
        }
        if (undoable) {
            _undo.push_back(*edit);
        }
        trace("  " + label + (undoable ? " edits" : " undoes") + (joined() ? " live" : " alone") +
              describe(edit->forward));
        if (_controller) {
            if (joined()) {
                for (Member* other : room) {
                    if (other != this && other->joined()) {
                        other->expectOp();
                    }
                }
            }
            _controller->broadcastDelta(edit->forward, verb);
        }
        const auto now = entitiesOf(board());
        for (const std::string& key : keysOf(edit->forward, before)) {
            const auto found = now.find(key);
            writes.byEntity[key][label] = found == now.end() ? std::nullopt : std::optional<Json>(found->second);
            if (found == now.end()) {
                writes.deletedOnce.insert(key);
            }
        }
    }

    std::string _workspaceId;
    std::string _tacticId;
    std::string _file;
    std::shared_ptr<ManualClock> _clock;
    std::shared_ptr<::corvane::testing::ManualTimers> _timers;
    /// The realtime client's reply time-outs and heartbeat, on a clock the script never moves: the
    /// stand-in answers every push (a refused join at once), and a reply late by the wall clock of a
    /// busy machine would take the member out of the room on its own.
    ::corvane::testing::ManualTimers _realtimeTimers;
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<BackendClient> _client;
    std::shared_ptr<TacticRepository> _repository;
    std::shared_ptr<SyncEngine> _engine;
    LiveTacticSessions _sessions;
    std::unique_ptr<TacticLiveSessionController> _controller;
    /// The live traffic of the current session; a write of an earlier one that ends later counts
    /// for nothing.
    struct LiveTraffic {
        int expected = 0;
        int received = 0;
        int writesInFlight = 0;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
        LiveTraffic() = default;
        LiveTraffic(const LiveTraffic&) = delete;
        LiveTraffic& operator=(LiveTraffic&& other) noexcept {
            *alive = false;
            expected = other.expected;
            received = other.received;
            writesInFlight = other.writesInFlight;
            alive = std::move(other.alive);
            return *this;
        }
    } _live;
    bool _opened = false;
    std::vector<BoardEdit> _undo;
    int _arrows = 0;
    int _rows = 0;
    /// The open edit's starting point, between its first write and its flush.
    std::optional<TacticBoardSnapshot> _pending;
    Subscription _listening;
    std::int64_t _remoteSeen = 0;
    TacticSessionStatus _lastStatus = TacticSessionStatus::idle;
    ArmedHook _passHook = std::make_shared<std::optional<PassHook>>();
};

enum class Step {
    edit,
    /// An edit with something happening before it reaches the room: a drag held or a flush due.
    heldEdit,
    pass,
    /// A pass with something happening while its push or pull is on its way.
    busyPass,
    dropRealtime,
    outage,
    killBeforePush,
    killAfterPushReachedTheCloud,
    killWhilePushIsLost,
    closeThenOpenStale,
};

class CoEdit {
public:
    CoEdit() : _clock(std::make_shared<ManualClock>(time::fromEpochMilliseconds(
                   std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count()))) {
        EXPECT_TRUE(_folder.isValid());
        clearTrace();
        traceRoomId() = _room.tacticId;
        // The coach's tactic as the cloud holds it before anyone opens it: four players on one frame.
        Json board{{"v", 1}, {"placements", Json::array()}, {"frames", Json::array({{{"id", _room.tacticId + "-f0"}, {"i", 0}}})}};
        for (int i = 0; i < 4; ++i) {
            board["placements"].push_back({{"id", _room.tacticId + "-p" + std::to_string(i)},
                                           {"x", 0.2 + 0.2 * i},
                                           {"y", 0.5},
                                           {"ord", i}});
        }
        const Json op{{"op_id", ::corvane::testing::freshLiveRoomId()},
                      {"table", "tactics"},
                      {"id", _room.tacticId},
                      {"base_version", 1},
                      {"row", {{"id", _room.tacticId}, {"workspace_id", _room.workspaceId}, {"name", "Press"}, {"board", board}}}};
        const auto pushed = StandInClient::shared().rpc(_room.owner, "sync_push", {{"p_ops", Json::array({op})}});
        EXPECT_EQ(pushed.status, 200) << pushed.body.toStdString();
        const auto add = [&](const char* label, const StandInUser& user, bool canWrite) {
            members.push_back(std::make_unique<Member>(label, user, canWrite, _room.workspaceId, _room.tacticId,
                                                       _folder.filePath(label).toStdString() + ".sqlite", _clock,
                                                       _liveTimers));
        };
        add("coach", _room.owner, true);
        add("assistant", _room.editor, true);
        add("analyst", _room.viewer, false);
        for (auto& member : members) {
            member->start();
            member->pass();
            member->open();
            awaitLive();
        }
    }
    ~CoEdit() {
        for (auto& member : members) {
            endOutage(*member);
        }
        members.clear();
        ::corvane::testing::drainEvents();
    }

    Member& editor(std::mt19937& random) { return *members[random() % 2]; }

    std::vector<Member*> room() const {
        std::vector<Member*> all;
        for (const auto& member : members) {
            all.push_back(member.get());
        }
        return all;
    }

    /// Waits until no live traffic is on its way (see `Member::liveSettled`).
    void awaitLive() {
        const bool settled = ::corvane::testing::waitUntil([&] {
            return std::all_of(members.begin(), members.end(), [](const auto& m) { return m->liveSettled(); });
        });
        EXPECT_TRUE(settled) << "the live traffic of a step settled";
    }

    /// Time passes for the live sessions: a session out of the room tries to join again.
    void letLiveRetry() {
        _liveTimers->advance(60'000);
        awaitLive();
    }

    /// The realtime service closes the member's connection; waits until its session has seen it.
    void dropRealtime(Member& member) {
        StandInClient::shared().admin("POST", "realtime", {{"user", member.user.id}, {"action", "close"}});
        if (member.joined()) {
            EXPECT_TRUE(::corvane::testing::waitUntil([&] { return !member.joined(); }));
        }
    }

    void run(Step step, std::mt19937& random) {
        Member& one = editor(random);
        trace("step " + std::to_string(static_cast<int>(step)) + " by " + one.label);
        switch (step) {
            case Step::edit:
                ensureRunning(one);
                one.edit(random, writes, room());
                break;
            case Step::heldEdit: {
                ensureRunning(one);
                Member& peer = otherEditor(one);
                ensureRunning(peer);
                const EditWindow window = random() % 2 == 0 ? EditWindow::dragHeld : EditWindow::beforeFlush;
                one.edit(random, writes, room(), window, meanwhile(one, random, false));
                break;
            }
            case Step::pass: {
                Member& any = *members[random() % members.size()];
                ensureRunning(any);
                _clock->advance(std::chrono::seconds(61));
                letLiveRetry();
                any.pass();
                break;
            }
            case Step::busyPass: {
                Member& any = *members[random() % members.size()];
                ensureRunning(any);
                ensureRunning(otherEditor(any));
                _clock->advance(std::chrono::seconds(61));
                letLiveRetry();
                const auto moment = static_cast<PassMoment>(random() % 4);
                static const char* const kMoments[] = {"before its push", "after its push reply",
                                                       "before its pull", "after its pull reply"};
                trace("  " + any.label + " passes, something due " + kMoments[static_cast<int>(moment)]);
                any.duringNextPass(moment, meanwhile(any, random, true));
                any.pass();
                any.disarmPass();
                break;
            }
            case Step::dropRealtime:
                // Out of the room until time passes.
                dropRealtime(one);
                break;
            case Step::outage:
                // The backend goes away for a while: both editors go on editing and pass in vain.
                for (auto& member : members) {
                    startOutage(*member);
                }
                for (int i = 0; i < 4; ++i) {
                    Member& someone = editor(random);
                    ensureRunning(someone);
                    someone.edit(random, writes, room());
                    someone.pass();
                }
                for (auto& member : members) {
                    endOutage(*member);
                }
                break;
            case Step::killBeforePush:
                ensureRunning(one);
                one.edit(random, writes, room());
                awaitLive();
                one.kill();
                break;
            case Step::killAfterPushReachedTheCloud:
            case Step::killWhilePushIsLost:
                ensureRunning(one);
                one.edit(random, writes, room());
                awaitLive();
                StandInClient::shared().admin(
                    "POST", "faults",
                    {{"kind", step == Step::killAfterPushReachedTheCloud ? "drop_after" : "drop_before"},
                     {"path", "/rest/v1/rpc/sync_push"},
                     {"user", one.user.id},
                     {"count", 1}});
                one.pass();
                StandInClient::shared().admin("DELETE", "faults", {{"user", one.user.id}});
                one.kill();
                break;
            case Step::closeThenOpenStale: {
                // One closes the tactic; the other edits and saves; the first opens it again on its
                // stale board and edits at once.
                ensureRunning(one);
                one.close();
                Member& other = one.label == "coach" ? *members[1] : *members[0];
                ensureRunning(other);
                for (int i = 0; i < 3; ++i) {
                    other.edit(random, writes, room());
                    awaitLive();
                }
                other.pass();
                // Its join is refused once, so the edit comes before it is in the room again.
                StandInClient::shared().admin("POST", "realtime",
                                              {{"user", one.user.id}, {"action", "refuse_joins"}, {"count", 1}});
                one.open();
                awaitLive();
                one.edit(random, writes, room());
                awaitLive();
                letLiveRetry();
                break;
            }
        }
        awaitLive();
        for (auto& member : members) {
            if (member->running()) {
                trace("  = " + member->label + ":" + placementsOf(member->board()));
            }
        }
    }

    /// Everyone back, online and joined; passes until the boards and the cloud agree.
    void settle() {
        for (auto& member : members) {
            endOutage(*member);
            ensureRunning(*member);
        }
        ASSERT_TRUE(::corvane::testing::waitUntil([&] {
            letLiveRetry();
            return std::all_of(members.begin(), members.end(), [](const auto& m) { return m->joined(); });
        }));
        for (int round = 0; round < 8; ++round) {
            for (auto& member : members) {
                _clock->advance(std::chrono::minutes(10));
                member->pass();
            }
            awaitLive();
            if (agreed()) {
                return;
            }
        }
    }

    OrderedJson cloudBoard() {
        const auto reply = StandInClient::shared().rpc(_room.owner, "sync_fetch_row",
                                                       {{"p_table", "tactics"}, {"p_id", _room.tacticId}});
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        const Json row = reply.json();
        return OrderedJson::parse(row.at("board").dump());
    }

    bool agreed() {
        const auto cloud = entitiesOf(cloudBoard());
        for (auto& member : members) {
            if (entitiesOf(member->board()) != cloud || member->pending() > 0) {
                return false;
            }
        }
        return true;
    }

    void expectConverged() {
        const OrderedJson cloudRow = cloudBoard();
        trace("cloud board: " + cloudRow.dump());
        const auto cloud = entitiesOf(cloudRow);
        for (auto& member : members) {
            SCOPED_TRACE(member->label);
            EXPECT_EQ(entitiesOf(member->board()), cloud);
            EXPECT_EQ(member->pending(), 0) << "nothing left to push";
        }
        // What one member alone last set is there; where several set an entity, one of their last
        // values is (a later edit of the same entity replaced the others).
        for (const auto& [key, byMember] : writes.byEntity) {
            SCOPED_TRACE(key);
            if (key.rfind("poses:", 0) == 0) {
                // A pose goes with its frame or player, which a member may have deleted (and
                // brought back by an undo) without having seen the pose yet.
                const auto slash = key.find('/');
                const std::string frame = "frames:" + key.substr(6, slash - 6);
                const std::string player = "placements:" + key.substr(slash + 1);
                if (cloud.count(frame) == 0 || cloud.count(player) == 0 || writes.deletedOnce.count(frame) != 0 ||
                    writes.deletedOnce.count(player) != 0) {
                    continue;
                }
            }
            const auto found = cloud.find(key);
            const std::optional<Json> final =
                found == cloud.end() ? std::nullopt : std::optional<Json>(found->second);
            bool matches = false;
            std::string last;
            for (const auto& [label, value] : byMember) {
                matches = matches || value == final;
                last += " " + label + ": " + (value ? value->dump() : "nothing") + ";";
            }
            EXPECT_TRUE(matches) << "the cloud holds " << (final ? final->dump() : "nothing")
                                 << "; set last by" << last;
        }
    }

    std::vector<std::unique_ptr<Member>> members;
    LastWrites writes;

private:
    /// An editor other than `member`.
    Member& otherEditor(const Member& member) { return member.label == "coach" ? *members[1] : *members[0]; }

    /// What happens while `member`'s edit waits to be flushed (`inPass` false) or its pass is on
    /// its way: mostly a peer's op reaching it, else its realtime dropping (and coming back), a
    /// pass of its own or the peer's, or, during a pass, an edit of its own.
    std::function<void()> meanwhile(Member& member, std::mt19937& random, bool inPass) {
        Member& peer = otherEditor(member);
        const int roll = std::uniform_int_distribution<int>(0, 9)(random);
        if (roll < 5) {
            return [this, &peer, &random] {
                trace("  meanwhile " + peer.label + " edits");
                peer.edit(random, writes, room());
                awaitLive();
            };
        }
        if (roll == 5) {
            return [this, &member] {
                trace("  meanwhile " + member.label + "'s realtime drops");
                dropRealtime(member);
            };
        }
        if (roll == 6) {
            return [this, &member] {
                trace("  meanwhile " + member.label + "'s realtime drops and comes back");
                dropRealtime(member);
                letLiveRetry();
            };
        }
        if (inPass && member.canWrite && roll < 9) {
            return [this, &member, &random] {
                trace("  meanwhile " + member.label + " edits");
                member.edit(random, writes, room());
                awaitLive();
            };
        }
        Member& passing = roll == 7 && !inPass ? member : peer;
        return [this, &passing] {
            trace("  meanwhile " + passing.label + " passes");
            _clock->advance(std::chrono::seconds(61));
            passing.pass();
            awaitLive();
        };
    }

    void ensureRunning(Member& member) {
        if (!member.running()) {
            member.start();  // from its file
        }
        if (!member.isOpen()) {
            member.open();
            awaitLive();
        }
    }
    void startOutage(Member& member) {
        StandInClient::shared().admin(
            "POST", "faults",
            {{"kind", "status"}, {"path", "/rest/v1/"}, {"status", 503}, {"user", member.user.id}, {"count", 100000}});
        StandInClient::shared().admin("POST", "realtime",
                                      {{"user", member.user.id}, {"action", "refuse_joins"}, {"count", 100000}});
        dropRealtime(member);
    }
    void endOutage(Member& member) {
        StandInClient::shared().admin("DELETE", "faults", {{"user", member.user.id}});
        StandInClient::shared().admin("POST", "realtime",
                                      {{"user", member.user.id}, {"action", "refuse_joins"}, {"count", 0}});
    }

    ::corvane::testing::LiveRoom _room;
    QTemporaryDir _folder;
    std::shared_ptr<ManualClock> _clock;
    std::shared_ptr<::corvane::testing::ManualTimers> _liveTimers =
        std::make_shared<::corvane::testing::ManualTimers>();
};

Step randomStep(std::mt19937& random) {
    const int roll = std::uniform_int_distribution<int>(0, 99)(random);
    if (roll < 40) return Step::edit;
    if (roll < 55) return Step::heldEdit;
    if (roll < 69) return Step::pass;
    if (roll < 75) return Step::busyPass;
    if (roll < 81) return Step::dropRealtime;
    if (roll < 85) return Step::outage;
    if (roll < 89) return Step::killBeforePush;
    if (roll < 93) return Step::killAfterPushReachedTheCloud;
    if (roll < 96) return Step::killWhilePushIsLost;
    return Step::closeThenOpenStale;
}

constexpr int kSteps = 32;

void runSeed(std::uint32_t seed, int steps) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " (replay with CORVANE_CONVERGENCE_SEED=" +
                 std::to_string(seed) + ")");
    std::mt19937 random(seed);
    CoEdit room;
    for (int i = 0; i < steps && !::testing::Test::HasFatalFailure(); ++i) {
        room.run(randomStep(random), random);
    }
    room.settle();
    room.expectConverged();
    if (::testing::Test::HasFailure() || std::getenv("CORVANE_CONVERGENCE_TRACE") != nullptr) {
        flushMirrors();
        std::fprintf(stderr, "%s", traceLog().c_str());
    }
    clearTrace();
    if (::testing::Test::HasFailure()) {
        std::fprintf(stderr, "co-edit convergence failed for seed %u\n", seed);
    }
}

TEST(CoEditConvergence, SeededScriptsOfEditsDropsOutagesAndKillsEndWithOneBoardHoldingEverySavedEdit) {
    if (const char* replay = std::getenv("CORVANE_CONVERGENCE_SEED")) {
        runSeed(static_cast<std::uint32_t>(std::strtoul(replay, nullptr, 10)), kSteps);
        return;
    }
    for (const std::uint32_t seed : {3u, 7u, 23u, 48u, 123u, 158u, 242u, 365u, 468u, 477u, 687u, 808u, 1312u,
                                     4242u, 90210u, 31337u, 271828u, 4294967291u}) {
        runSeed(seed, kSteps);
    }
}

// The roads that lost edits: a stale open, a push that reached the cloud from an app killed before
// it heard so, and edits on both sides of an outage.
TEST(CoEditConvergence, TheStaleOpenTheKilledPushAndTheOutageLoseNothing) {
    std::mt19937 random(4242);
    CoEdit room;
    for (const Step step : {Step::edit, Step::edit, Step::pass, Step::closeThenOpenStale, Step::pass,
                            Step::killAfterPushReachedTheCloud, Step::edit, Step::pass, Step::outage, Step::edit,
                            Step::pass, Step::dropRealtime, Step::edit, Step::killWhilePushIsLost, Step::edit}) {
        room.run(step, random);
    }
    room.settle();
    room.expectConverged();
    EXPECT_FALSE(room.writes.empty());
}

// The assistant, out of the room, moves a player and pushes; back in the room, it sees the coach
// move that player live and take the move back. The undo is the last edit of the player both
// boards showed, though it leaves the coach's board as the coach last agreed on it.
TEST(CoEditConvergence, AnUndoBothBoardsShowedStandsOverTheOlderMoveTheCloudHolds) {
    CoEdit room;
    Member& coach = *room.members[0];
    Member& assistant = *room.members[1];
    const OrderedJson start = coach.board().at("placements").at(0);
    const std::string player = start.at("id").get<std::string>();
    room.dropRealtime(assistant);
    assistant.drag(player, {0.9, 0.9}, room.writes, room.room());
    assistant.pass();
    room.letLiveRetry();
    ASSERT_TRUE(assistant.joined());
    coach.drag(player, {0.6, 0.6}, room.writes, room.room());
    room.awaitLive();
    coach.undo(room.writes, room.room());
    room.awaitLive();
    coach.pass();
    room.settle();
    room.expectConverged();
    const auto xOf = [&player](const OrderedJson& board) {
        for (const OrderedJson& entry : board.at("placements")) {
            if (entry.at("id") == player) {
                return entry.at("x").get<double>();
            }
        }
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(xOf(room.cloudBoard()), start.at("x").get<double>()) << "the undo stands in the cloud";
    for (const auto& member : room.members) {
        EXPECT_DOUBLE_EQ(xOf(member->board()), start.at("x").get<double>()) << member->label;
    }
}

}  // namespace
}  // namespace corvane::tactics
