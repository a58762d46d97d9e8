#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "core/geometry/orbit_camera_state.h"
#include "core/json/json_read.h"
#include "core/sync_codec/board_layer_visibility.h"
#include "core/time/timestamp.h"
#include "shared/models/marker_appearance.h"
#include "tests/core/sync/standin/standin_device.h"
#include "tests/support/qt_wait.h"
#include "tests/support/standin_client.h"

namespace corvane {
namespace {

using testing::await;
using testing::StandInAccount;
using testing::StandInClient;
using testing::StandInDevice;
using testing::StandInUser;
using namespace std::chrono_literals;

std::string newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

/// The schedule's seed: fixed, so that a failure replays; CORVANE_SYNC_SEED picks another.
std::uint32_t scheduleSeed() {
    const char* chosen = std::getenv("CORVANE_SYNC_SEED");
    return chosen != nullptr ? static_cast<std::uint32_t>(std::strtoul(chosen, nullptr, 10)) : 20261215u;
}

StandInAccount accountOf(const StandInUser& user, const std::string& workspace) {
    const StandInClient& standIn = StandInClient::shared();
    return {standIn.url(), standIn.publishableKey(), user.email, user.password, workspace};
}

/// One root as every holder must agree on it.
struct RootState {
    std::string name;
    std::int64_t version = 0;
    bool deleted = false;
    std::set<std::string> placements;
    bool operator==(const RootState&) const = default;
};
using Snapshot = std::map<std::string, RootState>;  // "<table>/<id>"

std::ostream& operator<<(std::ostream& out, const RootState& state) {
    out << state.name << " v" << state.version << (state.deleted ? " deleted" : "") << " [";
    for (const std::string& id : state.placements) {
        out << id.substr(0, 8) << " ";
    }
    return out << "]";
}

Snapshot localSnapshot(const StandInDevice& device) {
    Snapshot out;
    for (const db::Tactic& tactic : device.tactics()) {
        out["tactics/" + tactic.id] = {tactic.name, tactic.version, tactic.deletedAt.has_value(), {}};
    }
    for (const db::TacticPlacement& placement : device.placements()) {
        out["tactics/" + placement.tacticId].placements.insert(placement.id);
    }
    for (const db::Team& team : device.teams()) {
        out["teams/" + team.id] = {team.name, team.version, team.deletedAt.has_value(), {}};
    }
    return out;
}

/// Every root of the workspace as the cloud holds it now, read page by page from the start.
std::map<std::string, nlohmann::json> cloudRows(const StandInUser& user, const std::string& workspace) {
    std::map<std::string, nlohmann::json> rows;
    std::int64_t since = 0;
    for (int page = 0; page < 100; ++page) {
        const nlohmann::json reply =
            StandInClient::shared()
                .rpc(user, "sync_pull",
                     {{"p_workspace_id", workspace}, {"p_since_seq", since}, {"p_limit", 500}})
                .json();
        if (!reply.is_object()) {
            ADD_FAILURE() << "the cloud's pull failed";
            break;
        }
        for (const nlohmann::json& element : reply.value("rows", nlohmann::json::array())) {
            rows[element.value("table", std::string()) + "/" + element["row"].value("id", std::string())] =
                element["row"];
        }
        since = reply.value("next_seq", since);
        if (!reply.value("has_more", false)) {
            break;
        }
    }
    return rows;
}

Snapshot snapshotOf(const std::map<std::string, nlohmann::json>& rows) {
    Snapshot out;
    for (const auto& [key, row] : rows) {
        RootState state{row.value("name", std::string()),
                        row.value("version", std::int64_t{0}),
                        row.contains("deleted_at") && !row["deleted_at"].is_null(),
                        {}};
        if (row.contains("board") && row["board"].is_object()) {
            for (const nlohmann::json& placement :
                 row["board"].value("placements", nlohmann::json::array())) {
                state.placements.insert(placement.value("id", std::string()));
            }
        }
        out[key] = state;
    }
    return out;
}

/// A cloud time in whole seconds since the epoch.
std::int64_t cloudSeconds(const nlohmann::json& row) {
    const auto parsed = time::parseIso8601(row.value("updated_at", std::string()));
    return parsed ? time::toDatabaseSeconds(*parsed) : 0;
}

class SyncAgainstStandIn : public ::testing::Test {
protected:
    void switchFault(const StandInUser& user, nlohmann::json fault) {
        fault["user"] = user.id;
        StandInClient::shared().admin("POST", "faults", fault);
    }
    void clearFaults(const StandInUser& user) {
        StandInClient::shared().admin("DELETE", "faults", {{"user", user.id}});
    }

