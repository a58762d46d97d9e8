/*
 * Checks the JSON form of a bake result: which keys are written and in what order, which may be
 * absent when read, and what makes reading fail. Results are written with toJson and read back
 * through fromJson, or a diagnostic is spliced into otherwise valid text. The text comparisons are
 * exact, so key order and number format are part of what the tests hold in place.
 */
#include "features/tactics/domain/simulation/bake_result.h"

#include <gtest/gtest.h>

#include "core/json/json_read.h"

namespace corvane::tactics {
namespace {

BakeResult oneSampleResult() {
    BakeResult result;
    result.timeline.samples.push_back(BakedSample{0, {}, {}, std::nullopt, {}});
    return result;
}

// The parse result is dereferenced unchecked, so the text must be well-formed JSON. A failure seen
// by a test then comes from fromJson and not from the parser.
json::ReadResult<BakeResult> readBake(std::string_view text) {
    return BakeResultJson::fromJson(*json::parseOrdered(text));
}

TEST(BakeResultJson, DiagnosticsAreAlwaysWrittenAndOptionalWhenRead) {
    const OrderedJson written = BakeResultJson::toJson(oneSampleResult());
    EXPECT_EQ(json::compact(written["diagnostics"]), "[]");
    // OrderedJson keeps insertion order, so the first key shows what was written first.
    EXPECT_EQ(written.begin().key(), "timeline");

    OrderedJson withoutKey = written;
    withoutKey.erase("diagnostics");
    const auto readBack = BakeResultJson::fromJson(withoutKey);
    ASSERT_TRUE(readBack) << readBack.error();
    EXPECT_TRUE(readBack->diagnostics.empty());
    // The reverse case: diagnostics may be missing, but the timeline may not.
    EXPECT_FALSE(BakeResultJson::fromJson(OrderedJson{{"diagnostics", OrderedJson::array()}}));
}

TEST(BakeResultJson, DiagnosticKeysNullsAndFix) {
    // The two empty optionals are written differently: actorId appears as null, while the
    // suggestedFix key is left out. Empty data is still written as {}.
    TacticDiagnostic possession{"f-possession", DiagnosticCategory::possession, "two-ball-actions", std::nullopt,
                                "a2", "f", 0.0, OrderedJson::object(), std::nullopt};
    EXPECT_EQ(json::compact(possession.toJson()),
              R"({"id":"f-possession","category":"possession","messageKey":"two-ball-actions","actorId":null,)"
              R"("intentId":"a2","phaseId":"f","timeS":0.0,"data":{}})");

    TacticDiagnostic over{"r-capability", DiagnosticCategory::capability, "over-profile", "p", "r", "f", 0.0,
                          OrderedJson{{"requiredSpeedMs", 9.75}, {"style", "run"}}, SuggestedFix{"Stretch this frame", 1600}};
    EXPECT_EQ(json::compact(over.toJson()),
              R"({"id":"r-capability","category":"capability","messageKey":"over-profile","actorId":"p",)"
              R"("intentId":"r","phaseId":"f","timeS":0.0,"data":{"requiredSpeedMs":9.75,"style":"run"},)"
              R"("suggestedFix":{"label":"Stretch this frame","stretchMs":1600}})");

    // Both diagnostics go through together, so the round trip covers null and set optionals, empty
    // and filled data, and a fix that is present or absent.
    BakeResult result = oneSampleResult();
    result.diagnostics = {possession, over};
    const auto readBack = BakeResultJson::fromJson(BakeResultJson::toJson(result));
    ASSERT_TRUE(readBack) << readBack.error();
    EXPECT_EQ(*readBack, result);
}

TEST(BakeResultJson, ReadingFailsAsAWholeOnABadDiagnostic) {
    // The timeline text is known to be readable, so any failure below must come from the
    // diagnostic.
    const std::string timeline = json::compact(oneSampleResult().timeline.toJson());
    const auto withDiagnostic = [&](const std::string& diagnostic) {
        return readBake(R"({"timeline":)" + timeline + R"(,"diagnostics":[)" + diagnostic + "]}");
    };
    // The smallest diagnostic that reads: id, category and messageKey, with defaults for the rest.
    // The bad cases below each depart from it in one respect.
    const auto minimal = withDiagnostic(R"({"id":"x","category":"timing","messageKey":"k"})");
    ASSERT_TRUE(minimal) << minimal.error();
    EXPECT_EQ(minimal->diagnostics[0].timeS, 0.0);
    EXPECT_TRUE(minimal->diagnostics[0].data.empty());
    EXPECT_FALSE(minimal->diagnostics[0].suggestedFix);

    // In order: an unknown category, no id, a time given as text, data as an array, a fix without
    // stretchMs and a fix without a label. One bad entry rejects the whole result, rather than
    // being dropped.
    for (const std::string bad : {
             R"({"id":"x","category":"speed","messageKey":"k"})",
             R"({"category":"timing","messageKey":"k"})",
             R"({"id":"x","category":"timing","messageKey":"k","timeS":"0"})",
             R"({"id":"x","category":"timing","messageKey":"k","data":[]})",
             R"({"id":"x","category":"timing","messageKey":"k","suggestedFix":{"label":"L"}})",
             R"({"id":"x","category":"timing","messageKey":"k","suggestedFix":{"stretchMs":100}})",
         }) {
        EXPECT_FALSE(withDiagnostic(bad)) << bad;
    }
}

}  // namespace
}  // namespace corvane::tactics
