/*
 * Covers the value that says which layers of a board are shown and which arrows a match hides or
 * shows on its own. Decoding replaces anything unreadable with defaults, and encoding writes the
 * four switches plus any non-empty id sets in sorted order. Changes go through copyWith and
 * withArrowInMatch, which return a new value. The visibility questions are then answered from the
 * switches and the two sets.
 */
#include "core/sync_codec/board_layer_visibility.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "core/json/json.h"

namespace corvane {
namespace {

TEST(BoardLayerVisibility, UnreadableTextAndWrongTypesGiveDefaults) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    // The last text is 100,000 lists deep and ends with show_notes false. That switch must not be
    // picked up: the text as a whole counts as unreadable.
    const Case cases[] = {{"absent", std::nullopt}, {"empty", ""},
                          {"array", "[true]"},      {"not json", "{show"},
                          {"empty object", "{}"},   {"null switches", R"({"show_notes":null})"},
                          {"nested too deep", R"({"x":)" + std::string(100'000, '[') +
                                                  std::string(100'000, ']') + R"(,"show_notes":false})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoardLayerVisibility::decode(c.text), BoardLayerVisibility{});
    }
    const BoardLayerVisibility odd = BoardLayerVisibility::decode(std::string(
        R"({"show_ball":0,"hidden_match_arrow_ids":"a","shown_match_arrow_ids":["x",1,"y","x"]})"));
    // The number 0 is no boolean and leaves the ball visible. A bare text is no id list, and the
    // number and the repeated x drop out of the other list.
    EXPECT_TRUE(odd.showBall);
    EXPECT_TRUE(odd.hiddenMatchArrowIds.empty());
    EXPECT_EQ(odd.shownMatchArrowIds, (std::set<std::string>{"x", "y"}));
}

TEST(BoardLayerVisibility, JsonFormsAndRoundTrip) {
    EXPECT_EQ(BoardLayerVisibility{}.encode(),
              R"({"show_arrows":true,"show_ball":true,"show_notes":true,"show_objects":true})");
    // Members not named in the argument keep their present value, and the ids b, a come out sorted
    // because they are held in a set.
    const BoardLayerVisibility value = BoardLayerVisibility{}.copyWith(
        {.showNotes = false, .hiddenMatchArrowIds = std::set<std::string>{"b", "a"}});
    const OrderedJson json = value.toJson();
    EXPECT_EQ(json.dump(), value.encode());
    EXPECT_EQ(json.at("hidden_match_arrow_ids"), OrderedJson::parse(R"(["a","b"])"));
    EXPECT_FALSE(json.contains("shown_match_arrow_ids"));
    EXPECT_EQ(BoardLayerVisibility::decode(value.encode()), value);
    EXPECT_EQ(std::hash<BoardLayerVisibility>{}(BoardLayerVisibility::decode(value.encode())),
              std::hash<BoardLayerVisibility>{}(value));
}

TEST(BoardLayerVisibility, EqualValuesHashAlikeWhateverTheInsertionOrder) {
    BoardLayerVisibility a;
    a.hiddenMatchArrowIds.insert("z");
    a.hiddenMatchArrowIds.insert("a");
    BoardLayerVisibility b;
    b.hiddenMatchArrowIds.insert("a");
    b.hiddenMatchArrowIds.insert("z");
    EXPECT_EQ(a, b);
    // The set shrinks to one element only if both the hash and the comparison agree.
    EXPECT_EQ(std::unordered_set<BoardLayerVisibility>({a, b}).size(), 1u);
    // Moving an id to the other set is a different value.
    EXPECT_NE(a, a.copyWith({.hiddenMatchArrowIds = std::set<std::string>{"a"},
                             .shownMatchArrowIds = std::set<std::string>{"z"}}));
}

TEST(BoardLayerVisibility, WhichPlacementsShow) {
    const BoardLayerVisibility none = BoardLayerVisibility{}.copyWith(
        {.showArrows = false, .showBall = false, .showNotes = false, .showObjects = false});
    const BoardLayerVisibility ballOnly = none.copyWith({.showBall = true});
    struct Case {
        std::optional<std::string_view> role;
        bool withNone, withBallOnly;
    };
    // Exactly object:ball follows the ball switch, and other roles starting with object: follow
    // the objects switch, object:ball2 included. A different or absent role is shown whatever the
    // switches say.
    const Case cases[] = {
        {"object:ball", false, true}, {"object:cone", false, false}, {"object:", false, false},
        {"slot:own", true, true},     {std::nullopt, true, true},    {"object:ball2", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role ? std::string(*c.role) : "absent");
        EXPECT_EQ(none.showsPlacement(c.role), c.withNone);
        EXPECT_EQ(ballOnly.showsPlacement(c.role), c.withBallOnly);
    }
}

TEST(BoardLayerVisibility, ArrowOverridesOfAMatch) {
    BoardLayerVisibility both;
    both.hiddenMatchArrowIds.insert("x");
    both.shownMatchArrowIds.insert("x");
    EXPECT_FALSE(both.showsArrowInMatch("x")) << "hidden wins";
    // An arrow in neither set takes the second argument, which is true when left out.
    EXPECT_TRUE(both.showsArrowInMatch("other"));
    EXPECT_FALSE(both.showsArrowInMatch("other", false));

    const BoardLayerVisibility start;
    const BoardLayerVisibility shown = start.withArrowInMatch("a", true);
    EXPECT_TRUE(shown.showsArrowInMatch("a", false));
    // Hiding an arrow also takes it out of the shown set, so the two sets do not contradict each
    // other after a change.
    const BoardLayerVisibility hidden = shown.withArrowInMatch("a", false);
    EXPECT_EQ(hidden.hiddenMatchArrowIds, std::set<std::string>{"a"});
    EXPECT_TRUE(hidden.shownMatchArrowIds.empty());
    EXPECT_TRUE(start.shownMatchArrowIds.empty()) << "the receiver is unchanged";
    EXPECT_EQ(hidden.showBall, start.showBall);
}

}  // namespace
}  // namespace corvane
