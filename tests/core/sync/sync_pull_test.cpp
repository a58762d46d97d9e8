#include <QFile>
#include <cmath>
#include <map>
#include <set>

#include "core/errors/app_exception.h"
#include "core/sync/agreed_rows.h"
#include "tests/core/sync/sync_engine_fixture.h"

namespace corvane {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class SyncPullTest : public SyncEngineFixture {
protected:
    void heads(std::int64_t head) {
        memory.scriptReply("heads", OrderedJson::array({{{"workspace_id", "w"}, {"head_seq", head}}}));
    }
    std::vector<std::int64_t> pulledFrom() const {
        std::vector<std::int64_t> out;
        for (const auto& call : callsOf("pull")) {
            out.push_back(call.arguments.at("p_since_seq").get<std::int64_t>());
        }
        return out;
    }
    /// Pulls tactic "t" as the cloud's next row holds it, another member's move of "b" to 0.9 on the
    /// players "a" and "b"; the players' x afterwards.
    std::map<std::string, double> pullAMoveOfB();
    /// The x of each player of tactic `id`, by its id without the first `prefix` characters.
    std::map<std::string, double> xsOf(const std::string& id, std::size_t prefix = 0) {
        std::map<std::string, double> xs;
        for (const auto& placement : placements(id)) {
            xs[placement.id.substr(prefix)] = placement.canonicalX;
        }
        return xs;
    }
};

TEST_F(SyncPullTest, AWorkspaceAtItsHeadIsNotPulledAndAQuietPassReadsOnlyTheHeads) {
    await(database->upsert(
        db::SyncStateCompanion{.workspaceId = std::string("w"), .lastSeq = std::int64_t{10}}));
    heads(10);
    heads(10);
    await(engine().syncNow());
    EXPECT_TRUE(callsOf("pull").empty());
    EXPECT_TRUE(callsOf("push").empty());
    EXPECT_EQ(callsOf("heads").size(), 2u);
    EXPECT_TRUE(await(database->setting(setting_keys::kLastSyncAt)).has_value());
    EXPECT_EQ(refreshes, 0);

    // Without a head row the workspace is pulled from its cursor.
    await(engine().pull());
    EXPECT_EQ(pulledFrom(), (std::vector<std::int64_t>{10}));
}

TEST_F(SyncPullTest, PagesMoveTheCursorOneTransactionAtATime) {
    memory.scriptReply("pull",
                       page(OrderedJson::array({element("tactics", cloudTactic("a", "A", 1, 0))}), 5, true));
    memory.scriptReply("pull", page(OrderedJson::array(), 9, true));
    memory.scriptReply("pull",
                       OrderedJson{{"rows", OrderedJson::array()}, {"has_more", "true"}});  // keeps 9, ends
    await(engine().pull());
    EXPECT_EQ(pulledFrom(), (std::vector<std::int64_t>{0, 5, 9}));
    EXPECT_EQ(cursor("w")->lastSeq, 9);
    EXPECT_EQ(tactic("a")->name, "A");
    EXPECT_FALSE(tactic("a")->isDirty);

    // Elements that name no root table or carry no row are skipped; the cursor still moves.
    memory.scriptReply("pull", page(OrderedJson::array({element("comments", cloudTactic("c", "C", 1, 0)),
                                                        OrderedJson{{"table", "tactics"}, {"row", "nope"}}, 7,
                                                        element("tactics", OrderedJson{{"name", "no id"}})}),
                                    12));
    await(engine().pull());
    EXPECT_EQ(cursor("w")->lastSeq, 12);
    EXPECT_EQ(tactics().size(), 1u);
}

TEST_F(SyncPullTest, APageThatCannotBeAppliedOrDoesNotAdvanceStallsTheWorkspaceVisibly) {
    memory.scriptReply("pull",
                       page(OrderedJson::array({element("tactics", cloudTactic("a", "A", 1, 0))}), 5));
    await(engine().pull());
    ASSERT_EQ(cursor("w")->lastSeq, 5);

    OrderedJson unreadable = cloudTactic("b", "B", 1, 0, j(R"({"placements":[{"id":7}]})"));
    memory.scriptReply("pull", page(OrderedJson::array({element("tactics", cloudTactic("a", "A2", 2, 1)),
                                                        element("tactics", unreadable)}),
                                    8));
    await(engine().pull());
    EXPECT_EQ(cursor("w")->lastSeq, 5);
    EXPECT_EQ(tactic("a")->name, "A");  // the page rolled back as a whole
    ASSERT_TRUE(cursor("w")->lastError.has_value());
    EXPECT_NE(cursor("w")->lastError->find("tactics/b"), std::string::npos);
    EXPECT_EQ(await(engine().statusFor()), SyncStatusKind::failed);

    memory.scriptReply("pull", page(OrderedJson::array(), 8));
    await(engine().pull());
    EXPECT_EQ(cursor("w")->lastError, std::nullopt);
    EXPECT_EQ(await(engine().statusFor()), SyncStatusKind::synchronized);

    // A page that promises more without moving its cursor would be asked again for ever.
    memory.scriptReply("pull",
                       page(OrderedJson::array({element("tactics", cloudTactic("c", "C", 1, 0))}), 8, true));
    await(engine().pull());
    EXPECT_EQ(callsOf("pull").size(), 4u);
    EXPECT_EQ(cursor("w")->lastSeq, 8);
    EXPECT_FALSE(tactic("c").has_value());
    EXPECT_EQ(await(engine().statusFor()), SyncStatusKind::failed);
}

TEST_F(SyncPullTest, PulledRowsAreReconciledWithDirtyLocalRoots) {
    seed(SyncRootTable::tactics, cloudTactic("older", "Older", 1, 0));
    seed(SyncRootTable::tactics, cloudTactic("newer", "Newer", 1, 0));
    seed(SyncRootTable::tactics, cloudTactic("same", "Same", 1, 0));
    seed(SyncRootTable::teams, cloudTeam("team", "Club", 1, 0));
    rename(SyncRootTable::tactics, "older", "Older mine", 10);
    rename(SyncRootTable::tactics, "newer", "Newer mine", 30);
    rename(SyncRootTable::tactics, "same", "Same mine", 20);
    rename(SyncRootTable::teams, "team", "Club mine", 10);
    OrderedJson deleted = cloudTactic("arrives-deleted", "Gone", 3, 0);
    deleted["deleted_at"] = isoSeconds(5);
    memory.scriptReply("pull", page(OrderedJson::array({
                                        element("tactics", cloudTactic("older", "Older theirs", 2, 20)),
                                        element("tactics", cloudTactic("newer", "Newer theirs", 2, 20)),
                                        element("tactics", cloudTactic("same", "Same theirs", 2, 20)),
                                        element("teams", cloudTeam("team", "Club theirs", 2, 20)),
                                        element("tactics", deleted),
                                    }),
                                    4));
    await(engine().pull());

    // A tactic merges: the name both sides changed keeps this device's change, whatever the times.
    for (const char* id : {"older", "newer", "same"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(tactic(id)->name.substr(tactic(id)->name.size() - 4), "mine");
        EXPECT_EQ(tactic(id)->version, 2);
        EXPECT_TRUE(tactic(id)->isDirty);
        EXPECT_TRUE(outboxOf(id).has_value());
    }
    EXPECT_EQ(tactics().size(), 4u) << "no copy";
    EXPECT_EQ(team("team")->name, "Club theirs");
    EXPECT_FALSE(outboxOf("team").has_value());
    EXPECT_TRUE(tactic("arrives-deleted")->deletedAt.has_value());

    // The same version again changes nothing.
    memory.scriptReply("pull",
                       page(OrderedJson::array({element("teams", cloudTeam("team", "Renamed", 2, 20))}), 5));
    SyncEngine quiet(options());
    await(quiet.pull());
    EXPECT_EQ(team("team")->name, "Club theirs");
}

TEST_F(SyncPullTest, AKeptLocalChangeGoesOutUnderANewOperationOnTheAdoptedVersion) {
    seed(SyncRootTable::tactics, cloudTactic("t", "Start", 1, 0));
    rename(SyncRootTable::tactics, "t", "Mine", 30);
    // The push went through, but its answer was lost.
    memory.scriptError("push", std::make_exception_ptr(std::runtime_error("connection closed")));
    await(engine().push());
    const std::string sent = outboxOf("t")->opId.value_or("");
    ASSERT_FALSE(sent.empty());
    // The backend answers an operation id it has seen with that first outcome.
    std::map<std::string, OrderedJson> outcomes{
        {sent, OrderedJson{{"op_id", sent}, {"status", "applied"}, {"version", 2}}}};
    memory.respondToPush([&outcomes](const OrderedJson& operations) {
        OrderedJson results = OrderedJson::array();
        for (const OrderedJson& operation : operations) {
            const std::string opId = operation.at("op_id").get<std::string>();
            if (outcomes.count(opId) == 0) {
                outcomes[opId] =
                    OrderedJson{{"op_id", opId},
                                {"status", "applied"},
                                {"version", operation.at("base_version").get<std::int64_t>() + 1}};
            }
            results.push_back(outcomes[opId]);
        }
        return QtFuture::makeReadyFuture(OrderedJson{{"results", std::move(results)}});
    });

    // Another device wrote version 3 at an older time than this edit: the local change is kept
    // on version 3, and the next push must not meet the outcome of the first one.
    memory.scriptReply("pull",
                       page(OrderedJson::array({element("tactics", cloudTactic("t", "Theirs", 3, 20))}), 4));
    await(engine().pull());
    EXPECT_EQ(tactic("t")->version, 3);
    ASSERT_TRUE(outboxOf("t").has_value());
    EXPECT_NE(outboxOf("t")->opId, std::optional<std::string>(sent));

    clock->advance(1h);
    await(engine().push());
    EXPECT_EQ(tactic("t")->version, 4);
    EXPECT_FALSE(tactic("t")->isDirty);
    EXPECT_FALSE(outboxOf("t").has_value());
    EXPECT_EQ(callsOf("push").back().arguments.at("p_ops").at(0).at("base_version"), 3);
}

/// The local tactic's row as this device would push it, with `change` applied, at `version`.
OrderedJson localRowChanged(AppDatabase& database, const std::string& id, std::int64_t version, std::int64_t at,
                            const std::function<void(OrderedJson& board)>& change) {
    OrderedJson row = await(RootSerializer::serialize(database, SyncRoot{SyncRootTable::tactics, id}))->row;
    change(row["board"]);
    row["version"] = version;
    row["updated_at"] = isoSeconds(at);
    return row;
}

OrderedJson* placementIn(OrderedJson& board, const std::string& id) {
    for (OrderedJson& entry : board["placements"]) {
        if (entry["id"] == id) {
            return &entry;
        }
    }
    return nullptr;
}

/// Two players, "a" and "b" after the prefix (placement ids are unique across tactics).
OrderedJson twoPlayers(const std::string& prefix = "") {
    return OrderedJson{{"v", 1},
                       {"placements", OrderedJson::array({{{"id", prefix + "a"}, {"x", 0.25}, {"y", 0.5}},
                                                          {{"id", prefix + "b"}, {"x", 0.1}, {"y", 0.2}, {"ord", 1}}})}};
}

TEST_F(SyncPullTest, APulledTacticIsMergedWithTheLocalBoardLiveOpenOrIdle) {
    for (const std::string state : {"idle", "open", "live"}) {
        SCOPED_TRACE(state);
        const std::string id = "t-" + state;
        seed(SyncRootTable::tactics, cloudTactic(id, "Press", 1, 0, twoPlayers(state)));
        const OrderedJson theirs = localRowChanged(*database, id, 2, 20, [state](OrderedJson& board) {
            (*placementIn(board, state + "b"))["x"] = 0.9;
            board["placements"].push_back({{"id", state + "c"}, {"x", 0.3}, {"y", 0.3}, {"ord", 2}});
        });
        // This device moves "a" meanwhile.
        await(writer->write(SyncRoot{SyncRootTable::tactics, id}, [state](db::DatabaseSession& session) {
            session.customStatement("UPDATE tactic_placements SET canonical_x = 0.6 WHERE id = ?", {state + "a"},
                                    {"tactic_placements"});
        }));
        if (state == "open") {
            open.insert(id);
        } else if (state == "live") {
            live.insert(id);
        }
        restartEngine();  // the agreed row is kept in the file
        memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), 3));
        await(engine().pull());

