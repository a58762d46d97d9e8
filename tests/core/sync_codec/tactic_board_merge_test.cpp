/*
 * Checks the three-way merge of a tactic row, where the local and the cloud row are each compared
 * with the base they both started from. A change made on one side is taken, and where both changed
 * one entity the local version wins. A deletion against an edit is settled by the deletion rule
 * and reported as a conflict. Cases build their rows by applying small edits to copies of one base
 * row, then check the merged row, the conflicts, and two flags telling whether it equals the
 * cloud's or the local content. Entities named as changed later on the device, and a merge without
 * a base, have their own tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/json/json.h"
#include "core/sync_codec/tactic_board_merge.h"

namespace corvane {
namespace {

// The board every case starts from: two players, a frame with a pose of each, an arrow and a note.
constexpr const char* kBase = R"({
  "id":"t","workspace_id":"w","name":"Press","camera_config":{"yaw":10},"version":4,
  "updated_at":"2026-01-01T00:00:00Z",
  "board":{"v":1,
    "placements":[{"id":"a","x":0.1,"y":0.1},{"id":"b","x":0.2,"y":0.2,"ord":1}],
    "frames":[{"id":"f0","i":0,"poses":[{"id":"pa","p":"a","x":0.1,"y":0.1},{"id":"pb","p":"b","x":0.2,"y":0.2}]}],
    "actions":[{"id":"r1","f":"f0","x1":0.1,"y1":0.1,"x2":0.5,"y2":0.5}],
    "notes":[{"id":"n1","body":"Hold","x":0.5,"y":0.5}]}})";

// Parses afresh on each call, so a test can edit its row without touching another one.
OrderedJson baseRow() {
    return OrderedJson::parse(kBase);
}

/// The base with `change` applied to a copy.
template <typename F>
OrderedJson changed(F change) {
    // The edit starts from kBase and not from a base the test has extended itself, which the frame
    // deletion test makes use of.
    OrderedJson row = baseRow();
    change(row);
    return row;
}

// Hands out a reference into the row, so an edit through it changes the row itself. Use it before
// adding to or erasing from the same list, since either can move the items. An unknown id throws,
// which stops a mistyped id from turning a case into one without a change.
OrderedJson& entry(OrderedJson& row, const std::string& section, const std::string& id) {
    for (OrderedJson& item : row["board"][section]) {
        if (item["id"] == id) {
            return item;
        }
    }
    throw std::runtime_error("no " + id);
}

void erase(OrderedJson& row, const std::string& section, const std::string& id) {
    OrderedJson& list = row["board"][section];
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]["id"] == id) {
            // Removing an item shifts the ones behind it, so the loop ends here. An id that is not
            // found leaves the list as it is.
            list.erase(i);
            return;
        }
    }
}

// Looks in the first frame only, the one frame kBase has, and goes by the row id of the pose, such
// as pa, not by its player.
OrderedJson& pose(OrderedJson& row, const std::string& id) {
    for (OrderedJson& item : row["board"]["frames"][0]["poses"]) {
        if (item["id"] == id) {
            return item;
        }
    }
    throw std::runtime_error("no pose " + id);
}

// Returns null for a missing entry as well as for a missing section, so tests can check for a
// deletion either way. The pointer leads into the row and is valid only while that row lives
// unchanged.
const OrderedJson* find(const OrderedJson& row, const std::string& section, const std::string& id) {
    const OrderedJson& board = row.at("board");
    if (!board.contains(section)) {
        return nullptr;
    }
    for (const OrderedJson& item : board.at(section)) {
        if (item.at("id") == id) {
            return &item;
        }
    }
    return nullptr;
}

TEST(TacticBoardMergeTest, EachEntityTakesTheSideThatChangedIt) {
    const OrderedJson base = baseRow();
    // The two sides edit different entities, and inside frame f0 the camera and one pose change
    // here only. No edit meets another, so the merge has to keep them all.
    const OrderedJson local = changed([](OrderedJson& row) {
        entry(row, "placements", "a")["x"] = 0.9;                          // moved here
        pose(row, "pb")["y"] = 0.7;                                         // posed here
        row["board"]["frames"][0]["cam"] = OrderedJson{{"zoom", 2}};       // frame camera here
        row["board"]["actions"].push_back({{"id", "r2"}, {"x1", 0}, {"y1", 0}, {"x2", 1}, {"y2", 1}});
    });
    const OrderedJson remote = changed([](OrderedJson& row) {
        entry(row, "placements", "b")["y"] = 0.8;                           // moved there
        entry(row, "notes", "n1")["body"] = "Press high";                  // note edited there
        row["camera_config"] = OrderedJson{{"yaw", 45}};                    // tactic camera there
        row["version"] = 5;
        row["board"]["notes"].push_back({{"id", "n2"}, {"body", "New"}});
    });

    const TacticMergeResult merged = TacticBoardMerge::merge(&base, local, remote, MergeDeletionRule::remoteSide);

    EXPECT_EQ(find(merged.row, "placements", "a")->at("x"), 0.9);
    EXPECT_EQ(find(merged.row, "placements", "b")->at("y"), 0.8);
    EXPECT_EQ(merged.row["board"]["frames"][0]["cam"], (OrderedJson{{"zoom", 2}}));
    // The pose is merged as an entity of its own inside its frame, and pb is still second in the
    // list.
    EXPECT_EQ(merged.row["board"]["frames"][0]["poses"][1]["y"], 0.7);
    EXPECT_NE(find(merged.row, "actions", "r2"), nullptr);
    EXPECT_EQ(find(merged.row, "notes", "n1")->at("body"), "Press high");
    EXPECT_NE(find(merged.row, "notes", "n2"), nullptr);
    EXPECT_EQ(merged.row["camera_config"], (OrderedJson{{"yaw", 45}}));
    EXPECT_EQ(merged.row["version"], 5) << "the merged row goes out on the cloud's version";
    // The result mixes both sides and so equals neither: it has to be sent to the cloud and stored
    // on the device.
    EXPECT_FALSE(merged.sameAsRemote);
    EXPECT_FALSE(merged.sameAsLocal);
    EXPECT_TRUE(merged.deletionConflicts.empty());
}

// One merge scenario: the two edits are applied to separate copies of the base, and the remaining
// members say what must come out.
struct Case {
    const char* name;
    std::function<void(OrderedJson&)> local;
    std::function<void(OrderedJson&)> remote;
    /// What the merged row must show, checked on it.
    std::function<void(const OrderedJson&)> expect;
    // True means the cloud already holds the merged content, so there is nothing to push.
    bool sameAsRemote;
    // Fields only the cloud writes do not count here: with owner_note added remotely the merged
    // row holds it, yet this flag stays true.
    bool sameAsLocal;
    // Entries have the form section:id, such as placements:b, one for each entity deleted on one
    // side and changed on the other.
    std::vector<std::string> conflicts;
};

TEST(TacticBoardMergeTest, ConflictsDeletionsAndAdditions) {
    const auto nothing = [](OrderedJson&) {};
    // The cases share the base, the remoteSide rule and an empty list of later changes. Where both
    // sides moved player a, to 0.3 here and 0.6 in the cloud, 0.3 stands and no conflict is
    // reported, since conflicts concern deletions only.
    const std::vector<Case> cases{
        {"both moved one player: the local move stands",
         [](OrderedJson& r) { entry(r, "placements", "a")["x"] = 0.3; },
         [](OrderedJson& r) { entry(r, "placements", "a")["x"] = 0.6; },
         [](const OrderedJson& m) { EXPECT_EQ(find(m, "placements", "a")->at("x"), 0.3); }, false, true, {}},
        {"both made the same change: nothing to push",
         [](OrderedJson& r) { entry(r, "notes", "n1")["body"] = "Same"; },
         [](OrderedJson& r) { entry(r, "notes", "n1")["body"] = "Same"; },
         [](const OrderedJson& m) { EXPECT_EQ(find(m, "notes", "n1")->at("body"), "Same"); }, true, true, {}},
        {"only the cloud changed: the cloud's row as it is", nothing,
         [](OrderedJson& r) { entry(r, "actions", "r1")["x2"] = 0.9; },
         [](const OrderedJson& m) { EXPECT_EQ(find(m, "actions", "r1")->at("x2"), 0.9); }, true, false, {}},
        {"a local deletion the cloud did not touch goes out",
         [](OrderedJson& r) { erase(r, "actions", "r1"); }, nothing,
         [](const OrderedJson& m) { EXPECT_EQ(find(m, "actions", "r1"), nullptr); }, false, true, {}},
        {"a cloud deletion the device did not touch is taken", nothing,
         [](OrderedJson& r) { erase(r, "notes", "n1"); },
         [](const OrderedJson& m) { EXPECT_EQ(find(m, "notes", "n1"), nullptr); }, true, false, {}},
        {"both deleted one arrow", [](OrderedJson& r) { erase(r, "actions", "r1"); },
         [](OrderedJson& r) { erase(r, "actions", "r1"); },
         [](const OrderedJson& m) { EXPECT_EQ(find(m, "actions", "r1"), nullptr); }, true, true, {}},
        {"a local deletion of a player the cloud moved follows the cloud and is reported",
         [](OrderedJson& r) {
             // Deleting a player also means deleting its poses, so the pose at index 1, pb, goes
             // along with b.
             erase(r, "placements", "b");
             r["board"]["frames"][0]["poses"].erase(1);
         },
         [](OrderedJson& r) { entry(r, "placements", "b")["x"] = 0.7; },
         [](const OrderedJson& m) {
             EXPECT_EQ(find(m, "placements", "b")->at("x"), 0.7);
             // The pose was deleted here and untouched in the cloud, so on its own it would stay
             // deleted. It returns because its player does, and the conflict list names the player
             // alone.
             EXPECT_EQ(m["board"]["frames"][0]["poses"].size(), 2u) << "its pose comes back with it";
         },
         true, false,
         {"placements:b"}},
        {"a cloud deletion of a note edited here follows the cloud and is reported",
         [](OrderedJson& r) { entry(r, "notes", "n1")["body"] = "Mine"; },
         [](OrderedJson& r) { erase(r, "notes", "n1"); },
         [](const OrderedJson& m) { EXPECT_EQ(find(m, "notes", "n1"), nullptr); }, true, false, {"notes:n1"}},
        {"a pose of a player deleted here goes with the player",
         [](OrderedJson& r) {
             // Index 0 is pa, the pose of a. The cloud changed neither, so both deletions go out
             // without a conflict.
             erase(r, "placements", "a");
             r["board"]["frames"][0]["poses"].erase(0);
         },
         nothing,
         [](const OrderedJson& m) {
             EXPECT_EQ(find(m, "placements", "a"), nullptr);
             EXPECT_EQ(m["board"]["frames"][0]["poses"].size(), 1u);
         },
         false, true, {}},
        {"frames added on both sides at one index are both kept, in order",
         [](OrderedJson& r) { r["board"]["frames"].push_back({{"id", "mine"}, {"i", 1}}); },
         [](OrderedJson& r) { r["board"]["frames"].push_back({{"id", "theirs"}, {"i", 1}}); },
         [](const OrderedJson& m) {
             const OrderedJson& frames = m["board"]["frames"];
             ASSERT_EQ(frames.size(), 3u);
             // Both new frames ask for index 1. The cloud's frame keeps it and the local one moves
             // to 2, so the indexes stay unique and neither frame is lost.
             EXPECT_EQ(frames[1]["id"], "theirs");
             EXPECT_EQ(frames[2]["id"], "mine");
             EXPECT_EQ(frames[2]["i"], 2);
         },
         false, false, {}},
        {"one player posed on one frame by both sides under two row ids is one entity",
         [](OrderedJson& r) { pose(r, "pa") = OrderedJson{{"id", "mine"}, {"p", "a"}, {"x", 0.3}, {"y", 0.1}}; },
         [](OrderedJson& r) { pose(r, "pa") = OrderedJson{{"id", "theirs"}, {"p", "a"}, {"x", 0.6}, {"y", 0.1}}; },
         [](const OrderedJson& m) {
             const OrderedJson& poses = m["board"]["frames"][0]["poses"];
             // A pose is identified by its frame and player, not by its row id. Matching by id
             // would leave player a with two poses on f0. As both sides changed it, the local pose
             // is taken whole, with its id mine and x 0.3.
             ASSERT_EQ(poses.size(), 2u);
             EXPECT_EQ(poses[0]["id"], "mine");
             EXPECT_EQ(poses[0]["x"], 0.3);
         },
         false, true, {}},
        {"key order plays no part",
         [](OrderedJson& r) {
             OrderedJson& a = entry(r, "placements", "a");
             // The same values with the keys reversed must not count as a local change, so both
             // flags are expected to be true.
             a = OrderedJson{{"y", 0.1}, {"x", 0.1}, {"id", "a"}};
         },
         nothing, [](const OrderedJson&) {}, true, true, {}},
        {"a field only the cloud writes follows the cloud and is no local change", nothing,
         [](OrderedJson& r) { r["owner_note"] = "server side"; },
         [](const OrderedJson& m) { EXPECT_EQ(m["owner_note"], "server side"); }, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrderedJson base = baseRow();
        const OrderedJson local = changed(c.local);
        const OrderedJson remote = changed(c.remote);
        // The base goes in as a pointer because it may be absent, as the last test shows.
        const TacticMergeResult merged = TacticBoardMerge::merge(&base, local, remote, MergeDeletionRule::remoteSide);
        c.expect(merged.row);
        EXPECT_EQ(merged.sameAsRemote, c.sameAsRemote);
        EXPECT_EQ(merged.sameAsLocal, c.sameAsLocal);
        EXPECT_EQ(merged.deletionConflicts, c.conflicts);
    }
}

// The counterpart of the cases above: the note is deleted here and edited in the cloud, and with
// localSide it stays deleted. The conflict is still reported, and the row differs from the
// cloud's, so it has to be pushed.
TEST(TacticBoardMergeTest, TheLocalRuleKeepsTheDeletionSideOfThisDevice) {
    const OrderedJson base = baseRow();
    const OrderedJson local = changed([](OrderedJson& r) { erase(r, "notes", "n1"); });
    const OrderedJson remote = changed([](OrderedJson& r) { entry(r, "notes", "n1")["body"] = "Theirs"; });
    const TacticMergeResult merged = TacticBoardMerge::merge(&base, local, remote, MergeDeletionRule::localSide);
    EXPECT_EQ(find(merged.row, "notes", "n1"), nullptr);
    EXPECT_FALSE(merged.sameAsRemote);
    EXPECT_EQ(merged.deletionConflicts, (std::vector<std::string>{"notes:n1"}));
}

TEST(TacticBoardMergeTest, AFrameOnlyMovedAlongByAFrameAddedBeforeItIsNoEditAgainstItsDeletion) {
    // Frame "f1" at index 1; one side adds a frame in its place (moving "f1" to 2), the other
    // deletes "f1". The move is no edit of "f1": its deletion stands without a conflict.
    const auto withF1 = [](OrderedJson& r) { r["board"]["frames"].push_back({{"id", "f1"}, {"i", 1}}); };
    const auto addBeforeF1 = [&](const char* id) {
        // The name is captured by value because the returned function outlives this call. The
        // helper is captured by reference and lives until the end of the test.
        return [&withF1, id](OrderedJson& r) {
            withF1(r);
            // Makes room for the new frame: f1 goes from index 1 to 2 and the added frame takes 1.
            entry(r, "frames", "f1")["i"] = 2;
            r["board"]["frames"].push_back({{"id", id}, {"i", 1}});
        };
    };
    // Doing nothing is the deletion here. The side is built from kBase, which has no f1, while the
    // base of the merge does have it, so f1 looks removed.
    const auto deleteF1 = [](OrderedJson&) {};
    struct Sides {
        const char* name;
        std::function<void(OrderedJson&)> local;
        std::function<void(OrderedJson&)> remote;
        const char* added;
    };
    // The pair is run both ways round, since the rule must not depend on which side added the
    // frame and which one deleted f1.
    for (const Sides& c : {Sides{"added here, deleted in the cloud", addBeforeF1("mine"), deleteF1, "mine"},
                           Sides{"added in the cloud, deleted here", deleteF1, addBeforeF1("theirs"), "theirs"}}) {
        SCOPED_TRACE(c.name);
        const OrderedJson base = changed(withF1);
        const TacticMergeResult merged =
            TacticBoardMerge::merge(&base, changed(c.local), changed(c.remote), MergeDeletionRule::remoteSide);
        EXPECT_EQ(find(merged.row, "frames", "f1"), nullptr);
        ASSERT_NE(find(merged.row, "frames", c.added), nullptr);
        // With f1 gone, the added frame still has index 1, right behind f0, and leaves no gap.
        EXPECT_EQ(find(merged.row, "frames", c.added)->at("i"), 1);
        EXPECT_TRUE(merged.deletionConflicts.empty());
    }
}

TEST(TacticBoardMergeTest, AnEntityWhoseLocalSideCameLaterKeepsItEvenWhereItIsTheBase) {
    // The local side of "a" and of its pose is an undo back to the base, of "b" a deletion, of the
    // note an edit; the cloud changed each of them earlier. The arrow is not named and follows the
    // usual rule.
    const std::set<std::string> later{"placements:a", "poses:f0/a", "placements:b", "notes:n1"};
    const OrderedJson base = baseRow();
    // Player a and its pose are not edited, so they equal the base. The usual rule would read that
    // as no local change and take the cloud's 0.6.
    const OrderedJson local = changed([](OrderedJson& r) {
        erase(r, "placements", "b");
        r["board"]["frames"][0]["poses"].erase(1);
        entry(r, "notes", "n1")["body"] = "Mine";
    });
    const OrderedJson remote = changed([](OrderedJson& r) {
        entry(r, "placements", "a")["x"] = 0.6;
        pose(r, "pa")["x"] = 0.6;
        entry(r, "placements", "b")["x"] = 0.7;
        erase(r, "notes", "n1");
        entry(r, "actions", "r1")["x2"] = 0.9;
    });
    const TacticMergeResult merged =
        TacticBoardMerge::merge(&base, local, remote, MergeDeletionRule::remoteSide, later);
    // The local 0.1 wins over the cloud's 0.6 only because placements:a is in the set.
    EXPECT_EQ(find(merged.row, "placements", "a")->at("x"), 0.1) << "the undo stands";
    // Pose pb is not named, but it was deleted here and untouched in the cloud, so its deletion
    // goes out by the usual rule. For pa the local x of 0.1 is kept.
    EXPECT_EQ(merged.row["board"]["frames"][0]["poses"],
              (OrderedJson::array({{{"id", "pa"}, {"p", "a"}, {"x", 0.1}, {"y", 0.1}}})));
    EXPECT_EQ(find(merged.row, "placements", "b"), nullptr) << "the later deletion stands";
    EXPECT_EQ(find(merged.row, "notes", "n1")->at("body"), "Mine")
        << "the later edit stands over the deletion";
    // The arrow is not in the set. It changed only in the cloud, so the cloud's 0.9 is taken.
    EXPECT_EQ(find(merged.row, "actions", "r1")->at("x2"), 0.9);
    // For b and n1 a deletion meets a change, yet neither is reported: knowing which side came
    // later settles them, and the remoteSide rule is not needed.
    EXPECT_TRUE(merged.deletionConflicts.empty());
    EXPECT_FALSE(merged.sameAsRemote) << "the local side goes out";
    EXPECT_FALSE(merged.sameAsLocal);

    // Named, but both sides agree: nothing to push.
    const TacticMergeResult agreed =
        TacticBoardMerge::merge(&base, base, base, MergeDeletionRule::remoteSide, later);
    // Being named must not force a push by itself. The flags compare content, and here the three
    // rows are the same.
    EXPECT_TRUE(agreed.sameAsRemote);
    EXPECT_TRUE(agreed.sameAsLocal);
}

TEST(TacticBoardMergeTest, WithoutABaseBothSidesEntitiesAreKeptAndTheLocalOneWhereBothHoldIt) {
    // A stale board (five players) against the cloud's seven: nothing of the cloud is deleted.
    const OrderedJson local = changed([](OrderedJson& r) { entry(r, "placements", "a")["x"] = 0.4; });
    const OrderedJson remote = changed([](OrderedJson& r) {
        entry(r, "placements", "a")["x"] = 0.6;
        r["board"]["placements"].push_back({{"id", "c"}, {"x", 0.3}, {"y", 0.3}});
    });
    // Without a base, a missing entity could be an addition on one side or a deletion on the
    // other, so the merge keeps whatever either side holds and reports no conflict. Player c,
    // known only to the cloud, stays, and for a the local 0.4 beats 0.6.
    const TacticMergeResult merged = TacticBoardMerge::merge(nullptr, local, remote, MergeDeletionRule::remoteSide);
    EXPECT_EQ(find(merged.row, "placements", "a")->at("x"), 0.4);
    EXPECT_NE(find(merged.row, "placements", "c"), nullptr);
    // The local board has a and b and the cloud adds c, which makes three: entities held by both
    // sides are matched by id and not doubled.
    EXPECT_EQ(merged.row["board"]["placements"].size(), 3u);
    EXPECT_TRUE(merged.deletionConflicts.empty());
}

}  // namespace
}  // namespace corvane
