/*
 * Pins the exact JSON the sync codecs write and how forgiving they are when they read it. Records
 * go through encode or serialize, and the result is compared as dumped text, so key order,
 * left-out defaults and rounding count. In the other direction JSON is decoded into table records
 * whose fields are checked one by one. Entries that cannot be used are dropped, while a wrong type
 * in certain text fields makes the whole decode return an error value. The id generators in the
 * remap tests count upwards, which makes the order of id requests visible in the output.
 */
#include <gtest/gtest.h>

#include "core/sync_codec/aggregate_json.h"
#include "core/sync_codec/board_layer_visibility.h"
#include "core/sync_codec/field_view_points_codec.h"
#include "core/sync_codec/match_lineup_codec.h"
#include "core/sync_codec/root_row_codec.h"
#include "core/sync_codec/tactic_board_codec.h"
#include "core/database/tables/calendar_date_converter.h"
#include "tests/support/test_values.h"

namespace corvane {
namespace {

using testing::j;
// The same instant as 2025-02-19T21:20:00.000Z, the text the cloud row test expects for
// created_at. The decoders take it as an argument and use it where the JSON has no timestamp, so
// results do not depend on the clock.
const Timestamp kNow = time::fromEpochMilliseconds(1'740'000'000'000);

// Side own, rotation 0 and order 0 are values the encoder leaves out, so such a placement is
// written with id, role, x and y alone.
db::TacticPlacement placement(std::string id) {
    return {std::move(id), "t", std::nullopt, "own", "GK", 0.25, 0.5, 0.0, 0, kNow, kNow};
}

// Apart from the id, the four coordinates and the path, the fields hold values the encoder omits,
// such as the stroke colour that decoding fills in again. The path is stored JSON text.
db::TacticAction action(std::string id, std::optional<std::string> path) {
    return {std::move(id), "t", std::nullopt, "run", "dash", 2.0, 0xFFF5F8FC, 0.1, 0.2, 0.3, 0.4, std::move(path),
            0.0, 0.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, 0, 0.5, kNow, kNow};
}

TEST(TacticBoardCodecTest, EncodeLeavesOutDefaultsAndRoundsPathPairs) {
    // The version key is written even for an empty board, while empty sections are left out.
    EXPECT_EQ(TacticBoardCodec::encode({}, {}, {}, {}, {}, {}, {}).dump(), R"({"v":1})");
    // Duration 800 is the default and disappears from f1, while 900 on f2 is written as dur. The
    // index is written even when it is 0. The camera text becomes nested JSON with its key order
    // b, a untouched, and a blank camera text yields no cam key.
    const db::TacticFrame frame{"f1", "t", 0, 800, "{\"b\":1,\"a\":2}", kNow, kNow};
    const db::TacticFrame blank{"f2", "t", 1, 900, "  ", kNow, kNow};
    const db::TacticFramePose pose{"p1", "f1", "a", 0.123456, 1.0, 90.0, kNow, kNow};
    // Of the path [[0.123456,0.5,1.0],[1],7] one pair is left: the third number is cut off, [1] is
    // too short and 7 is no list. An empty path stays [] and a null path writes no key, so the two
    // can be told apart. The last two arguments are sets of action ids that become the two match
    // flags, and an id in both sets gets both.
    const OrderedJson board = TacticBoardCodec::encode(
        {placement("a")}, {frame, blank}, {pose},
        {action("x", "[[0.123456,0.5,1.0],[1],7]"), action("y", "[]"), action("z", std::nullopt)}, {}, {"x"},
        {"x"});
    EXPECT_EQ(board.dump(),
              R"({"v":1,"placements":[{"id":"a","role":"GK","x":0.25,"y":0.5}],)"
              R"("frames":[{"id":"f1","i":0,"cam":{"b":1,"a":2},"poses":[{"id":"p1","p":"a","x":0.1235,"y":1,"rot":90}]},)"
              R"({"id":"f2","i":1,"dur":900}],)"
              R"("actions":[{"id":"x","x1":0.1,"y1":0.2,"x2":0.3,"y2":0.4,"path":[[0.1235,0.5]],)"
              R"("hidden_in_matches":true,"shown_in_matches":true},)"
              R"({"id":"y","x1":0.1,"y1":0.2,"x2":0.3,"y2":0.4,"path":[]},)"
              R"({"id":"z","x1":0.1,"y1":0.2,"x2":0.3,"y2":0.4}]})");
    // A pair holding a non-number throws instead of being dropped like the short pair above, so a
    // caller of encode has to expect the exception. Decode reports wrong types through its result
    // instead.
    EXPECT_THROW(TacticBoardCodec::encode({}, {}, {}, {action("bad", R"([["a",1]])")}, {}, {}, {}),
                 AggregateTypeError);
}

TEST(TacticBoardCodecTest, DecodeFillsDefaultsAndDropsUnknownReferences) {
    const auto decoded = TacticBoardCodec::decode("t", j(R"({
        "placements":[{"id":"a","x":0.5,"y":"0.25"},{"id":"a","x":1},{"x":3},7],
        "frames":[{"id":"f","cam":{"z":1,"a":2},"poses":[{"id":"p","p":"a"},{"id":"q","p":"ghost"}]},{"id":"g"}],
        "actions":[{"id":"x","f":"nope","sp":"a","ep":5,"first":"1"},{"id":"y","first":"yes"},{"id":"z","first":1}],
        "notes":[{"id":"n","vertices":[[0,0]]},{"id":"m","vertices":"[[0,0]]","ex":0.1}]})"),
                                                 kNow);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    const DecodedBoard& board = decoded.value();
    // Four placements go in and one comes out: the second a repeats an id, the third has no id and
    // 7 is no object. The first of two equal ids wins, so x is 0.5 and not 1.
    ASSERT_EQ(board.placements.size(), 1u);
    EXPECT_EQ(board.placements[0].canonicalX.value(), 0.5);
    EXPECT_EQ(board.placements[0].canonicalY.value(), 0.25);
    EXPECT_EQ(board.placements[0].side.value(), "own");
    EXPECT_EQ(board.placements[0].playerId.value(), std::nullopt);
    EXPECT_EQ(board.placements[0].createdAt.value(), kNow);
    ASSERT_EQ(board.frames.size(), 2u);
    // Neither frame has an i, so the position in the list becomes the index.
    EXPECT_EQ(board.frames[0].frameIndex.value(), 0);
    EXPECT_EQ(board.frames[1].frameIndex.value(), 1);
    // Keys a camera does not have follow its own in byte order, as on every device.
    EXPECT_EQ(board.frames[0].cameraConfig.value(), R"({"a":2,"z":1})");
    EXPECT_EQ(board.frames[0].durationMs.value(), 800);
    // Pose q names a placement that is not on the board and is dropped. Pose p stays and gets its
    // frame id from the frame it is nested in.
    ASSERT_EQ(board.poses.size(), 1u);
    EXPECT_EQ(board.poses[0].frameId.value(), "f");
    ASSERT_EQ(board.actions.size(), 3u);
    // An action outlives a bad reference: the unknown frame nope and the number 5 as end placement
    // both become null, while sp keeps a, which exists.
    EXPECT_EQ(board.actions[0].frameId.value(), std::nullopt);
    EXPECT_EQ(board.actions[0].startPlacementId.value(), "a");
    EXPECT_EQ(board.actions[0].endPlacementId.value(), std::nullopt);
    // The text 1 and the number 1 both read as true. The text yes reads as false and is not an
    // error.
    EXPECT_TRUE(board.actions[0].showOnFirstFrame.value());
    EXPECT_FALSE(board.actions[1].showOnFirstFrame.value());
    EXPECT_TRUE(board.actions[2].showOnFirstFrame.value());
    EXPECT_EQ(board.actions[1].strokeColor.value(), 0xFFF5F8FC);
    // Vertices have to arrive as text. Note n sends a real array and decodes to null, while note m
    // sends text and keeps it.
    EXPECT_EQ(board.notes[0].zoneVertices.value(), std::nullopt);
    EXPECT_EQ(board.notes[1].zoneVertices.value(), "[[0,0]]");
    EXPECT_EQ(board.notes[1].extentX.value(), 0.1);
    EXPECT_EQ(board.notes[0].extentX.value(), std::nullopt);
}

TEST(TacticBoardCodecTest, WrongTypedTextFieldsGiveAnErrorValue) {
    // Each board has one non-text value where text is needed, in id, side, p, sa or body, and that
    // one field fails the whole board. A number in ep, as in the previous test, merely becomes
    // null.
    for (const char* aggregate : {R"({"placements":[{"id":3}]})", R"({"placements":[{"id":"a","side":1}]})",
                                  R"({"frames":[{"id":"f","poses":[{"id":"p","p":[]}]}]})",
                                  R"({"actions":[{"id":"x","sa":true}]})", R"({"notes":[{"id":"n","body":{}}]})"}) {
        const auto decoded = TacticBoardCodec::decode("t", j(aggregate), kNow);
        EXPECT_FALSE(decoded.ok()) << aggregate;
        // The message carries the tactic id given as the first argument, so the failing row can be
        // identified.
        EXPECT_NE(decoded.error().find("tactic t"), std::string::npos);
    }
}

TEST(TacticBoardCodecTest, TheCanonicalFormIsWhatTheCodecWritesForTheSameBoard) {
    // An unknown key survives on the board itself (extra) but not inside an entry (pad). Values
    // equal to a default go, among them ord 0, side own, dur 800, t 0.5, w 0.2 and k sticky. The
    // pose and the end reference that name the placement gone are removed too, and
    // 0.25000000000000006 is rounded to 0.25.
    const OrderedJson canonical = TacticBoardCodec::canonical(j(R"({"v":1,"extra":true,
        "placements":[{"id":"a","x":0.25000000000000006,"y":0.5,"ord":0,"rot":0,"side":"own","pad":1}],
        "frames":[{"id":"f","i":0,"dur":800,"poses":[{"id":"p","p":"a","x":0.1,"y":0.2,"rot":0.0},{"id":"q","p":"gone"}]}],
        "actions":[{"id":"x","x1":0.1,"y1":0.2,"x2":0.3,"y2":0.4,"ep":"gone","t":0.5,"hidden_in_matches":true}],
        "notes":[{"id":"m","x":0.5,"y":0.5,"w":0.2,"k":"sticky"}]})"));
    EXPECT_EQ(canonical.dump(),
              R"({"v":1,"extra":true,"placements":[{"id":"a","x":0.25,"y":0.5}],)"
              R"("frames":[{"id":"f","i":0,"poses":[{"id":"p","p":"a","x":0.1,"y":0.2}]}],)"
              R"("actions":[{"id":"x","x1":0.1,"y1":0.2,"x2":0.3,"y2":0.4,"hidden_in_matches":true}],)"
              R"("notes":[{"id":"m","x":0.5,"y":0.5}]})");
    // A second pass must change nothing. Otherwise equal boards could compare as different
    // depending on how often each had been through it.
    EXPECT_EQ(TacticBoardCodec::canonical(canonical), canonical);
    // The numeric id makes the board undecodable, so even ord 0, which is otherwise removed, stays
    // in place.
    const OrderedJson unreadable = j(R"({"placements":[{"id":3,"ord":0}]})");
    EXPECT_EQ(TacticBoardCodec::canonical(unreadable), unreadable) << "an unreadable board is left as it is";
}

TEST(TacticBoardCodecTest, RemapGivesOneNewIdPerOldIdInDocumentOrder) {
    int counter = 0;
    const IdGenerator next = [&] { return "n" + std::to_string(++counter); };
    // Ids are handed out while walking the board: placement n1, frame n2, its poses n3 and n4,
    // action n5, note n7. The missing n6 goes to ghost, so a dangling reference gets a fresh id
    // instead of being dropped. An entry without an id gets an empty one, a pose without p gets
    // null, and the top-level key extra is not carried over, unlike in canonical.
    const OrderedJson remapped = TacticBoardCodec::remapIds(j(R"({"v":1,"extra":true,
        "placements":[{"id":"a"},{"x":1}],
        "frames":[{"id":"f","poses":[{"id":"p","p":"a"},{"id":"q"}]}],
        "actions":[{"id":"x","sp":"a","ep":"ghost","f":"f","sa":"left","hidden_in_matches":true}],
        "notes":[{"id":"m","tp":"a","f":null}]})"),
                                                            next);
    EXPECT_EQ(remapped.dump(),
              R"({"v":1,"placements":[{"id":"n1"},{"x":1,"id":""}],)"
              R"("frames":[{"id":"n2","poses":[{"id":"n3","p":"n1"},{"id":"n4","p":null}]}],)"
              R"("actions":[{"id":"n5","sp":"n1","ep":"n6","f":"n2","sa":"left","hidden_in_matches":true}],)"
              R"("notes":[{"id":"n7","tp":"n1","f":null}]})");
}