        const auto xs = xsOf(id, state.size());
        EXPECT_EQ(xs, (std::map<std::string, double>{{"a", 0.6}, {"b", 0.9}, {"c", 0.3}}));
        EXPECT_EQ(tactic(id)->version, 2);
        EXPECT_TRUE(tactic(id)->isDirty);
        ASSERT_TRUE(outboxOf(id).has_value()) << "the merged board goes out on the cloud's version";

        answerEach([](const OrderedJson& operation) {
            return OrderedJson{{"status", "applied"}, {"version", operation.at("base_version").get<int>() + 1}};
        });
        await(engine().push());
        const OrderedJson pushed = callsOf("push").back().arguments.at("p_ops").at(0);
        EXPECT_EQ(pushed.at("base_version"), 2);
        EXPECT_EQ(pushed.at("row").at("board").at("placements").size(), 3u);
        EXPECT_FALSE(tactic(id)->isDirty);
        live.clear();
        open.clear();
    }
}

TEST_F(SyncPullTest, APeersOpIsThePeersToPushAndAViewerNeverQueuesAnything) {
    for (const bool viewer : {false, true}) {
        SCOPED_TRACE(viewer ? "viewer" : "editor");
        const std::string id = viewer ? "seen" : "edited";
        seed(SyncRootTable::tactics, cloudTactic(id, "Press", 1, 0, twoPlayers(id)));
        OrderedJson theirs = localRowChanged(*database, id, 2, 20, [id](OrderedJson& board) {
            (*placementIn(board, id + "a"))["x"] = 0.8;
        });
        // A peer's op, written as the live session writes it.
        await(database->transaction([id](db::DatabaseSession& session) {
            AgreedRows::mirrorAgreed(session, id, [&] {
                session.customStatement("UPDATE tactic_placements SET canonical_y = 0.9 WHERE id = ?", {id + "b"},
                                        {"tactic_placements"});
            });
        }));
        if (viewer) {
            // Queued before the role became viewer: it can never go out.
            await(database->setSetting(setting_keys::kActiveWorkspaceRole, "viewer"));
            await(database->transaction([id](db::DatabaseSession& session) {
                MutationWriter::markDirty(session, SyncRoot{SyncRootTable::tactics, id}, kSyncStart);
            }));
        } else {
            await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
            rename(SyncRootTable::tactics, id, "Mine", 10);
        }
        memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), 3));
        await(engine().pull());
        const auto rows = placements(id);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_DOUBLE_EQ(rows[0].canonicalX, 0.8);
        EXPECT_DOUBLE_EQ(rows[1].canonicalY, 0.2) << "the peer pushes its own op";
        EXPECT_EQ(tactic(id)->version, 2);
        if (viewer) {
            EXPECT_EQ(tactic(id)->name, "Press");
            EXPECT_FALSE(tactic(id)->isDirty);
            EXPECT_FALSE(outboxOf(id).has_value());
        } else {
            EXPECT_EQ(tactic(id)->name, "Mine");
            EXPECT_TRUE(outboxOf(id).has_value());
        }
    }
}