    QTemporaryDir folder;
    std::string pathOf(const std::string& name) const {
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }
};

// The backend gives a JSON value back with its keys in an order of its own; a device that pulled a
// tactic must hold the very bytes the device that wrote it holds, or two equal boards look different.
TEST_F(SyncAgainstStandIn, APulledTacticHoldsTheBytesOfTheDeviceThatWroteIt) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser coach = standIn.createUser("coach");
    const StandInUser assistant = standIn.createUser("assistant");
    const std::string workspace = standIn.createWorkspace(coach, {{&assistant, "editor", "active"}});
    StandInDevice a(accountOf(coach, workspace), pathOf("a.sqlite"));
    StandInDevice b(accountOf(assistant, workspace), pathOf("b.sqlite"));

    const std::string tactic = newId();
    const std::string camera = json::compact(geometry::OrbitCameraState{270, 28, 85, 34, 52.5, 40}.toJson());
    const std::string appearance = models::MarkerAppearance{.numberScale = 1.25}.encode();
    const std::string layers =
        BoardLayerVisibility{.showBall = false, .hiddenMatchArrowIds = {"a1"}}.encode();
    a.write(SyncRoot{SyncRootTable::tactics, tactic}, [&](db::DatabaseSession& s) {
        const Timestamp now = a.clock().now();
        s.insert(db::TacticsCompanion{.id = tactic,
                                      .workspaceId = workspace,
                                      .name = "Press",
                                      .tags = std::string(R"(["press","high block"])"),
                                      .cameraConfig = std::optional(camera),
                                      .markerAppearance = std::optional(appearance),
                                      .layerVisibility = std::optional(layers),
                                      .createdAt = now,
                                      .updatedAt = now});
        s.insert(db::TacticFramesCompanion{.id = newId(),
                                           .tacticId = tactic,
                                           .frameIndex = 0,
                                           .cameraConfig = std::optional(camera),
                                           .createdAt = now,
                                           .updatedAt = now});
    });
    await(a.pass());
    await(b.pass());

    const auto stored = [&](StandInDevice& device) {
        std::vector<std::string> texts;
        for (const auto& row : await(device.database().customSelect(
                 "SELECT t.tags AS tags, t.camera_config AS camera, t.marker_appearance AS appearance, "
                 "t.layer_visibility AS layers, f.camera_config AS frame "
                 "FROM tactics t JOIN tactic_frames f ON f.tactic_id = t.id WHERE t.id = ?",
                 {tactic}))) {
            for (const char* column : {"tags", "camera", "appearance", "layers", "frame"}) {
                texts.push_back(std::string(column) + " " + row.optionalText(column).value_or("null"));
            }
        }
        return texts;
    };
    const auto written = stored(a);
    ASSERT_EQ(written.size(), 5u);
    EXPECT_EQ(written[1], "camera " + camera);
    EXPECT_EQ(stored(b), written);
}

/// One edit a device made, for the check that nothing was lost.
struct Edit {
    int seq = 0;
    std::string device;
    std::string root;  // "<table>/<id>"
    bool placement = false;
    std::string value;  // the name, or the placement id
    double x = 0;
    double y = 0;
    std::int64_t at = 0;  // whole seconds
};

TEST_F(SyncAgainstStandIn, TwoDevicesEditingOnAndOfflineUnderFaultsConverge) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser coach = standIn.createUser("coach");
    const StandInUser assistant = standIn.createUser("assistant");
    const std::string workspace = standIn.createWorkspace(coach, {{&assistant, "editor", "active"}});
    // A short transfer time-out, so that a held request fails quickly.
    StandInDevice a(accountOf(coach, workspace), pathOf("a.sqlite"), 2500ms);
    StandInDevice b(accountOf(assistant, workspace), pathOf("b.sqlite"), 2500ms);
    std::map<std::string, StandInDevice*> devices{{"a", &a}, {"b", &b}};
    std::map<std::string, const StandInUser*> users{{"a", &coach}, {"b", &assistant}};