TEST(MatchLineupCodecTest, EncodeDecodeAndRemap) {
    const db::MatchSlot slot{"s1", "mt", std::nullopt, "own", "GK", 0.5, 0.1, 0.0, 0, kNow, kNow};
    const db::MatchAssignment assignment{"a1", "mt", "s1", "p1", kNow, kNow};
    EXPECT_EQ(MatchLineupCodec::encode({}, {}).dump(), R"({"v":1})");
    // Assignments are the first argument, yet slots come first in the JSON, ahead of the
    // assignments that refer to them.
    EXPECT_EQ(MatchLineupCodec::encode({assignment}, {slot}).dump(),
              R"({"v":1,"slots":[{"id":"s1","role":"GK","x":0.5,"y":0.1}],"assignments":[{"id":"a1","s":"s1","p":"p1"}]})");

    // Only assignment a survives. b repeats player A, c names slot s2, which b had already named
    // although b itself is dropped, and d names a slot that does not exist. The repeated slot s1
    // is dropped as well, so x stays 1.
    const auto decoded = MatchLineupCodec::decode("mt", j(R"({
        "slots":[{"id":"s1","x":1},{"id":"s1","x":2},{"id":"s2"}],
        "assignments":[{"id":"a","s":"s1","p":"A"},{"id":"b","s":"s2","p":"A"},{"id":"c","s":"s2","p":"B"},
                       {"id":"d","s":"ghost","p":"C"}]})"),
                                                  kNow);
    ASSERT_TRUE(decoded.ok());
    ASSERT_EQ(decoded->slotRecords.size(), 2u);
    EXPECT_EQ(decoded->slotRecords[0].canonicalX.value(), 1.0);
    ASSERT_EQ(decoded->assignments.size(), 1u);
    EXPECT_EQ(decoded->assignments[0].id.value(), "a");
    // A number as slot reference is an error, whereas the unknown slot ghost above costs just its
    // own entry.
    EXPECT_FALSE(MatchLineupCodec::decode("mt", j(R"({"assignments":[{"id":"a","s":1,"p":"A"}]})"), kNow).ok());

    int counter = 0;
    // The slot id and the reference s change together to n1. The value pl in src is no id within
    // this lineup and is kept.
    const OrderedJson remapped = MatchLineupCodec::remapIds(
        j(R"({"slots":[{"id":"s1","src":"pl"}],"assignments":[{"id":"a","s":"s1","p":"P"}]})"),
        [&] { return "n" + std::to_string(++counter); });
    EXPECT_EQ(remapped.dump(),
              R"({"v":1,"slots":[{"id":"n1","src":"pl"}],"assignments":[{"id":"n2","s":"n1","p":"P"}]})");
}

