/*
 * Checks how a reply is turned into a photo scene, and how the scene then picks a ball carrier,
 * measures distances and takes manual players. Most parse checks start from the same small valid
 * reply, change one detail and compare the resulting error code, with an empty string for success.
 * A wrong sport or an unusable request gives sport_mismatch, while broken content gives
 * invalid_analysis. The later tests edit the parsed scene directly, and their steps build on each
 * other, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/errors/coded_error.h"
#include "features/tactics/domain/photo_import/photo_scene.h"
#include "tests/support/photo_scenes.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::photoPlayerJson;
using ::corvane::testing::smallPhotoScene;
using ::corvane::testing::topViewPoint;

// The code a reply fails with, or "" when it parses.
std::string parseCode(const OrderedJson& scene, const std::string& sport = "football", double aspect = 1.5) {
    // Only coded errors are turned into a result. Another exception, such as one from the JSON
    // library, escapes and fails the test, so malformed input has to be refused with a proper
    // code.
    try {
        PhotoScene::parse(scene, sport, aspect);
        return "";
    } catch (const CodedError& error) {
        return error.code();
    }
}

// Copies are enough for arrows, notes and warnings, which may repeat. Players need distinct ids
// and use playersNamed instead.
OrderedJson repeated(const OrderedJson& element, std::size_t count) {
    OrderedJson list = OrderedJson::array();
    for (std::size_t i = 0; i < count; ++i) {
        list.push_back(element);
    }
    return list;
}

// Gives the ids p0, p1 and so on, because a repeated id would be refused before or besides the
// count being tested.
OrderedJson playersNamed(std::size_t count) {
    OrderedJson players = OrderedJson::array();
    for (std::size_t i = 0; i < count; ++i) {
        players.push_back(photoPlayerJson("p" + std::to_string(i), "a", 0.5, 0.5));
    }
    return players;
}

// The mixed-case colour makes the passing arrow rows also show that hex digits are accepted in
// either case. No player is named, so the arrow does not depend on the players of the reply.
OrderedJson arrowOf(std::size_t points) {
    OrderedJson path = repeated(topViewPoint(0.5, 0.5), points);
    return {{"kind", "run"}, {"points", path}, {"color", "#aBcDeF"}};
}

// The width of 0.02 is the smallest one accepted, as the width rows of the table show.
OrderedJson noteOf(const std::string& kind) {
    return {{"kind", kind},       {"text", "x"},   {"image", topViewPoint(0.5, 0.5)},
            {"color", "#000000"}, {"width", 0.02}, {"height", 0.5}};
}

TEST(PhotoSceneParse, ASmallReplyBecomesAScene) {
    const PhotoScene scene = PhotoScene::parse(smallPhotoScene(), "football", 1.5);
    EXPECT_EQ(scene.sport, "football");
    EXPECT_EQ(scene.title, "Build-up");
    ASSERT_EQ(scene.landmarks.size(), 5u);
    EXPECT_EQ(scene.landmarks[0].landmarkCode, "football.corner_sw");
    // The reply gives a landmark only a code and an image point; its place on the pitch is looked
    // up from the code.
    EXPECT_EQ(scene.landmarks[0].canonical, (Point2{0.0, 0.0}));
    EXPECT_FALSE(scene.landmarks[0].residualError.has_value());
    ASSERT_EQ(scene.players.size(), 4u);
    EXPECT_TRUE(scene.players[0].goalkeeper);
    // Parsed players start as included and not manual, until the user changes the scene.
    EXPECT_TRUE(scene.players[0].included);
    EXPECT_FALSE(scene.players[0].manual);
    EXPECT_EQ(scene.teams.at("b"), "Red");
    EXPECT_EQ(scene.arrows.size(), 1u);
    EXPECT_EQ(scene.notes.size(), 2u);
    EXPECT_EQ(scene.warnings, std::vector<std::string>{"Shirt colours are estimated."});
    EXPECT_TRUE(scene.ball.has_value());
    // The aspect is the one passed by the caller, not a value from the reply.
    EXPECT_EQ(scene.aspect, 1.5);
}

TEST(PhotoSceneParse, EveryCheckFailsWithItsCode) {
    // Each row changes a valid reply and names the code it must fail with, or "" if it must still
    // parse. Limits are mostly tested from both sides, such as 40 and 41 players, so a bound that
    // shifts by one shows up in a row.
    const struct {
        const char* name;
        std::function<void(OrderedJson&)> change;
        const char* code;
    } cases[] = {
        {"another sport's reply", [](OrderedJson& s) { s["sport"] = "handball"; }, "sport_mismatch"},
        {"sport missing", [](OrderedJson& s) { s.erase("sport"); }, "sport_mismatch"},
        {"sport mismatch wins over a broken list",
         [](OrderedJson& s) {
             // The broken list alone would give invalid_analysis, so this row pins the order: the
             // sport is checked before the content is read.
             s["sport"] = "handball";
             s["landmarks"] = 3;
         },
         "sport_mismatch"},
        {"24 landmarks pass",
         [](OrderedJson& s) { s["landmarks"] = testing::topViewLandmarks("football", 23); }, ""},
        {"25 landmarks", [](OrderedJson& s) { s["landmarks"] = repeated(s["landmarks"][0], 25); },
         "invalid_analysis"},
        {"repeated landmark code", [](OrderedJson& s) { s["landmarks"].push_back(s["landmarks"][0]); },
         "invalid_analysis"},
        {"landmark of another sport",
         [](OrderedJson& s) { s["landmarks"][0]["code"] = "handball.corner_sw"; }, "invalid_analysis"},
        {"landmarks missing", [](OrderedJson& s) { s.erase("landmarks"); }, "invalid_analysis"},
        {"landmark not an object", [](OrderedJson& s) { s["landmarks"][0] = "x"; }, "invalid_analysis"},
        {"3 teams",
         [](OrderedJson& s) {
             // Only the ids a and b are accepted and neither may repeat, so a third team cannot
             // avoid reusing one.
             s["teams"].push_back({{"id", "b"}, {"description", ""}});
         },
         "invalid_analysis"},
        {"team c", [](OrderedJson& s) { s["teams"][1]["id"] = "c"; }, "invalid_analysis"},
        {"team a twice", [](OrderedJson& s) { s["teams"][1]["id"] = "a"; }, "invalid_analysis"},
        {"player of an unlisted team", [](OrderedJson& s) { s["teams"].erase(1); }, "invalid_analysis"},
        {"40 players pass",
         [](OrderedJson& s) {
             s["players"] = playersNamed(40);
             // An arrow may only name listed players, and the new ids replace those of the sample,
             // so its arrows are removed to leave the player count as the only thing tested.
             s["arrows"] = OrderedJson::array();
         },
         ""},
        {"41 players",
         [](OrderedJson& s) {
             // All 41 ids differ, so the refusal comes from the count and not from a duplicate.
             s["players"] = playersNamed(41);
             s["arrows"] = OrderedJson::array();
         },
         "invalid_analysis"},
        {"player id of 60 passes", [](OrderedJson& s) { s["players"][3]["id"] = std::string(60, 'x'); }, ""},
        {"player id of 61", [](OrderedJson& s) { s["players"][3]["id"] = std::string(61, 'x'); },
         "invalid_analysis"},
        {"empty player id", [](OrderedJson& s) { s["players"][3]["id"] = ""; }, "invalid_analysis"},
        {"duplicate player id", [](OrderedJson& s) { s["players"][3]["id"] = "b1"; }, "invalid_analysis"},
        {"label of 81", [](OrderedJson& s) { s["players"][0]["label"] = std::string(81, 'x'); },
         "invalid_analysis"},
        {"goalkeeper 1", [](OrderedJson& s) { s["players"][0]["goalkeeper"] = 1; }, "invalid_analysis"},
        {"unknown team passes", [](OrderedJson& s) { s["players"][3]["team"] = "unknown"; }, ""},
        {"confidence above 1", [](OrderedJson& s) { s["players"][0]["confidence"] = 1.5; },
         "invalid_analysis"},
        {"60 arrows pass", [](OrderedJson& s) { s["arrows"] = repeated(arrowOf(2), 60); }, ""},
        {"61 arrows", [](OrderedJson& s) { s["arrows"] = repeated(arrowOf(2), 61); }, "invalid_analysis"},
        {"arrow of 1 point", [](OrderedJson& s) { s["arrows"] = repeated(arrowOf(1), 1); },
         "invalid_analysis"},
        {"arrow of 20 points", [](OrderedJson& s) { s["arrows"] = repeated(arrowOf(20), 1); }, ""},
        {"arrow of 21 points", [](OrderedJson& s) { s["arrows"] = repeated(arrowOf(21), 1); },
         "invalid_analysis"},
        {"arrow kind", [](OrderedJson& s) { s["arrows"][0]["kind"] = "cross"; }, "invalid_analysis"},
        {"arrow to an unknown player", [](OrderedJson& s) { s["arrows"][0]["endPlayerId"] = "z9"; },
         "invalid_analysis"},
        {"arrow end null passes", [](OrderedJson& s) { s["arrows"][0]["endPlayerId"] = nullptr; }, ""},
        {"colour G", [](OrderedJson& s) { s["arrows"][0]["color"] = "#FFD40G"; }, "invalid_analysis"},
        {"colour without #", [](OrderedJson& s) { s["arrows"][0]["color"] = "FFD400"; }, "invalid_analysis"},
        {"colour of 5", [](OrderedJson& s) { s["arrows"][0]["color"] = "#FFD40"; }, "invalid_analysis"},
        {"colour of 7", [](OrderedJson& s) { s["arrows"][0]["color"] = "#FFD4000"; }, "invalid_analysis"},
        {"40 notes pass", [](OrderedJson& s) { s["notes"] = repeated(noteOf("focus"), 40); }, ""},
        {"41 notes", [](OrderedJson& s) { s["notes"] = repeated(noteOf("focus"), 41); }, "invalid_analysis"},
        {"note kind", [](OrderedJson& s) { s["notes"][0]["kind"] = "arrow"; }, "invalid_analysis"},
        {"space with vertices",
         [](OrderedJson& s) { s["notes"][1]["vertices"] = repeated(topViewPoint(0.5, 0.5), 3); },
         "invalid_analysis"},
        {"blocked with 3 vertices passes",
         [](OrderedJson& s) {
             // Vertices are refused on a space note, so the kind has to change along with them.
             s["notes"][1]["kind"] = "blocked";
             s["notes"][1]["vertices"] = repeated(topViewPoint(0.5, 0.5), 3);
         },
         ""},
        {"blocked with 2 vertices",
         [](OrderedJson& s) {
             // Two and four vertices are both refused: a stored blocked zone is exactly a
             // triangle.
             s["notes"][1]["kind"] = "blocked";
             s["notes"][1]["vertices"] = repeated(topViewPoint(0.5, 0.5), 2);
         },
         "invalid_analysis"},
        {"blocked with 4 vertices",
         [](OrderedJson& s) {
             s["notes"][1]["kind"] = "blocked";
             s["notes"][1]["vertices"] = repeated(topViewPoint(0.5, 0.5), 4);
         },
         "invalid_analysis"},
        {"note width 0.019", [](OrderedJson& s) { s["notes"][0]["width"] = 0.019; }, "invalid_analysis"},
        {"note width 0.02 passes", [](OrderedJson& s) { s["notes"][0]["width"] = 0.02; }, ""},
        {"note text of 801", [](OrderedJson& s) { s["notes"][0]["text"] = std::string(801, 'x'); },
         "invalid_analysis"},
        {"note source unknown", [](OrderedJson& s) { s["notes"][0]["sourcePlayerId"] = "zz"; },
         "invalid_analysis"},
        {"integer point passes",
         [](OrderedJson& s) {
             // JSON integers are accepted as coordinates, and 0 and 1 are both inside the range.
             s["ball"] = {{"x", 1}, {"y", 0}};
         },
         ""},
        {"x of 1.01",
         [](OrderedJson& s) {
             s["ball"] = {{"x", 1.01}, {"y", 0}};
         },
         "invalid_analysis"},
        {"y missing",
         [](OrderedJson& s) {
             // The ball may be null or absent, but once it is given it needs both coordinates.
             s["ball"] = {{"x", 0.5}};
         },
         "invalid_analysis"},
        {"ball null passes", [](OrderedJson& s) { s["ball"] = nullptr; }, ""},
        {"ball missing passes", [](OrderedJson& s) { s.erase("ball"); }, ""},
        {"12 warnings pass", [](OrderedJson& s) { s["warnings"] = repeated("w", 12); }, ""},
        {"13 warnings", [](OrderedJson& s) { s["warnings"] = repeated("w", 13); }, "invalid_analysis"},
        {"warning of 801", [](OrderedJson& s) { s["warnings"] = repeated(std::string(801, 'x'), 1); },
         "invalid_analysis"},
        {"warning of 800 in two-unit characters",
         [](OrderedJson& s) {
             std::string text;
             // The text has 400 characters, 800 UTF-16 units and 1600 bytes. It must pass although
             // 801 plain letters fail, so a length counted in bytes would break this row.
             for (int i = 0; i < 400; ++i) {
                 text += "\xF0\x9F\x98\x80";  // one character, two UTF-16 units
             }
             s["warnings"] = repeated(text, 1);
         },
         ""},
        {"warning not a text", [](OrderedJson& s) { s["warnings"] = repeated(3, 1); }, "invalid_analysis"},
        {"category of 81", [](OrderedJson& s) { s["category"] = std::string(81, 'x'); }, "invalid_analysis"},
        {"title of 121", [](OrderedJson& s) { s["title"] = std::string(121, 'x'); }, "invalid_analysis"},
        {"confidence missing", [](OrderedJson& s) { s.erase("confidence"); }, "invalid_analysis"},
        {"confidence a text", [](OrderedJson& s) { s["confidence"] = "high"; }, "invalid_analysis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh reply, so changes do not add up and rows can be added or moved
        // freely.
        OrderedJson scene = smallPhotoScene();
        c.change(scene);
        EXPECT_EQ(parseCode(scene), c.code);
    }
}

TEST(PhotoSceneParse, TheRequestItselfMustNameAKnownSportAndAPositiveAspect) {
    EXPECT_EQ(parseCode(smallPhotoScene(), "football", 0.0), "sport_mismatch");
    // NaN compares false with every number, so a check written only as aspect <= 0 would let it
    // through.
    EXPECT_EQ(parseCode(smallPhotoScene(), "football", std::nan("")), "sport_mismatch");
    OrderedJson curling = smallPhotoScene();
    // Reply and request agree here, so the refusal comes from the sport being unknown and not from
    // a mismatch.
    curling["sport"] = "curling";
    EXPECT_EQ(parseCode(curling, "curling"), "sport_mismatch");
    // Shows that a known sport other than football parses when the reply matches it.
    EXPECT_EQ(parseCode(smallPhotoScene("handball"), "handball"), "");
    // A reply that is not an object has no sport to read and fails like one where the sport is
    // missing.
    EXPECT_EQ(parseCode(OrderedJson::array(), "football"), "sport_mismatch");
}

TEST(PhotoSceneParse, AnUnknownCategoryBecomesTheSportsFirstAndUnknownKeysAreKept) {
    OrderedJson reply = smallPhotoScene();
    // An unknown category of acceptable length is replaced, whereas one of 81 characters fails the
    // whole reply.
    reply["category"] = "not_a_category";
    // Arrows stay JSON in the scene, so a key the parser does not know survives for later readers.
    reply["arrows"][0]["curve"] = 0.3;
    const PhotoScene scene = PhotoScene::parse(reply, "football", 1.0);
    EXPECT_EQ(scene.category, sports::SportRegistry::require("football").taxonomy().categories.front().id);
    EXPECT_EQ(scene.arrows[0]["curve"], 0.3);
}

TEST(PhotoSceneParse, MirroredLandmarksBecomeTheirPartners) {
    // The photo read left for right: every landmark sits where its partner across the pitch belongs.
    OrderedJson reply = smallPhotoScene();
    reply["landmarks"] =
        OrderedJson::array({{{"code", "football.corner_sw"}, {"image", topViewPoint(1.0, 0.0)}},
                            {{"code", "football.corner_se"}, {"image", topViewPoint(0.0, 0.0)}},
                            {{"code", "football.corner_nw"}, {"image", topViewPoint(1.0, 1.0)}},
                            {{"code", "football.corner_ne"}, {"image", topViewPoint(0.0, 1.0)}}});
    // Parsing swaps the codes and pitch positions and leaves the image points alone. The first
    // landmark came as corner_sw drawn at the place of (1, 0), so it becomes corner_se with
    // canonical (1, 0). Landmarks mirrored after parsing get no such repair, and calibrate refuses
    // them.
    const PhotoScene scene = PhotoScene::parse(reply, "football", 1.0);
    ASSERT_EQ(scene.landmarks.size(), 4u);
    EXPECT_EQ(scene.landmarks[0].landmarkCode, "football.corner_se");
    EXPECT_EQ(scene.landmarks[0].canonical, (Point2{1.0, 0.0}));
    EXPECT_EQ(scene.landmarks[0].image, testing::topViewImage({1.0, 0.0}));
    EXPECT_NO_THROW(scene.calibrate());

    // The centre spot is its own partner.
    reply["landmarks"].push_back({{"code", "football.centre_spot"}, {"image", topViewPoint(0.5, 0.5)}});
    EXPECT_EQ(PhotoScene::parse(reply, "football", 1.0).landmarks[4].landmarkCode, "football.centre_spot");
}

TEST(PhotoSceneBall, TheNearestIncludedPlayerCarriesTheBall) {
    PhotoScene scene = PhotoScene::parse(smallPhotoScene(), "football", 1.0);
    scene.ball = testing::topViewImage({0.95, 0.95});
    EXPECT_EQ(scene.ballCarrier()->id, "b1") << "no distance limit";
    // Excluding the nearest player hands the ball to the next nearest one, here b2.
    scene.players[2].included = false;
    EXPECT_EQ(scene.ballCarrier()->id, "b2");
    for (auto& player : scene.players) {
        player.included = false;
    }
    EXPECT_FALSE(scene.ballCarrier().has_value());
    // With nobody to carry it, the ball is shown at its own position.
    EXPECT_EQ(scene.attachedBallImage(), scene.ball);
    scene.ball.reset();
    EXPECT_FALSE(scene.attachedBallImage().has_value());
}

TEST(PhotoSceneBall, DistancesAreMeasuredInUnitsOfTheShorterSide) {
    PhotoScene scene = PhotoScene::parse(smallPhotoScene(), "football", 2.0);
    // At aspect 2 the photo is twice as wide as high, so the height is the unit: half the width
    // counts 0.5 × 2 = 1.0 and half the height 0.5.
    EXPECT_DOUBLE_EQ(scene.imageDistance({0.0, 0.0}, {0.5, 0.0}), 1.0);
    EXPECT_DOUBLE_EQ(scene.imageDistance({0.0, 0.0}, {0.0, 0.5}), 0.5);
    // A tie goes to the first player in list order.
    scene.players[1].image = {0.4, 0.5};
    scene.players[3].image = {0.6, 0.5};
    // Both remaining players are 0.1 × 2 = 0.2 from the ball. The first in the list, a2, wins, and
    // the attached ball takes his position instead of its own.
    scene.ball = Point2{0.5, 0.5};
    scene.players[0].included = false;
    scene.players[2].included = false;
    EXPECT_EQ(scene.ballCarrier()->id, "a2");
    EXPECT_EQ(scene.attachedBallImage(), (Point2{0.4, 0.5}));
}

TEST(PhotoSceneManualPlayer, TakesTheSmallestFreeNumberAndRefusesBadInput) {
    PhotoScene scene = PhotoScene::parse(smallPhotoScene(), "football", 1.0);
    EXPECT_EQ(scene.addPlayer(false, {0.5, 0.5}, "9", "a").id, "manual-1");
    // Renaming leaves 1 and 2 free below a used 3. The next ids must fill that gap in order, which
    // a counter based on the highest number or on the list size would not do.
    scene.players.back().id = "manual-3";
    // An x of exactly 1.0 is still inside the photo; 1.01 is refused below.
    const PhotoPlayer& added = scene.addPlayer(true, {1.0, 0.5}, "GK", "b");
    EXPECT_EQ(added.id, "manual-1");
    EXPECT_EQ(scene.addPlayer(false, {0.2, 0.2}, "", "a").id, "manual-2");
    EXPECT_TRUE(scene.players.back().manual);
    EXPECT_EQ(scene.players.back().confidence, 0.0);

    // Returns true only if adding fails with a coded error, and checks on the way that the refused
    // player was not left in the list. If the call succeeds, the player stays in the scene.
    const auto refused = [&](Point2 image, const std::string& team) {
        const std::size_t before = scene.players.size();
        try {
            scene.addPlayer(false, image, "x", team);
        } catch (const CodedError& error) {
            EXPECT_EQ(error.code(), "invalid_manual_player");
            EXPECT_EQ(scene.players.size(), before);
            return true;
        }
        return false;
    };
    EXPECT_TRUE(refused({1.01, 0.5}, "a"));
    // A parsed player may have the team "unknown", but one added by hand must belong to a or b.
    EXPECT_TRUE(refused({0.5, 0.5}, "unknown"));
    // Fills the scene exactly to the limit, so that the next refusal can only be due to the count,
    // as its position and team are valid.
    while (scene.players.size() < PhotoScene::kMaxPlayers) {
        scene.addPlayer(false, {0.5, 0.5}, "", "a");
    }
    scene.players[0].included = false;
    EXPECT_TRUE(refused({0.5, 0.5}, "a")) << "excluded players still count";
}

}  // namespace
}  // namespace corvane::tactics