    const std::uint32_t seed = scheduleSeed();
    SCOPED_TRACE("CORVANE_SYNC_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const auto chance = [&random](double p) {
        return std::bernoulli_distribution(p)(random);
    };
    const auto pick = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };

    // The shared roots, made by one device and pulled by the other.
    std::vector<std::string> tacticIds;
    std::vector<std::string> teamIds;
    std::vector<Edit> edits;
    int seq = 0;
    const auto record = [&](const std::string& device, const std::string& root, bool placement,
                            const std::string& value, double x = 0, double y = 0) {
        edits.push_back({++seq, device, root, placement, value, x, y,
                         time::toDatabaseSeconds(devices[device]->clock().now())});
    };
    for (int i = 0; i < 3; ++i) {
        tacticIds.push_back(newId());
        a.createTactic(tacticIds.back(), "Tactic " + std::to_string(i));
        record("a", "tactics/" + tacticIds.back(), false, "Tactic " + std::to_string(i));
    }
    for (int i = 0; i < 2; ++i) {
        teamIds.push_back(newId());
        a.createTeam(teamIds.back(), "Team " + std::to_string(i));
        record("a", "teams/" + teamIds.back(), false, "Team " + std::to_string(i));
    }
    await(a.pass());
    await(b.pass());
    ASSERT_EQ(b.tactics().size(), 3u);
    ASSERT_EQ(b.teams().size(), 2u);

    // Faults as the stand-in's switches name them; each is kept to the device's own user.
    const std::vector<nlohmann::json> faults = {
        {{"kind", "status"}, {"path", "/rest/v1/rpc/sync_push"}, {"status", 500}},
        {{"kind", "status"}, {"path", "/rest/v1/rpc/sync_pull"}, {"status", 503}},
        {{"kind", "status"}, {"path", "/rest/v1/workspace_sync_heads"}, {"status", 502}},
        {{"kind", "hold"}, {"path", "/rest/v1/rpc/sync_push"}, {"delay_ms", 4000}},
        {{"kind", "drop_before"}, {"path", "/rest/v1/rpc/sync_push"}},
        {{"kind", "drop_after"}, {"path", "/rest/v1/rpc/sync_push"}},
        {{"kind", "drop_after"}, {"path", "/rest/v1/rpc/sync_pull"}},
        {{"kind", "malformed"},
         {"path", "/rest/v1/rpc/sync_push"},
         {"status", 502},
         {"body", "<html>bad gateway"}},
        {{"kind", "malformed"},
         {"path", "/rest/v1/rpc/sync_push"},
         {"status", 200},
         {"body", R"({"results":"applied"})"}},
        {{"kind", "malformed"},
         {"path", "/rest/v1/rpc/sync_pull"},
         {"status", 200},
         {"body", R"({"rows":7})"}},
        {{"kind", "slow"}, {"path", "/rest/v1/rpc/sync_push"}, {"delay_ms", 400}},
    };

    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const auto& [name, device] : devices) {
            device->online = chance(0.7);
            const std::size_t count = 1 + pick(3);
            for (std::size_t n = 0; n < count; ++n) {
                const std::string label = name + std::to_string(round) + "." + std::to_string(n);
                const int kind = static_cast<int>(pick(10));
                // Only what this device holds: a tactic the other one made may not have arrived yet.
                std::vector<std::string> held;
                for (const db::Tactic& tactic : device->tactics()) {
                    held.push_back(tactic.id);
                }
                if (kind < 4) {
                    const std::string& id = held[pick(held.size())];
                    device->renameTactic(id, "Tactic " + label);
                    record(name, "tactics/" + id, false, "Tactic " + label);
                } else if (kind < 7) {
                    const std::string& id = held[pick(held.size())];
                    const std::string placement = newId();
                    // A place of its own, so that a copy's placement (new id) can be told by it.
                    const double x = 0.01 * static_cast<double>(1 + edits.size() % 97);
                    const double y = 0.005 * static_cast<double>(1 + edits.size() / 97);
                    device->addPlacement(id, placement, x, y);
                    record(name, "tactics/" + id, true, placement, x, y);
                } else if (kind < 9) {
                    const std::string& id = teamIds[pick(teamIds.size())];
                    device->renameTeam(id, "Team " + label);
                    record(name, "teams/" + id, false, "Team " + label);
                } else {
                    tacticIds.push_back(newId());
                    device->createTactic(tacticIds.back(), "Tactic " + label);
                    record(name, "tactics/" + tacticIds.back(), false, "Tactic " + label);
                }
            }
            if (device->online && chance(0.8)) {
                nlohmann::json fault = faults[pick(faults.size())];
                // Qt sends a request once more when a kept-alive connection closes without a reply.
                fault["count"] = fault["kind"].get<std::string>().rfind("drop", 0) == 0 ? 2 : 1 + pick(2);
                switchFault(*users[name], fault);
            }
        }
        // A random order: now one device is ahead, now the other.
        if (chance(0.5)) {
            await(a.pass());
            await(b.pass());
        } else {
            await(b.pass());
            await(a.pass());
        }
        for (const auto& [name, device] : devices) {
            clearFaults(*users[name]);
        }
    }

    // The faults end and time passes beyond every back-off; two passes each, once the stand-in has
    // ended what a request given up on had started, so that no write of it lands after them.
    for (const auto& [name, device] : devices) {
        ASSERT_TRUE(standIn.waitUntilIdle(*users[name]));
    }
    for (const auto& [name, device] : devices) {
        device->online = true;
        device->clock().shift(1h);
    }
    for (int pass = 0; pass < 2; ++pass) {
        await(a.pass());
        await(b.pass());
    }

    EXPECT_TRUE(a.outbox().empty()) << a.outbox().size() << " rows left on a";
    EXPECT_TRUE(b.outbox().empty()) << b.outbox().size() << " rows left on b";
    const std::map<std::string, nlohmann::json> cloud = cloudRows(coach, workspace);
    const Snapshot cloudState = snapshotOf(cloud);
    EXPECT_EQ(localSnapshot(a), cloudState);
    EXPECT_EQ(localSnapshot(b), cloudState);

    // Every edit is in its root, in a copy of this device, or under a later write of that root.
    const std::vector<db::Tactic> finalTactics = a.tactics();
    const std::vector<db::TacticPlacement> finalPlacements = a.placements();
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.device + " #" + std::to_string(edit.seq) + " " + edit.root + " " + edit.value);
        const auto root = cloudState.find(edit.root);
        ASSERT_NE(root, cloudState.end());
        const bool kept =
            edit.placement ? root->second.placements.count(edit.value) != 0 : root->second.name == edit.value;
        const bool copied = std::any_of(finalTactics.begin(), finalTactics.end(), [&](const db::Tactic& t) {
            const bool copy = t.clonedFromTacticId && "tactics/" + *t.clonedFromTacticId == edit.root;
            if (!copy) {
                return false;
            }
            if (!edit.placement) {
                return t.name.rfind(edit.value + " (this device", 0) == 0;
            }
            return std::any_of(
                finalPlacements.begin(), finalPlacements.end(), [&](const db::TacticPlacement& p) {
                    return p.tacticId == t.id && p.canonicalX == edit.x && p.canonicalY == edit.y;
                });
        });
        const bool overwrittenLater = std::any_of(edits.begin(), edits.end(),
                                                  [&](const Edit& other) {
                                                      return other.root == edit.root && !other.placement &&
                                                             !edit.placement && other.seq > edit.seq;
                                                  }) ||
                                      cloudSeconds(cloud.at(edit.root)) >= edit.at;
        EXPECT_TRUE(kept || copied || overwrittenLater);
    }
}

