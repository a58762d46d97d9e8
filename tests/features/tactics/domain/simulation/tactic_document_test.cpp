/*
 * Pins the JSON form of a tactic document in both directions: the exact text written, the round
 * trip, the defaults filled in on reading, and the inputs that must be refused. One small document
 * with movements, ball actions and an annotation feeds the writing and round-trip tests, while the
 * other two tests read hand-written text. The exact text matters because the bake service hashes
 * it to get its cache key.
 */
#include "features/tactics/domain/simulation/tactic_document.h"

#include <gtest/gtest.h>

#include "core/json/json.h"
#include "core/json/json_read.h"

namespace corvane::tactics {
namespace {

std::string textOf(const TacticDocument& document) {
    return json::compact(document.toJson());
}

// Separates two kinds of failure. Text that is not JSON is reported here, while a refused document
// comes back as an error in the result, so the bad inputs below must be well-formed JSON.
json::ReadResult<TacticDocument> readDocument(std::string_view text) {
    const json::ReadResult<OrderedJson> parsed = json::parseOrdered(text);
    EXPECT_TRUE(parsed.ok()) << text;
    return TacticDocument::fromJson(*parsed);
}

TacticDocument smallDocument() {
    // widthM and lengthM keep their defaults, which the expected text shows as 68.0 and 105.0.
    TacticDocument document;
    document.id = "t1";
    document.sportId = "football";
    document.engineProfile = "football-physics-1.1";
    // p1 has neither ball nor rotation, so the writer leaves both keys out; b has both and they
    // appear.
    document.actors = {Actor{"p1", "own", "", {0.5, 0.25}, false, 0.0},
                       Actor{"b", "object", "object:ball", {0.5, 0.5}, true, 90.0}};
    Phase phase{"f1", 0, 0, "Phase 0", {}};
    // With step 0 and both flags false, those three keys are omitted, but the absent end actor is
    // still written as null. The next movement sets all four, so both forms are covered.
    phase.intents.push_back(std::make_shared<MovementIntent>(
        "a1", "p1", 0, std::vector<Point2>{{0.5, 0.25}, {1.0, 0.0}}, MovementStyle::jog, std::nullopt, false,
        false));
    phase.intents.push_back(std::make_shared<MovementIntent>(
        "a2", "p1", 2, std::vector<Point2>{{0.5, 0.25}}, MovementStyle::run, "p2", true, true));
    // The absent receiver is written as null and the zero heights are written too; only the zero
    // step is left out.
    phase.intents.push_back(std::make_shared<BallActionIntent>("a3", "free", 0, BallActionFamily::pass,
                                                               TrajectoryPreset::ground, Point2{0.5, 0.5},
                                                               Point2{0.75, 1.0}, std::nullopt, 0.0, 0.0, 0.0));
    phase.intents.push_back(std::make_shared<BallActionIntent>("a4", "p1", 3, BallActionFamily::throwIn,
                                                               TrajectoryPreset::curling, Point2{0.0, 0.5},
                                                               Point2{0.1, 0.2}, "p2", 2.5, 0.3, 0.0));
    phase.intents.push_back(std::make_shared<AnnotationIntent>("a5", "free", Point2{0.0, 0.0}, Point2{1.0, 1.0}));
    document.phases.push_back(std::move(phase));
    return document;
}

TEST(TacticDocument, WritesTheExactText) {
    // Key order, omitted defaults and number form all count. Whole doubles keep their .0, while
    // index, durationMs and step are plain integers. In a movement step stands before path; in a
    // ball action it comes last.
    EXPECT_EQ(textOf(smallDocument()),
              R"({"schemaVersion":2,"id":"t1","sportId":"football","engineProfile":"football-physics-1.1",)"
              R"("widthM":68.0,"lengthM":105.0,"actors":[{"id":"p1","teamId":"own","role":"","x":0.5,"y":0.25},)"
              R"({"id":"b","teamId":"object","role":"object:ball","x":0.5,"y":0.5,"ball":true,"rotation":90.0}],)"
              R"("phases":[{"id":"f1","index":0,"durationMs":0,"name":"Phase 0","intents":[)"
              R"({"type":"movement","id":"a1","actorId":"p1","style":"jog","endActorId":null,)"
              R"("path":[{"x":0.5,"y":0.25},{"x":1.0,"y":0.0}]},)"
              R"({"type":"movement","id":"a2","actorId":"p1","style":"run","endActorId":"p2","carriesBall":true,)"
              R"("runWithBall":true,"step":2,"path":[{"x":0.5,"y":0.25}]},)"
              R"({"type":"ballAction","id":"a3","actorId":"free","family":"pass","trajectory":"ground",)"
              R"("origin":{"x":0.5,"y":0.5},"target":{"x":0.75,"y":1.0},"receiverId":null,"apexM":0.0,)"
              R"("endHeightM":0.0,"startHeightM":0.0},)"
              R"({"type":"ballAction","id":"a4","actorId":"p1","family":"throwIn","trajectory":"curling",)"
              R"("origin":{"x":0.0,"y":0.5},"target":{"x":0.1,"y":0.2},"receiverId":"p2","apexM":2.5,)"
              R"("endHeightM":0.3,"startHeightM":0.0,"step":3},)"
              R"({"type":"annotation","id":"a5","actorId":"free","origin":{"x":0.0,"y":0.0},)"
              R"("target":{"x":1.0,"y":1.0}}]}]})");
}

TEST(TacticDocument, ReadsBackEqualAndWritesTheSameTextAgain) {
    const TacticDocument document = smallDocument();
    const json::ReadResult<TacticDocument> back = readDocument(textOf(document));
    ASSERT_TRUE(back.ok()) << back.error();
    // Reading builds new intent objects, so this holds only if documents compare intents by value
    // and not by pointer.
    EXPECT_EQ(*back, document);
    EXPECT_EQ(textOf(*back), textOf(document));

    // Empty lists are still written as empty arrays, not dropped like other defaults.
    TacticDocument empty;
    empty.id = "e";
    empty.sportId = "rugby";
    empty.engineProfile = "x";
    EXPECT_EQ(textOf(empty),
              R"({"schemaVersion":2,"id":"e","sportId":"rugby","engineProfile":"x","widthM":68.0,)"
              R"("lengthM":105.0,"actors":[],"phases":[]})");
    EXPECT_EQ(*readDocument(textOf(empty)), empty);
}

TEST(TacticDocument, ReadsTheDefaultsOfOptionalKeys) {
    // Null and absent are treated alike for optional keys: widthM is null, lengthM is missing, and
    // both get their default. The integer 1 is accepted for the double x, and the unknown key
    // extra is ignored.
    const json::ReadResult<TacticDocument> document = readDocument(
        R"({"schemaVersion":2,"id":"t","sportId":"futsal","engineProfile":"p","widthM":null,"actors":[)"
        R"({"id":"a","teamId":"own","x":1,"y":0,"ball":null}],"phases":[{"id":"f","index":0,"durationMs":0,)"
        R"("intents":[{"type":"ballAction","id":"i","actorId":"a","family":"shot","trajectory":"driven",)"
        R"("origin":{"x":0,"y":0},"target":{"x":1,"y":1},"extra":7}]}]})");
    ASSERT_TRUE(document.ok()) << document.error();
    EXPECT_EQ(document->widthM, 68.0);
    EXPECT_EQ(document->lengthM, 105.0);
    EXPECT_EQ(document->actors[0], (Actor{"a", "own", "", {1.0, 0.0}, false, 0.0}));
    EXPECT_EQ(document->phases[0].name, "");
    // A cast to a reference throws std::bad_cast if the reader built another intent type, which
    // fails the test.
    const auto& action = dynamic_cast<const BallActionIntent&>(*document->phases[0].intents[0]);
    EXPECT_EQ(action.receiverId(), std::nullopt);
    EXPECT_EQ(action.apexM(), 0.0);
    EXPECT_EQ(action.step(), 0);
}

TEST(TacticDocument, FailsTheWholeReadOnABadValue) {
    const std::string head = R"({"schemaVersion":2,"id":"t","sportId":"s","engineProfile":"p","actors":[],)";
    // Wraps one intent in an otherwise valid phase, so a refusal can only come from the intent.
    const auto withIntent = [&](std::string_view intent) {
        return head + R"("phases":[{"id":"f","index":0,"durationMs":0,"intents":[)" + std::string(intent) + "]}]}";
    };
    // Integer fields are strict: 2.0 is refused as schemaVersion though it equals 2, and
    // 4294967296, which is 2 to the 32nd, is too large for durationMs. The last row repeats actors
    // after the empty list in head, so it is refused only because the later value counts.
    const std::vector<std::string> bad{
        R"({"id":"t","sportId":"s","engineProfile":"p","actors":[],"phases":[]})",
        R"({"schemaVersion":2.0,"id":"t","sportId":"s","engineProfile":"p","actors":[],"phases":[]})",
        R"({"schemaVersion":2,"id":"t","sportId":"s","engineProfile":"p","actors":[],"phases":{}})",
        head + R"("phases":[{"id":"f","index":0.5,"durationMs":0,"intents":[]}]})",
        head + R"("phases":[{"id":"f","index":0,"durationMs":4294967296,"intents":[]}]})",
        withIntent(R"({"type":"pass","id":"i","actorId":"a","path":[]})"),
        withIntent(R"({"type":"movement","id":"i","actorId":"a","style":"glide","path":[]})"),
        withIntent(R"({"id":"i","actorId":"a","style":"jog","path":[]})"),
        withIntent(R"({"type":"movement","id":"i","actorId":"a","style":"jog","step":1.5,"path":[]})"),
        withIntent(R"({"type":"movement","id":"i","actorId":"a","style":"jog","path":[{"x":0}]})"),
        withIntent(R"({"type":"ballAction","id":"i","actorId":"a","family":"lob","trajectory":"ground",)"
                   R"("origin":{"x":0,"y":0},"target":{"x":0,"y":0}})"),
        withIntent(R"({"type":"annotation","id":"i","actorId":"a","origin":{"x":0,"y":0}})"),
        head + R"("phases":[],"actors":[{"id":"a","teamId":"own","x":"1","y":0}]})",
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(readDocument(text).ok()) << text;
    }
}

}  // namespace
}  // namespace corvane::tactics