std::map<std::string, double> SyncPullTest::pullAMoveOfB() {
    OrderedJson theirs = cloudTactic("t", "Press", 2, 20, twoPlayers());
    (*placementIn(theirs["board"], "b"))["x"] = 0.9;
    memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), 3));
    await(engine().pull());

    return xsOf("t");
}

/// A local write that puts a player on a tactic, "t" unless named.
std::function<void(db::DatabaseSession&)> insertPlacement(std::string id, double x, double y, std::int64_t order,
                                                          std::string tacticId = "t") {
    return [id = std::move(id), x, y, order, tacticId = std::move(tacticId)](db::DatabaseSession& session) {
        session.insert(db::TacticPlacementsCompanion{.id = id,
                                                     .tacticId = tacticId,
                                                     .canonicalX = x,
                                                     .canonicalY = y,
                                                     .displayOrder = order,
                                                     .createdAt = kSyncStart,
                                                     .updatedAt = kSyncStart});
    };
}

/// A local write that moves player `id` to `x`.
std::function<void(db::DatabaseSession&)> movePlacement(std::string id, double x) {
    return [id = std::move(id), x](db::DatabaseSession& session) {
        session.customStatement("UPDATE tactic_placements SET canonical_x = ? WHERE id = ?", {x, id},
                                {"tactic_placements"});
    };
}

TEST_F(SyncPullTest, APeersOpOnAPlayerThisDeviceAddedAndHasNotPushedKeepsThePlayerWhenTheCloudsRowLacksIt) {
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    // This device adds "c"; before it is pushed a peer of the session moves it.
    await(writer->write(SyncRoot{SyncRootTable::tactics, "t"}, insertPlacement("c", 0.3, 0.3, 2)));
    await(database->transaction([](db::DatabaseSession& session) {
        AgreedRows::mirrorAgreed(session, "t", [&] {
            session.customStatement("UPDATE tactic_placements SET canonical_x = 0.7 WHERE id = 'c'", {},
                                    {"tactic_placements"});
        });
    }));
    // The cloud's next row, another member's move of "b", has never held "c".
    const auto xs = pullAMoveOfB();
    EXPECT_EQ(xs, (std::map<std::string, double>{{"a", 0.25}, {"b", 0.9}, {"c", 0.7}}));
    EXPECT_TRUE(outboxOf("t").has_value()) << "the added player goes out";
    EXPECT_TRUE(engine().activity().state().forkCopies.empty()) << "nothing was deleted against an edit";
}

TEST_F(SyncPullTest, APlayerBothDeletedAndThenRestoredHereKeepsTheRestoredPlaceOverTheCloudsOlderMove) {
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    const auto deleteB = [](db::DatabaseSession& session) {
        session.customStatement("DELETE FROM tactic_placements WHERE id = 'b'", {}, {"tactic_placements"});
    };
    // This device deletes "b"; a peer of the session, which had moved it and pushed the move, deletes
    // it too, and its op reaches a board that has already lost it.
    await(writer->write(SyncRoot{SyncRootTable::tactics, "t"}, deleteB));
    await(database->transaction([&](db::DatabaseSession& session) {
        AgreedRows::mirrorAgreed(session, "t", [&] { deleteB(session); }, {{"placements", "b"}});
    }));
    // The coach here undoes the deletion: "b" is back where this board last had it, after the peer's op.
    await(writer->write(SyncRoot{SyncRootTable::tactics, "t"}, insertPlacement("b", 0.1, 0.2, 1)));
    // The cloud still holds the peer's move, pushed before its deletion.
    const auto xs = pullAMoveOfB();
    EXPECT_EQ(xs, (std::map<std::string, double>{{"a", 0.25}, {"b", 0.1}}))
        << "the restoring is the last edit of b, not the move the peer deleted after";
    EXPECT_TRUE(outboxOf("t").has_value()) << "the restored player goes out";
}

TEST_F(SyncPullTest, APlayerThisDeviceDeletedThatAPeersOpBringsBackKeepsThePeersPlaceOverTheCloudsOlderMove) {
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    // This device deletes "b" and has not pushed it; then a peer's op brings "b" back (the peer's
    // undo of its own deletion), on a peer that never pulled the cloud's move of it, so it holds
    // nothing of "b" to push.
    await(writer->write(SyncRoot{SyncRootTable::tactics, "t"}, [](db::DatabaseSession& session) {
        session.customStatement("DELETE FROM tactic_placements WHERE id = 'b'", {}, {"tactic_placements"});
    }));
    await(database->transaction([](db::DatabaseSession& session) {
        AgreedRows::mirrorAgreed(session, "t", [&] { insertPlacement("b", 0.6, 0.2, 1)(session); });
    }));
    const auto xs = pullAMoveOfB();
    EXPECT_EQ(xs, (std::map<std::string, double>{{"a", 0.25}, {"b", 0.6}}))
        << "the op is the last edit of b both boards showed; the cloud's move came before it";
    EXPECT_TRUE(outboxOf("t").has_value()) << "this device pushes the brought-back player";
    EXPECT_TRUE(engine().activity().state().forkCopies.empty());
}

TEST_F(SyncPullTest, AnOpThisDeviceSentThatAPeerPushedIsUndoneHereOverThePeersPush) {
    // This device sends an op live (adds "c", or moves "a"); a peer applies it and pushes its whole
    // board with it. Before the next pull this device deletes the player or moves it back, alone or
    // live as well (the peer's push left before that second op reached it).
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    struct Case {
        bool adds;
        bool undoneLive;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        const bool adds = c.adds;
        SCOPED_TRACE(std::string(adds ? "added, then deleted" : "moved, then moved back") +
                     (c.undoneLive ? " live" : " alone"));
        const std::string id = std::string(adds ? "added" : "moved") + (c.undoneLive ? "-live" : "");
        const std::string entity = id + (adds ? "c" : "a");
        const auto moveTo = [entity](double x) {
            return [entity, x](db::DatabaseSession& session) {
                session.customStatement("UPDATE tactic_placements SET canonical_x = ? WHERE id = ?", {x, entity},
                                        {"tactic_placements"});
            };
        };
        const auto add = insertPlacement(entity, 0.3, 0.3, 2, id);
        const auto remove = [entity](db::DatabaseSession& session) {
            session.customStatement("DELETE FROM tactic_placements WHERE id = ?", {entity}, {"tactic_placements"});
        };
        seed(SyncRootTable::tactics, cloudTactic(id, "Press", 1, 0, twoPlayers(id)));
        const SyncRoot root{SyncRootTable::tactics, id};
        if (adds) {
            await(writer->write(root, add));
        } else {
            await(writer->write(root, moveTo(0.6)));
        }
        await(database->transaction([&](db::DatabaseSession& session) {
            AgreedRows::noteSent(session, id, {{"placements", entity}}, {});
        }));
        if (adds) {
            await(writer->write(root, remove));
        } else {
            await(writer->write(root, moveTo(0.25)));
        }
        if (c.undoneLive) {
            const AgreedRows::Removals named{{"placements", entity}};
            await(database->transaction([&](db::DatabaseSession& session) {
                AgreedRows::noteSent(session, id, adds ? AgreedRows::Removals{} : named,
                                     adds ? named : AgreedRows::Removals{});
            }));
        }

        // The peer's push: the op, and its own move of "b".
        OrderedJson theirs = cloudTactic(id, "Press", 2, 20, twoPlayers(id));
        (*placementIn(theirs["board"], id + "b"))["x"] = 0.9;
        if (adds) {
            theirs["board"]["placements"].push_back({{"id", entity}, {"x", 0.3}, {"y", 0.3}, {"ord", 2}});
        } else {
            (*placementIn(theirs["board"], entity))["x"] = 0.6;
        }
        memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), 3));
        await(engine().pull());

        const auto xs = xsOf(id, id.size());
        EXPECT_EQ(xs, (std::map<std::string, double>{{"a", 0.25}, {"b", 0.9}}))
            << "the undoing is this device's last edit, not a change of the peer's";
        EXPECT_TRUE(outboxOf(id).has_value()) << "the undoing goes out";
        EXPECT_TRUE(engine().activity().state().forkCopies.empty());
    }
}