TEST(FieldViewPointsCodecTest, ErrOfZeroSurvivesAndMissingIdsAreDerived) {
    // An error of exactly 0 is a measured value and must stay distinct from no value: 0.0 is
    // written as err 0 and null writes no key. Order works the other way, with 0 left out and 2
    // written.
    const db::FieldViewReferencePoint exact{"r1", "fv", "a", 0.5, 0.25, 0.1, 0.2, 0.0, 0, kNow, kNow};
    const db::FieldViewReferencePoint loose{"r2", "fv", "b", 0.5, 0.25, 0.1, 0.2, std::nullopt, 2, kNow, kNow};
    EXPECT_EQ(FieldViewPointsCodec::serialize({}).dump(), "[]");
    EXPECT_EQ(FieldViewPointsCodec::serialize({exact, loose}).dump(),
              R"([{"id":"r1","code":"a","cx":0.5,"cy":0.25,"u":0.1,"v":0.2,"err":0},)"
              R"({"id":"r2","code":"b","cx":0.5,"cy":0.25,"u":0.1,"v":0.2,"ord":2}])");
    const auto back = FieldViewPointsCodec::decode("fv", FieldViewPointsCodec::serialize({exact}), kNow);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->at(0).residualError.value(), 0.0);

    // The entry without a code is dropped. Derived ids are made of the view id, the code and a
    // counter over the kept entries, so the entry at list position 1 becomes fv:a:0. The same
    // counter supplies the missing display order.
    const auto derived = FieldViewPointsCodec::decode(
        "fv", j(R"([{"id":"x"},{"code":"a","u":"0.5"},{"code":"a","u":true}])"), kNow);
    ASSERT_TRUE(derived.ok());
    ASSERT_EQ(derived->size(), 2u);
    EXPECT_EQ(derived->at(0).id.value(), "fv:a:0");
    EXPECT_EQ(derived->at(1).id.value(), "fv:a:1");
    EXPECT_EQ(derived->at(1).displayOrder.value(), 1);
    // The text 0.5 is read as a number, while true is no number and falls back to 0.
    EXPECT_EQ(derived->at(0).imageU.value(), 0.5);
    EXPECT_EQ(derived->at(1).imageU.value(), 0.0);
    // A value that is no list gives an empty result without an error, but a code of the wrong type
    // inside a list fails.
    EXPECT_TRUE(FieldViewPointsCodec::decode("fv", j(R"({"code":"a"})"), kNow)->empty());
    EXPECT_FALSE(FieldViewPointsCodec::decode("fv", j(R"([{"code":4}])"), kNow).ok());
}

