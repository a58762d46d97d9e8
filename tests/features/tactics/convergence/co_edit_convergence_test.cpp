// Two editors and a viewer on one tactic, each with a database file, repository, sync engine and
// live controller of its own, against the run's backend stand-in and its realtime: a script of
// edits, undos, sync passes, realtime drops, outages, kills at points of a push, a stale open and
// reopens. At the end every board and the cloud's row are equal, and what one member alone last
// set on an entity is on them. A failing seed is printed with its steps; CORVANE_CONVERGENCE_SEED
// replays one, CORVANE_CONVERGENCE_TRACE prints the steps of a passing one too.
//
// A seed is one run however busy the machine: each step ends once every op sent live has been
// written by each member that was in the room, and the live sessions' retries run on timers that
// only the script moves, so who is in the room at each edit is the script's choice.
#include <gtest/gtest.h>

#include <QPromise>
#include <QTemporaryDir>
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

void trace(const std::string& line) {
    traceLog() += line;
    traceLog() += '\n';
}

std::string shortId(const std::string& id) {
    return id.size() > 6 ? id.substr(id.size() - 6) : id;
}

std::string describe(const BoardDelta& delta) {
    std::string out;
    char buffer[96];
    for (const auto& row : delta.placements) {
        std::snprintf(buffer, sizeof buffer, " P%s@%.3f,%.3f", shortId(row.id).c_str(), row.canonicalX, row.canonicalY);
        out += buffer;
    }
    for (const auto& id : delta.removedPlacementIds.inOrder()) out += " -P" + shortId(id);
    for (const auto& row : delta.arrows) out += " A" + shortId(row.id);
    for (const auto& id : delta.removedArrowIds.inOrder()) out += " -A" + shortId(id);
    for (const auto& row : delta.notes) out += " N" + shortId(row.id);
    for (const auto& id : delta.removedNoteIds.inOrder()) out += " -N" + shortId(id);
    for (const auto& row : delta.frames) out += " F" + shortId(row.id);
    for (const auto& id : delta.removedFrameIds.inOrder()) out += " -F" + shortId(id);
    for (const auto& row : delta.poses) {
        std::snprintf(buffer, sizeof buffer, " Q%s/%s@%.3f,%.3f", shortId(row.frameId).c_str(),
                      shortId(row.placementId).c_str(), row.canonicalX, row.canonicalY);
        out += buffer;
    }
    for (const auto& id : delta.removedPoseIds.inOrder()) out += " -Q" + shortId(id);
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
        _client = std::make_shared<BackendClient>(
            BackendClient::Options{AppConfig::fromValues(standIn.url(), standIn.publishableKey())});
        _client->restoreSession(BackendSession{user.accessToken, user.refreshToken, user.id, user.email,
                                               time::fromEpochMilliseconds(4'000'000'000'000LL)});
        _repository = TacticRepository::create(
            {_database, std::make_shared<MutationWriter>(MutationWriter::Options{_database, [] {}, _clock}), {},
             _clock, nullptr});
        SyncEngine::Options options;
        options.database = _database;
        options.transport = SyncTransport::supabase(_client);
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
            trace("  " + label + " mirrors" + describe(delta));
            ++_live.received;
            return tracked(_repository->mirrorBoardDelta(_tacticId, std::move(delta)));
        };
        deps.noteSent = [this](BoardDelta delta) {
            return tracked(_repository->noteSentBoardDelta(_tacticId, std::move(delta)));
        };
        deps.registry = [this] { return &_sessions; };
        _controller = std::make_unique<TacticLiveSessionController>(std::move(deps));
    }

    void close() {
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

    /// One edit chosen by `pick`, as the editor makes it: written, put on the undo stack, sent live
    /// to `room`, the others.
    void edit(std::mt19937& random, LastWrites& writes, const std::vector<Member*>& room) {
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
            const BoardEdit last = _undo.back();
            _undo.pop_back();
            await(_repository->applyBoardDelta(_tacticId, last.inverse));
            record(before, writes, room, false);
            return;
        }
        if (kind <= 3 && !before.placements.empty()) {
            await(_repository->movePlacement(any(before.placements), point()));
            verb = TacticOpVerb::moved;
        } else if (kind == 4) {
            await(_repository->addSlot(point(), _tacticId));
        } else if (kind == 5 && before.placements.size() > 2) {
            await(_repository->removePlacement(any(before.placements)));
            verb = TacticOpVerb::deleted;
        } else if (kind == 6) {
            if (before.notes.empty() || random() % 2 == 0) {
                await(_repository->addNote(_tacticId, point(), BoardNoteStyle{}));
            } else {
                await(_repository->moveNote(any(before.notes), point()));
            }
            verb = TacticOpVerb::addedNote;
        } else if (kind == 7 && before.frames.size() < 5) {
            const std::optional<db::TacticFrame> after =
                before.frames.empty() ? std::nullopt : std::optional<db::TacticFrame>(before.frames.back());
            await(_repository->addFrame(_tacticId, after, std::nullopt, "football"));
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
            }
            await(_repository->applyBoardDelta(_tacticId, delta));
            verb = TacticOpVerb::drewPass;
        }
        record(before, writes, room, true, verb);
    }

    const std::string label;
    const StandInUser user;
    const bool canWrite;

private:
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
};

enum class Step {
    edit,
    pass,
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
        traceLog().clear();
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
            case Step::pass: {
                Member& any = *members[random() % members.size()];
                ensureRunning(any);
                _clock->advance(std::chrono::seconds(61));
                letLiveRetry();
                any.pass();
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
    if (roll < 55) return Step::edit;
    if (roll < 75) return Step::pass;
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
        std::fprintf(stderr, "%s", traceLog().c_str());
    }
    traceLog().clear();
    if (::testing::Test::HasFailure()) {
        std::fprintf(stderr, "co-edit convergence failed for seed %u\n", seed);
    }
}

TEST(CoEditConvergence, SeededScriptsOfEditsDropsOutagesAndKillsEndWithOneBoardHoldingEverySavedEdit) {
    if (const char* replay = std::getenv("CORVANE_CONVERGENCE_SEED")) {
        runSeed(static_cast<std::uint32_t>(std::strtoul(replay, nullptr, 10)), kSteps);
        return;
    }
    for (const std::uint32_t seed : {3u, 7u, 23u, 123u, 808u, 1312u, 4242u, 90210u, 31337u, 271828u}) {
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

}  // namespace
}  // namespace corvane::tactics