TEST_F(SyncPullTest, AnUndoSentLiveStandsOverTheCloudsOlderMoveThoughItIsNoChangeAgainstTheAgreedRow) {
    // This device moves "a" live and undoes the move live: both boards showed the undo, and the
    // board is back at the agreed row. The cloud's next row holds another member's move of "a",
    // pushed before the ops reached it, and that member's board now shows the undo too, which it
    // counts as this device's to push.
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    const SyncRoot root{SyncRootTable::tactics, "t"};
    for (const double x : {0.6, 0.25}) {
        await(writer->write(root, [x](db::DatabaseSession& session) {
            session.customStatement("UPDATE tactic_placements SET canonical_x = ? WHERE id = 'a'", {x},
                                    {"tactic_placements"});
        }));
        await(database->transaction([](db::DatabaseSession& session) {
            AgreedRows::noteSent(session, "t", {{"placements", "a"}}, {});
        }));
    }
    OrderedJson theirs = cloudTactic("t", "Press", 2, 20, twoPlayers());
    (*placementIn(theirs["board"], "a"))["x"] = 0.9;
    memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), 3));
    await(engine().pull());

    EXPECT_EQ(xsOf("t"), (std::map<std::string, double>{{"a", 0.25}, {"b", 0.1}})) << "the undo is the last edit of a";
    EXPECT_TRUE(outboxOf("t").has_value()) << "the undo goes out";
    EXPECT_TRUE(engine().activity().state().forkCopies.empty());

    // Once the cloud took the push, the undo is agreed: a later move of "a" from the cloud is taken.
    answerEach([](const OrderedJson&) { return OrderedJson{{"status", "applied"}, {"version", 3}}; });
    await(engine().push());
    OrderedJson later = cloudTactic("t", "Press", 4, 40, twoPlayers());
    (*placementIn(later["board"], "a"))["x"] = 0.45;
    memory.scriptReply("pull", page(OrderedJson::array({element("tactics", later)}), 4));
    await(engine().pull());
    EXPECT_EQ(xsOf("t"), (std::map<std::string, double>{{"a", 0.45}, {"b", 0.1}}));
    EXPECT_FALSE(outboxOf("t").has_value()) << "nothing of this device's is left to push";
}

TEST_F(SyncPullTest, AnOpThisDeviceSentThatAPeersOpMovedOnIsTheCloudsChangeWhenItComesBack) {
    // This device moves "a" live; a peer's op moves it on, and this device's push may carry the peer's
    // move. The cloud's next row holds "a" where this device's op had it: the peer's undo of its move.
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    for (const bool pushed : {false, true}) {
        SCOPED_TRACE(pushed ? "the peer's move pushed from here" : "nothing pushed");
        const std::string id = pushed ? "pushed" : "held";
        seed(SyncRootTable::tactics, cloudTactic(id, "Press", 1, 0, twoPlayers(id)));
        const SyncRoot root{SyncRootTable::tactics, id};
        await(writer->write(root, movePlacement(id + "a", 0.6)));
        await(database->transaction([&](db::DatabaseSession& session) {
            AgreedRows::noteSent(session, id, {{"placements", id + "a"}}, {});
            AgreedRows::mirrorAgreed(session, id, [&] { movePlacement(id + "a", 0.9)(session); });
        }));
        if (pushed) {
            answerEach([](const OrderedJson&) { return OrderedJson{{"status", "applied"}, {"version", 2}}; });
            await(engine().push());
            ASSERT_FALSE(outboxOf(id).has_value());
        }

        OrderedJson theirs = cloudTactic(id, "Press", 3, 30, twoPlayers(id));
        (*placementIn(theirs["board"], id + "a"))["x"] = 0.6;
        memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), 3));
        await(engine().pull());

        EXPECT_EQ(xsOf(id, id.size()), (std::map<std::string, double>{{"a", 0.6}, {"b", 0.1}}))
            << "the undo is the later change";
        EXPECT_FALSE(outboxOf(id).has_value()) << "the peer's move is not this device's to push again";
    }
}

TEST_F(SyncPullTest, APeersOpChangedHereStandsOverTheCloudsRowThatLacksTheOpYet) {
    // A peer's op reaches this board (it moves "b", or adds "c"), this device deletes or moves that
    // player (written as the repository writes a coach's edit), and the cloud's next row, another
    // member's move of "a", still lacks the op. A move undone here ends where the op put the player,
    // yet it is this device's last edit of it, after the op.
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    enum class Here { deleted, moved, movedBack };
    struct Case {
        const char* name;
        bool added;
        Here here;
    };
    for (const Case c : {Case{"moved by the peer, then deleted here", false, Here::deleted},
                         Case{"added by the peer, then moved here", true, Here::moved},
                         Case{"added by the peer, then moved here and back", true, Here::movedBack},
                         Case{"moved by the peer, then moved here and back", false, Here::movedBack}}) {
        SCOPED_TRACE(c.name);
        const std::string id = std::string("lag-") + (c.added ? "added-" : "moved-") +
                               std::to_string(static_cast<int>(c.here));
        seed(SyncRootTable::tactics, cloudTactic(id, "Press", 1, 0, twoPlayers(id)));
        const SyncRoot root{SyncRootTable::tactics, id};
        const std::string player = id + (c.added ? "c" : "b");
        const double opX = c.added ? 0.3 : 0.5;
        await(database->transaction([&](db::DatabaseSession& session) {
            AgreedRows::mirrorAgreed(session, id, [&] {
                if (c.added) {
                    insertPlacement(player, opX, 0.3, 2, id)(session);
                } else {
                    session.customStatement("UPDATE tactic_placements SET canonical_x = ? WHERE id = ?",
                                            {opX, player}, {"tactic_placements"});
                }
            });
        }));
        const auto edit = [&](const std::string& sql, std::vector<db::SqlValue> arguments) {
            await(writer->write(root, [&](db::DatabaseSession& session) {
                AgreedRows::noteEdited(session, id, [&] {
                    session.customStatement(sql, arguments, {"tactic_placements"});
                });
            }));
        };
        const std::string moveSql = "UPDATE tactic_placements SET canonical_x = ? WHERE id = ?";
        if (c.here == Here::deleted) {
            edit("DELETE FROM tactic_placements WHERE id = ?", {player});
        } else {
            edit(moveSql, {0.7, player});
            if (c.here == Here::movedBack) {
                edit(moveSql, {opX, player});
            }
        }
        OrderedJson theirs = cloudTactic(id, "Press", 2, 20, twoPlayers(id));
        (*placementIn(theirs["board"], id + "a"))["x"] = 0.6;
        memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), 3));
        await(engine().pull());

        std::map<std::string, double> wanted{{"a", 0.6}, {"b", 0.1}};
        const std::string shown = c.added ? "c" : "b";
        if (c.here == Here::deleted) {
            wanted.erase(shown);
        } else {
            wanted[shown] = c.here == Here::moved ? 0.7 : opX;
        }
        EXPECT_EQ(xsOf(id, id.size()), wanted) << "this device's change came after the peer's op";
        EXPECT_TRUE(outboxOf(id).has_value()) << "this device's change goes out";
        EXPECT_TRUE(engine().activity().state().forkCopies.empty()) << "the cloud lagging is no edit of its own";
    }
}