TEST(BoardLayerVisibilityTest, DecodeIsTolerantAndEncodeSortsIds) {
    EXPECT_EQ(BoardLayerVisibility::decode(std::string("[1]")), BoardLayerVisibility{});
    // Only a real false switches a layer off, so the text false leaves the notes visible. The
    // number 3 and the second b vanish from the ids.
    const auto value = BoardLayerVisibility::decode(
        std::string(R"({"show_ball":false,"show_notes":"false","hidden_match_arrow_ids":["b","a",3,"b"]})"));
    EXPECT_FALSE(value.showBall);
    EXPECT_TRUE(value.showNotes);
    EXPECT_EQ(value.encode(),
              R"({"show_arrows":true,"show_ball":false,"show_notes":true,"show_objects":true,"hidden_match_arrow_ids":["a","b"]})");
}

// Height 49 and weight 400 are chosen around the ranges checked on sending. The local photo path
// is there to show that it stays on the device.
db::Player player() {
    return {"p", "w", "team", "Ann", std::nullopt, 7, "GK", 49, 400, time::parseIso8601("1999-02-03"), std::nullopt,
            std::nullopt, 0, std::nullopt, std::nullopt, false, false, 3, kNow, kNow, std::nullopt, "/local.png", true};
}

TEST(RootRowCodecTest, CloudRowsCarryEveryKeyAndSendRangesOnly) {
    const OrderedJson row = RootRowCodec::playerToCloud(player());
    EXPECT_EQ(row.size(), 19u);
    // A height of 49 is out of range and is sent as null, while a weight of 400 is still accepted.
    // The key is present either way, so the row keeps its 19 keys.
    EXPECT_TRUE(row.at("height_cm").is_null());
    EXPECT_EQ(row.at("weight_kg"), 400);
    EXPECT_EQ(row.at("date_of_birth"), "1999-02-03");
    EXPECT_TRUE(row.at("nickname").is_null());
    EXPECT_EQ(row.at("created_at"), "2025-02-19T21:20:00.000Z");
    EXPECT_FALSE(row.contains("version"));
    EXPECT_FALSE(row.contains("local_photo_path"));

    // The tags are unparseable and the camera text is blank. The first is sent as an empty array
    // and the second as null, so neither stops the row from being sent.
    db::Tactic tactic{"t", "w", std::nullopt, "Press", std::nullopt, "open_play", "attack", "centre", "mixed", 0,
                      "not json", "draft", std::nullopt, std::nullopt, "   ", std::nullopt, std::nullopt, 1, kNow,
                      kNow, std::nullopt, std::nullopt, std::nullopt, false, false};
    const OrderedJson cloud = RootRowCodec::tacticToCloud(tactic, j(R"({"v":1})"));
    EXPECT_EQ(cloud.size(), 20u);
    EXPECT_EQ(cloud.at("tags"), OrderedJson::array());
    EXPECT_TRUE(cloud.at("camera_config").is_null());
    EXPECT_EQ(cloud.at("board"), j(R"({"v":1})"));
}

