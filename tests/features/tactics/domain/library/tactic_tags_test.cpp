/*
 * Checks the tag list that a tactic stores as JSON text: reading it, tidying it, editing it and
 * writing it back, along with the labels shown for tags, catalog entries and play types. Reading
 * is lenient and keeps repeated keys, while normalizing and encoding reduce them to one tag per
 * key. The last two tests cover the fallbacks for unknown or missing ids and the choice of
 * colours.
 */
#include "features/tactics/domain/library/tactic_tags.h"

#include <gtest/gtest.h>

#include "features/tactics/domain/library/tactic_catalog.h"

namespace corvane::tactics {
namespace {

TEST(TacticTags, DecodesTextAndObjectEntriesAndIgnoresWhatIsNoList) {
    // Blank text, text that is no JSON, a JSON object instead of a list and empty text must all
    // give no tags instead of an error.
    for (const char* text : {"   ", "not json", R"({"key":"a"})", ""}) {
        EXPECT_TRUE(TacticTags::decode(text).empty()) << text;
    }
    // The text entry is trimmed and the number 5 becomes text. The bare 7, the blank key and the
    // entry without a key are skipped. Both Tempo and tempo stay, as decoding does not merge keys.
    const auto tags = TacticTags::decode(
        R"(["  Tempo ", {"key":"Lane","value":5}, 7, {"key":"   "}, {"value":"x"}, {"key":"tempo","value":" high "}])");
    EXPECT_EQ(tags, (std::vector<TacticTag>{{"Tempo", ""}, {"Lane", "5"}, {"tempo", "high"}}));
}

TEST(TacticTags, CutsKeysAndValuesAfterTrimming) {
    const std::string key30(30, 'k');
    // The two leading spaces check the order of the steps: trimming first leaves 24 letters of the
    // 30, while cutting first would leave 22.
    const auto tags = TacticTags::decode("[{\"key\":\"  " + key30 + "\",\"value\":\"" + std::string(60, 'v') + "\"}]");
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].key, std::string(24, 'k'));
    EXPECT_EQ(tags[0].value, std::string(48, 'v'));
}

TEST(TacticTags, NormalizeKeepsTheFirstTagOfEachKeyInAnyCase) {
    const std::vector<TacticTag> tags{{"Tempo", "a"}, {"tempo", "b"}, {"  ", "c"}};
    EXPECT_EQ(TacticTags::normalize(tags), (std::vector<TacticTag>{{"Tempo", "a"}}));
    // The new tag takes the place of the old one along with its own spelling, so TEMPO stays ahead
    // of Lane.
    EXPECT_EQ(TacticTags::upsert({{"tempo", "low"}, {"Lane", ""}}, {"TEMPO", "high"}),
              (std::vector<TacticTag>{{"TEMPO", "high"}, {"Lane", ""}}));
    EXPECT_EQ(TacticTags::removeKey({{"Tempo", "x"}, {"Lane", ""}}, "  tempo "), (std::vector<TacticTag>{{"Lane", ""}}));
}

TEST(TacticTags, EncodesCompactObjectsAndLabelsChips) {
    EXPECT_EQ(TacticTags::encode({}), "[]");
    // Encoding normalizes first, so the second press is not written, and an empty value is still
    // written out.
    EXPECT_EQ(TacticTags::encode({{"Press", ""}, {"press", "x"}}), R"([{"key":"Press","value":""}])");
    EXPECT_EQ(TacticTags::chipLabel({"Press", ""}), "Press");
    EXPECT_EQ(TacticTags::chipLabel({"Press", "High"}), "Press \xC2\xB7 High");
    EXPECT_EQ(TacticTags::label({"Press", "High"}), "Press: High");
    EXPECT_EQ((TacticTag{"a", "b"}).toString(), "TacticTag(a: b)");
}

TEST(TacticCatalog, NormalizesTypesAndFootballCategoriesAndGivesBadges) {
    EXPECT_EQ(TacticCatalog::normalizeType("Attack"), "attack");
    EXPECT_EQ(TacticCatalog::normalizeType("zonal"), "attack");
    EXPECT_EQ(TacticCatalog::normalizeType(std::nullopt), "attack");
    EXPECT_EQ(TacticCatalog::normalizeType("defense"), "defense");
    EXPECT_EQ(TacticCatalog::normalizeFootballCategory("press", "football"), "defensive_transition");
    EXPECT_EQ(TacticCatalog::normalizeFootballCategory("transition", "football"), "offensive_transition");
    // The renaming of categories holds for football only; another sport keeps press as it is.
    EXPECT_EQ(TacticCatalog::normalizeFootballCategory("press", "rugby"), "press");
    const std::vector<TacticCatalogOption> options{{"lineout", "Line-out"}};
    // The id throws is not among the options and still gets a badge text of its own, while lineout
    // takes the option's label in capitals.
    EXPECT_EQ(TacticCatalog::badgeLabel("throws", options), "THROW-IN");
    EXPECT_EQ(TacticCatalog::badgeLabel("lineout", options), "LINE-OUT");
    EXPECT_EQ(TacticCatalog::labelFor(TacticCatalog::styles(), "direct"), "Direct");
    EXPECT_EQ(TacticCatalog::labelFor(TacticCatalog::styles(), "odd"), "odd");
    // A missing id gives no label at all, unlike an unknown id, which is shown as it stands.
    EXPECT_EQ(TacticCatalog::labelFor(TacticCatalog::styles(), std::nullopt), std::nullopt);
}

TEST(PlayTypeLook, PicksTheColoursByPlayTypeAndBrightness) {
    const PlayTypeColorScheme light{.isLight = true, .primary = 1, .secondary = 2, .tertiary = 3};
    const PlayTypeColorScheme dark{.isLight = false, .primary = 1, .secondary = 2, .tertiary = 3};
    const PlayTypeColorScheme darkWithoutTertiary{.isLight = false, .primary = 1, .secondary = 2, .tertiary = {}};
    // On a light scheme the colours are fixed and the scheme's own 1, 2 and 3 are not used. A dark
    // scheme takes both colours from one of its roles.
    EXPECT_EQ(PlayTypeLook::of(light, "defense"), (PlayTypeLook{0xFF0E54D8, 0xFF00BDB2}));
    EXPECT_EQ(PlayTypeLook::of(light, "other"), (PlayTypeLook{0xFFB45309, 0xFFF0A020}));
    EXPECT_EQ(PlayTypeLook::of(dark, "defense"), (PlayTypeLook{1, 1}));
    EXPECT_EQ(PlayTypeLook::of(dark, "attack"), (PlayTypeLook{3, 3}));
    // Without a tertiary colour the attack look falls back to the secondary one.
    EXPECT_EQ(PlayTypeLook::of(darkWithoutTertiary, "attack"), (PlayTypeLook{2, 2}));
}

}  // namespace
}  // namespace corvane::tactics