/// Frame "f" of tactic "t", and a pose on it.
void insertFrameF(db::DatabaseSession& session) {
    session.insert(db::TacticFramesCompanion{.id = std::string("f"),
                                             .tacticId = std::string("t"),
                                             .frameIndex = 0,
                                             .createdAt = kSyncStart,
                                             .updatedAt = kSyncStart});
}

db::TacticFramePosesCompanion pose(std::string id, std::string player, double x) {
    return db::TacticFramePosesCompanion{.id = std::move(id),
                                         .frameId = std::string("f"),
                                         .placementId = std::move(player),
                                         .canonicalX = x,
                                         .canonicalY = 0.5,
                                         .createdAt = kSyncStart,
                                         .updatedAt = kSyncStart};
}

/// A peer's op adds frame "f" to tactic "t" with a pose of "a"; this device adds "c" and poses it on
/// that frame.
void poseOwnPlayerOnAPeersFrame(AppDatabase& database, MutationWriter& writer) {
    await(database.transaction([](db::DatabaseSession& session) {
        AgreedRows::mirrorAgreed(session, "t", [&] {
            insertFrameF(session);
            session.insert(pose("fa", "a", 0.25));
        });
    }));
    await(writer.write(SyncRoot{SyncRootTable::tactics, "t"}, [](db::DatabaseSession& session) {
        insertPlacement("c", 0.3, 0.3, 2)(session);
        session.insert(pose("fc", "c", 0.3));
    }));
}

TEST_F(SyncPullTest, APeersFrameThisDevicePosedItsOwnPlayerOnStaysWhenTheCloudsRowLacksItYet) {
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    poseOwnPlayerOnAPeersFrame(*database, *writer);
    // The cloud's next row, another member's move of "b", lacks the frame: the peer has not pushed.
    EXPECT_EQ(pullAMoveOfB(), (std::map<std::string, double>{{"a", 0.25}, {"b", 0.9}, {"c", 0.3}}));
    std::set<std::string> poses;
    for (const auto& row : await(database->select(
             db::Query<db::TacticFramePosesTable>().where(db::TacticFramePosesTable::frameId.equals("f"))))) {
        poses.insert(row.id);
    }
    EXPECT_EQ(poses, (std::set<std::string>{"fa", "fc"})) << "the frame holds this device's pose";
    EXPECT_TRUE(outboxOf("t").has_value());
    EXPECT_TRUE(engine().activity().state().forkCopies.empty());
}

TEST_F(SyncPullTest, APeersFrameThisDevicePosedOnAndPushedGoesWithTheCloudsLaterRowThatLacksIt) {
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    // As above; but this device's push of the frame is taken, so the cloud has held it.
    poseOwnPlayerOnAPeersFrame(*database, *writer);
    answerEach([](const OrderedJson&) { return OrderedJson{{"status", "applied"}, {"version", 2}}; });
    await(engine().push());
    ASSERT_EQ(callsOf("push").size(), 1u);
    // The cloud's next row lacks the frame: after the cloud held it, that is a deletion of it.
    OrderedJson theirs = cloudTactic("t", "Press", 3, 30, twoPlayers());
    theirs["board"]["placements"].push_back({{"id", "c"}, {"x", 0.3}, {"y", 0.3}, {"ord", 2}});
    (*placementIn(theirs["board"], "b"))["x"] = 0.9;
    memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), 3));
    await(engine().pull());

    EXPECT_EQ(xsOf("t"), (std::map<std::string, double>{{"a", 0.25}, {"b", 0.9}, {"c", 0.3}}));
    EXPECT_TRUE(await(database->select(db::Query<db::TacticFramesTable>().where(
                          db::TacticFramesTable::tacticId.equals("t"))))
                    .empty())
        << "the frame was deleted after this device's push carried it";
    EXPECT_FALSE(outboxOf("t").has_value());
    EXPECT_TRUE(engine().activity().state().forkCopies.empty());
}

TEST_F(SyncPullTest, APeersMoveOfAPlayerThisDevicePosedGoesWithTheCloudsRowThatHoldsThePlayerAsBefore) {
    // A peer's op moves "b"; this device adds frame "f" with a pose of "b". The cloud's next row holds
    // "b" where it was before the op (the peer took its move back unseen here) and another member's
    // move of "a": the pose changed the frame, not the player's place.
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    await(database->transaction([&](db::DatabaseSession& session) {
        AgreedRows::mirrorAgreed(session, "t", [&] {
            session.customStatement("UPDATE tactic_placements SET canonical_x = 0.5 WHERE id = 'b'", {},
                                    {"tactic_placements"});
        });
    }));
    // As the editor writes it: the edit is noted against the peer's op.
    await(writer->write(SyncRoot{SyncRootTable::tactics, "t"}, [&](db::DatabaseSession& session) {
        AgreedRows::noteEdited(session, "t", [&] {
            insertFrameF(session);
            session.insert(pose("fb", "b", 0.5));
        });
    }));
    OrderedJson theirs = cloudTactic("t", "Press", 2, 20, twoPlayers());
    (*placementIn(theirs["board"], "a"))["x"] = 0.6;
    memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), 3));
    await(engine().pull());

    EXPECT_EQ(xsOf("t"), (std::map<std::string, double>{{"a", 0.6}, {"b", 0.1}}));
    const auto poses = await(database->select(db::Query<db::TacticFramePosesTable>()));
    ASSERT_EQ(poses.size(), 1u) << "this device's frame keeps its pose";
    EXPECT_EQ(poses.front().id, "fb");
    EXPECT_TRUE(outboxOf("t").has_value()) << "the frame goes out";
    EXPECT_TRUE(engine().activity().state().forkCopies.empty());
}

TEST_F(SyncPullTest, APeersFrameMovedAlongByAFrameAddedHereIsGoneWhenTheCloudsRowLacksIt) {
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    const auto frame = [](std::string id, std::int64_t index) {
        return db::TacticFramesCompanion{.id = std::move(id),
                                         .tacticId = std::string("t"),
                                         .frameIndex = index,
                                         .createdAt = kSyncStart,
                                         .updatedAt = kSyncStart};
    };
    // This device adds frame "mine" alone; a peer's op adds "peer" first in its board, which lands
    // after "mine" here: the agreed row has "peer" first, this board second.
    await(writer->write(SyncRoot{SyncRootTable::tactics, "t"},
                        [&](db::DatabaseSession& session) { session.insert(frame("mine", 0)); }));
    await(database->transaction([&](db::DatabaseSession& session) {
        AgreedRows::mirrorAgreed(session, "t", [&] { session.insert(frame("peer", 1)); });
    }));
    // The peer deleted "peer" again before it pushed: the cloud's next row, another member's move of
    // "b", lacks it, and this device never touched it.
    pullAMoveOfB();
    std::set<std::string> frames;
    for (const auto& row : await(database->select(
             db::Query<db::TacticFramesTable>().where(db::TacticFramesTable::tacticId.equals("t"))))) {
        frames.insert(row.id);
    }
    EXPECT_EQ(frames, (std::set<std::string>{"mine"})) << "the peer's frame only moved along here";
    EXPECT_TRUE(outboxOf("t").has_value()) << "this device's frame goes out";
    EXPECT_TRUE(engine().activity().state().forkCopies.empty());
}

