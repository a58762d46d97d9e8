/*
 * Checks, on hand-built values, how the frame after a given one is found, how duration diagnostics
 * become proposed frame lengths, and which placements count as run-only in attack and in defence.
 * The lookup tests share kFrames and combine it with diagnostics from overProfile, so their
 * expected lengths depend on the durations stored there. The possession test uses neither and
 * builds its own placements.
 */
#include <gtest/gtest.h>

#include "features/tactics/domain/steps/possession_engine.h"
#include "features/tactics/domain/steps/tactic_frame_lookup.h"
#include "tests/features/tactics/domain/steps/step_rows.h"

namespace corvane::tactics {
namespace {

using testing::frame;

// The phase names the frame a move starts from, while the stretch applies to the frame it lands
// on. Another key, or no fix, gives a diagnostic that must propose nothing.
TacticDiagnostic overProfile(std::string phase, int stretch, std::string key = "over-profile", bool withFix = true) {
    TacticDiagnostic d;
    d.id = "x";
    d.category = DiagnosticCategory::capability;
    d.messageKey = std::move(key);
    d.phaseId = std::move(phase);
    if (withFix) {
        d.suggestedFix = SuggestedFix{"Stretch this frame", stretch};
    }
    return d;
}

// Given out of index order on purpose.
const std::vector<db::TacticFrame> kFrames{frame("f2", 2, 1000), frame("f0", 0, 1000), frame("f1", 1, 2000)};

TEST(TacticFrameLookup, LandingFrameIsTheNextByIndex) {
    EXPECT_EQ(TacticFrameLookup::landingFrame(kFrames, "f0")->id, "f1");
    EXPECT_EQ(TacticFrameLookup::landingFrame(kFrames, "f1")->id, "f2");
    // f2 has the highest index, so nothing follows it; an unknown id and a missing id give the
    // same empty result.
    EXPECT_FALSE(TacticFrameLookup::landingFrame(kFrames, "f2"));
    EXPECT_FALSE(TacticFrameLookup::landingFrame(kFrames, "nope"));
    EXPECT_FALSE(TacticFrameLookup::landingFrame(kFrames, std::nullopt));
}

TEST(TacticFrameLookup, AutoStretchesKeepTheLargestPerFrameInFirstOrder) {
    // For f1 the largest of 1200, 1600 and 1400 wins. The f2 entry has no landing frame, and the
    // two 9000 entries drop out for their key and their missing fix.
    const auto stretches = TacticFrameLookup::autoStretches(
        {overProfile("f1", 1200), overProfile("f1", 1600), overProfile("f0", 1600), overProfile("f1", 1400),
         overProfile("f2", 5000), overProfile("f1", 9000, "two-ball-actions"), overProfile("f1", 9000, "over-profile", false)},
        kFrames);
    ASSERT_EQ(stretches.size(), 1U);
    EXPECT_EQ(stretches[0].frame.id, "f2");  // landing frame of f1, 1000 ms long
    EXPECT_EQ(stretches[0].durationMs, 1600);

    // f0 lands on f1 (2000 ms): a fix of 1600 proposes nothing; one of 2400 does, after f2's.
    const auto more = TacticFrameLookup::autoStretches({overProfile("f1", 1200), overProfile("f0", 2400)}, kFrames);
    ASSERT_EQ(more.size(), 2U);
    EXPECT_EQ(more[0].frame.id, "f2");
    EXPECT_EQ(more[1].frame.id, "f1");
    EXPECT_EQ(more[1].durationMs, 2400);
    EXPECT_TRUE(TacticFrameLookup::autoStretches({}, kFrames).empty());
}

TEST(PossessionEngine, ModesAndRunOnlyPlacements) {
    for (const auto& [text, mode] : std::vector<std::pair<std::string, TacticMode>>{
             {"Defend", TacticMode::defense}, {"DEFENSE", TacticMode::defense}, {"defense", TacticMode::defense},
             {"defence", TacticMode::attack}, {"attack", TacticMode::attack}, {"", TacticMode::attack}}) {
        EXPECT_EQ(tacticModeFromString(text), mode) << text;
    }
    const auto own = testing::placement("a", 0.5, 0.5, "own");
    const auto opposition = testing::placement("b", 0.5, 0.5, "opposition");
    // A placement of neither side gets the own team's answers: free in attack, run-only in
    // defence.
    const auto neither = testing::placement("c", 0.5, 0.5, "object");
    EXPECT_FALSE(PossessionEngine::isRunOnly(TacticMode::attack, own));
    EXPECT_TRUE(PossessionEngine::isRunOnly(TacticMode::attack, opposition));
    EXPECT_FALSE(PossessionEngine::isRunOnly(TacticMode::attack, neither));
    EXPECT_TRUE(PossessionEngine::isRunOnly(TacticMode::defense, own));
    EXPECT_FALSE(PossessionEngine::isRunOnly(TacticMode::defense, opposition));
    EXPECT_TRUE(PossessionEngine::isRunOnly(TacticMode::defense, neither));
}

}  // namespace
}  // namespace corvane::tactics
