/*
 * Covers the update of two text columns on a tactic, its marker appearance and its layer
 * visibility. An update takes either value or both, and compares them with what the stored text
 * decodes to, not with the text itself. If something differs, both columns are written in encoded
 * form; otherwise the row, its time and its dirty flag stay untouched. The tests use store to put
 * raw text into the columns, so an update can start from null, partial or unreadable content.
 */
#include "tests/features/tactics/data/repository/repository_fixture.h"

namespace corvane::tactics::testing {
namespace {

using namespace std::chrono_literals;
using models::MarkerAppearance;
using models::PlayerDisplay;

class BoardPrefsTest : public RepositoryTest {
protected:
    // Goes past the repository, so the text lands in the columns unchecked, and an empty optional
    // is stored as null.
    void store(std::optional<std::string> appearance, std::optional<std::string> layers,
               const std::string& id = "t1") {
        await(database->update(db::TacticsCompanion{.markerAppearance = appearance, .layerVisibility = layers},
                               db::TacticsTable::id.equals(id)));
    }

    static BoardLayerVisibility hiddenBall() {
        BoardLayerVisibility layers;
        layers.showBall = false;
        return layers;
    }
    static MarkerAppearance photo() { return MarkerAppearance{}.copyWith({.playerDisplay = PlayerDisplay::photo}); }
};

TEST_F(BoardPrefsTest, AChangedAppearanceWritesBothPrefsAndMarksTheTactic) {
    clock->advance(5s);
    await(repository->updateBoardPrefs("t1", {.appearance = photo()}));
    const auto stored = tactic("t1");
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(stored.markerAppearance, photo().encode());
    EXPECT_EQ(stored.layerVisibility, BoardLayerVisibility{}.encode()) << "the null column is written as decoded";
    EXPECT_EQ(stored.updatedAt, kStart + 5s);
    EXPECT_TRUE(stored.isDirty);
    EXPECT_EQ(tactic("t2").markerAppearance, std::nullopt);
}

TEST_F(BoardPrefsTest, ChangedLayersRewriteTheKeptAppearanceInItsReadForm) {
    // Only the layers are changed below, yet the appearance is rewritten too. The scale of 3 is
    // read as 1.8 and the unknown key "extra" is dropped, so neither survives in the new text.
    store(R"({"player_display":"photo","number_scale":3,"extra":1})", std::nullopt);
    await(repository->updateBoardPrefs("t1", {.layers = hiddenBall()}));
    const auto stored = tactic("t1");
    EXPECT_EQ(stored.layerVisibility, hiddenBall().encode());
    EXPECT_EQ(stored.markerAppearance, photo().copyWith({.numberScale = 1.8}).encode());
}

TEST_F(BoardPrefsTest, WhatIsAlreadyStoredIsNotWrittenAgain) {
    struct Case {
        const char* name;
        std::optional<std::string> appearance;
        std::optional<std::string> layers;
        TacticBoardPrefs prefs;
    };
    // Null columns, "not json" and "[]" count as the defaults, so setting the defaults on them is
    // no change. The raw text must then stay as it is, not be tidied into its encoded form.
    const Case cases[] = {
        {"no argument", photo().encode(), hiddenBall().encode(), {}},
        {"the stored values", photo().encode(), hiddenBall().encode(), {photo(), hiddenBall()}},
        {"the stored appearance in another text", R"({"player_display":"photo"})", std::nullopt, {photo(), {}}},
        {"null columns, the default appearance", std::nullopt, std::nullopt, {MarkerAppearance{}, {}}},
        {"null columns, the default layers", std::nullopt, std::nullopt, {{}, BoardLayerVisibility{}}},
        {"unreadable columns, both defaults", "not json", "[]", {MarkerAppearance{}, BoardLayerVisibility{}}},
    };
    for (const Case& c : cases) {
        store(c.appearance, c.layers);
        writes = 0;
        // The time moves on in each round while updatedAt has to remain kStart, so a write in this
        // or an earlier case would show.
        clock->advance(5s);
        await(repository->updateBoardPrefs("t1", c.prefs));
        const auto stored = tactic("t1");
        EXPECT_EQ(writes, 0) << c.name;
        EXPECT_EQ(stored.updatedAt, kStart) << c.name;
        EXPECT_FALSE(stored.isDirty) << c.name;
        EXPECT_EQ(stored.markerAppearance, c.appearance) << c.name;
        EXPECT_EQ(stored.layerVisibility, c.layers) << c.name;
    }
}

TEST_F(BoardPrefsTest, AMissingTacticFailsWithoutWriting) {
    // The update reports the missing tactic as a failure and does not create it.
    EXPECT_EQ(failureOf(repository->updateBoardPrefs("gone", {.appearance = photo()})), "Tactic gone does not exist.");
    EXPECT_EQ(writes, 0);
}

TEST_F(BoardPrefsTest, ANewTacticStoresTheGivenAppearance) {
    const auto appearance = photo().copyWith({.jerseyScale = 1.25, .showHeights = true});
    const auto created = await(repository->create(appearance, hiddenBall().encode(), "Press", "defense", "w1"));
    EXPECT_EQ(created.markerAppearance, appearance.encode());
    // Decoding the stored text has to give back an equal appearance, including the scale of 1.25
    // and the heights flag.
    EXPECT_EQ(MarkerAppearance::decode(created.markerAppearance), appearance);
    EXPECT_EQ(created.layerVisibility, hiddenBall().encode());
}

}  // namespace
}  // namespace corvane::tactics::testing