TEST_F(SyncPullTest, APeersFrameThisDeviceOnlyTookAPoseOffGoesWithTheCloudsRowThatLacksIt) {
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    // A peer's op adds frame "f" with poses of "a" and "b"; this device deletes "b", which takes its
    // pose off the frame, and poses nothing of its own there.
    await(database->transaction([&](db::DatabaseSession& session) {
        AgreedRows::mirrorAgreed(session, "t", [&] {
            insertFrameF(session);
            for (const char* player : {"a", "b"}) {
                session.insert(pose(std::string("f") + player, player, 0.5));
            }
        });
    }));
    await(writer->write(SyncRoot{SyncRootTable::tactics, "t"}, [](db::DatabaseSession& session) {
        session.customStatement("DELETE FROM tactic_frame_poses WHERE placement_id = 'b'", {}, {"tactic_frame_poses"});
        session.customStatement("DELETE FROM tactic_placements WHERE id = 'b'", {}, {"tactic_placements"});
    }));
    // The peer took its frame back and pushed, with a move of "a": its row lacks the frame.
    OrderedJson theirs = cloudTactic("t", "Press", 2, 20, twoPlayers());
    (*placementIn(theirs["board"], "a"))["x"] = 0.7;
    memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), 3));
    await(engine().pull());

    EXPECT_EQ(xsOf("t"), (std::map<std::string, double>{{"a", 0.7}}));
    EXPECT_TRUE(await(database->select(db::Query<db::TacticFramesTable>().where(
                          db::TacticFramesTable::tacticId.equals("t"))))
                    .empty())
        << "the frame holds nothing of this device's: the cloud's row lacking it is the peer's deletion";
    EXPECT_TRUE(engine().activity().state().forkCopies.empty());
}

TEST_F(SyncPullTest, APeersOpMirroredWhileThePushIsOnItsWayStaysThePeersWhenThePushIsTaken) {
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    const SyncRoot root{SyncRootTable::tactics, "t"};
    await(writer->write(root, [](db::DatabaseSession& session) {
        session.customStatement("UPDATE tactic_placements SET canonical_x = 0.6 WHERE id = 'a'", {},
                                {"tactic_placements"});
    }));
    // While this device's push of the move is on its way, a peer's op adds "c" here.
    memory.respondToPush([this](const OrderedJson& operations) {
        OrderedJson results = OrderedJson::array();
        for (const OrderedJson& operation : operations) {
            results.push_back({{"op_id", operation.at("op_id")}, {"status", "applied"}, {"version", 2}});
        }
        return database
            ->transaction([](db::DatabaseSession& session) {
                AgreedRows::mirrorAgreed(session, "t", [&] { insertPlacement("c", 0.3, 0.3, 2)(session); });
            })
            .then([results] { return OrderedJson{{"results", results}}; });
    });
    await(engine().push());
    // The peer deletes "c" again and pushes before it ever pushed the addition.
    OrderedJson theirs = cloudTactic("t", "Press", 3, 30, twoPlayers());
    (*placementIn(theirs["board"], "a"))["x"] = 0.6;
    memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), 3));
    await(engine().pull());

    EXPECT_EQ(xsOf("t"), (std::map<std::string, double>{{"a", 0.6}, {"b", 0.1}})) << "c was the peer's, not this device's";
    EXPECT_FALSE(outboxOf("t").has_value()) << "nothing of this device's is left to push";
}

TEST_F(SyncPullTest, APlayerAddedAndDeletedLiveStaysDeletedWhenALaggingPeerPushesItAfterTheCloudShowedItGone) {
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    const SyncRoot root{SyncRootTable::tactics, "t"};
    const auto note = [&](const AgreedRows::Removals& changed, const AgreedRows::Removals& removed) {
        await(database->transaction(
            [&](db::DatabaseSession& session) { AgreedRows::noteSent(session, "t", changed, removed); }));
    };
    // This device adds "c" and deletes it again, both live.
    await(writer->write(root, insertPlacement("c", 0.3, 0.3, 2)));
    note({{"placements", "c"}}, {});
    await(writer->write(root, [](db::DatabaseSession& session) {
        session.customStatement("DELETE FROM tactic_placements WHERE id = 'c'", {}, {"tactic_placements"});
    }));
    note({}, {{"placements", "c"}});
    // The cloud's next row never held "c"; then a peer that got the add and not the deletion pushes.
    EXPECT_EQ(pullAMoveOfB(), (std::map<std::string, double>{{"a", 0.25}, {"b", 0.9}}));
    OrderedJson lagging = cloudTactic("t", "Press", 3, 30, twoPlayers());
    (*placementIn(lagging["board"], "a"))["x"] = 0.7;
    (*placementIn(lagging["board"], "b"))["x"] = 0.9;
    lagging["board"]["placements"].push_back({{"id", "c"}, {"x", 0.3}, {"y", 0.3}, {"ord", 2}});
    memory.scriptReply("pull", page(OrderedJson::array({element("tactics", lagging)}), 4));
    await(engine().pull());

    const auto xs = xsOf("t");
    EXPECT_EQ(xs, (std::map<std::string, double>{{"a", 0.7}, {"b", 0.9}})) << "the deletion is the later op";
    EXPECT_TRUE(outboxOf("t").has_value()) << "the deletion goes out over the peer's push";
}

TEST_F(SyncPullTest, ADefaultWrittenOutOrARealUnroundedIsNoChangeOfTheCloudsAgainstADeletionHere) {
    // Another writer spelled player "a" otherwise than this device's codec does, in the row this
    // device agreed on or in the cloud's next one. This device deletes "a"; the next row is another
    // member's move of "b".
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    struct Case {
        const char* name;
        OrderedJson agreedA;
        OrderedJson pulledA;
    };
    const OrderedJson plain{{"x", 0.25}, {"y", 0.5}};
    const Case cases[] = {
        {"order 0 written out, agreed", {{"x", 0.25}, {"y", 0.5}, {"ord", 0}}, plain},
        {"order and turn written out, pulled", plain, {{"x", 0.25}, {"y", 0.5}, {"ord", 0}, {"rot", 0.0}}},
        {"a real unrounded, agreed", {{"x", std::nextafter(0.25, 1.0)}, {"y", 0.5}}, plain},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "spelled" + std::to_string(++n);
        const auto spelled = [&id](const OrderedJson& a) {
            OrderedJson board = twoPlayers(id);
            OrderedJson& entry = *placementIn(board, id + "a");
            entry = a;
            entry["id"] = id + "a";
            return board;
        };
        seed(SyncRootTable::tactics, cloudTactic(id, "Press", 1, 0, spelled(c.agreedA)));
        await(writer->write(SyncRoot{SyncRootTable::tactics, id}, [&id](db::DatabaseSession& session) {
            session.customStatement("DELETE FROM tactic_placements WHERE id = ?", {id + "a"}, {"tactic_placements"});
        }));
        OrderedJson theirs = cloudTactic(id, "Press", 2, 20, spelled(c.pulledA));
        (*placementIn(theirs["board"], id + "b"))["x"] = 0.9;
        memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), 3));
        await(engine().pull());

        const auto xs = xsOf(id, id.size());
        EXPECT_EQ(xs, (std::map<std::string, double>{{"b", 0.9}})) << "the deletion stands";
        EXPECT_TRUE(outboxOf(id).has_value()) << "the deletion goes out";
        EXPECT_TRUE(engine().activity().state().forkCopies.empty()) << "nothing was deleted against an edit";
    }
}

