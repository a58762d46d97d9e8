/*
 * Tests the parser that accepts a coach's reply as a whole or refuses it as a whole.
 * footballContext and validProposal form a matching pair that passes; the tests copy them, change
 * a detail and ask accepted() for the verdict. The details cover the envelope of the reply, the
 * order of steps, who holds the ball, the identity of players, team sizes and the rules of a
 * sport. The last test reads an accepted reply back through the accessors.
 */
#include "features/playsage/domain/playsage_proposal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/errors/coded_error.h"

namespace corvane::playsage {
namespace {

// The players all stand at (0.5, 0.5) here, while the plan carries positions of its own. Actions
// are measured from the plan's positions, so the two need not agree.
OrderedJson boardPlayer(const char* id, const char* side, OrderedJson playerId = nullptr) {
    return {{"id", id}, {"side", side}, {"playerId", std::move(playerId)}, {"x", 0.5}, {"y", 0.5}};
}

// Two own players (one linked to "r1") and one opponent on a football board; a roster of two.
OrderedJson footballContext() {
    return {{"tacticId", "t1"},
            {"category", "open_play"},
            {"playType", "attack"},
            {"view", nullptr},
            {"balls", OrderedJson::array()},
            {"pitch", {{"width", 68}, {"length", 105}, {"targets", OrderedJson::array()}}},
            {"roster", {{{"id", "r1"}}, {{"id", "r2"}}}},
            {"players",
             {boardPlayer("p1", "own", "r1"), boardPlayer("p2", "own"), boardPlayer("o1", "opposition")}}};
}

// A null receiver counts as none: the runs of the valid plan carry one and are accepted.
OrderedJson action(const char* kind, const char* actor, double x, double y, OrderedJson step,
                   OrderedJson receiver = nullptr) {
    return {{"kind", kind}, {"actorId", actor},        {"x", x},
            {"y", y},       {"step", std::move(step)}, {"receiverId", std::move(receiver)}};
}

// p1 passes to p2 while o1 runs; p2 dribbles while p1 runs on; p2 shoots.
OrderedJson validProposal() {
    // The ball starts with p1. The pass ends at (0.6, 0.5), exactly where p2 stands, so p2 may
    // dribble in step 2 and shoot in step 3. o1 and p1 run only in steps in which they do not have
    // the ball. The block joins players of opposite sides, and its frame 2 lies within the three
    // steps.
    return {{"kind", "proposal"},
            {"message", "Switch the play."},
            {"assumptions", OrderedJson::array()},
            {"recommendations", {{{"playerId", "r2"}, {"role", "winger"}, {"reason", "pace"}}}},
            {"plan",
             {{"players",
               {{{"id", "p1"}, {"side", "own"}, {"x", 0.5}, {"y", 0.5}, {"playerId", "r1"}},
                {{"id", "p2"}, {"side", "own"}, {"x", 0.6}, {"y", 0.5}},
                {{"id", "o1"}, {"side", "opposition"}, {"x", 0.4}, {"y", 0.6}}}},
              {"ballCarrierId", "p1"},
              {"actions",
               {action("pass", "p1", 0.6, 0.5, 1, "p2"), action("run", "o1", 0.45, 0.55, 1),
                action("dribble", "p2", 0.7, 0.4, 2), action("run", "p1", 0.65, 0.45, 2),
                action("shoot", "p2", 0.95, 0.5, 3)}},
              {"blocks", {{{"actorId", "o1"}, {"targetId", "p1"}, {"frame", 2}}}}}}};
}

// A refusal has to be a CodedError with the code invalid_proposal. Another code fails the test
// here, and another type of exception is not caught and fails it too.
bool accepted(const OrderedJson& reply, const OrderedJson& context, const std::string& sport = "football") {
    try {
        PlaysageProposal::parse(reply, context, sport);
        return true;
    } catch (const CodedError& error) {
        EXPECT_EQ(error.code(), "invalid_proposal");
        return false;
    }
}

// Returns a reference into the reply, so a case edits the plan in place. The brackets would create
// a missing plan, so this is for replies that have one.
OrderedJson& actions(OrderedJson& reply) {
    return reply["plan"]["actions"];
}
OrderedJson& players(OrderedJson& reply) {
    return reply["plan"]["players"];
}

// The cases address actions by index: 0 is the pass, 1 the run of o1, 2 the dribble, 3 the run of
// p1 and 4 the shot. Players 0, 1 and 2 are p1, p2 and o1. Reordering the valid plan would change
// what the cases test.
TEST(PlaysageProposal, EveryRuleRefusesTheWholeReply) {
    const struct {
        const char* name;
        std::function<void(OrderedJson&)> change;
        bool accepted;
    } cases[] = {
        {"the valid plan (steps 1, 1, 2, 2, 3)", [](OrderedJson&) {}, true},
        {"not an object", [](OrderedJson& r) { r = OrderedJson::array(); }, false},
        {"text reply",
         [](OrderedJson& r) {
             // The braces make an object whose only key is reply, so the kind, the message and the
             // lists are missing.
             r = {{"reply", "text"}};
         },
         false},
        {"unknown kind", [](OrderedJson& r) { r["kind"] = "plan"; }, false},
        {"blank message", [](OrderedJson& r) { r["message"] = "  \n"; }, false},
        {"message of 6001", [](OrderedJson& r) { r["message"] = std::string(6001, 'a'); }, false},
        {"no assumptions", [](OrderedJson& r) { r.erase("assumptions"); }, false},
        {"nine assumptions", [](OrderedJson& r) { r["assumptions"] = std::vector<std::string>(9, "x"); },
         false},
        {"five choices", [](OrderedJson& r) { r["choices"] = std::vector<std::string>(5, "Yes"); }, false},
        {"a blank choice",
         [](OrderedJson& r) {
             // Two plain strings make a list here, not a key with its value. One blank entry is
             // enough to refuse the reply.
             r["choices"] = {"Yes", " "};
         },
         false},
        {"unknown recommended player", [](OrderedJson& r) { r["recommendations"][0]["playerId"] = "r9"; },
         false},
        {"a camera on a proposal", [](OrderedJson& r) { r["camera"] = OrderedJson::object(); }, false},
        {"inconsistent context check",
         [](OrderedJson& r) {
             // The plan itself is still valid; the status alone refuses it, and the case below
             // passes with the other status.
             r["plan"]["contextCheck"] = {{"status", "inconsistent"}};
         },
         false},
        {"consistent context check",
         [](OrderedJson& r) {
             r["plan"]["contextCheck"] = {{"status", "consistent"}};
         },
         true},
        {"first step 2",
         [](OrderedJson& r) {
             // The steps become 2, 2, 3, 3, 4: they have no gap, but the first one has to be 1.
             for (auto& a : actions(r)) a["step"] = a["step"].get<int>() + 1;
         },
         false},
        {"a drop from 2 to 1", [](OrderedJson& r) { actions(r)[3]["step"] = 1; }, false},
        {"a jump from 1 to 3",
         [](OrderedJson& r) {
             // The steps become 1, 1, 3, 3, 4, so nothing happens in step 2.
             actions(r)[2]["step"] = 3;
             actions(r)[3]["step"] = 3;
             actions(r)[4]["step"] = 4;
         },
         false},
        {"step 25", [](OrderedJson& r) { actions(r)[4]["step"] = 25; }, false},
        {"step 1.0", [](OrderedJson& r) { actions(r)[0]["step"] = 1.0; }, false},
        {"two actions of one player in a step",
         [](OrderedJson& r) { actions(r).insert(actions(r).begin() + 2, action("run", "o1", 0.3, 0.3, 1)); },
         false},
        {"the ball holder runs", [](OrderedJson& r) { actions(r)[0] = action("run", "p1", 0.3, 0.3, 1); },
         false},
        {"pass and dribble in one step",
         [](OrderedJson& r) {
             // The dribble of p2 now shares step 1 with the pass, but p2 has the ball only once
             // that step is over.
             actions(r)[2]["step"] = 1;
             actions(r)[3]["step"] = 1;
         },
         false},
        {"a pass 0.0005 off its receiver", [](OrderedJson& r) { actions(r)[0]["x"] = 0.6005; }, true},
        {"a pass 0.002 off its receiver", [](OrderedJson& r) { actions(r)[0]["x"] = 0.602; }, false},
        {"a pass to an opponent", [](OrderedJson& r) { actions(r)[0]["receiverId"] = "o1"; }, false},
        {"a run with a receiver", [](OrderedJson& r) { actions(r)[1]["receiverId"] = "p1"; }, false},
        {"a zero-length run",
         [](OrderedJson& r) {
             // o1 stands at (0.4, 0.6) in the plan, so this run covers about 0.0014 and counts as
             // no move. Measured from the board's (0.5, 0.5) it would be a real run.
             actions(r)[1]["x"] = 0.401;
             actions(r)[1]["y"] = 0.601;
         },
         false},
        {"runWithBall in football", [](OrderedJson& r) { actions(r)[2]["kind"] = "runWithBall"; }, true},
        {"an infinite point",
         [](OrderedJson& r) { actions(r)[1]["x"] = std::numeric_limits<double>::infinity(); }, false},
        {"a dropped board player", [](OrderedJson& r) { players(r).erase(2); }, false},
        {"a new player without the prefix",
         [](OrderedJson& r) {
             // The board does not hold p9, so its id would have to start with new-. The case below
             // passes with the same fields and such an id.
             players(r).push_back({{"id", "p9"}, {"side", "own"}, {"x", 0.2}, {"y", 0.2}});
         },
         false},
        {"a new player",
         [](OrderedJson& r) {
             players(r).push_back({{"id", "new-9"}, {"side", "own"}, {"x", 0.2}, {"y", 0.2}});
         },
         true},
        {"an id with a quote",
         [](OrderedJson& r) {
             // Prefix and fields match the accepted new-9, so the quote alone refuses the reply,
             // as the é does in the next case.
             players(r).push_back({{"id", "new-'9"}, {"side", "own"}, {"x", 0.2}, {"y", 0.2}});
         },
         false},
        {"a non-ASCII id",
         [](OrderedJson& r) {
             players(r).push_back({{"id", "new-é"}, {"side", "own"}, {"x", 0.2}, {"y", 0.2}});
         },
         false},
        {"a board player changing sides", [](OrderedJson& r) { players(r)[2]["side"] = "own"; }, false},
        {"an object role", [](OrderedJson& r) { players(r)[1]["role"] = "object:cone"; }, false},
        {"an unknown roster player", [](OrderedJson& r) { players(r)[1]["playerId"] = "r9"; }, false},
        {"the link the board already has", [](OrderedJson& r) { players(r)[0]["playerId"] = "r1"; }, true},
        {"one roster player twice", [](OrderedJson& r) { players(r)[1]["playerId"] = "r1"; }, false},
        {"an opponent from the roster", [](OrderedJson& r) { players(r)[2]["playerId"] = "r2"; }, false},
        {"an opponent with the ball", [](OrderedJson& r) { r["plan"]["ballCarrierId"] = "o1"; }, false},
        {"an unknown carrier", [](OrderedJson& r) { r["plan"]["ballCarrierId"] = "p7"; }, false},
        {"a block beyond the last step", [](OrderedJson& r) { r["plan"]["blocks"][0]["frame"] = 4; }, false},
        {"a block of team-mates", [](OrderedJson& r) { r["plan"]["blocks"][0]["targetId"] = "o1"; }, false},
        {"a block twice", [](OrderedJson& r) { r["plan"]["blocks"].push_back(r["plan"]["blocks"][0]); },
         false},
        {"an answer with a plan", [](OrderedJson& r) { r["kind"] = "answer"; }, false},
        {"an answer",
         [](OrderedJson& r) {
             // An answer may keep its recommendation once the plan is gone; the refusal below may
             // not, though its plan is null.
             r["kind"] = "answer";
             r.erase("plan");
         },
         true},
        {"a refusal with a recommendation",
         [](OrderedJson& r) {
             r["kind"] = "refusal";
             r["plan"] = nullptr;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one change from reaching the next. The first case
        // changes nothing and proves that the starting point passes.
        OrderedJson reply = validProposal();
        c.change(reply);
        EXPECT_EQ(accepted(reply, footballContext()), c.accepted);
    }
}

TEST(PlaysageProposal, TeamSizesFollowTheSportUnlessTheBoardFieldsMore) {
    OrderedJson added = validProposal();
    OrderedJson kept = validProposal();
    OrderedJson crowded = footballContext();
    // Ten more own players bring each plan to 12. new-0 to new-9 are additions to a board of two.
    // b0 to b9 are also put on the crowded board, so they need no new- prefix, and the 12 already
    // there raise the limit.
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        players(added).push_back({{"id", "new-" + n}, {"side", "own"}, {"x", 0.1 + 0.05 * i}, {"y", 0.2}});
        players(kept).push_back({{"id", "b" + n}, {"side", "own"}, {"x", 0.1 + 0.05 * i}, {"y", 0.2}});
        crowded["players"].push_back(boardPlayer(("b" + n).c_str(), "own"));
    }
    EXPECT_FALSE(accepted(added, footballContext())) << "12 own players in football";
    EXPECT_TRUE(accepted(kept, crowded)) << "the board already holds 12";
    EXPECT_FALSE(accepted(validProposal(), footballContext(), "curling")) << "a sport outside the table";
    OrderedJson answer = validProposal();
    // Without a plan there is no team to count, so the unknown sport does not matter.
    answer["kind"] = "answer";
    answer.erase("plan");
    EXPECT_TRUE(accepted(answer, footballContext(), "curling")) << "other kinds still pass";
}

TEST(PlaysageProposal, SportRulesForCarryingAndShooting) {
    OrderedJson carry = validProposal();
    // The same change passes in football in the cases above, so here the sport alone refuses it.
    actions(carry)[2]["kind"] = "runWithBall";
    EXPECT_FALSE(accepted(carry, footballContext(), "handball"));
    EXPECT_FALSE(accepted(carry, footballContext(), "rugby"));

    OrderedJson context = footballContext();
    // The targets lie 0.05625 from either end of the pitch (1 - 0.05625 = 0.94375). In basketball
    // a shot has to end on one of them, and 0.0007 off already misses.
    context["pitch"]["targets"] = {{{"x", 0.5}, {"y", 0.05625}}, {{"x", 0.5}, {"y", 0.94375}}};
    OrderedJson shot = validProposal();
    actions(shot)[4]["x"] = 0.5;
    actions(shot)[4]["y"] = 0.94375;
    EXPECT_TRUE(accepted(shot, context, "basketball"));
    actions(shot)[4]["y"] = 0.94375 - 0.0007;
    EXPECT_FALSE(accepted(shot, context, "basketball")) << "0.0007 from the basket";
    EXPECT_TRUE(accepted(shot, context, "football")) << "anywhere on the pitch elsewhere";
}

TEST(PlaysageProposal, DefenceGivesTheBallToTheOpposition) {
    OrderedJson context = footballContext();
    // The ball still starts with p1, an own player. The same reply passes when the play type is
    // attack.
    context["playType"] = "defense";
    EXPECT_FALSE(accepted(validProposal(), context));
}

TEST(PlaysageProposal, ACameraReplyNeedsAProceduralView) {
    // zoom 2.0 still passes and 2.01 does not; focusY 1.0 and rotateDeg -180 are within their
    // ranges.
    OrderedJson reply = {{"kind", "camera"},
                         {"message", "Look at the box."},
                         {"assumptions", OrderedJson::array()},
                         {"recommendations", OrderedJson::array()},
                         {"camera", {{"focusX", 0.5}, {"focusY", 1.0}, {"zoom", 2.0}, {"rotateDeg", -180}}}};
    OrderedJson context = footballContext();
    context["view"] = {{"kind", "procedural"}, {"camera", OrderedJson::object()}};
    EXPECT_TRUE(accepted(reply, context));
    OrderedJson wide = reply;
    wide["camera"]["zoom"] = 2.01;
    EXPECT_FALSE(accepted(wide, context));
    // The reply is the one accepted above; only the view changes, to a photo that has no camera to
    // move.
    context["view"] = {{"kind", "photo"}, {"camera", nullptr}};
    EXPECT_FALSE(accepted(reply, context));
}

TEST(PlaysageProposal, KeepsAPlainCopyWithItsAccessors) {
    OrderedJson reply = validProposal();
    // The other replies do not carry this field. Comparing with the whole reply shows that parse
    // keeps it instead of dropping what it does not check.
    reply["language"] = "de";
    const PlaysageProposal proposal = PlaysageProposal::parse(reply, footballContext(), "football");
    EXPECT_EQ(proposal.json(), reply);
    EXPECT_EQ(proposal.kind(), "proposal");
    EXPECT_EQ(proposal.message(), "Switch the play.");
    EXPECT_EQ(proposal.plan()["ballCarrierId"], "p1");
    ASSERT_EQ(proposal.recommendations().size(), 1u);
    EXPECT_TRUE(proposal.assumptions().empty());
}

}  // namespace
}  // namespace corvane::playsage
