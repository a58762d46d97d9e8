/*
 * Checks the JSON form of a BoardDelta in both directions. Writing has to give a fixed text, with
 * empty parts left out and removed ids sorted, whatever order they were added in. Reading accepts
 * null parts and numeric ids but reports parts of the wrong shape as db::FormatException.
 */
#include "features/tactics/domain/editing/board_delta_codec.h"

#include <gtest/gtest.h>

#include "core/database/tables/database_errors.h"
#include "core/json/json.h"
#include "features/tactics/domain/editing/board_edit.h"
#include "tests/features/tactics/domain/editing/board_fixtures.h"

namespace corvane::tactics {
namespace {

TEST(BoardDeltaCodec, WritesOnlyTheNonEmptyPartsWithIdsSorted) {
    EXPECT_EQ(BoardDeltaCodec::toJson({}).dump(), "{}");
    // The ids go in as b, a and come out sorted.
    EXPECT_EQ(BoardDeltaCodec::toJson({.removedFrameIds = {"b", "a"}}).dump(), R"({"removedFrameIds":["a","b"]})");

    const BoardDelta delta{.poses = {testing::pose("q", "f0", "p0")}, .removedPlacementIds = {"z"},
                           .removedArrowIds = {"y", "x"}};
    const OrderedJson json = BoardDeltaCodec::toJson(delta);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"poses", "removedPlacementIds", "removedArrowIds"}));
    EXPECT_EQ(json["poses"][0]["createdAt"], 1000);
}

TEST(BoardDeltaCodec, SortsIdsByUtf16CodeUnits) {
    // U+FF61 sorts after U+1F600 in UTF-16 (a surrogate pair), though its UTF-8 bytes sort first.
    const std::string highBmp = "\xEF\xBD\xA1";
    const std::string emoji = "\xF0\x9F\x98\x80";
    const OrderedJson json = BoardDeltaCodec::toJson({.removedPoseIds = {highBmp, "b", emoji, "a"}});
    EXPECT_EQ(json["removedPoseIds"], OrderedJson({"a", "b", emoji, highBmp}));
}

TEST(BoardDeltaCodec, ReadsWhatItWrites) {
    const TacticBoardSnapshot board = testing::boardOf(4, 3);
    // Starting from an empty board, the forward delta holds rows to add and the inverse holds ids
    // to remove, so the round trip covers both kinds of part.
    const auto edit = BoardEdit::between({}, board);
    ASSERT_TRUE(edit);
    const BoardDelta read = BoardDeltaCodec::fromJson(BoardDeltaCodec::toJson(edit->forward));
    EXPECT_EQ(read, edit->forward);
    const BoardDelta inverse = BoardDeltaCodec::fromJson(BoardDeltaCodec::toJson(edit->inverse));
    // Only the number is compared, as the ids come back sorted, which need not be the order the
    // edit listed them in.
    EXPECT_EQ(inverse.removedPoseIds.size(), board.poses.size());
}

TEST(BoardDeltaCodec, ReadsNullPartsAsEmptyAndIdsAsText) {
    // An unknown key is skipped and does not make the delta non-empty.
    EXPECT_TRUE(BoardDeltaCodec::fromJson(OrderedJson::parse(R"({"placements":null,"other":1})")).isEmpty());
    const BoardDelta delta = BoardDeltaCodec::fromJson(OrderedJson::parse(R"({"removedNoteIds":[7,"x","x"]})"));
    // The number 7 becomes the text "7", and the repeated "x" is kept once.
    EXPECT_EQ(delta.removedNoteIds.inOrder(), (std::vector<std::string>{"7", "x"}));
}

TEST(BoardDeltaCodec, RefusesMalformedParts) {
    struct Case {
        const char* json;
        std::string messageStart;
    };
    // Only the id is taken out of a row written by toJson, so the missing key is what the reader
    // has to refuse.
    OrderedJson placementWithoutId = testing::placement("p").toJson();
    placementWithoutId.erase("id");
    const Case cases[] = {
        {R"({"placements":{}})", "Expected a list of rows"},
        {R"({"frames":[1]})", "Expected a row object"},
        {R"({"removedArrowIds":"a"})", "Expected a list of ids"},
    };
    for (const auto& c : cases) {
        try {
            BoardDeltaCodec::fromJson(OrderedJson::parse(c.json));
            // Reached only when nothing was thrown; an exception of another type leaves the test
            // and fails it as well.
            ADD_FAILURE() << c.json;
        } catch (const db::FormatException& error) {
            EXPECT_EQ(error.message(), c.messageStart) << c.json;
        }
    }
    try {
        BoardDeltaCodec::fromJson(OrderedJson{{"placements", OrderedJson::array({placementWithoutId})}});
        ADD_FAILURE() << "a placement without id was read";
    } catch (const db::FormatException& error) {
        // rfind with position 0 tests for a prefix, which leaves the detail after it free to
        // change.
        EXPECT_EQ(error.message().rfind("Malformed board row: ", 0), 0u) << error.message();
    }
}

}  // namespace
}  // namespace corvane::tactics