TEST_F(SyncPullTest, AnOpThisDeviceSentThatAPullThenReplacedIsNoLongerHeldOverThePeersLaterPushOfIt) {
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    // This device deletes "a" live.
    await(writer->write(SyncRoot{SyncRootTable::tactics, "t"}, [](db::DatabaseSession& session) {
        session.customStatement("DELETE FROM tactic_placements WHERE id = 'a'", {}, {"tactic_placements"});
    }));
    await(database->transaction([](db::DatabaseSession& session) {
        AgreedRows::noteSent(session, "t", {}, {{"placements", "a"}});
    }));
    const auto pull = [&](std::int64_t version, std::optional<double> x) {
        OrderedJson theirs = cloudTactic("t", "Press", version, version * 10, twoPlayers());
        if (x) {
            (*placementIn(theirs["board"], "a"))["x"] = *x;
        } else {
            theirs["board"]["placements"].erase(0);
        }
        memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), version + 1));
        await(engine().pull());
        return xsOf("t");
    };
    // Another member's move of "a" meets the deletion: the merge takes the cloud's side here and
    // keeps the deletion in a copy.
    EXPECT_EQ(pull(2, 0.9), (std::map<std::string, double>{{"a", 0.9}, {"b", 0.1}}));
    // Then a peer that applied the op pushes it inside its board: the cloud's newest row.
    EXPECT_EQ(pull(3, std::nullopt), (std::map<std::string, double>{{"b", 0.1}}))
        << "the board follows the cloud: it changed nothing of a since";
    EXPECT_FALSE(outboxOf("t").has_value()) << "nothing of this device's goes out over the peer's push";
}

TEST_F(SyncPullTest, AnOpThisDeviceSentAndChangedSinceIsForgottenWhenAPullReplacesTheChange) {
    // This device moves "a" live, then again alone; another member's deletion of "a" replaces both
    // here, the move kept in a copy. That member then brings "a" back where the op had it.
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "editor"));
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    const SyncRoot root{SyncRootTable::tactics, "t"};
    await(writer->write(root, movePlacement("a", 0.6)));
    await(database->transaction([](db::DatabaseSession& session) {
        AgreedRows::noteSent(session, "t", {{"placements", "a"}}, {});
    }));
    await(writer->write(root, movePlacement("a", 0.4)));
    OrderedJson deleted = cloudTactic("t", "Press", 2, 20, twoPlayers());
    deleted["board"]["placements"].erase(0);
    memory.scriptReply("pull", page(OrderedJson::array({element("tactics", deleted)}), 3));
    await(engine().pull());
    ASSERT_EQ(xsOf("t"), (std::map<std::string, double>{{"b", 0.1}}));

    OrderedJson back = cloudTactic("t", "Press", 3, 30, twoPlayers());
    (*placementIn(back["board"], "a"))["x"] = 0.6;
    memory.scriptReply("pull", page(OrderedJson::array({element("tactics", back)}), 4));
    await(engine().pull());

    EXPECT_EQ(xsOf("t"), (std::map<std::string, double>{{"a", 0.6}, {"b", 0.1}}))
        << "the undone deletion stands";
    EXPECT_FALSE(outboxOf("t").has_value()) << "no deletion of this device's goes out";
}

TEST_F(SyncPullTest, AViewersTacticLeftDirtyTakesTheCloudsRowOnTheNextPassWhateverTheVersions) {
    // An older build marked a viewer's tactic dirty after a peer's op; its push was refused and the
    // cloud has nothing newer to pull. Its local version may be the cloud's, older or newer.
    await(database->setSetting(setting_keys::kActiveWorkspaceRole, "viewer"));
    for (const std::int64_t localVersion : {2, 1, 3}) {
        SCOPED_TRACE(localVersion);
        const std::string id = "left-" + std::to_string(localVersion);
        const OrderedJson cloud = cloudTactic(id, "Press", 2, 0, twoPlayers(id));
        seed(SyncRootTable::tactics, cloud);
        await(database->transaction([id, localVersion](db::DatabaseSession& session) {
            session.customStatement("UPDATE tactic_placements SET canonical_x = 0.7 WHERE id = ?", {id + "a"},
                                    {"tactic_placements"});
            session.customStatement("UPDATE tactics SET version = ? WHERE id = ?", {localVersion, id}, {"tactics"});
            MutationWriter::markDirty(session, SyncRoot{SyncRootTable::tactics, id}, kSyncStart);
            session.customStatement(
                "UPDATE sync_outbox SET status = 'rejected', last_error_code = '42501' WHERE root_id = ?", {id},
                {"sync_outbox"});
        }));
        ASSERT_EQ(await(engine().statusFor()), SyncStatusKind::failed);
        memory.scriptReply("fetchRow", cloud);

        await(engine().syncNow());
        const auto rows = placements(id);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_DOUBLE_EQ(rows[0].canonicalX, 0.25) << "the board follows the cloud's";
        EXPECT_EQ(tactic(id)->version, 2);
        EXPECT_FALSE(tactic(id)->isDirty);
        EXPECT_FALSE(outboxOf(id).has_value());
        EXPECT_EQ(await(engine().statusFor()), SyncStatusKind::synchronized);
        // Once clean, a pass asks nothing more of it.
        const std::size_t fetches = callsOf("fetchRow").size();
        await(engine().syncNow());
        EXPECT_EQ(callsOf("fetchRow").size(), fetches);
    }
    EXPECT_TRUE(callsOf("push").empty()) << "a viewer pushes nothing";
}

TEST_F(SyncPullTest, ADeletionAgainstAnEditKeepsThisDevicesSideInANamedCopyOnce) {
    seed(SyncRootTable::tactics, cloudTactic("t", "Press", 1, 0, twoPlayers()));
    open.insert("t");
    const auto deleteHere = [&](const std::string& placement) {
        await(writer->write(SyncRoot{SyncRootTable::tactics, "t"}, [placement](db::DatabaseSession& session) {
            session.customStatement("DELETE FROM tactic_placements WHERE id = ?", {placement}, {"tactic_placements"});
        }));
    };
    const OrderedJson agreed = localRowChanged(*database, "t", 1, 0, [](OrderedJson&) {});
    deleteHere("b");
    OrderedJson theirs = agreed;
    (*placementIn(theirs["board"], "b"))["x"] = 0.7;
    theirs["version"] = 2;
    memory.scriptReply("pull", page(OrderedJson::array({element("tactics", theirs)}), 3));
    await(engine().pull());

    std::vector<std::string> copies;
    for (const auto& row : tactics()) {
        if (row.clonedFromTacticId == std::optional<std::string>("t")) {
            copies.push_back(row.id);
            EXPECT_EQ(row.name, "Press (this device)");
            EXPECT_EQ(placements(row.id).size(), 1u) << "the copy holds this device's board";
        }
    }
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_EQ(placements("t").size(), 2u) << "the tactic follows the cloud where both cannot be kept";
    EXPECT_FALSE(tactic("t")->isDirty);
    const auto& forks = engine().activity().state().forkCopies;
    ASSERT_EQ(forks.size(), 1u);
    EXPECT_EQ(forks[0].tacticId, "t");
    EXPECT_EQ(forks[0].copyName, "Press (this device)");

    // While that copy waits to be pushed, the next such conflict keeps this device's side instead.
    deleteHere("a");
    OrderedJson again = localRowChanged(*database, "t", 3, 30, [](OrderedJson&) {});
    again["board"] = theirs["board"];
    (*placementIn(again["board"], "a"))["y"] = 0.1;
    memory.scriptReply("pull", page(OrderedJson::array({element("tactics", again)}), 4));
    await(engine().pull());
    EXPECT_EQ(engine().activity().state().forkCopies.size(), 1u);
    EXPECT_EQ(placements("t").size(), 1u);
    EXPECT_TRUE(tactic("t")->isDirty);
    EXPECT_EQ(tactic("t")->version, 3);
}

// The backend stamps a row when it takes it, so the row of this device's own push can read as newer
// than an edit made while that push was on its way.
TEST_F(SyncPullTest, ALiveTacticsOwnPushComingBackIsNotHeldOverTheEditMadeMeanwhile) {
    seed(SyncRootTable::tactics, cloudTactic("live", "Live", 1, 0));
    live.insert("live");
    answerEach([](const OrderedJson& operation) {
        return OrderedJson{{"status", "applied"}, {"version", operation.at("base_version").get<int>() + 1}};
    });
    rename(SyncRootTable::tactics, "live", "Mine", 10);
    await(engine().push());
    ASSERT_EQ(tactic("live")->version, 2);

    rename(SyncRootTable::tactics, "live", "Plan", 40);
    memory.scriptReply("pull",
                       page(OrderedJson::array({element("tactics", cloudTactic("live", "Mine", 2, 50))}), 3));
    await(engine().pull());
    await(engine().push());
    const auto pushes = callsOf("push");
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[1].arguments.at("p_ops").at(0).at("row").at("name"), "Plan");
    EXPECT_EQ(pushes[1].arguments.at("p_ops").at(0).at("base_version"), 2);
    EXPECT_EQ(tactic("live")->name, "Plan");
}