TEST_F(SyncAgainstStandIn, AMemberDemotedToViewerHasItsQueuedPushRefusedAndTheCloudKeepsItsRows) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser coach = standIn.createUser("coach");
    const StandInUser assistant = standIn.createUser("assistant");
    const std::string workspace = standIn.createWorkspace(coach, {{&assistant, "editor", "active"}});
    StandInDevice device(accountOf(assistant, workspace), pathOf("demoted.sqlite"));
    const std::string tactic = newId();
    device.createTactic(tactic, "Press");
    await(device.pass());
    ASSERT_TRUE(device.outbox().empty());

    device.online = false;
    device.renameTactic(tactic, "Low block");
    standIn.admin(
        "POST", "members",
        {{"workspace_id", workspace}, {"user_id", assistant.id}, {"role", "viewer"}, {"status", "active"}});
    device.online = true;
    await(device.pass());

    const std::vector<db::SyncOutboxData> outbox = device.outbox();
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].status, "rejected");
    EXPECT_EQ(outbox[0].lastErrorCode, std::optional<std::string>("42501"));
    const std::map<std::string, nlohmann::json> cloud = cloudRows(coach, workspace);
    ASSERT_EQ(cloud.count("tactics/" + tactic), 1u);
    EXPECT_EQ(cloud.at("tactics/" + tactic).value("name", std::string()), "Press");
    EXPECT_EQ(cloud.at("tactics/" + tactic).value("version", 0), 1);
}