TEST(RootRowCodecTest, FromCloudReadsLenientlyAndFailsOnWrongTypedTexts) {
    // The row leaves out version, updated_at and most other columns to show what is filled in:
    // version 1 and the given time. A created_at of 0 counts as milliseconds since the epoch, not
    // as missing.
    const auto tactic = RootRowCodec::tacticFromCloud(
        j(R"({"id":"t","workspace_id":"w","name":"N","tags":[{"key":"a","value":"b"}],"created_at":0})"), kNow);
    ASSERT_TRUE(tactic.ok()) << tactic.error();
    EXPECT_EQ(tactic->tags.value(), R"([{"key":"a","value":"b"}])");
    EXPECT_EQ(tactic->version.value(), 1);
    EXPECT_EQ(tactic->updatedAt.value(), kNow);
    EXPECT_EQ(time::toIso8601(tactic->createdAt.value()), "1970-01-01T00:00:00.000Z");
    // The document column is left unset in the record, which differs from setting it to null. The
    // draft flag is set, to false.
    EXPECT_FALSE(tactic->documentJson.present());
    EXPECT_FALSE(tactic->hasUnsavedDraft.value());

    for (const auto& [value, expected] : std::vector<std::pair<const char*, bool>>{
             {"true", true}, {"1", true}, {"\"1\"", true}, {"\"true\"", true}, {"\"yes\"", false},
             {"\"false\"", false}, {"0", false}}) {
        // The value is spliced in as raw JSON, so 1 arrives as a number and the quoted 1 as a
        // string.
        const std::string text = std::string(R"({"id":"x","workspace_id":"w","sport_id":"s","name":"n","is_archived":)") +
                                 value + "}";
        EXPECT_EQ(RootRowCodec::teamFromCloud(OrderedJson::parse(text), kNow)->isArchived.value(), expected) << value;
    }
    // An unreadable aspect ratio falls back to 1.7778 instead of failing the row, since it is a
    // number and not a required text.
    const auto view = RootRowCodec::fieldViewFromCloud(j(R"({"id":"v","sport_id":"s","name":"n","aspect_ratio":"x"})"), kNow);
    ASSERT_TRUE(view.ok());
    EXPECT_EQ(view->aspectRatio.value(), 1.7778);
    EXPECT_TRUE(view->isActive.value());
    EXPECT_EQ(view->sourceType.value(), "custom");
    EXPECT_FALSE(view->localImagePath.present());

    const auto birth = RootRowCodec::playerFromCloud(
        j(R"({"id":"p","workspace_id":"w","team_id":"t","display_name":"A","primary_position_code":"GK",
              "height_cm":20,"date_of_birth":"1999-02-03T00:00:00"})"),
        kNow);
    ASSERT_TRUE(birth.ok());
    // Height 20 is kept on reading even though playerToCloud sends null for 49: the range is
    // applied to outgoing rows, not to incoming ones.
    EXPECT_EQ(birth->heightCm.value(), 20);
    // The time part of the date text is cut off, leaving the calendar day.
    EXPECT_EQ(db::CalendarDateConverter::toSql(*birth->dateOfBirth.value()), "1999-02-03");

    // In turn: a missing id, an id of the wrong type, an optional text of the wrong type, and a
    // value that is no object.
    for (const char* bad : {R"({"workspace_id":"w","name":"N"})", R"({"id":1,"workspace_id":"w","name":"N"})",
                            R"({"id":"t","workspace_id":"w","name":"N","notes":5})", R"([])"}) {
        EXPECT_FALSE(RootRowCodec::tacticFromCloud(j(bad), kNow).ok()) << bad;
    }
    // A birth date that cannot be parsed fails the row, unlike the unreadable aspect ratio, which
    // has a default.
    EXPECT_FALSE(RootRowCodec::playerFromCloud(
                     j(R"({"id":"p","workspace_id":"w","team_id":"t","display_name":"A","primary_position_code":"GK",
                           "date_of_birth":"3 Feb"})"),
                     kNow)
                     .ok());
}

}  // namespace
}  // namespace corvane