TEST_F(SyncPullTest, AChangedSchemaGenerationResetsAfterThePushHasSentTheWork) {
    memory.scriptReply(
        "pull", OrderedJson{{"schema_generation", 7}, {"rows", OrderedJson::array()}, {"next_seq", 4}});
    await(engine().pull());
    EXPECT_EQ(cursor("w")->schemaGeneration, 7);
    EXPECT_EQ(callsOf("pull").size(), 1u);

    seed(SyncRootTable::tactics, cloudTactic("t", "T", 1, 0));
    rename(SyncRootTable::tactics, "t", "T mine", 10);
    memory.scriptReply("pull", OrderedJson{{"schema_generation", 8}, {"rows", OrderedJson::array()}});
    memory.scriptReply("pull",
                       page(OrderedJson::array({element("tactics", cloudTactic("t", "T mine", 2, 10))}), 2));
    answerEach([](const OrderedJson&) { return OrderedJson{{"status", "applied"}, {"version", 2}}; });
    await(engine().syncNow());

    std::vector<std::string> order;
    for (const auto& call : memory.calls()) {
        if (call.operation == "push" || call.operation == "pull") {
            order.push_back(call.operation +
                            (call.operation == "pull"
                                 ? " " + std::to_string(call.arguments.at("p_since_seq").get<int>())
                                 : ""));
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"pull 0", "pull 4", "push", "pull 0", "pull 2"}));
    EXPECT_EQ(tactic("t")->name, "T mine");
    EXPECT_EQ(cursor("w")->lastSeq, 2);
    EXPECT_FALSE(engine().lastExportPath().has_value());  // the push left nothing to export
    EXPECT_EQ(refreshes, 1);
}

TEST_F(SyncPullTest, AResetWithPendingWorkWhoseExportFailsWipesNothing) {
    seed(SyncRootTable::tactics, cloudTactic("t", "T", 1, 0));
    rename(SyncRootTable::tactics, "t", "T mine", 10);
    documents = temp.path();  // a file, so no export folder can be made there
    EXPECT_THROW(await(engine().resetAndResync()), std::exception);
    EXPECT_EQ(tactic("t")->name, "T mine");
    EXPECT_TRUE(outboxOf("t").has_value());
    EXPECT_TRUE(callsOf("pull").empty());
}

TEST_F(SyncPullTest, AResetExportsThePendingWorkAndReportsAFailedRepull) {
    seed(SyncRootTable::tactics,
         cloudTactic("t", "T", 1, 0, j(R"({"placements":[{"id":"p","x":0.5,"y":0.5}]})")));
    rename(SyncRootTable::tactics, "t", "T mine", 10);
    await(database->setSetting(setting_keys::kSyncSharedShareIds, "s1"));
    memory.scriptError("pull", std::make_exception_ptr(std::runtime_error("HTTP 503")));
    try {
        await(engine().resetAndResync());
        ADD_FAILURE() << "the failed re-pull was not reported";
    } catch (const AppException& error) {
        EXPECT_EQ(error.code(), "sync_resync_failed");
    }
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(tactics().empty());
    EXPECT_TRUE(outbox().empty());
    // The re-pull started the shared feed from 0 under the current (empty) share set.
    EXPECT_EQ(await(database->setting(setting_keys::kSyncSharedShareIds)), "");
    EXPECT_EQ(callsOf("pullShared").at(0).arguments.at("p_since_seq"), 0);
    ASSERT_TRUE(engine().lastExportPath().has_value());
    const auto path = *engine().lastExportPath();
    EXPECT_EQ(path.parent_path(), documents / "sync-exports");
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    const OrderedJson exported = OrderedJson::parse(file.readAll().toStdString());
    ASSERT_EQ(exported.at("roots").size(), 1u);
    EXPECT_EQ(exported.at("roots").at(0).at("row").at("name"), "T mine");
    EXPECT_EQ(exported.at("roots").at(0).at("row").at("board").at("placements").size(), 1u);
}

TEST_F(SyncPullTest, TheSharedFeedRestartsWhenTheSharesChangeAndRefusesAnEndlessRestart) {
    await(database->upsert(
        db::SyncStateCompanion{.workspaceId = std::string("shared"), .lastSeq = std::int64_t{40}}));
    for (const char* id : {"b", "a"}) {
        await(database->insert(db::ContentSharesCompanion{.id = std::string(id),
                                                          .entityType = std::string("tactic"),
                                                          .entityId = std::string("t"),
                                                          .sourceWorkspaceId = std::string("other"),
                                                          .fromUserId = std::string("user-2"),
                                                          .toUserId = std::string("user-1"),
                                                          .createdAt = kSyncStart}));
    }
    memory.scriptReply("pullShared",
                       page(OrderedJson::array({element("tactics", cloudTactic("t", "Shared", 1, 0))}), 3));
    SyncEngine shared(options());
    await(shared.refreshShared());
    EXPECT_EQ(callsOf("pullShared").at(0).arguments.at("p_since_seq"), 0);  // no fingerprint stored yet
    EXPECT_EQ(await(database->setting(setting_keys::kSyncSharedShareIds)), "a,b");
    EXPECT_EQ(cursor("shared")->lastSeq, 3);
    EXPECT_EQ(refreshes, 1);

    memory.scriptReply("pullShared", OrderedJson{{"status", "cursor_too_old"}});
    memory.scriptReply("pullShared", page(OrderedJson::array(), 6));
    await(shared.refreshShared());
    EXPECT_EQ(callsOf("pullShared").at(1).arguments.at("p_since_seq"), 3);
    EXPECT_EQ(callsOf("pullShared").at(2).arguments.at("p_since_seq"), 0);
    EXPECT_EQ(refreshes, 1);  // nothing applied

    memory.scriptReply("pullShared", OrderedJson{{"status", "cursor_too_old"}});
    memory.scriptReply("pullShared", OrderedJson{{"status", "cursor_too_old"}});
    memory.scriptReply("pullShared", OrderedJson{{"status", "cursor_too_old"}});
    await(shared.refreshShared());
    EXPECT_EQ(callsOf("pullShared").size(), 5u);
    EXPECT_TRUE(cursor("shared")->lastError.has_value());
}

TEST_F(SyncPullTest, MyWorkspacesListTheActiveOneFirstAndEachOnce) {
    for (const char* workspace : {"m1", "w", "m2"}) {
        await(database->insert(db::WorkspaceMembersCompanion{.id = std::string("member-") + workspace,
                                                             .workspaceId = std::string(workspace),
                                                             .userId = std::string("user-1"),
                                                             .role = std::string("editor"),
                                                             .createdAt = kSyncStart,
                                                             .updatedAt = kSyncStart}));
    }
    await(engine().pull());
    std::vector<std::string> pulled;
    for (const auto& call : callsOf("pull")) {
        pulled.push_back(call.arguments.at("p_workspace_id"));
    }
    EXPECT_EQ(pulled, (std::vector<std::string>{"w", "m1", "m2"}));

    memory.setCurrentUserId(std::nullopt);
    await(engine().pull());
    EXPECT_EQ(callsOf("pull").size(), 4u);
}

}  // namespace
}  // namespace corvane