/// Runs the push of one pass in a child process over the same database file.
class PushChild {
public:
    PushChild(const StandInAccount& account, std::string databasePath) {
        _process.setProgram(QString::fromUtf8(CORVANE_PUSH_CHILD));
        _process.setArguments(
            {QString::fromStdString(databasePath), QString::fromStdString(account.url),
             QString::fromStdString(account.publishableKey), QString::fromStdString(account.email),
             QString::fromStdString(account.password), QString::fromStdString(account.workspaceId)});
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _process.start();
    }
    ~PushChild() {
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished(10000);
        }
    }
    /// Waits until the child has opened the database, signed in and starts its pass.
    bool waitForPass() {
        return testing::waitUntil(
                   [this] {
                       _output += _process.readAllStandardOutput().toStdString();
                       return _output.find("pass\n") != std::string::npos ||
                              _process.state() == QProcess::NotRunning;
                   }) &&
               _output.find("pass\n") != std::string::npos;
    }
    /// Whether the child was still at work when it was killed.
    bool kill() {
        const bool running = _process.state() == QProcess::Running;
        _process.kill();
        _process.waitForFinished(10000);
        return running;
    }
    /// The child's own time for its pass (milliseconds), once it has ended by itself.
    int finish() {
        _process.waitForFinished(120000);
        _output += _process.readAllStandardOutput().toStdString();
        const auto done = _output.find("done ");
        return done == std::string::npos ? -1 : std::atoi(_output.c_str() + done + 5);
    }

private:
    QProcess _process;
    std::string _output;
};

TEST_F(SyncAgainstStandIn, APushKilledAtRandomPointsLosesNoEdit) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser coach = standIn.createUser("coach");
    const std::string workspace = standIn.createWorkspace(coach);
    const StandInAccount account = accountOf(coach, workspace);
    const std::string path = pathOf("killed.sqlite");
    StandInDevice device(account, path);

    std::mt19937 random(scheduleSeed());
    std::map<std::string, std::string> names;
    std::map<std::string, std::set<std::string>> placements;
    // Two chunks of work, so that a kill can fall between them as well as inside one.
    for (int i = 0; i < 150; ++i) {
        const std::string id = newId();
        device.createTactic(id, "Start " + std::to_string(i));
        names[id] = "Start " + std::to_string(i);
    }
    std::vector<std::string> ids;
    for (const auto& [id, name] : names) {
        ids.push_back(id);
    }

    // One pass to its end shows how long a pass takes: the kills fall inside that time.
    int passMs = 0;
    {
        PushChild child(account, path);
        ASSERT_TRUE(child.waitForPass());
        passMs = child.finish();
        ASSERT_GT(passMs, 0);
    }
    constexpr int kKills = 20;
    int killedAtWork = 0;
    // A kill that comes after the pass has ended tests nothing: another round follows, and the
    // child's own time for that pass becomes the bound, so the kills follow the machine's speed.
    for (int kill = 0; kill < kKills || (killedAtWork < kKills / 2 && kill < kKills * 2); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // About as much work as the measured pass had, so that the kills fall inside the push.
        for (int n = 0; n < 150; ++n) {
            const std::string& id =
                ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(random)];
            if (n % 3 == 0) {
                const std::string placement = newId();
                device.addPlacement(id, placement, 0.5, 0.5);
                placements[id].insert(placement);
            } else {
                names[id] = "Kill " + std::to_string(kill) + "." + std::to_string(n);
                device.renameTactic(id, names[id]);
            }
        }
        PushChild child(account, path);
        ASSERT_TRUE(child.waitForPass());
        const int delay = std::uniform_int_distribution<int>(0, passMs)(random);
        testing::runEventsFor(delay);
        if (child.kill()) {
            ++killedAtWork;
        } else if (const int took = child.finish(); took > 0) {
            passMs = std::min(passMs, took);
        }
        // The stand-in goes on with what the killed child had sent; the next edits must come after
        // that write, or the cloud's copy would be the newer one and win over them.
        ASSERT_TRUE(standIn.waitUntilIdle(coach));
    }
    EXPECT_GE(killedAtWork, kKills / 2);

    // Restarted: the pass after the kills, and the one a kept-local outcome asks for.
    for (int pass = 0; pass < 2 && !device.outbox().empty(); ++pass) {
        await(device.pass());
    }
    EXPECT_TRUE(device.outbox().empty());
    const Snapshot local = localSnapshot(device);
    const Snapshot cloud = snapshotOf(cloudRows(coach, workspace));
    EXPECT_EQ(local, cloud);
    for (const auto& [id, name] : names) {
        SCOPED_TRACE(id);
        ASSERT_EQ(cloud.count("tactics/" + id), 1u);
        const RootState& state = cloud.at("tactics/" + id);
        EXPECT_EQ(state.name, name);
        for (const std::string& placement : placements[id]) {
            EXPECT_EQ(state.placements.count(placement), 1u) << placement;
        }
    }
}

}  // namespace
}  // namespace corvane
